#pragma once
// A drawing tool of a schema window's mouse: what a press, a move and a release do on the
// desktop, on a box, on the handle box of a selected box, on a relation, on an entry point
// and on the end handles of a relation. The mouse routes each event to the current tool
// after what all tools share: a double click and what follows it, whether the press was
// inside the desktop, and the pop-up menus of a right click. Every handler does nothing
// unless its tool gives it a use.

#include "ui/Types.h"

class TDesignMouse;
class TDesignMouseHost;
class TRectangle;
class TResizeBox;
class TResizeLine;
namespace ui {
class TComponent;
class TControl;
}

class TMouseTool {
public:
  explicit TMouseTool(TDesignMouse& Mouse) : FMouse(Mouse) {}
  virtual ~TMouseTool() = default;
  TMouseTool(const TMouseTool&) = delete;
  TMouseTool& operator=(const TMouseTool&) = delete;

  // The desktop where no element is (desktop positions): a press inside the desktop, and
  // the release of the left button after it.
  virtual void DesktopDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {}
  virtual void DesktopMove(ui::TShiftState Shift, int X, int Y) {}
  virtual void DesktopUp(ui::TShiftState Shift, int X, int Y) {}
  // A box (the element's own coordinates).
  virtual void BoxDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {}
  virtual void BoxMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y) {}
  virtual void BoxUp(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {}
  // The handle box of a selected box (its own coordinates); the release of the left button.
  virtual void HandleBoxDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {}
  virtual void HandleBoxMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {}
  virtual void HandleBoxUp(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {}
  // A press on a relation (desktop position): a press on the desktop by default.
  virtual void RelationDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
  // A press on an entry point or on a relation's end handle, a move over an entry point
  // (desktop positions).
  virtual void PointDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {}
  virtual void PointMove(ui::TShiftState Shift, int X, int Y) {}
  // A move over a relation's end handle (its own coordinates).
  virtual void LineHandleMove(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y) {}
  // False when a right click has a use of its own in this tool and pops up no menu.
  virtual bool ShowsMenus() const { return true; }
  // Component is going away: a drag of this tool that holds it ends.
  virtual void Forget(const ui::TComponent* Component) {}

  static bool Has(ui::TShiftState Shift, ui::TShiftFlag Flag) { return (Shift & Flag) != 0; }
  // The point (X, Y) of From in the coordinates of To (both on the desktop); To null: the
  // desktop position.
  static ui::TPoint Translate(const ui::TControl* From, int X, int Y, const ui::TControl* To = nullptr);

protected:
  TDesignMouse& Mouse() const { return FMouse; }
  TDesignMouseHost& Host() const;
  // A relation's end handle follows the cursor with the left button, kept inside the box at
  // its end; (X, Y) in the handle's coordinates.
  void DragLineEnd(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y);

private:
  TDesignMouse& FMouse;
};
