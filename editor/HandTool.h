#pragma once
// The hand: dragging with the left button alone, anywhere on the desktop or its elements,
// moves the desktop under the cursor.

#include "editor/MouseTool.h"

class THandTool : public TMouseTool {
public:
  using TMouseTool::TMouseTool;

  void DesktopDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void DesktopMove(ui::TShiftState Shift, int X, int Y) override;
  void BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void BoxMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) override;
  void PointDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void PointMove(ui::TShiftState Shift, int X, int Y) override;
  void LineHandleMove(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y) override;

private:
  // At a desktop position.
  void StartPan(ui::TPoint P);
  void Pan(ui::TShiftState Shift, ui::TPoint P);

  // The cursor's place on the desktop as it was last shown.
  ui::TPoint FPanPoint{0, 0};
};
