#pragma once
// The relation tool: a drag from one box to another draws a line and, released over the
// other box, creates the relation between them; the drag starts on a box or its handle
// box, and a relation's end handle slides along its box as with the arrow.

#include "editor/MouseTool.h"

class TRelation;
class TSelectingRect;

class TRelationTool : public TMouseTool {
public:
  using TMouseTool::TMouseTool;

  void BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void BoxMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y) override;
  void BoxUp(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  // As on the box the handle box stands for.
  void HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxUp(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) override;
  void LineHandleMove(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y) override;
  // A drag whose box goes ends with its line.
  void Forget(const ui::TComponent* Component) override;

  // Desktop positions. The drag starts only with the left button held; it ends once the
  // button is up, with the new relation when the release is over another box (null
  // otherwise), and the tool is used.
  void StartRelationDrag(TRectangle* Element, ui::TShiftState Shift, int X, int Y);
  void DragRelation(ui::TShiftState Shift, int X, int Y);
  TRelation* EndRelationDrag(ui::TShiftState Shift, int X, int Y);
  bool RelationDragging() const { return FRelationDragging; }
  TSelectingRect* RelationLine() const { return FRelationLine; }

private:
  void FreeRelationLine();

  bool FRelationDragging = false;
  TSelectingRect* FRelationLine = nullptr;
  ui::TPoint FRelationStart{0, 0};
  TRectangle* FRelationBase = nullptr;
};
