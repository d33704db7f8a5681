#include "editor/ZoomMemory.h"

#include "diagram/Line.h"
#include "diagram/MorvikGraphic.h"
#include "diagram/Rectangle.h"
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
      it->second.PlacedSize = ui::TPoint{element->Width(), element->Height()};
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
  for (auto [line, natural] : lines)
    line->RestoreAnchors(natural->BaseX, natural->BaseY, natural->TargetX, natural->TargetY);
}

std::vector<TZoomMemory::TKept> TZoomMemory::Kept(const std::vector<TMorvikGraphic*>& Elements) const {
  std::vector<TKept> kept;
  for (TMorvikGraphic* element : Elements) {
    auto it = FEntries.find(element);
    if (it == FEntries.end() || it->second.Line || !it->second.IsPlaced) continue;
    const TEntry& entry = it->second;
    if (entry.Placed == element->Revision()) continue;
    // A box sized to its contents takes the size they need at 100 %; one of a fixed size that
    // was not resized keeps the size it has there.
    const auto* box = dynamic_cast<const TRectangle*>(element);
    const TKept k{element, entry.PlacedAt == ui::TPoint{element->Left(), element->Top()},
                  box && box->CanResize() &&
                      entry.PlacedSize == ui::TPoint{element->Width(), element->Height()}};
    if (k.Place || k.Size) kept.push_back(k);
  }
  return kept;
}

void TZoomMemory::RestoreKept(const std::vector<TKept>& Kept) const {
  for (const TKept& k : Kept)
    if (auto it = FEntries.find(k.Element); it != FEntries.end()) {
      const ui::TRect& b = it->second.Natural.Bounds;
      TMorvikGraphic* e = k.Element;
      e->SetBounds(k.Place ? b.Left : e->Left(), k.Place ? b.Top : e->Top(), k.Size ? b.Width() : e->Width(),
                   k.Size ? b.Height() : e->Height());
    }
}

TStoredPlace TZoomMemory::Natural(const TMorvikGraphic& Element) const {
  auto it = FEntries.find(&Element);
  if (it != FEntries.end()) return it->second.Natural;
  return Capture(&Element, dynamic_cast<const TLine*>(&Element));
}

void TZoomMemory::Forget(const ui::TComponent* Component) { FEntries.erase(Component); }
