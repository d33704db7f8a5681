#pragma once
// A tool that creates a box (entity, note, free text label, project information): a drag on
// the free desktop draws the creation box that the new box fills, a click places it at the
// point. With Ctrl held at the press the drag draws the arrow's rubber band instead. On an
// existing box the tool works as the arrow, or does nothing (TOnBoxes).

#include "editor/DesignHost.h"
#include "editor/MouseTool.h"

class TArrowTool;

class TBoxCreationTool : public TMouseTool {
public:
  // What a press on an existing box does with this tool.
  enum class TOnBoxes {
    // Selects, moves and resizes as the arrow does.
    Arrow,
    Nothing
  };
  // Kind: the tool whose box this creates.
  TBoxCreationTool(TDesignMouse& Mouse, TArrowTool& Arrow, TDesignTool Kind, TOnBoxes OnBoxes);

  void DesktopDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void DesktopMove(ui::TShiftState Shift, int X, int Y) override;
  void DesktopUp(ui::TShiftState Shift, int X, int Y) override;
  void BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void BoxMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y) override;
  void BoxUp(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxUp(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) override;

private:
  // The arrow on existing boxes, or null.
  TArrowTool* OnBoxes() const { return FOnBoxes == TOnBoxes::Arrow ? &FArrow : nullptr; }

  TArrowTool& FArrow;
  const TDesignTool FKind;
  const TOnBoxes FOnBoxes;
};
