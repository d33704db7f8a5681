#pragma once
// Remembers the geometry that the elements of a desktop had at 100 %, so that zooming back
// to 100 % gives every element that was not changed meanwhile exactly its old place, size
// and anchors, however the zoom steps rounded. An element changed while zoomed keeps what
// the steps give it, and is remembered anew the next time the zoom leaves 100 %.

#include "editor/SchemaFile.h"
#include "ui/Types.h"

#include <unordered_map>
#include <vector>

namespace ui {
class TDesktop;
class TComponent;
}
class TMorvikAbstract;
class TMorvikGraphic;
class TLine;

class TZoomMemory {
public:
  // Before the zoom leaves Zoom (per mille): notes what every element has now.
  void BeforeZoom(ui::TDesktop* Desktop, int Zoom);
  // After the steps reached 1000 and before the elements adjust: gives back the noted
  // geometry to every element that is unchanged since the last zoom.
  void RestoreNatural();
  // The same for those of Elements that are remembered.
  void RestoreNatural(const std::vector<TMorvikGraphic*>& Elements);
  // After the zoom reached Zoom: notes what the elements have now, to tell later whether
  // they were changed at this zoom.
  void AfterZoom(int Zoom);
  // The element is going away.
  void Forget(const ui::TComponent* Component);
  // Before those of Elements leave the zoom on their own: forgets each changed since the
  // last zoom, as BeforeZoom does.
  void ForgetChanged(const std::vector<TMorvikGraphic*>& Elements);

  // The elements of Desktop, in the desktop's order, for which the zoom back to 100 % would
  // not give what Natural tells: each not remembered or changed since the last zoom. A
  // relation's label needs only be remembered (its relation places it, at every zoom step and
  // when it is painted); the project block not even that (its texts size it, and only its
  // place is stored).
  std::vector<TMorvikGraphic*> Unknown(ui::TDesktop* Desktop) const;
  // The geometry at 100 % of an element: what was noted, or for one changed since (the project
  // block) its place scaled by the steps back; with a label's font height at 100 %.
  TStoredPlace Natural(const TMorvikGraphic& Element) const;
  // Elements made at 100 % while the desktop is zoomed, then zoomed on their own: NoteNatural
  // before their steps, NoteExpected after, as BeforeZoom and AfterZoom do for every element.
  void NoteNatural(const std::vector<TMorvikGraphic*>& Elements);
  void NoteExpected(const std::vector<TMorvikGraphic*>& Elements);
  void Clear() { FEntries.clear(); }
  int Count() const { return static_cast<int>(FEntries.size()); }

private:
  struct TGeometry {
    ui::TRect Bounds;
    int BaseX = 0, BaseY = 0, TargetX = 0, TargetY = 0;
    bool operator==(const TGeometry&) const = default;
  };
  struct TEntry {
    TMorvikAbstract* Element = nullptr;
    // The element as a line, or null: told once, when the element is first noted.
    TLine* Line = nullptr;
    TGeometry Natural;
    TGeometry Expected;
  };
  static TGeometry Capture(const TMorvikAbstract* Element);
  static TGeometry Capture(const TMorvikAbstract* Element, const TLine* Line);
  // The entry of Element, which is what it has now.
  static TEntry Noted(TMorvikGraphic* Element);
  // A relation's label, which its relation places.
  static bool IsPlaced(const TMorvikGraphic* Element);
  // Whether the zoom back to 100 % gives Element what Natural tells (see Unknown).
  bool Knows(const TMorvikGraphic* Element) const;
  // Gives the noted geometry back: boxes first, so that the anchors of the lines fit into
  // boxes of their old size.
  static void Restore(const std::vector<const TEntry*>& Entries);

  // By the element as a component, so that one going away is found by its pointer alone.
  std::unordered_map<const ui::TComponent*, TEntry> FEntries;
  int FZoom = 1000;
};

// The places at 100 % that the writers store, from what the zoom remembers of each element
// (Unknown must be empty).
class TNaturalGeometry : public TStoredGeometry {
public:
  explicit TNaturalGeometry(const TZoomMemory& Memory) : FMemory(Memory) {}
  TStoredPlace PlaceOf(const TMorvikGraphic& Element) const override { return FMemory.Natural(Element); }

private:
  const TZoomMemory& FMemory;
};
