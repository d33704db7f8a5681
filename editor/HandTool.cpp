// The hand tool: panning the view.

#include "editor/HandTool.h"

#include "diagram/Rectangle.h"
#include "diagram/ResizeBox.h"
#include "diagram/ResizeLine.h"
#include "editor/DesignMouseHost.h"

void THandTool::DesktopDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) { StartPan(X, Y); }

void THandTool::DesktopMove(ui::TShiftState Shift, int X, int Y) { Pan(Shift, X, Y); }

void THandTool::BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  const ui::TPoint p = Translate(Element, X, Y);
  StartPan(p.x, p.y);
}

void THandTool::BoxMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y) {
  const ui::TPoint p = Translate(Element, X, Y);
  Pan(Shift, p.x, p.y);
}

void THandTool::HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  const ui::TPoint p = Translate(Box, X, Y);
  StartPan(p.x, p.y);
}

void THandTool::HandleBoxMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {
  const ui::TPoint p = Translate(Box, X, Y);
  Pan(Shift, p.x, p.y);
}

void THandTool::PointDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) { StartPan(X, Y); }

void THandTool::PointMove(ui::TShiftState Shift, int X, int Y) { Pan(Shift, X, Y); }

void THandTool::LineHandleMove(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y) {
  const ui::TPoint p = Translate(Handle, X, Y);
  Pan(Shift, p.x, p.y);
}

void THandTool::StartPan(int X, int Y) { FPanPoint = ui::TPoint{X, Y}; }

void THandTool::Pan(ui::TShiftState Shift, int X, int Y) {
  // Only the left button, no key and no other button.
  if ((Shift & ~ui::ssDouble) != ui::ssLeft) return;
  const ui::TRect view = Host().VisibleArea();
  // The desktop moves under the cursor: work in the cursor's place in the view.
  const int vx = X - view.Left, vy = Y - view.Top;
  const int px = FPanPoint.x - view.Left, py = FPanPoint.y - view.Top;
  Host().ScrollView(spHorizontal, view.Left + px - vx);
  Host().ScrollView(spVertical, view.Top + py - vy);
  // The point stays the cursor's place on the desktop as it is now shown.
  const ui::TRect now = Host().VisibleArea();
  FPanPoint = ui::TPoint{vx + now.Left, vy + now.Top};
}
