#include "editor/DesignZoom.h"

#include "editor/CreateComp.h"
#include "editor/VisualModel.h"
#include "editor/ZoomLimits.h"
#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Geometry.h"
#include "diagram/Relation.h"
#include "diagram/ResizeBox.h"
#include "diagram/ScrolledScrollBox.h"
#include "diagram/TextLabel.h"
#include "ui/Desktop.h"
#include "ui/ScopeGuard.h"

#include <QScrollBar>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {

// What a road holds while it runs, let go of at its end however it ends: relations keep their
// routes until their adjustment (then they are routed where their ends stand), and entities
// leave their texts unmeasured while a later step follows.
class TRoadHold {
public:
  explicit TRoadHold(const std::vector<TEntity*>& Entities) : FEntities(Entities) {}
  ~TRoadHold() {
    for (TEntity* e : FEntities) e->SetLaterStepFollows(false);
    for (TRelation* r : FHeld) try {
        r->StopHoldingRoute();
      } catch (...) {
        // The error that left the road is the one that is reported.
      }
  }
  TRoadHold(const TRoadHold&) = delete;
  TRoadHold& operator=(const TRoadHold&) = delete;

  void Hold(const std::vector<TRelation*>& Relations) {
    for (TRelation* r : Relations) {
      r->HoldRouteUntilAdjusted();
      FHeld.push_back(r);
    }
  }

private:
  const std::vector<TEntity*>& FEntities;
  std::vector<TRelation*> FHeld;
};

// Where a control stands and, for a line, where its ends are anchored: what the screen shows
// of its place.
struct TShownPlace {
  ui::TRect Bounds;
  int BaseX = 0, BaseY = 0, TargetX = 0, TargetY = 0;
  bool operator==(const TShownPlace&) const = default;
};

TShownPlace ShownPlace(const ui::TControl* Control) {
  TShownPlace place{Control->BoundsRect()};
  if (const auto* line = dynamic_cast<const TLine*>(Control)) {
    place.BaseX = line->BaseX();
    place.BaseY = line->BaseY();
    place.TargetX = line->TargetX();
    place.TargetY = line->TargetY();
  }
  return place;
}

// A box that stands where it was put (not a relation's label, which its relation places).
TRectangle* FreeBox(TMorvikGraphic* Element) {
  TRectangle* box = AsBox(Element);
  return box && !(box->DiagramKind() == TDiagramKind::TextLabel && box->Tag() != 0) ? box : nullptr;
}

} // namespace

TDesignZoom::TDesignZoom(ui::TDesktop& Desktop, TVisualModel& Document, TScrolledScrollBox& View,
                         TWindow Window)
    : FDesktop(Desktop), FDocument(Document), FView(View), FWindow(std::move(Window)) {}

// ---- The whole desktop -------------------------------------------------------------------

TDesignZoom::TView TDesignZoom::ViewAt(int X, int Y) const {
  return TView{FZoom, FView.HorzPosition(), FView.VertPosition(), X, Y};
}

bool TDesignZoom::SetZoom(int PerMille, int X, int Y) {
  PerMille = std::clamp(PerMille, MinZoom, MaxZoom);
  // The zoom halves or doubles until it is no longer beyond PerMille.
  int reached = FZoom;
  if (reached > PerMille)
    while (reached > PerMille) reached /= 2;
  else
    while (reached < PerMille) reached *= 2;
  PerMille = reached;
  if (PerMille == FZoom) return false;
  const TView before = ViewAt(X, Y);
  {
    // The desktop paints once, when the elements and the view are in place.
    ui::TDesktop::TUpdateBatch batch(FDesktop);
    {
      // The desktop widget and the scroll ranges follow the zoom, also one left half-way.
      const ui::TScopeGuard sized([this] {
        if (FWindow.SizeDesktop) FWindow.SizeDesktop();
      });
      Road(WholeDesktop(), FZoom, PerMille);
    }
    const ui::TPoint view = ZoomedView(before, FZoom);
    FView.SetHorzPosition(view.x);
    FView.SetVertPosition(view.y);
    FViewBefore = before;
    FViewAfter = ViewAt(X, Y);
    batch.DropHeld();
  }
  FDesktop.update();
  return true;
}

ui::TPoint TDesignZoom::ZoomedView(const TView& From, int NewZoom) const {
  if (FViewAfter == From && FViewBefore.Zoom == NewZoom) return ui::TPoint{FViewBefore.H, FViewBefore.V};
  const int w = FView.viewport()->width(), h = FView.viewport()->height();
  return ui::TPoint{static_cast<int>(static_cast<long long>(From.X + From.H) * NewZoom / From.Zoom - w / 2),
                    static_cast<int>(static_cast<long long>(From.Y + From.V) * NewZoom / From.Zoom - h / 2)};
}

TDesignZoom::TRoadSet TDesignZoom::WholeDesktop() const {
  TRoadSet set;
  set.Controls.reserve(static_cast<size_t>(FDesktop.ControlCount()));
  for (int i = 0; i < FDesktop.ControlCount(); ++i) set.Controls.push_back(FDesktop.Control(i));
  set.Components.reserve(static_cast<size_t>(FDesktop.ComponentCount()));
  set.Elements.reserve(static_cast<size_t>(FDesktop.ComponentCount()));
  for (int i = 0; i < FDesktop.ComponentCount(); ++i) {
    ui::TComponent* c = FDesktop.Component(i);
    set.Components.push_back(c);
    // Handles and the rubber band follow their hosts; only the elements are remembered.
    if (auto* element = dynamic_cast<TMorvikGraphic*>(c)) set.Elements.push_back(element);
  }
  set.Entities = FDocument.Entities;
  set.Relations = FDocument.Relations;
  set.Labels = FDocument.TextLabels;
  return set;
}

// ---- The road ------------------------------------------------------------------------------

void TDesignZoom::Steps(const TRoadSet& Set, int From, int To) {
  for (int zoom = From; zoom != To;) {
    const int next = zoom < To ? zoom * 2 : zoom / 2;
    // Sizes that a later step replaces are not worth measuring the texts for.
    for (TEntity* e : Set.Entities) e->SetLaterStepFollows(next != To);
    for (ui::TControl* c : Set.Controls) c->ChangeScale(next, zoom);
    zoom = next;
    FZoom = zoom;
  }
}

void TDesignZoom::Adjust(const TRoadSet& Set, int PerMille, const std::vector<TRelation*>& Relations,
                         const std::vector<TTextLabel*>& Labels) {
  std::vector<TMorvikAbstract*> handles;
  ui::TImageList* images = PerMille == 1000 ? DesignImages() : nullptr;
  for (ui::TComponent* component : Set.Components) {
    auto* a = dynamic_cast<TMorvikAbstract*>(component);
    if (!a) continue;
    // The element tells its kind, which spares a cast for each kind asked about.
    switch (a->DiagramKind()) {
      case TDiagramKind::ResizeBox:
      case TDiagramKind::ResizeLine: handles.push_back(a); continue;
      case TDiagramKind::Relation:
      case TDiagramKind::TextLabel: continue;
      case TDiagramKind::Entity: static_cast<TEntity*>(a)->SetImages(images); break;
      default: break;
    }
    a->AdjustAfterScaling();
  }
  for (TRelation* r : Relations) r->AdjustAfterScaling();
  for (TTextLabel* t : Labels) t->AdjustAfterScaling();
  for (TMorvikAbstract* h : handles) h->AdjustAfterScaling();
}

void TDesignZoom::Road(const TRoadSet& Set, int From, int To) {
  const bool onRoad = FOnRoad;
  FOnRoad = true;
  const ui::TScopeGuard off([this, onRoad] { FOnRoad = onRoad; });
  // Which of them stand where the zoom placed them: at 100 % they take what the zoom remembers.
  std::vector<TMorvikGraphic*> known, changed;
  for (TMorvikGraphic* e : Set.Elements) (FMemory.Knows(e) ? known : changed).push_back(e);
  // A changed box is taken to 100 % edge by edge: an edge the user did not move at the zoom
  // keeps its place at 100 %, and a box of a fixed size moved but not resized keeps its size.
  const std::vector<TZoomMemory::TKept> kept = FMemory.Kept(changed);
  const ui::TPoint full = FWindow.SizeAtFull
                              ? FWindow.SizeAtFull()
                              : ui::TPoint{TSchemaDesktop::MaxPixels, TSchemaDesktop::MaxPixels};
  TRoadHold hold(Set.Entities);
  // The relations are routed once the steps are done, when every box stands at its place; the
  // others of the boxes on the road are routed again at the end, where their ends stand.
  hold.Hold(Set.Relations);
  hold.Hold(Set.Routed);
  if (From != 1000) {
    Steps(Set, From, 1000);
    FMemory.RestoreNatural(known);
    FMemory.RestoreKept(kept, From, full);
    Adjust(Set, 1000, Set.Relations, Set.Labels);
    // Metrics that the steps rounded return exactly to their values at 100 %.
    for (ui::TComponent* c : Set.Components)
      if (auto* a = dynamic_cast<TMorvikAbstract*>(c)) a->AdjustScaling(-1);
    FMemory.RestoreNatural(known);
    FMemory.RestoreKept(kept, From, full);
  }
  // A relation's label stands at 100 % where its relation places it (also after it was moved
  // by hand): every zoom step places it again.
  for (TRelation* r : Set.Relations) r->ChangePositionOfMainLabel();
  FMemory.NoteNatural(Set.Elements);
  std::vector<TTextLabel*> labels = Set.Labels;
  std::vector<TRelation*> routed = Set.Relations;
  std::vector<TMorvikGraphic*> placed = Set.Elements;
  if (!Set.Routed.empty()) {
    QSet<const TTextLabel*> inSet(Set.Labels.begin(), Set.Labels.end());
    for (TRelation* r : Set.Routed) {
      routed.push_back(r);
      placed.push_back(r);
      if (TTextLabel* label = r->MainLabel(); label && !inSet.contains(label)) {
        labels.push_back(label);
        placed.push_back(label);
      }
    }
  }
  if (To != 1000) {
    hold.Hold(Set.Relations);
    // A box inside the desktop at 100 % stands inside it at the zoom, where the steps' rounding
    // may have pushed it a pixel past the edge.
    std::vector<TRectangle*> inside;
    for (TMorvikGraphic* e : Set.Elements)
      if (TRectangle* box = FreeBox(e);
          box && KeptInside(box->BoundsRect(), full.x, full.y) == box->BoundsRect())
        inside.push_back(box);
    Steps(Set, 1000, To);
    Adjust(Set, To, routed, labels);
    // Held once the boxes have their sizes at the zoom, which their adjustment may change.
    const int w = static_cast<int>(static_cast<long long>(full.x) * To / 1000),
              h = static_cast<int>(static_cast<long long>(full.y) * To / 1000);
    for (TRectangle* box : inside)
      if (const ui::TRect held = KeptInside(box->BoundsRect(), w, h); held != box->BoundsRect())
        box->SetBounds(held.Left, held.Top, held.Width(), held.Height());
  } else {
    for (TRelation* r : Set.Routed) r->StopHoldingRoute();
  }
  // The labels settle their sizes last: each relation's label is placed at its final size.
  for (TRelation* r : routed) r->ChangePositionOfMainLabel();
  FMemory.NotePlaced(placed);
}

// ---- Operations while zoomed ---------------------------------------------------------------

void TDesignZoom::Order(TRoadSet& Set, const std::vector<ui::TControl*>& Taken) const {
  // By order keys, which a list with holes gives without renumbering itself: a box just
  // brought to the front costs no walk over every control.
  auto inOrder = [&Taken](const std::function<std::ptrdiff_t(const ui::TControl*)>& OrderKey) {
    std::vector<std::pair<std::ptrdiff_t, ui::TControl*>> ordered;
    ordered.reserve(Taken.size());
    for (ui::TControl* c : Taken)
      if (const std::ptrdiff_t key = OrderKey(c); key >= 0) ordered.emplace_back(key, c);
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    std::vector<ui::TControl*> sorted;
    sorted.reserve(ordered.size());
    for (auto& [key, c] : ordered) sorted.push_back(c);
    return sorted;
  };
  Set.Controls = inOrder([this](const ui::TControl* C) { return FDesktop.ControlOrderKey(C); });
  const std::vector<ui::TControl*> owned =
      inOrder([this](const ui::TControl* C) { return FDesktop.ComponentOrderKey(C); });
  Set.Components.assign(owned.begin(), owned.end());
  Set.Elements.clear();
  Set.Entities.clear();
  QSet<const ui::TComponent*> taken;
  bool relations = false, labels = false;
  for (ui::TControl* c : owned) {
    taken.insert(c);
    auto* e = dynamic_cast<TMorvikGraphic*>(c);
    if (!e) continue;
    Set.Elements.push_back(e);
    const TDiagramKind kind = e->DiagramKind();
    if (kind == TDiagramKind::Entity) Set.Entities.push_back(static_cast<TEntity*>(e));
    relations |= kind == TDiagramKind::Relation;
    labels |= kind == TDiagramKind::TextLabel;
  }
  // The document's lists are walked only when they hold something taken.
  Set.Relations.clear();
  if (relations)
    for (TRelation* r : FDocument.Relations)
      if (taken.contains(r)) Set.Relations.push_back(r);
  Set.Labels.clear();
  if (labels)
    for (TTextLabel* l : FDocument.TextLabels)
      if (taken.contains(l)) Set.Labels.push_back(l);
}

bool TDesignZoom::ChangedSet(TRoadSet& Set) const {
  QSet<const ui::TComponent*> taken;
  std::vector<ui::TControl*> elements;
  std::vector<TRectangle*> boxes;
  std::vector<TRelation*> relations;
  auto take = [&](TMorvikGraphic* Element) {
    if (!Element || taken.contains(Element)) return false;
    taken.insert(Element);
    elements.push_back(Element);
    return true;
  };
  auto takeBox = [&](TRectangle* Box) {
    if (take(Box)) boxes.push_back(Box);
  };
  auto takeRelation = [&](TRelation* Relation) {
    if (take(Relation)) relations.push_back(Relation);
  };
  // The changed elements; a relation's label is placed by its relation, and an entry point by
  // its entity.
  QSet<const TTextLabel*> changedLabels;
  for (int i = 0; i < FDesktop.ComponentCount(); ++i) {
    auto* e = dynamic_cast<TMorvikGraphic*>(FDesktop.Component(i));
    if (!e || FMemory.Knows(e)) continue;
    const TDiagramKind kind = e->DiagramKind();
    if (kind == TDiagramKind::Relation)
      takeRelation(static_cast<TRelation*>(e));
    else if (kind == TDiagramKind::TextLabel && e->Tag() != 0)
      changedLabels.insert(static_cast<TTextLabel*>(e));
    else if (kind == TDiagramKind::EntryPoint)
      takeBox(static_cast<TEntryPoint*>(e)->Entity());
    else if (TRectangle* box = AsBox(e))
      takeBox(box);
    else
      return false;
  }
  if (!changedLabels.isEmpty())
    for (TRelation* r : FDocument.Relations)
      if (changedLabels.remove(r->MainLabel())) takeRelation(r);
  // A label whose relation is gone is a box like any other.
  for (const TTextLabel* label : std::as_const(changedLabels)) takeBox(const_cast<TTextLabel*>(label));
  bool plain = true; // every line a relation
  auto relationsOf = [&plain](TRectangle* Box, const std::function<void(TRelation*)>& Each) {
    for (int slot = 0; slot < Box->SlotCount(); ++slot)
      if (TLine* line = Box->GetLine(slot)) {
        if (line->DiagramKind() == TDiagramKind::Relation)
          Each(static_cast<TRelation*>(line));
        else
          plain = false;
      }
  };
  // The relations of a changed box are routed anew at 100 %, between both their ends there.
  const size_t changedBoxes = boxes.size();
  for (size_t i = 0; i < changedBoxes; ++i) relationsOf(boxes[i], takeRelation);
  for (size_t i = 0; i < relations.size(); ++i) {
    takeBox(relations[i]->Base());
    takeBox(relations[i]->Target());
    take(relations[i]->MainLabel());
  }
  Set.Routed.clear();
  QSet<const TRelation*> routed;
  for (TRectangle* box : boxes) {
    if (auto* point = dynamic_cast<TEntryPoint*>(box->EntryPoint())) take(point);
    relationsOf(box, [&](TRelation* r) {
      if (!taken.contains(r) && !routed.contains(r)) {
        routed.insert(r);
        Set.Routed.push_back(r);
      }
    });
  }
  if (!plain) return false;
  // The handles follow their elements.
  for (size_t i = 0, n = elements.size(); i < n; ++i) {
    auto* e = static_cast<TMorvikGraphic*>(elements[i]);
    if (TRectangle* box = AsBox(e)) {
      if (TResizeBox* handles = ResizeBoxOf(&FDesktop, box)) elements.push_back(handles);
    } else if (e->DiagramKind() == TDiagramKind::Relation) {
      for (ui::TControl* end : ResizeLinesOf(&FDesktop, static_cast<TRelation*>(e))) elements.push_back(end);
    }
  }
  Order(Set, elements);
  return true;
}

void TDesignZoom::AtFull(const std::function<void()>& Edit) {
  if (FZoom == 1000) {
    Edit();
    return;
  }
  const int zoom = FZoom;
  {
    ui::TDesktop::TUpdateBatch batch(FDesktop);
    Road(WholeDesktop(), zoom, 1000);
    // The whole desktop goes back to the zoom however the edit ends.
    try {
      Edit();
    } catch (...) {
      Road(WholeDesktop(), 1000, zoom);
      throw;
    }
    Road(WholeDesktop(), 1000, zoom);
    batch.DropHeld();
  }
  FDesktop.update();
}

void TDesignZoom::EditDone(bool Contents) {
  if (!FHeld && !Contents) return;
  FHeld = false;
  if (FZoom != 1000) Settle();
}

ui::TPoint TDesignZoom::KnowNatural() {
  if (FZoom == 1000) return ui::TPoint{FView.HorzPosition(), FView.VertPosition()};
  Settle();
  // The view that the zoom to 100 % about the centre gives, held to the scroll range at 100 %
  // as the scroll bars hold it, and what the zoom there and back would leave remembered.
  const int w = FView.viewport()->width(), h = FView.viewport()->height();
  const TView before = ViewAt(w / 2, h / 2);
  const ui::TPoint view = ZoomedView(before, 1000);
  const ui::TPoint full = FWindow.SizeAtFull ? FWindow.SizeAtFull() : ui::TPoint{0, 0};
  const ui::TPoint origin{std::clamp(view.x, 0, std::max(0, full.x - w)),
                          std::clamp(view.y, 0, std::max(0, full.y - h))};
  FViewBefore = TView{1000, origin.x, origin.y, w / 2, h / 2};
  FViewAfter = before;
  return origin;
}

void TDesignZoom::Settle() {
  FHeld = false;
  TRoadSet set;
  if (!ChangedSet(set)) set = WholeDesktop();
  if (!set.Elements.empty()) {
    // What the road moves comes back; the screen shows again only what stands elsewhere now.
    std::vector<ui::TControl*> shown = set.Controls;
    for (TRelation* r : set.Routed) {
      shown.push_back(r);
      if (r->MainLabel()) shown.push_back(r->MainLabel());
    }
    std::vector<TShownPlace> before;
    before.reserve(shown.size());
    for (const ui::TControl* c : shown) before.push_back(ShownPlace(c));
    {
      ui::TDesktop::TUpdateBatch batch(FDesktop);
      const ui::TScopeGuard repaint([&] {
        batch.DropHeld();
        for (size_t i = 0; i < shown.size(); ++i)
          if (!(ShownPlace(shown[i]) == before[i])) {
            const ui::TRect& b = before[i].Bounds;
            FDesktop.InvalidateRect(b);
            shown[i]->RepaintLook();
          }
      });
      Road(set, FZoom, FZoom);
    }
  }
}

ui::TPoint TDesignZoom::ViewCornerAtFull() const {
  return ui::TPoint{TZoomMemory::AtFull(FView.HorzPosition(), FZoom),
                    TZoomMemory::AtFull(FView.VertPosition(), FZoom)};
}

const TStoredGeometry& TDesignZoom::Natural() const {
  return FZoom == 1000 ? TStoredGeometry::Own() : static_cast<const TStoredGeometry&>(FNatural);
}

void TDesignZoom::PlaceMade(const std::vector<ui::TControl*>& Made) {
  if (Made.empty()) return;
  TRoadSet set;
  Order(set, Made);
  Road(set, 1000, FZoom);
}
