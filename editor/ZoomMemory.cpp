#include "editor/ZoomMemory.h"

#include "diagram/Line.h"
#include "diagram/MorvikGraphic.h"
#include "diagram/Rectangle.h"
#include "diagram/TextLabel.h"
#include "ui/Types.h"

#include <algorithm>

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
    if (it->second.Placed == element->Revision()) continue;
    kept.push_back(TKept{element, element->BoundsRect()});
  }
  return kept;
}

int TZoomMemory::AtFull(int Value, int From) {
  for (int zoom = From; zoom != 1000;) {
    const int next = zoom < 1000 ? zoom * 2 : zoom / 2;
    Value = ui::MulDiv(Value, next, zoom);
    zoom = next;
  }
  return Value;
}

namespace {

// One axis of a box taken to 100 %: its start and its length there. Natural and Placed are
// the axis at 100 % and at the zoom as the zoom placed it, Zoomed the axis now at the zoom,
// Extent the desktop's along the axis at 100 %. An edge the user moved at the zoom, where the
// desktop held it, is held inside the desktop at 100 % as a drag there holds it.
struct TAxis {
  int Start, Length;
};
TAxis AxisAtFull(TAxis Natural, TAxis Placed, TAxis Zoomed, int From, bool Sizable, int Length, int Least,
                 int Extent) {
  const bool startKept = Zoomed.Start == Placed.Start,
             endKept = Zoomed.Start + Zoomed.Length == Placed.Start + Placed.Length;
  int start = startKept ? Natural.Start : TZoomMemory::AtFull(Zoomed.Start, From);
  // Resized to its least size at the zoom: its least size at 100 % (which the steps gave it),
  // from the edge the drag left where it was.
  if (Sizable && Zoomed.Length != Placed.Length && Least > 0 && Length <= Least) {
    if (!startKept && endKept) start = Natural.Start + Natural.Length - Length;
    return TAxis{std::max(0, start), Length};
  }
  // Moved, not resized: the size it has at 100 %; sized to its contents: what they need.
  if (!Sizable || Zoomed.Length == Placed.Length) {
    const int length = Sizable ? Natural.Length : Length;
    if (!startKept) start = std::max(0, std::min(start, Extent - length));
    return TAxis{start, length};
  }
  int end =
      endKept ? Natural.Start + Natural.Length : TZoomMemory::AtFull(Zoomed.Start + Zoomed.Length, From);
  if (!startKept) start = std::max(0, start);
  if (!endKept) end = std::min(end, std::max(Extent, start));
  return TAxis{start, std::max(0, end - start)};
}
} // namespace

void TZoomMemory::RestoreKept(const std::vector<TKept>& Kept, int From, ui::TPoint Desktop) const {
  for (const TKept& k : Kept)
    if (auto it = FEntries.find(k.Element); it != FEntries.end()) {
      const TEntry& entry = it->second;
      const ui::TRect& b = entry.Natural.Bounds;
      TMorvikGraphic* e = k.Element;
      const auto* box = dynamic_cast<const TRectangle*>(e);
      const bool sizable = box && box->CanResize();
      const TAxis x = AxisAtFull({b.Left, b.Width()}, {entry.PlacedAt.x, entry.PlacedSize.x},
                                 {k.Zoomed.Left, k.Zoomed.Width()}, From, sizable, e->Width(),
                                 box ? box->MinWidth() : 0, Desktop.x);
      const TAxis y = AxisAtFull({b.Top, b.Height()}, {entry.PlacedAt.y, entry.PlacedSize.y},
                                 {k.Zoomed.Top, k.Zoomed.Height()}, From, sizable, e->Height(),
                                 box ? box->MinHeight() : 0, Desktop.y);
      e->SetBounds(x.Start, y.Start, x.Length, y.Length);
    }
}

TStoredPlace TZoomMemory::Natural(const TMorvikGraphic& Element) const {
  auto it = FEntries.find(&Element);
  if (it != FEntries.end()) return it->second.Natural;
  return Capture(&Element, dynamic_cast<const TLine*>(&Element));
}

void TZoomMemory::Forget(const ui::TComponent* Component) { FEntries.erase(Component); }
