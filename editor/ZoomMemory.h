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
  // A box that changed since the zoom placed it but still stands where it placed it (its
  // texts or colours changed, not its place), or still has the fixed size it placed it with.
  struct TKept {
    TMorvikGraphic* Element = nullptr;
    bool Place = false, Size = false;
  };
  // Of Elements, the boxes that kept their place or their fixed size.
  std::vector<TKept> Kept(const std::vector<TMorvikGraphic*>& Elements) const;
  // Gives each of Kept its noted left and top at 100 % or its noted size there, as it kept them.
  void RestoreKept(const std::vector<TKept>& Kept) const;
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
