// The arrow tool: selecting, the rubber band, moving and resizing. Every position here is a
// desktop position unless a handler says otherwise.

#include "editor/ArrowTool.h"

#include "diagram/Entity.h"
#include "diagram/Relation.h"
#include "diagram/SelectingRect.h"
#include "editor/CreateComp.h"
#include "editor/DesignMouse.h"
#include "editor/DesignSelection.h"
#include "ui/Desktop.h"

#include <vector>

namespace {

// The position that keeps a box of this size inside the desktop.
ui::TPoint InsideDesktop(const ui::TControl* Box, int HorzRange, int VertRange) {
  // The right and bottom edges are pulled back first, then left and top are floored at 0, so a box
  // larger than the desktop ends up at 0,0. Example: a box 100 wide at left 950 with HorzRange
  // 1000 moves to left 900.
  int left = Box->Left(), top = Box->Top();
  if (left + Box->Width() > HorzRange) left = HorzRange - Box->Width();
  if (top + Box->Height() > VertRange) top = VertRange - Box->Height();
  return ui::TPoint{std::max(left, 0), std::max(top, 0)};
}

} // namespace

void TArrowTool::DesktopDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  StartRubberBand(Shift, X, Y);
}

void TArrowTool::DesktopMove(ui::TShiftState Shift, int X, int Y) { DragRubberBand(Shift, X, Y); }

void TArrowTool::DesktopUp(ui::TShiftState Shift, int X, int Y) { EndRubberBand(Shift); }

void TArrowTool::BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  if (Button != ui::TMouseButton::mbLeft) return;
  // Without Shift, a press starts a new selection holding this element; with Shift, the element is
  // added to the current selection.
  if (!Has(Shift, ui::ssShift)) Host().DeselectAllBut(Element);
  if (!Element->Selected()) Host().Select(Element);
  // The press point in the coordinates of the element's handle box.
  const TResizeBox* box = ResizeBoxOf(Host().MouseDesktop(), Element);
  // Stored in handle-box coordinates, so the BoxMove positions, translated the same way, give the
  // drag distance. Without a handle box, the element's own coordinates are kept.
  FMouseDownPoint = box ? Translate(Element, X, Y, box) : ui::TPoint{X, Y};
  // A press on the element's body never starts a resize.
  FResizeHandle = hcNone;
}

void TArrowTool::BoxMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y) {
  // Only a drag with the left button held on a selected element moves anything.
  if (!Has(Shift, ui::ssLeft) || !Element->Selected()) return;
  if (TResizeBox* box = ResizeBoxOf(Host().MouseDesktop(), Element)) {
    const ui::TPoint b = Translate(Element, X, Y, box);
    HandleBoxMove(box, Shift, b.x, b.y);
  }
}

void TArrowTool::BoxUp(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  // Finishes only what a move or a resize has actually started.
  if (Button == ui::TMouseButton::mbLeft && (FMoving || FResizeHandle != hcNone))
    if (TResizeBox* box = ResizeBoxOf(Host().MouseDesktop(), Element)) {
      const ui::TPoint b = Translate(Element, X, Y, box);
      HandleBoxUp(box, Shift, b.x, b.y);
    }
}

void TArrowTool::HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                               int Y) {
  TRectangle* host = Box->Host();
  // A Shift-press on a handle deselects its element and does nothing else.
  if (Has(Shift, ui::ssShift)) {
    if (host) Host().Deselect(host);
    return;
  }
  if (Button != ui::TMouseButton::mbLeft) return;
  // An entity first gets the press in its own coordinates through CustomClick, before the resize
  // check.
  if (host && host->DiagramKind() == TDiagramKind::Entity) {
    const ui::TPoint e = Translate(Box, X, Y, host);
    static_cast<TEntity*>(host)->CustomClick(e.x, e.y);
  }
  // The handle under this press, never one left from an earlier move.
  const uint8_t code = Box->EnableResize()
                           ? TResizeBox::HandleCodeAt(X, Y, Box->Width(), Box->Height(), Box->HandleSize())
                           : uint8_t{hcNone};
  FResizeHandle = hcNone;
  if (IsResizeHandle(code) && host) {
    Host().DeselectAllBut(host);
    FResizeHandle = static_cast<THandleCode>(code);
    // The offset is the distance from the press to the grabbed edge, so that edge keeps this
    // distance from the pointer. Example: a press at X 117 on a box 120 wide, grabbing the right
    // edge, gives an x offset of 3.
    FGrabOffset = ui::TPoint{0, 0};
    if (HandleMovesSide(code, TSide::Top)) FGrabOffset.y = Y;
    if (HandleMovesSide(code, TSide::Bottom)) FGrabOffset.y = Box->Height() - Y;
    if (HandleMovesSide(code, TSide::Left)) FGrabOffset.x = X;
    if (HandleMovesSide(code, TSide::Right)) FGrabOffset.x = Box->Width() - X;
  }
  // Handle-box coordinates, the same ones MoveSelection measures its distance from.
  FMouseDownPoint = ui::TPoint{X, Y};
}

void TArrowTool::HandleBoxMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {
  if (!Has(Shift, ui::ssLeft) || !Mouse().MouseDownInside()) return;
  // A grabbed handle resizes; otherwise the selection moves, but only if the box allows moving.
  if (FResizeHandle != hcNone)
    ResizeBy(Box, X, Y);
  else if (Box->EnableMove())
    MoveSelection(Box, X, Y);
}

void TArrowTool::HandleBoxUp(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {
  if (FResizeHandle != hcNone)
    EndResize(Box);
  else
    EndMove();
}

void TArrowTool::RelationDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  // A relation under the point is selected; a miss starts the rubber band, as a press on the empty
  // desktop does.
  if (TRelation* hit = Host().RelationAt(ui::TPoint{X, Y}))
    Host().Select(hit);
  else
    StartRubberBand(Shift, X, Y);
}

void TArrowTool::LineHandleMove(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y) {
  DragLineEnd(Handle, Shift, X, Y);
}

void TArrowTool::Forget(const ui::TComponent* Component) {
  // Drops the pointer to a component that is going away, together with the flag of the gesture
  // that used it, so no later event reaches it.
  if (Component == FGroupBox) FGroupBox = nullptr, FMoving = false;
  if (Component == FRubberBand) FRubberBand = nullptr, FRubberBanding = false;
}

// ---- Rubber band --------------------------------------------------------------------------

void TArrowTool::StartRubberBand(ui::TShiftState Shift, int X, int Y) {
  // A second press while banding keeps the existing band and only moves its start point.
  if (Has(Shift, ui::ssLeft) && !FRubberBanding) {
    FRubberBanding = true;
    // The band starts at the press point with zero size.
    FRubberBand = Mouse().Transient(CreateSelectingRect(Host().MouseDesktop(), X, Y, 0, 0, stRect));
    if (!Has(Shift, ui::ssShift)) Host().DeselectAllBut(nullptr);
  }
  // Set on every press, even when no band is started.
  FRubberStart = ui::TPoint{X, Y};
}

void TArrowTool::DragRubberBand(ui::TShiftState Shift, int X, int Y) {
  if (!Has(Shift, ui::ssLeft) || !FRubberBanding || !FRubberBand) return;
  // The start is a desktop position: scrolling the view leaves it where it is.
  Mouse().AutoScroll(X, Y);
  FRubberBand->SetPosition(FRubberStart.x, FRubberStart.y, X, Y);
}

void TArrowTool::EndRubberBand(ui::TShiftState Shift) {
  // Waits until the left button is released; while the button is still reported as held, the band
  // stays.
  if (!FRubberBanding || Has(Shift, ui::ssLeft)) return;
  FRubberBanding = false;
  // The band may have been forgotten in the meantime, and then nothing gets selected.
  if (!FRubberBand) return;
  ui::TRect r;
  FRubberBand->GetRect(r);
  std::vector<TRectangle*> inside;
  ui::TDesktop* desktop = Host().MouseDesktop();
  // A box is in the band only where its bounds meet it: the many controls elsewhere are passed
  // by their bounds alone.
  ui::TRect met;
  // Only controls that cast to diagram elements, that AsBox turns into boxes and that IsInRect
  // accepts are collected.
  for (int i = 0; i < desktop->ControlCount(); ++i)
    if (ui::TControl* c = desktop->Control(i); ui::IntersectRect(met, c->BoundsRect(), r))
      if (TRectangle* e = AsBox(dynamic_cast<TMorvikAbstract*>(c)); e && e->IsInRect(r)) inside.push_back(e);
  // For the rest of this method, the desktop's updates form one batch.
  const ui::TDesktop::TUpdateBatch painted(*desktop);
  TSelectingRect* band = FRubberBand;
  // The member is cleared before the delete, so it never points at a deleted band.
  FRubberBand = nullptr;
  delete band;
  // The boxes are selected after the band is gone, in the desktop's control order.
  for (TRectangle* e : inside) Host().Select(e);
}

// ---- Moving and resizing ------------------------------------------------------------------

void TArrowTool::MoveSelection(TResizeBox* Box, int X, int Y) {
  const TDesignSelection& selection = Host().SelectedElements();
  if (selection.empty() || !Box) return;
  // The distance from the last recorded point, in the coordinates of Box.
  const int dx = X - FMouseDownPoint.x, dy = Y - FMouseDownPoint.y;
  // A single element moves its own handle box. The box moves under the pointer, so the pointer
  // returns to the same spot within the box, and FMouseDownPoint is left as it is.
  if (selection.size() == 1) {
    Box->SetState(rsMoving);
    Box->SetBounds(Box->Left() + dx, Box->Top() + dy, Box->Width(), Box->Height());
  } else {
    if (!FMoving || !FGroupBox) {
      const ui::TRect r = selection.SelectionBounds();
      // Built once per drag around the bounds of the whole selection; the elements themselves stay
      // where they are until EndMove.
      FGroupBox = Mouse().Transient(CreateResizeBox(Host().MouseDesktop(), Host().Zoom(), 1000,
                                                    {.Bounds = r, .State = rsMoving, .EnableMove = true},
                                                    TElementHandlers{}));
    }
    FGroupBox->SetBounds(FGroupBox->Left() + dx, FGroupBox->Top() + dy, FGroupBox->Width(),
                         FGroupBox->Height());
    // The group box moves but Box does not, so the recorded point has to advance for the next
    // step.
    FMouseDownPoint = ui::TPoint{X, Y};
  }
  const ui::TPoint p = Translate(Box, X, Y);
  // Translate with no target gives the position that AutoScroll takes.
  Mouse().AutoScroll(p.x, p.y);
  FMoving = true;
}

void TArrowTool::EndMove() {
  if (!FMoving) return;
  FMoving = false;
  const TDesignSelection& selection = Host().SelectedElements();
  ui::TDesktop* desktop = Host().MouseDesktop();
  const ui::TDesktop::TUpdateBatch painted(*desktop);
  if (selection.size() > 1 && FGroupBox) {
    // The group box is kept inside the desktop first; its shift from the old selection bounds then
    // moves each member by the same amount. Example: old bounds at left 40 and a group box at left
    // 90 give dx 50 for every box.
    const ui::TPoint p = InsideDesktop(FGroupBox, Host().HorzRange(), Host().VertRange());
    FGroupBox->SetBounds(p.x, p.y, FGroupBox->Width(), FGroupBox->Height());
    const ui::TRect old = selection.SelectionBounds();
    const int dx = FGroupBox->Left() - old.Left, dy = FGroupBox->Top() - old.Top;
    for (TMorvikGraphic* s : selection) {
      TResizeBox* box = ResizeBoxOf(desktop, AsBox(s));
      if (!box) continue;
      box->SetBounds(box->Left() + dx, box->Top() + dy, box->Width(), box->Height());
      // Writes the box's position back to its element.
      box->SetHostPosition();
      box->SetState(rsSelectedAsMany);
    }
    TResizeBox* group = FGroupBox;
    FGroupBox = nullptr;
    delete group;
  } else if (!selection.empty()) {
    if (TResizeBox* box = ResizeBoxOf(desktop, AsBox(selection.front()))) {
      const ui::TPoint p = InsideDesktop(box, Host().HorzRange(), Host().VertRange());
      box->SetBounds(p.x, p.y, box->Width(), box->Height());
      box->SetHostPosition();
      box->SetState(rsSelectedAsOne);
    }
  }
  // Marked as modified even when the net move is zero.
  Host().SetModified(true, mkDrawing);
}

// Throws the group box away without applying its shift, so the elements keep their old places.
void TArrowTool::AbandonMove() {
  FMoving = false;
  FResizeHandle = hcNone;
  TResizeBox* group = FGroupBox;
  FGroupBox = nullptr;
  delete group;
}

// Clears the flags only; a group box, if there is one, is not deleted here.
void TArrowTool::EndPress() {
  FMoving = false;
  FResizeHandle = hcNone;
}

void TArrowTool::SelectionChanging() {
  // A change of selection during a drag would apply the group box's shift to different elements,
  // so the drag is dropped.
  if (FMoving || FGroupBox) AbandonMove();
}

void TArrowTool::ResizeBy(TResizeBox* Box, int X, int Y) {
  if (!Box || FResizeHandle == hcNone) return;
  const ui::TPoint c = Translate(Box, X, Y);
  const TRectangle* host = Box->Host();
  const int minW = host ? host->MinWidth() : 0, minH = host ? host->MinHeight() : 0;
  const int right = Box->Left() + Box->Width(), bottom = Box->Top() + Box->Height();
  // Every size stays at least 4 above the host's minimum. Example: a minimum width of 50 and a
  // drag down to 30 gives 54.
  auto atLeast = [](int Value, int Min) { return Value < Min + 4 ? Min + 4 : Value; };
  // Each size is measured from the side that stays still: a right-edge drag from Left, a left-edge
  // drag back from the fixed right edge, each with the grab offset added.
  const int fromRight = atLeast(c.x + FGrabOffset.x - Box->Left(), minW);
  const int fromLeft = atLeast(right - c.x + FGrabOffset.x, minW);
  const int fromBottom = atLeast(c.y + FGrabOffset.y - Box->Top(), minH);
  const int fromTop = atLeast(bottom - c.y + FGrabOffset.y, minH);
  const THandleCode code = FResizeHandle;
  int left = Box->Left(), top = Box->Top(), width = Box->Width(), height = Box->Height();
  if (HandleMovesSide(code, TSide::Top)) {
    height = fromTop;
    // The bottom edge stays fixed, so top follows from the clamped height.
    top = bottom - height;
  }
  if (HandleMovesSide(code, TSide::Bottom)) height = fromBottom;
  if (HandleMovesSide(code, TSide::Left)) {
    width = fromLeft;
    left = right - width;
  }
  if (HandleMovesSide(code, TSide::Right)) width = fromRight;
  Box->SetState(rsMoving);
  Box->SetBounds(left, top, width, height);
  Mouse().AutoScroll(c.x, c.y);
}

void TArrowTool::EndResize(TResizeBox* Box) {
  if (!Box) return;
  // Cut to the desktop as a creation box is.
  const ui::TRect r = Mouse().CutToDesktop(Box);
  Box->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  // A box without an element has no position to write back.
  if (Box->Host()) Box->SetHostPosition();
  FResizeHandle = hcNone;
  Box->SetState(rsSelectedAsOne);
  Host().SetModified(true, mkDrawing);
}
