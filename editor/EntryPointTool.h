#pragma once
// The entry-point tool: a left click on an entity, or on its handle box, gives the entity
// its entry point.

#include "editor/MouseTool.h"

class TEntryPointTool : public TMouseTool {
public:
  using TMouseTool::TMouseTool;

  void BoxUp(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxUp(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) override;
};
