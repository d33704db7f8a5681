// The schema window's mouse: the dispatch of every mouse event on the desktop, its elements
// and their handles to the current tool, and what the tools share. Every position here is a
// desktop position unless a handler says otherwise.

#include "editor/DesignMouse.h"

#include "diagram/Relation.h"
#include "diagram/ResizeBox.h"
#include "diagram/ResizeLine.h"
#include "diagram/SelectingRect.h"
#include "diagram/TextLabel.h"
#include "editor/ArrowTool.h"
#include "editor/BoxCreationTool.h"
#include "editor/EntryPointTool.h"
#include "editor/HandTool.h"
#include "editor/RelationTool.h"
#include "editor/ZoomTool.h"
#include "ui/Desktop.h"

#include <algorithm>

namespace {

// How far the view scrolls towards a cursor outside it, per event.
constexpr int AutoScrollStep = 20;

// The schema element or handle an event comes from, or null for anything else.
TMorvikAbstract* ElementOf(ui::TObject* Sender) { return dynamic_cast<TMorvikAbstract*>(Sender); }

// The relation whose label Element is, or null.
TRelation* RelationOfLabel(const TMorvikAbstract* Element) {
  // Null and every element that is not a text label give null; for a label, the result is whatever
  // its Relation() returns.
  return Element && Element->DiagramKind() == TDiagramKind::TextLabel
             ? static_cast<const TTextLabel*>(Element)->Relation()
             : nullptr;
}

} // namespace

// Each tool is made once here and lives as long as the mouse. FOwnedTools owns the tools and
// FTools finds them by their tool value. The transient owner has no owner of its own, so only this
// object frees it.
TDesignMouse::TDesignMouse(TDesignMouseHost& Host)
    : FHost(Host), FTransientOwner(std::make_unique<ui::TComponent>(nullptr)) {
  // The raw pointer is stored before ownership moves into FOwnedTools, and it stays valid because
  // the vector owns the tool until the mouse is destroyed.
  auto add = [this](TDesignTool Tool, std::unique_ptr<TMouseTool> Object) {
    FTools[Tool] = Object.get();
    FOwnedTools.push_back(std::move(Object));
  };
  auto arrow = std::make_unique<TArrowTool>(*this);
  auto relation = std::make_unique<TRelationTool>(*this);
  // FArrow must be set before the creation loop below hands *FArrow to every creation tool. Both
  // pointers also let the drag-state queries reach these tools directly.
  FArrow = arrow.get();
  FRelation = relation.get();
  add(toolArrow, std::move(arrow));
  add(toolRelation, std::move(relation));
  add(toolHand, std::make_unique<THandTool>(*this));
  add(toolZoom, std::make_unique<TZoomTool>(*this));
  add(toolEntryPoint, std::make_unique<TEntryPointTool>(*this));
  // The creation tools work as the arrow on existing boxes, but for the text label's.
  using TOnBoxes = TBoxCreationTool::TOnBoxes;
  // Each box-creating tool with the way it treats a press on an existing box.
  const struct {
    TDesignTool Tool;
    TOnBoxes OnBoxes;
  } creators[] = {{toolEntity, TOnBoxes::Arrow},
                  {toolNote, TOnBoxes::Arrow},
                  {toolTextLabel, TOnBoxes::Nothing},
                  {toolProjectInfo, TOnBoxes::Arrow}};
  // Each creation tool gets the arrow tool, which it uses on existing boxes when OnBoxes is Arrow.
  for (const auto& c : creators)
    add(c.Tool, std::make_unique<TBoxCreationTool>(*this, *FArrow, c.Tool, c.OnBoxes));
}

TDesignMouse::~TDesignMouse() {
  // The transient controls of a drag under way go first. The creation box, which the transient
  // owner does not hold, is deleted on its own.
  FTransientOwner.reset();
  delete FCreationBox;
}

TDesignTool TDesignMouse::CurrentTool() const {
  const TDesignTool tool = FHost.MouseTool();
  // Only values from toolArrow to toolZoom can index FTools, which has toolZoom + 1 entries. Any
  // other value, for example one beyond toolZoom, gives the arrow.
  return tool >= toolArrow && tool <= toolZoom ? tool : toolArrow;
}

// The arrow and relation tools hold the drag state, so these queries just ask them.
bool TDesignMouse::Moving() const { return FArrow->Moving(); }
bool TDesignMouse::RubberBanding() const { return FArrow->RubberBanding(); }
TSelectingRect* TDesignMouse::RubberBand() const { return FArrow->RubberBand(); }
bool TDesignMouse::RelationDragging() const { return FRelation->RelationDragging(); }
TSelectingRect* TDesignMouse::RelationLine() const { return FRelation->RelationLine(); }

// ---- Dispatch ----------------------------------------------------------------------------

TElementHandlers TDesignMouse::ElementHandlers() {
  // Every handler casts the sender to a schema element, routes it by its diagram kind and ignores
  // senders that are not elements.
  TElementHandlers h;
  h.OnMouseDown = [this](ui::TObject* s, ui::TMouseButton b, ui::TShiftState sh, int x, int y) {
    TMorvikAbstract* e = ElementOf(s);
    switch (e ? e->DiagramKind() : TDiagramKind::Other) {
      case TDiagramKind::ResizeBox: ResizeBoxMouseDown(static_cast<TResizeBox*>(e), b, sh, x, y); break;
      case TDiagramKind::ResizeLine: ResizeLineMouseDown(static_cast<TResizeLine*>(e), b, sh, x, y); break;
      case TDiagramKind::Relation: RelationMouseDown(static_cast<TRelation*>(e), b, sh, x, y); break;
      case TDiagramKind::EntryPoint: EntryPointMouseDown(e, b, sh, x, y); break;
      case TDiagramKind::Other: break;
      // Every kind not listed above (entities, notes, labels and the other boxes) goes to the
      // rectangle handlers through AsBox.
      default: RectangleMouseDown(AsBox(e), b, sh, x, y); break;
    }
  };
  h.OnMouseMove = [this](ui::TObject* s, ui::TShiftState sh, int x, int y) {
    TMorvikAbstract* e = ElementOf(s);
    switch (e ? e->DiagramKind() : TDiagramKind::Other) {
      case TDiagramKind::ResizeBox: ResizeBoxMouseMove(static_cast<TResizeBox*>(e), sh, x, y); break;
      case TDiagramKind::ResizeLine: ResizeLineMouseMove(static_cast<TResizeLine*>(e), sh, x, y); break;
      case TDiagramKind::Relation: RelationMouseMove(static_cast<TRelation*>(e), sh, x, y); break;
      case TDiagramKind::EntryPoint: EntryPointMouseMove(e, sh, x, y); break;
      case TDiagramKind::Other: break;
      default: RectangleMouseMove(AsBox(e), sh, x, y); break;
    }
  };
  h.OnMouseUp = [this](ui::TObject* s, ui::TMouseButton b, ui::TShiftState sh, int x, int y) {
    TMorvikAbstract* e = ElementOf(s);
    switch (e ? e->DiagramKind() : TDiagramKind::Other) {
      case TDiagramKind::ResizeBox: ResizeBoxMouseUp(static_cast<TResizeBox*>(e), b, sh, x, y); break;
      case TDiagramKind::Relation: RelationMouseUp(static_cast<TRelation*>(e), b, sh, x, y); break;
      // Releases of line-end handles and entry points do nothing.
      case TDiagramKind::ResizeLine:
      case TDiagramKind::EntryPoint:
      case TDiagramKind::Other: break;
      default: RectangleMouseUp(AsBox(e), b, sh, x, y); break;
    }
  };
  // A double click on a resize handle edits the element it belongs to, if any. Boxes and relations
  // edit themselves, and every other kind is ignored.
  h.OnDblClick = [this](ui::TObject* s) {
    TMorvikAbstract* e = ElementOf(s);
    if (!e) return;
    if (e->DiagramKind() == TDiagramKind::ResizeBox) {
      if (TRectangle* host = static_cast<TResizeBox*>(e)->Host()) ElementDblClick(host);
    } else if (e->IsBox() || e->DiagramKind() == TDiagramKind::Relation) {
      ElementDblClick(static_cast<TMorvikGraphic*>(e));
    }
  };
  return h;
}

void TDesignMouse::sbxDesktopMouseDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  // The press that belongs to a double click is ignored. Any other press starts afresh and clears
  // the after-double-click flag.
  if (TMouseTool::Has(Shift, ui::ssDouble)) return;
  FAfterDblClick = false;
  // The bounds are inclusive. With HorzRange 800, X = 800 counts as inside and X = 801 does not,
  // so the tool never sees that press and the matching release is dropped below.
  FMouseDownInside = X >= 0 && Y >= 0 && X <= FHost.HorzRange() && Y <= FHost.VertRange();
  if (!FMouseDownInside) return;
  Tool().DesktopDown(Button, Shift, X, Y);
}

void TDesignMouse::sbxDesktopMouseMove(ui::TShiftState Shift, int X, int Y) {
  // Moves stay quiet from a double click until the next release clears the flag. Moves have no
  // inside check, so the tool sees them even after an outside press.
  if (FAfterDblClick) return;
  Tool().DesktopMove(Shift, X, Y);
}

void TDesignMouse::sbxDesktopMouseUp(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  // The first release after a double click only clears the flag.
  if (FAfterDblClick) {
    FAfterDblClick = false;
    return;
  }
  if (!FMouseDownInside) return;
  TMouseTool& tool = Tool();
  // A right release shows the desktop menu at the release point when the tool allows menus, and it
  // never reaches the tool. Middle and other buttons do nothing.
  if (Button == ui::TMouseButton::mbRight) {
    if (tool.ShowsMenus()) PopupAt(TDesignMenu::Desktop, ui::TPoint{X, Y});
    return;
  }
  if (Button != ui::TMouseButton::mbLeft) return;
  tool.DesktopUp(Shift, X, Y);
}

void TDesignMouse::PopupAt(TDesignMenu Menu, ui::TPoint P) { FHost.PopupMenu(Menu, P); }

void TDesignMouse::ShowPopup(TMorvikGraphic* Element, int X, int Y, TDesignMenu Menu) {
  // With a null Element the selection is cleared and no menu shows.
  FHost.SelectOnly(Element);
  if (Element) PopupAt(Menu, TMouseTool::Translate(Element, X, Y));
}

void TDesignMouse::RectangleMouseDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift,
                                      int X, int Y) {
  if (TMouseTool::Has(Shift, ui::ssDouble)) return;
  FAfterDblClick = false;
  // A press on an element always counts as inside the desktop, so its release reaches the tool.
  FMouseDownInside = true;
  Tool().BoxDown(Element, Button, Shift, X, Y);
}

void TDesignMouse::RectangleMouseMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y) {
  if (FAfterDblClick) return;
  Tool().BoxMove(Element, Shift, X, Y);
}

void TDesignMouse::RectangleMouseUp(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift,
                                    int X, int Y) {
  if (FAfterDblClick) {
    FAfterDblClick = false;
    return;
  }
  TMouseTool& tool = Tool();
  // The tool sees every release, right ones included, before any menu opens.
  tool.BoxUp(Element, Button, Shift, X, Y);
  if (Button != ui::TMouseButton::mbRight || !tool.ShowsMenus()) return;
  // Right-clicking a relation's label selects and offers the relation rather than the label. Any
  // other box gets the menu of its own kind.
  if (TRelation* relation = RelationOfLabel(Element)) {
    // The menu of the relation, at the point of the label.
    FHost.SelectOnly(relation);
    PopupAt(TDesignMenu::Relation, TMouseTool::Translate(Element, X, Y));
    return;
  }
  ShowPopup(Element, X, Y, TDesignMouseHost::MenuOf(Element));
}

void TDesignMouse::ElementDblClick(TMorvikGraphic* Element) {
  // The press and release that come with the double click do nothing more.
  FAfterDblClick = true;
  FArrow->EndPress();
  // A relation's label edits its relation.
  if (TRelation* relation = RelationOfLabel(Element)) Element = relation;
  const TDiagramKind kind = Element->DiagramKind();
  // Notes and project info open their dialog without changing the selection. Every other kind
  // becomes the only selected element first.
  if (kind != TDiagramKind::Note && kind != TDiagramKind::ProjectInfo) FHost.SelectOnly(Element);
  FHost.EditElement(Element);
}

void TDesignMouse::RelationMouseDown(TRelation* Relation, ui::TMouseButton Button, ui::TShiftState Shift,
                                     int X, int Y) {
  if (TMouseTool::Has(Shift, ui::ssDouble)) return;
  FAfterDblClick = false;
  // A tool that takes the press as one on the desktop tells afresh whether it is inside.
  FMouseDownInside = true;
  // Relations take their own coordinates in, and the tool gets a desktop position.
  const ui::TPoint p = TMouseTool::Translate(Relation, X, Y);
  Tool().RelationDown(Button, Shift, p.x, p.y);
}

void TDesignMouse::RelationMouseMove(TRelation* Relation, ui::TShiftState Shift, int X, int Y) {
  // A move over a relation counts as a move on the desktop at the same desktop point.
  const ui::TPoint p = TMouseTool::Translate(Relation, X, Y);
  sbxDesktopMouseMove(Shift, p.x, p.y);
}

void TDesignMouse::RelationMouseUp(TRelation* Relation, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                                   int Y) {
  const ui::TPoint p = TMouseTool::Translate(Relation, X, Y);
  if (Button == ui::TMouseButton::mbLeft) {
    // A left release goes the desktop's way, including its double-click and inside checks.
    sbxDesktopMouseUp(Button, Shift, p.x, p.y);
  } else if (Button == ui::TMouseButton::mbRight && Tool().ShowsMenus()) {
    // After a double click the right release only clears the flag.
    if (FAfterDblClick) {
      FAfterDblClick = false;
      return;
    }
    // The relation under the point is asked for again and can differ from the sender. The point is
    // then carried into that relation's coordinates, because ShowPopup translates from them. If no
    // relation passes by, the desktop menu shows at p.
    if (TRelation* hit = FHost.RelationAt(p)) {
      const ui::TPoint h = TMouseTool::Translate(Relation, X, Y, hit);
      ShowPopup(hit, h.x, h.y, TDesignMenu::Relation);
    } else {
      PopupAt(TDesignMenu::Desktop, p);
    }
  }
}

void TDesignMouse::EntryPointMouseDown(ui::TControl* Point, ui::TMouseButton Button, ui::TShiftState Shift,
                                       int X, int Y) {
  // Unlike the box handlers, this leaves FAfterDblClick and FMouseDownInside as they are. The tool
  // gets a desktop position.
  if (TMouseTool::Has(Shift, ui::ssDouble)) return;
  const ui::TPoint p = TMouseTool::Translate(Point, X, Y);
  Tool().PointDown(Button, Shift, p.x, p.y);
}

void TDesignMouse::EntryPointMouseMove(ui::TControl* Point, ui::TShiftState Shift, int X, int Y) {
  // There is no double-click check here; every move reaches the tool as a desktop position.
  const ui::TPoint p = TMouseTool::Translate(Point, X, Y);
  Tool().PointMove(Shift, p.x, p.y);
}

void TDesignMouse::ResizeBoxMouseDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                                      int Y) {
  if (TMouseTool::Has(Shift, ui::ssDouble)) return;
  FAfterDblClick = false;
  // Like a box press, a press on a resize handle counts as inside.
  FMouseDownInside = true;
  Tool().HandleBoxDown(Box, Button, Shift, X, Y);
}

void TDesignMouse::ResizeBoxMouseMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {
  if (FAfterDblClick) return;
  Tool().HandleBoxMove(Box, Shift, X, Y);
}

void TDesignMouse::ResizeBoxMouseUp(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                                    int Y) {
  if (FAfterDblClick) {
    FAfterDblClick = false;
    return;
  }
  // The handle can belong to no element. A right release then shows nothing, because the host
  // check fails.
  TRectangle* host = Box->Host();
  TMouseTool& tool = Tool();
  // Only a left release reaches the tool. A right release with menus opens the owning element's
  // menu at the point carried into that element's coordinates, and other buttons do nothing.
  if (Button == ui::TMouseButton::mbLeft) {
    tool.HandleBoxUp(Box, Shift, X, Y);
  } else if (Button == ui::TMouseButton::mbRight && tool.ShowsMenus() && host) {
    const ui::TPoint h = TMouseTool::Translate(Box, X, Y, host);
    ShowPopup(host, h.x, h.y, TDesignMouseHost::MenuOf(host));
  }
}

void TDesignMouse::ResizeLineMouseDown(TResizeLine* Handle, ui::TMouseButton Button, ui::TShiftState Shift,
                                       int X, int Y) {
  if (TMouseTool::Has(Shift, ui::ssDouble)) return;
  // The press is treated as inside, but unlike the other handlers this one does not clear
  // FAfterDblClick. The tool gets the handle press as a point press at its desktop position.
  FMouseDownInside = true;
  const ui::TPoint p = TMouseTool::Translate(Handle, X, Y);
  Tool().PointDown(Button, Shift, p.x, p.y);
}

void TDesignMouse::ResizeLineMouseMove(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y) {
  // The handle and its own coordinates go to the tool untranslated, without a double-click check.
  Tool().LineHandleMove(Handle, Shift, X, Y);
}

// ---- What the tools share ---------------------------------------------------------------

void TDesignMouse::AutoScroll(int X, int Y) {
  // Left and Top of the visible area are the scroll positions, and vx and vy are the cursor's
  // offsets within the view.
  const ui::TRect view = FHost.VisibleArea();
  const int h = view.Left, v = view.Top;
  const int vx = X - h, vy = Y - v;
  // Each axis scrolls at most one step per call. For example, with Left 100, width 400 and
  // HorzRange 1000, X = 520 gives vx = 420, which is more than 400, and 400 + 100 < 1000, so the
  // view scrolls to 120. At Left 0 a cursor to the left scrolls nothing.
  if (vx < 0 && h > 0)
    FHost.ScrollView(spHorizontal, h - AutoScrollStep);
  else if (vx > view.Width() && view.Width() + h < FHost.HorzRange())
    FHost.ScrollView(spHorizontal, h + AutoScrollStep);
  if (vy < 0 && v > 0)
    FHost.ScrollView(spVertical, v - AutoScrollStep);
  else if (vy > view.Height() && view.Height() + v < FHost.VertRange())
    FHost.ScrollView(spVertical, v + AutoScrollStep);
}

ui::TRect TDesignMouse::CutToDesktop(const ui::TControl* Box) const {
  int left = Box->Left(), top = Box->Top(), width = Box->Width(), height = Box->Height();
  // A part before the origin is cut from the size. For example, Left -30 with width 100 gives left
  // 0 and width 70.
  if (left < 0) {
    width += left;
    left = 0;
  }
  if (top < 0) {
    height += top;
    top = 0;
  }
  // The far edge is cut at the range. A box lying wholly beyond the desktop ends up with a
  // negative size, which PlacementRect clamps.
  if (left + width > FHost.HorzRange()) width = FHost.HorzRange() - left;
  if (top + height > FHost.VertRange()) height = FHost.VertRange() - top;
  return ui::Bounds(left, top, width, height);
}

void TDesignMouse::Forget(const ui::TComponent* Component) {
  // Null is ignored. The creation box is forgotten but not deleted, since the component is going
  // away by other means, and every tool is told as well, whether current or not.
  if (!Component) return;
  if (Component == FCreationBox) FCreationBox = nullptr;
  for (const auto& tool : FOwnedTools) tool->Forget(Component);
}

void TDesignMouse::SelectionChanging() { FArrow->SelectionChanging(); }

void TDesignMouse::StartRelationDrag(TRectangle* Element, ui::TShiftState Shift, int X, int Y) {
  FRelation->StartRelationDrag(Element, Shift, X, Y);
}

TRelation* TDesignMouse::EndRelationDrag(ui::TShiftState Shift, int X, int Y) {
  return FRelation->EndRelationDrag(Shift, X, Y);
}

// ---- The creation box -------------------------------------------------------------------

void TDesignMouse::StartCreationBox(int X, int Y) {
  // Any earlier creation box is freed first, so at most one exists. The new box is zero-sized at
  // the press point, lies on the host's desktop at the current zoom and has no handlers, so its
  // events route nowhere.
  FreeCreationBox();
  FCreationStart = ui::TPoint{X, Y};
  FCreationBox = CreateResizeBox(FHost.MouseDesktop(), FHost.Zoom(), 1000,
                                 {.Bounds = ui::Bounds(X, Y, 0, 0), .State = rsMoving}, TElementHandlers{});
}

void TDesignMouse::DragCreationBox(int X, int Y) {
  // The box spans the press point and (X, Y) in whatever direction the drag went, and nothing
  // happens without a box.
  if (FCreationBox) FCreationBox->SetPosition(FCreationStart.x, FCreationStart.y, X, Y);
}

void TDesignMouse::FreeCreationBox() {
  TResizeBox* box = FCreationBox;
  // The field is cleared before the delete, so FCreationBox never points at a box being destroyed.
  FCreationBox = nullptr;
  delete box;
}

ui::TRect TDesignMouse::PlacementRect(int X, int Y) const {
  // Without a box the placement is the empty rectangle at the release point.
  if (!FCreationBox) return ui::TRect{X, Y, X, Y};
  const ui::TRect r = CutToDesktop(FCreationBox);
  // Sizes are clamped at 0. For example, a box at left 1200 on a desktop of range 1000 gets width
  // -200 from CutToDesktop and width 0 here.
  return ui::Bounds(r.Left, r.Top, std::max(r.Width(), 0), std::max(r.Height(), 0));
}
