// The zoom tool.

#include "editor/ZoomTool.h"

#include "diagram/Rectangle.h"
#include "diagram/ResizeBox.h"
#include "editor/DesignMouseHost.h"
#include "editor/ZoomLimits.h"

void TZoomTool::DesktopDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  ZoomClick(Button, X, Y);
}

void TZoomTool::BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  // The click is translated from the element's coordinates to a desktop position, as ZoomClick
  // expects.
  const ui::TPoint p = Translate(Element, X, Y);
  ZoomClick(Button, p.x, p.y);
}

void TZoomTool::HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  const ui::TPoint p = Translate(Box, X, Y);
  ZoomClick(Button, p.x, p.y);
}

void TZoomTool::PointDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  ZoomClick(Button, X, Y);
}

void TZoomTool::ZoomClick(ui::TMouseButton Button, int X, int Y) {
  const int zoom = Host().Zoom();
  // A button other than left or right keeps the zoom as it is, yet ZoomAt is still called and
  // recentres the view there.
  int to = zoom;
  if (Button == ui::TMouseButton::mbLeft) {
    // At MaxZoom (4000) a left click does nothing; at 2000 it gives 4000.
    if (zoom >= MaxZoom) return;
    to = zoom * 2;
  } else if (Button == ui::TMouseButton::mbRight) {
    // At MinZoom (125) a right click does nothing; at 250 it gives 125.
    if (zoom <= MinZoom) return;
    to = zoom / 2;
  }
  // The point of the visible part.
  const ui::TRect view = Host().VisibleArea();
  // The desktop position minus the visible area's top-left gives the click's offset within the
  // view.
  Host().ZoomAt(to, X - view.Left, Y - view.Top);
}
