// The tools that create boxes. Every position here is a desktop position unless a handler
// says otherwise.

#include "editor/BoxCreationTool.h"

#include "editor/ArrowTool.h"
#include "editor/DesignMouse.h"

TBoxCreationTool::TBoxCreationTool(TDesignMouse& Mouse, TArrowTool& Arrow, TDesignTool Kind, TOnBoxes OnBoxes)
    : TMouseTool(Mouse), FArrow(Arrow), FKind(Kind), FOnBoxes(OnBoxes) {}

void TBoxCreationTool::DesktopDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  if (Button != ui::TMouseButton::mbLeft) return;
  if (Has(Shift, ui::ssCtrl))
    FArrow.StartRubberBand(Shift, X, Y);
  else
    Mouse().StartCreationBox(X, Y);
}

void TBoxCreationTool::DesktopMove(ui::TShiftState Shift, int X, int Y) {
  // A band started with Ctrl goes on as a band whatever the keys are now, and a creation
  // box as a creation box.
  if (FArrow.RubberBanding())
    FArrow.DragRubberBand(Shift, X, Y);
  else
    Mouse().DragCreationBox(X, Y);
}

void TBoxCreationTool::DesktopUp(ui::TShiftState Shift, int X, int Y) {
  // Whatever keys are held now, what the press started is what ends: a band, or a creation
  // (which frees its box).
  if (FArrow.RubberBanding()) {
    FArrow.EndRubberBand(Shift);
    Mouse().FreeCreationBox();
    return;
  }
  Host().CreateBoxAt(FKind, ui::TMouseButton::mbLeft, X, Y);
}

void TBoxCreationTool::BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                               int Y) {
  if (TArrowTool* arrow = OnBoxes()) arrow->BoxDown(Element, Button, Shift, X, Y);
}

void TBoxCreationTool::BoxMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y) {
  if (TArrowTool* arrow = OnBoxes()) arrow->BoxMove(Element, Shift, X, Y);
}

void TBoxCreationTool::BoxUp(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                             int Y) {
  if (TArrowTool* arrow = OnBoxes()) arrow->BoxUp(Element, Button, Shift, X, Y);
}

void TBoxCreationTool::HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                                     int Y) {
  if (TArrowTool* arrow = OnBoxes()) arrow->HandleBoxDown(Box, Button, Shift, X, Y);
}

void TBoxCreationTool::HandleBoxMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {
  if (TArrowTool* arrow = OnBoxes()) arrow->HandleBoxMove(Box, Shift, X, Y);
}

void TBoxCreationTool::HandleBoxUp(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {
  if (TArrowTool* arrow = OnBoxes()) arrow->HandleBoxUp(Box, Shift, X, Y);
}
