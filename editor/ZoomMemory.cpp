#include "editor/ZoomMemory.h"

#include "diagram/Line.h"
#include "diagram/MorvikGraphic.h"
#include "diagram/TextLabel.h"

TStoredPlace TZoomMemory::Capture(const TMorvikGraphic* Element, const TLine* Line) {
  TStoredPlace place;
  place.Bounds = Element->BoundsRect();
  if (Line) {
    place.BaseX = Line->BaseX();
    place.BaseY = Line->BaseY();
    place.TargetX = Line->TargetX();
    place.TargetY = Line->TargetY();
  }
  // Only a free label's font is stored.
  if (Element->DiagramKind() == TDiagramKind::TextLabel)
    place.FontHeight = static_cast<const TTextLabel*>(Element)->Font()->Height();
  return place;
}

bool TZoomMemory::Knows(const TMorvikGraphic* Element) const {
  auto it = FEntries.find(Element);
  return it != FEntries.end() && it->second.IsPlaced && it->second.Placed == Element->Revision();
}

void TZoomMemory::NoteNatural(const std::vector<TMorvikGraphic*>& Elements) {
  FEntries.reserve(FEntries.size() + Elements.size());
  for (TMorvikGraphic* element : Elements) {
    auto [it, added] = FEntries.try_emplace(element);
    if (added) it->second.Line = dynamic_cast<TLine*>(element);
    it->second.Natural = Capture(element, it->second.Line);
    it->second.IsPlaced = false;
  }
}

void TZoomMemory::NotePlaced(const std::vector<TMorvikGraphic*>& Elements) {
  for (const TMorvikGraphic* element : Elements)
    if (auto it = FEntries.find(element); it != FEntries.end()) {
      it->second.Placed = element->Revision();
      it->second.PlacedAt = ui::TPoint{element->Left(), element->Top()};
      it->second.IsPlaced = true;
    }
}

void TZoomMemory::RestoreNatural(const std::vector<TMorvikGraphic*>& Elements) const {
  std::vector<std::pair<TLine*, const TStoredPlace*>> lines;
  for (TMorvikGraphic* element : Elements) {
    auto it = FEntries.find(element);
    if (it == FEntries.end()) continue;
    const TStoredPlace& natural = it->second.Natural;
    if (it->second.Line) {
      lines.emplace_back(it->second.Line, &natural);
      continue;
    }
    const ui::TRect& b = natural.Bounds;
    element->SetBounds(b.Left, b.Top, b.Width(), b.Height());
  }
  for (auto [line, natural] : lines) {
    line->SetBaseXY(natural->BaseX, natural->BaseY);
    line->SetTargetXY(natural->TargetX, natural->TargetY);
    line->TryRepaint();
  }
}

std::vector<TMorvikGraphic*> TZoomMemory::KeptPlace(const std::vector<TMorvikGraphic*>& Elements) const {
  std::vector<TMorvikGraphic*> kept;
  for (TMorvikGraphic* element : Elements) {
    auto it = FEntries.find(element);
    if (it == FEntries.end() || it->second.Line || !it->second.IsPlaced) continue;
    const TEntry& entry = it->second;
    if (entry.Placed != element->Revision() && entry.PlacedAt == ui::TPoint{element->Left(), element->Top()})
      kept.push_back(element);
  }
  return kept;
}

void TZoomMemory::RestorePlace(const std::vector<TMorvikGraphic*>& Elements) const {
  for (TMorvikGraphic* element : Elements)
    if (auto it = FEntries.find(element); it != FEntries.end()) {
      const ui::TRect& b = it->second.Natural.Bounds;
      element->SetBounds(b.Left, b.Top, element->Width(), element->Height());
    }
}

TStoredPlace TZoomMemory::Natural(const TMorvikGraphic& Element) const {
  auto it = FEntries.find(&Element);
  if (it != FEntries.end()) return it->second.Natural;
  return Capture(&Element, dynamic_cast<const TLine*>(&Element));
}

void TZoomMemory::Forget(const ui::TComponent* Component) { FEntries.erase(Component); }
