#pragma once
// The zoom of a schema window: the zoom of the whole desktop, the view and its origin, what the
// zoom remembers of every element at 100 %, and the road to 100 % and back that saving, copying,
// cutting and pasting take while zoomed.
//
// Every zoom passes 100 %: the elements go there in halving or doubling steps, take their
// places at 100 % (those unchanged since the zoom last placed them from what it remembers,
// which the steps would round), and go on from there in steps to the new zoom. So an element's
// place at a zoom depends on its place at 100 % and on its contents alone, never on the way the
// zoom came. One function, Road, takes a set of elements so; the zoom of the whole desktop is
// Road with every element, and an operation done while zoomed is Road, from the zoom to the
// zoom, with the elements changed since the last zoom and those their places depend on: for
// every other element Road would give what it has.

#include "editor/ZoomMemory.h"
#include "ui/Types.h"

#include <functional>
#include <vector>

namespace ui {
class TComponent;
class TControl;
class TDesktop;
} // namespace ui
class TEntity;
class TMorvikAbstract;
class TMorvikGraphic;
class TRelation;
class TScrolledScrollBox;
class TTextLabel;
class TVisualModel;

class TDesignZoom {
public:
  // What the zoom needs of its window besides the desktop, the document and the scroll box:
  // the desktop widget and the scroll ranges sized to the zoom now set, and the desktop's size
  // at 100 %.
  struct TWindow {
    std::function<void()> SizeDesktop;
    std::function<ui::TPoint()> SizeAtFull;
  };
  TDesignZoom(ui::TDesktop& Desktop, TVisualModel& Document, TScrolledScrollBox& View, TWindow Window);

  // Per mille: 125, 250, 500, 1000, 2000 or 4000.
  int Zoom() const { return FZoom; }

  // Zooms the whole desktop to PerMille (held to the zoom's limits); the point (X, Y) of the
  // visible part becomes the centre of the view, or the view the last zoom started from comes
  // back when this zoom returns there untouched. False when the zoom stays.
  bool SetZoom(int PerMille, int X, int Y);

  // Makes what the zoom remembers at 100 % hold for every element: the elements changed since the
  // zoom last placed them, with those their places depend on, take the road from the zoom to
  // the zoom. Returns the view origin that the zoom to 100 % about the centre of the view would
  // give (the window stays where it is). At 100 % nothing moves and the origin is the view's.
  ui::TPoint KnowNatural();
  // The top left corner of the view at 100 %, taken there as the zoom takes a point. The
  // clipboard's places are counted from it: what is cut and pasted again at the zoom lands
  // where it was, whatever the view's size did in between.
  ui::TPoint ViewCornerAtFull() const;
  // The places at 100 % of every element, after KnowNatural (at 100 %: the elements' own).
  const TStoredGeometry& Natural() const;

  // Elements made at 100 % while the desktop may be zoomed (a paste, the handles of a selected
  // element): placed at the zoom through the road's steps, as a zoom from 100 % places them.
  void PlaceMade(const std::vector<ui::TControl*>& Made);

  // Runs Edit with the whole desktop at 100 %, taken there and back by the zoom's road with the
  // view left as it is: an edit of many places (the desktop made smaller pulls boxes inside)
  // is made where it is true.
  void AtFull(const std::function<void()>& Edit);

  // A box with lines shrank at the zoom (outside the zoom's own road, whose rounding is no
  // edit): at 100 % it may hold an anchor that the zoom shows unheld.
  void BoxShrank() {
    if (!FOnRoad && FZoom != 1000) FHeld = true;
  }
  // An edit is done: when it shrank such a box, or Contents is set (it changed what boxes show,
  // which may shrink them at 100 % where the zoom shows no change), the changed elements take
  // the road from the zoom to the zoom, so that at 100 % the anchors are held inside the boxes
  // as they stand there now (a box that grows again later does not let them go, at 100 %
  // neither).
  void EditDone(bool Contents);

  // A component is going away.
  void Forget(const ui::TComponent* Component) { FMemory.Forget(Component); }
  void Clear() { FMemory.Clear(); }

private:
  // Elements on their road, each list in the order the zoom takes them in: the controls in the
  // desktop's order for the steps, the components in its order for the adjustments, relations
  // and labels in the document's order. Routed: relations outside the set that end on one of its
  // boxes, routed again at the end where their ends stand.
  struct TRoadSet {
    std::vector<ui::TControl*> Controls;
    std::vector<ui::TComponent*> Components;
    std::vector<TMorvikGraphic*> Elements;
    std::vector<TEntity*> Entities;
    std::vector<TRelation*> Relations;
    std::vector<TTextLabel*> Labels;
    std::vector<TRelation*> Routed;
  };
  // The elements changed since the zoom placed them take the road from the zoom to the zoom.
  void Settle();
  // Takes Set from zoom From to zoom To through 100 %.
  void Road(const TRoadSet& Set, int From, int To);
  // Every control of the desktop.
  TRoadSet WholeDesktop() const;
  // The elements changed since the zoom placed them and those their places depend on: the
  // relations of a changed box and the relation of a changed label, both ends of each such
  // relation with their entry points and labels, and the handles of them all. False for an
  // element it cannot tell so (the road then takes the whole desktop).
  bool ChangedSet(TRoadSet& Set) const;
  // Set's lists of Taken (elements and handles), in the orders the zoom takes them in.
  void Order(TRoadSet& Set, const std::vector<ui::TControl*>& Taken) const;
  // The steps from zoom From to zoom To, each doubling or halving.
  void Steps(const TRoadSet& Set, int From, int To);
  // After the last step at PerMille: boxes, relations, labels, then handles.
  void Adjust(const TRoadSet& Set, int PerMille, const std::vector<TRelation*>& Relations,
              const std::vector<TTextLabel*>& Labels);
  // The view at zoom NewZoom reached from From about its point (X, Y): see SetZoom.
  struct TView {
    int Zoom = 0, H = 0, V = 0, X = 0, Y = 0;
    bool operator==(const TView&) const = default;
  };
  ui::TPoint ZoomedView(const TView& From, int NewZoom) const;
  TView ViewAt(int X, int Y) const;

  ui::TDesktop& FDesktop;
  TVisualModel& FDocument;
  TScrolledScrollBox& FView;
  TWindow FWindow;
  int FZoom = 1000;
  // A road is under way; an anchor was held at the zoom since the last edit was settled.
  bool FOnRoad = false, FHeld = false;
  TZoomMemory FMemory;
  TNaturalGeometry FNatural{FMemory};
  // The view before and after the last zoom, to return to it exactly when the zoom goes back
  // at the same point with the view untouched.
  TView FViewBefore;
  TView FViewAfter;
};
