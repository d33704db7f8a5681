// The relation tool. Every position here is a desktop position unless a handler says
// otherwise.

#include "editor/RelationTool.h"

#include "diagram/Rectangle.h"
#include "diagram/Relation.h"
#include "diagram/ResizeBox.h"
#include "diagram/SelectingRect.h"
#include "editor/CreateComp.h"
#include "editor/DesignMouse.h"
#include "ui/Desktop.h"
#include "ui/ScopeGuard.h"

// The box's point becomes a desktop position, the coordinates in which the drag and its line are
// kept.
void TRelationTool::BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                            int Y) {
  const ui::TPoint p = Translate(Element, X, Y);
  StartRelationDrag(Element, Shift, p.x, p.y);
}

void TRelationTool::BoxMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y) {
  const ui::TPoint p = Translate(Element, X, Y);
  DragRelation(Shift, p.x, p.y);
}

// Only a left-button release can end the drag; EndRelationDrag also needs the left button gone
// from Shift.
void TRelationTool::BoxUp(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  const ui::TPoint p = Translate(Element, X, Y);
  if (Button == ui::TMouseButton::mbLeft) EndRelationDrag(Shift, p.x, p.y);
}

void TRelationTool::HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                                  int Y) {
  // The point moves into the host box's coordinates, so the box handlers see a press on the box
  // itself; a handle box without a host is ignored.
  if (TRectangle* host = Box->Host()) {
    const ui::TPoint h = Translate(Box, X, Y, host);
    BoxDown(host, Button, Shift, h.x, h.y);
  }
}

void TRelationTool::HandleBoxMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {
  if (TRectangle* host = Box->Host()) {
    const ui::TPoint h = Translate(Box, X, Y, host);
    BoxMove(host, Shift, h.x, h.y);
  }
}

void TRelationTool::HandleBoxUp(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {
  if (TRectangle* host = Box->Host()) {
    const ui::TPoint h = Translate(Box, X, Y, host);
    BoxUp(host, ui::TMouseButton::mbLeft, Shift, h.x, h.y);
  }
}

void TRelationTool::LineHandleMove(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y) {
  DragLineEnd(Handle, Shift, X, Y);
}

void TRelationTool::Forget(const ui::TComponent* Component) {
  // Only the pointer is dropped here, because the line itself is the component that is going away.
  if (Component == FRelationLine) FRelationLine = nullptr, FRelationDragging = false;
  // A drag from an element that goes ends with its line: nothing is left to press on.
  if (Component == FRelationBase) {
    FRelationBase = nullptr;
    FRelationDragging = false;
    FreeRelationLine();
  }
}

void TRelationTool::StartRelationDrag(TRectangle* Element, ui::TShiftState Shift, int X, int Y) {
  // A second press during a drag makes no new line and keeps the base.
  if (Has(Shift, ui::ssLeft) && !FRelationDragging) {
    FRelationDragging = true;
    FRelationLine = Mouse().Transient(CreateSelectingRect(Host().MouseDesktop(), X, Y, 0, 0, stLine));
    FRelationBase = Element;
  }
  // Set on every press, even without the left button or during a drag, so the line's start follows
  // the latest press.
  FRelationStart = ui::TPoint{X, Y};
}

void TRelationTool::DragRelation(ui::TShiftState Shift, int X, int Y) {
  if (!Has(Shift, ui::ssLeft) || !FRelationDragging || !FRelationLine) return;
  Mouse().AutoScroll(X, Y);
  FRelationLine->SetPosition(FRelationStart.x, FRelationStart.y, X, Y);
}

// FRelationLine is cleared before the delete, so it never points at a line that is being
// destroyed.
void TRelationTool::FreeRelationLine() {
  TSelectingRect* line = FRelationLine;
  FRelationLine = nullptr;
  delete line;
}

TRelation* TRelationTool::EndRelationDrag(ui::TShiftState Shift, int X, int Y) {
  // Returns null and ends nothing while the left button is still held or when no drag is on.
  if (!FRelationDragging || Has(Shift, ui::ssLeft)) return nullptr;
  FRelationDragging = false;
  TRelation* relation = nullptr;
  TRectangle* target = nullptr;
  ui::TDesktop* desktop = Host().MouseDesktop();
  // Searches from the last control back to the first and stops at the first hit, so among
  // overlapping boxes the one latest in the desktop's order wins; edges do not count, so a box at
  // Left 10, Width 20 takes X from 11 to 29.
  for (int i = desktop->ControlCount() - 1; i >= 0 && !target; --i) {
    TRectangle* r = AsBox(dynamic_cast<TMorvikAbstract*>(desktop->Control(i)));
    if (!r || !r->Visible()) continue;
    if (r->Left() < X && X < r->Left() + r->Width() && r->Top() < Y && Y < r->Top() + r->Height()) target = r;
  }
  {
    // The drag is over whether or not the relation can be made: its line goes either way.
    const ui::TScopeGuard ended([this] {
      FRelationBase = nullptr;
      FreeRelationLine();
    });
    // A release over empty desktop, or after the base box went through Forget, makes no relation;
    // each point is passed relative to its own box's top left corner.
    if (target && FRelationBase)
      relation = Host().AddRelation(
          FRelationBase,
          ui::TPoint{FRelationStart.x - FRelationBase->Left(), FRelationStart.y - FRelationBase->Top()},
          target, ui::TPoint{X - target->Left(), Y - target->Top()});
  }
  // Reached whether or not a relation was made.
  Host().ToolUsed();
  return relation;
}
