#pragma once
// The arrow: a press on a box selects it (Shift adds to the selection), a drag moves the
// selection or, from a handle of one selected box, resizes it; a drag on the free desktop
// draws a rubber band that selects the boxes inside it; a relation's end handle slides
// along its box. The creation tools that select work as the arrow on existing boxes, and
// draw its rubber band with Ctrl.

#include "diagram/ResizeBox.h"
#include "editor/MouseTool.h"

class TSelectingRect;

class TArrowTool : public TMouseTool {
public:
  using TMouseTool::TMouseTool;

  void DesktopDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void DesktopMove(ui::TShiftState Shift, int X, int Y) override;
  void DesktopUp(ui::TShiftState Shift, int X, int Y) override;
  void BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void BoxMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y) override;
  void BoxUp(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) override;
  void HandleBoxUp(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) override;
  // A relation near the press is selected; elsewhere a rubber band starts.
  void RelationDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void LineHandleMove(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y) override;
  void Forget(const ui::TComponent* Component) override;

  // The rubber band (desktop positions); it starts only with the left button held, and
  // without Shift it clears the selection first.
  void StartRubberBand(ui::TShiftState Shift, int X, int Y);
  void DragRubberBand(ui::TShiftState Shift, int X, int Y);
  void EndRubberBand(ui::TShiftState Shift);
  bool RubberBanding() const { return FRubberBanding; }
  TSelectingRect* RubberBand() const { return FRubberBand; }
  bool Moving() const { return FMoving; }
  // After a double click: the press and release that follow neither move nor resize.
  void EndPress();
  // The selection is about to change: a move under way ends without placing anything.
  void SelectionChanging();

private:
  // (X, Y): the event in the coordinates of the handle box under the mouse.
  void MoveSelection(TResizeBox* Box, int X, int Y);
  void EndMove();
  void ResizeBy(TResizeBox* Box, int X, int Y);
  void EndResize(TResizeBox* Box);
  // Ends a move or resize under way without placing anything; the group outline goes.
  void AbandonMove();

  bool FMoving = false;
  // The outline that a selection of several boxes moves as.
  TResizeBox* FGroupBox = nullptr;
  THandleCode FResizeHandle = hcNone;
  ui::TPoint FGrabOffset{0, 0};
  ui::TPoint FMouseDownPoint{0, 0};
  bool FRubberBanding = false;
  TSelectingRect* FRubberBand = nullptr;
  ui::TPoint FRubberStart{0, 0};
};
