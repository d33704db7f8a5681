// The hand tool: panning the view.

#include "editor/HandTool.h"

#include "diagram/Rectangle.h"
#include "diagram/ResizeBox.h"
#include "diagram/ResizeLine.h"
#include "editor/DesignMouseHost.h"

void THandTool::DesktopDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  StartPan(ui::TPoint{X, Y});
}

void THandTool::DesktopMove(ui::TShiftState Shift, int X, int Y) { Pan(Shift, ui::TPoint{X, Y}); }

void THandTool::BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  StartPan(Translate(Element, X, Y));
}

void THandTool::BoxMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y) {
  Pan(Shift, Translate(Element, X, Y));
}

void THandTool::HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  StartPan(Translate(Box, X, Y));
}

void THandTool::HandleBoxMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {
  Pan(Shift, Translate(Box, X, Y));
}

void THandTool::PointDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  StartPan(ui::TPoint{X, Y});
}

void THandTool::PointMove(ui::TShiftState Shift, int X, int Y) { Pan(Shift, ui::TPoint{X, Y}); }

void THandTool::LineHandleMove(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y) {
  Pan(Shift, Translate(Handle, X, Y));
}

void THandTool::StartPan(ui::TPoint P) { FPanPoint = P; }

void THandTool::Pan(ui::TShiftState Shift, ui::TPoint P) {
  // Only the left button, no key and no other button.
  if ((Shift & ~ui::ssDouble) != ui::ssLeft) return;
  const ui::TRect view = Host().VisibleArea();
  // The desktop moves under the cursor: work in the cursor's place in the view.
  const int vx = P.x - view.Left, vy = P.y - view.Top;
  const int px = FPanPoint.x - view.Left, py = FPanPoint.y - view.Top;
  Host().ScrollView(spHorizontal, view.Left + px - vx);
  Host().ScrollView(spVertical, view.Top + py - vy);
  // The point stays the cursor's place on the desktop as it is now shown.
  const ui::TRect now = Host().VisibleArea();
  FPanPoint = ui::TPoint{vx + now.Left, vy + now.Top};
}
