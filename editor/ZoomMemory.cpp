#include "editor/ZoomMemory.h"

#include "diagram/Line.h"
#include "diagram/Rectangle.h"
#include "diagram/Relation.h"
#include "diagram/MorvikGraphic.h"
#include "ui/Desktop.h"

#include <vector>

TZoomMemory::TGeometry TZoomMemory::Capture(const TMorvikAbstract* Element) {
  return Capture(Element, dynamic_cast<const TLine*>(Element));
}

TZoomMemory::TGeometry TZoomMemory::Capture(const TMorvikAbstract* Element, const TLine* Line) {
  TGeometry g;
  g.Bounds = Element->BoundsRect();
  if (Line) {
    g.BaseX = Line->BaseX();
    g.BaseY = Line->BaseY();
    g.TargetX = Line->TargetX();
    g.TargetY = Line->TargetY();
  }
  return g;
}

TZoomMemory::TEntry TZoomMemory::Noted(TMorvikGraphic* Element) {
  TLine* line = dynamic_cast<TLine*>(Element);
  const TGeometry now = Capture(Element, line);
  return TEntry{Element, line, now, now};
}

void TZoomMemory::BeforeZoom(ui::TDesktop* Desktop, int Zoom) {
  if (Zoom != 1000) {
    // An element changed at this zoom is remembered anew at the next zoom from 100 %. Every
    // element that went away was forgotten, so the others are still on the desktop.
    std::erase_if(FEntries, [](const auto& Item) {
      const TEntry& entry = Item.second;
      return !(entry.Expected == Capture(entry.Element, entry.Line));
    });
    return;
  }
  std::vector<TMorvikGraphic*> elements;
  elements.reserve(static_cast<size_t>(Desktop->ComponentCount()));
  for (int i = 0; i < Desktop->ComponentCount(); ++i) {
    // Handles and the rubber band follow their hosts; only the elements are remembered.
    auto* element = dynamic_cast<TMorvikGraphic*>(Desktop->Component(i));
    if (!element) continue;
    elements.push_back(element);
    // A relation's label is noted where its relation places it at 100 %, which is where the
    // zoom back puts it (also after it was moved by hand: every zoom step places it again).
    if (element->DiagramKind() == TDiagramKind::Relation)
      static_cast<TRelation*>(element)->ChangePositionOfMainLabel();
  }
  FEntries.clear();
  FEntries.reserve(elements.size());
  for (TMorvikGraphic* element : elements) FEntries.emplace(element, Noted(element));
}

void TZoomMemory::Restore(const std::vector<const TEntry*>& Entries) {
  std::vector<const TEntry*> lines;
  lines.reserve(Entries.size());
  for (const TEntry* entry : Entries) {
    if (entry->Line) {
      lines.push_back(entry);
      continue;
    }
    const ui::TRect& b = entry->Natural.Bounds;
    entry->Element->SetBounds(b.Left, b.Top, b.Width(), b.Height());
  }
  for (const TEntry* entry : lines) {
    TLine* line = entry->Line;
    const TGeometry& g = entry->Natural;
    line->SetBaseXY(g.BaseX, g.BaseY);
    line->SetTargetXY(g.TargetX, g.TargetY);
    line->TryRepaint();
  }
}

void TZoomMemory::RestoreNatural() {
  std::vector<const TEntry*> entries;
  entries.reserve(FEntries.size());
  for (const auto& [component, entry] : FEntries) entries.push_back(&entry);
  Restore(entries);
}

void TZoomMemory::RestoreNatural(const std::vector<TMorvikGraphic*>& Elements) {
  std::vector<const TEntry*> entries;
  for (const TMorvikGraphic* element : Elements)
    if (auto it = FEntries.find(element); it != FEntries.end()) entries.push_back(&it->second);
  Restore(entries);
}

void TZoomMemory::AfterZoom(int Zoom) {
  FZoom = Zoom;
  if (Zoom == 1000) {
    FEntries.clear();
    return;
  }
  for (auto& [component, entry] : FEntries) entry.Expected = Capture(entry.Element, entry.Line);
}

void TZoomMemory::Forget(const ui::TComponent* Component) { FEntries.erase(Component); }

void TZoomMemory::ForgetChanged(const std::vector<TMorvikGraphic*>& Elements) {
  for (const TMorvikGraphic* element : Elements)
    if (auto it = FEntries.find(element);
        it != FEntries.end() && !(it->second.Expected == Capture(element, it->second.Line)))
      FEntries.erase(it);
}

bool TZoomMemory::IsPlaced(const TMorvikGraphic* Element) {
  return Element->DiagramKind() == TDiagramKind::TextLabel && Element->Tag() != 0;
}

bool TZoomMemory::Knows(const TMorvikGraphic* Element) const {
  // The project block changes its size with its texts, and the zoom back keeps its place.
  if (Element->DiagramKind() == TDiagramKind::ProjectInfo) return true;
  auto it = FEntries.find(Element);
  if (it == FEntries.end()) return false;
  return IsPlaced(Element) || it->second.Expected == Capture(Element, it->second.Line);
}

std::vector<TMorvikGraphic*> TZoomMemory::Unknown(ui::TDesktop* Desktop) const {
  std::vector<TMorvikGraphic*> unknown;
  for (int i = 0; i < Desktop->ComponentCount(); ++i) {
    auto* element = dynamic_cast<TMorvikGraphic*>(Desktop->Component(i));
    if (element && !Knows(element)) unknown.push_back(element);
  }
  return unknown;
}

TStoredPlace TZoomMemory::Natural(const TMorvikGraphic& Element) const {
  TStoredPlace place;
  // Every element but the project block is remembered and unchanged (Unknown is empty).
  auto it = FEntries.find(&Element);
  if (it != FEntries.end() &&
      (Element.DiagramKind() != TDiagramKind::ProjectInfo || it->second.Expected == Capture(&Element))) {
    const TGeometry& g = it->second.Natural;
    place.Bounds = g.Bounds;
    place.BaseX = g.BaseX;
    place.BaseY = g.BaseY;
    place.TargetX = g.TargetX;
    place.TargetY = g.TargetY;
  } else {
    // Changed since the zoom: the steps back to 100 % scale its place, each by two.
    ui::TRect b = Element.BoundsRect();
    for (int zoom = FZoom; zoom > 0 && zoom != 1000;) {
      const int next = zoom < 1000 ? zoom * 2 : zoom / 2;
      b = ui::Bounds(ui::MulDiv(b.Left, next, zoom), ui::MulDiv(b.Top, next, zoom),
                     ui::MulDiv(b.Width(), next, zoom), ui::MulDiv(b.Height(), next, zoom));
      zoom = next;
    }
    place.Bounds = b;
  }
  // Only a free label's font is stored.
  if (Element.DiagramKind() == TDiagramKind::TextLabel)
    place.FontHeight = static_cast<const TRectangle&>(Element).NaturalFontHeight();
  return place;
}

void TZoomMemory::NoteNatural(const std::vector<TMorvikGraphic*>& Elements) {
  for (TMorvikGraphic* element : Elements) FEntries[element] = Noted(element);
}

void TZoomMemory::NoteExpected(const std::vector<TMorvikGraphic*>& Elements) {
  for (TMorvikGraphic* element : Elements) {
    auto it = FEntries.find(element);
    if (it != FEntries.end()) it->second.Expected = Capture(element, it->second.Line);
  }
}
