#pragma once
// Remembers where the elements of a desktop stand at 100 %, and which of them stand where the
// zoom placed them from there: an element that changed since (it tells so through its revision)
// is no longer known, until the next zoom places it again.

#include "editor/SchemaFile.h"
#include "ui/Types.h"

#include <unordered_map>
#include <vector>

namespace ui {
class TComponent;
}
class TMorvikAbstract;
class TMorvikGraphic;
class TLine;

class TZoomMemory {
public:
  // Whether Element stands where the zoom placed it, unchanged since.
  bool Knows(const TMorvikGraphic* Element) const;
  // The elements stand at 100 %: notes what each has now as its place there.
  void NoteNatural(const std::vector<TMorvikGraphic*>& Elements);
  // The zoom placed the elements: each noted one is known until it changes.
  void NotePlaced(const std::vector<TMorvikGraphic*>& Elements);
  // Gives the elements their noted places at 100 %: boxes first, so that the anchors of the
  // lines fit into boxes of their old size.
  void RestoreNatural(const std::vector<TMorvikGraphic*>& Elements) const;
  // A box that changed since the zoom placed it: its bounds at the zoom, to be taken to 100 %
  // edge by edge. An edge the user did not move stays where it stands at 100 %.
  struct TKept {
    TMorvikGraphic* Element = nullptr;
    ui::TRect Zoomed;
  };
  // Of Elements, the boxes that changed since the zoom placed them.
  std::vector<TKept> Kept(const std::vector<TMorvikGraphic*>& Elements) const;
  // Gives each of Kept, at 100 %, its place and size there edge by edge: an edge where the zoom
  // placed it takes its noted place at 100 %, one the user moved its place at the zoom From
  // taken to 100 % as the zoom takes a point, held inside the Desktop (its size at 100 %) as a
  // drag there holds it. A box moved but not resized keeps its noted size along that axis; a
  // box sized to its contents keeps the size they need.
  void RestoreKept(const std::vector<TKept>& Kept, int From, ui::TPoint Desktop) const;
  // Value at zoom From taken to 100 % in the zoom's halving or doubling steps, each rounded.
  static int AtFull(int Value, int From);
  // The place at 100 % that was noted for Element (its own place when none was), with a free
  // label's font height.
  TStoredPlace Natural(const TMorvikGraphic& Element) const;
  // The element is going away.
  void Forget(const ui::TComponent* Component);
  void Clear() { FEntries.clear(); }

private:
  struct TEntry {
    // The element as a line, or null: told once, when the element is first noted.
    TLine* Line = nullptr;
    TStoredPlace Natural;
    // The element's revision, place and size when the zoom placed it last.
    unsigned Placed = 0;
    ui::TPoint PlacedAt;
    ui::TPoint PlacedSize;
    bool IsPlaced = false;
  };
  static TStoredPlace Capture(const TMorvikGraphic* Element, const TLine* Line);

  // By the element as a component, so that one going away is found by its pointer alone.
  std::unordered_map<const ui::TComponent*, TEntry> FEntries;
};

// The places at 100 % that the writers store, from what the zoom remembers of each element.
class TNaturalGeometry : public TStoredGeometry {
public:
  explicit TNaturalGeometry(const TZoomMemory& Memory) : FMemory(Memory) {}
  TStoredPlace PlaceOf(const TMorvikGraphic& Element) const override { return FMemory.Natural(Element); }

private:
  const TZoomMemory& FMemory;
};
