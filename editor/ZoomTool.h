#pragma once
// The zoom: a left click anywhere doubles the zoom, a right click halves it, within the
// window's limits; the point clicked becomes the centre of the view. A right click pops up
// no menu with this tool.

#include "editor/MouseTool.h"

class TZoomTool : public TMouseTool {
public:
  using TMouseTool::TMouseTool;

  void DesktopDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void PointDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  bool ShowsMenus() const override { return false; }

private:
  // Zooms in (left) or out (right) at (X, Y), a desktop position.
  void ZoomClick(ui::TMouseButton Button, int X, int Y);
};
