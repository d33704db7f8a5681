/*
 * Keeps a control's bounds, visibility and cursor, and turns each change into repaint requests on
 * its desktop through Invalidate (which counts the change in FRevision) or RepaintLook (which does
 * not). The mouse and click methods only forward to the matching event handler when one is set.
 */
#include "ui/Control.h"

#include "ui/Desktop.h"

namespace ui {

TControl::TControl(TComponent* Owner) : TComponent(Owner) {}

TControl::~TControl() {
  if (FParent) FParent->RemoveControl(this);
  FParent = nullptr;
}

void TControl::SetParent(TDesktop* Value) {
  if (Value == FParent) return;
  // The old area is invalidated while FParent still points at the old desktop; the new area only
  // after insertion.
  if (FParent) {
    Invalidate();
    FParent->RemoveControl(this);
  }
  FParent = Value;
  FCanvas.ShareMeasures(FParent ? &FParent->Measures() : nullptr);
  if (FParent) {
    FParent->InsertControl(this);
    Invalidate();
  }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const TRect old = BoundsRect();
  Invalidate();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();
  // A successful change calls Invalidate twice and so raises Revision by two; a failing Resize
  // raises it by four and leaves the old bounds in place.
  try {
    Resize();
  } catch (...) {
    Invalidate();
    FLeft = old.Left;
    FTop = old.Top;
    FWidth = old.Width();
    FHeight = old.Height();
    Invalidate();
    throw;
  }
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  // RepaintLook does nothing while the control is hidden, so hiding invalidates before clearing
  // the flag and showing invalidates after setting it.
  if (FVisible) Invalidate();
  FVisible = Value;
  if (FVisible) Invalidate();
}

void TControl::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  if (FParent) FParent->ControlCursorChanged(this);
}

void TControl::ChangeScale(int M, int D) {
  // For left 10 with M 3 and D 2, the new left is 15.
  SetBounds(MulDiv(FLeft, M, D), MulDiv(FTop, M, D), MulDiv(FWidth, M, D), MulDiv(FHeight, M, D));
}

void TControl::Invalidate() {
  ++FRevision;
  RepaintLook();
}

void TControl::RepaintLook() {
  if (FParent && FVisible) FParent->InvalidateRect(BoundsRect());
}

void TControl::BringToFront() {
  if (FParent) {
    FParent->MoveControl(this, true);
    // Only the painting order changed.
    RepaintLook();
  }
}

void TControl::SendToBack() {
  if (FParent) {
    FParent->MoveControl(this, false);
    RepaintLook();
  }
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

} // namespace ui
