#pragma once
// The mouse of a schema window: routes every press, move, release and double click on the
// desktop, on its elements and on their selection handles to the current drawing tool
// (editor/MouseTool.h), after what all tools share: a double click and the press and
// release that follow it, whether the press was inside the desktop, and the pop-up menus
// of a right click. It keeps what the tools share besides: the owner of the controls that
// live only during one drag, the creation box, scrolling towards a cursor outside the view,
// and the end of a drag whose element goes away, which leaves none of its controls behind.

#include "diagram/ResizeBox.h"
#include "editor/CreateComp.h"
#include "editor/DesignHost.h"
#include "editor/DesignMouseHost.h"
#include "ui/Component.h"
#include "ui/Types.h"

#include <array>
#include <memory>
#include <vector>

class TArrowTool;
class TMorvikGraphic;
class TMouseTool;
class TRectangle;
class TRelation;
class TRelationTool;
class TResizeLine;
class TSelectingRect;
namespace ui {
class TControl;
}

class TDesignMouse {
public:
  explicit TDesignMouse(TDesignMouseHost& Host);
  // Frees the controls of a drag under way (they stand on the window's desktop).
  ~TDesignMouse();
  TDesignMouse(const TDesignMouse&) = delete;
  TDesignMouse& operator=(const TDesignMouse&) = delete;

  // The handlers every element and handle of the window gets; they route by the kind of
  // the sender.
  TElementHandlers ElementHandlers();

  // The desktop where no element is (desktop positions).
  void sbxDesktopMouseDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
  void sbxDesktopMouseMove(ui::TShiftState Shift, int X, int Y);
  void sbxDesktopMouseUp(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);

  // Element and handle events (coordinates are the sender's own).
  void RectangleMouseDown(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
  void RectangleMouseMove(TRectangle* Element, ui::TShiftState Shift, int X, int Y);
  void RectangleMouseUp(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
  void ElementDblClick(TMorvikGraphic* Element);
  void RelationMouseDown(TRelation* Relation, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
  void RelationMouseMove(TRelation* Relation, ui::TShiftState Shift, int X, int Y);
  void RelationMouseUp(TRelation* Relation, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
  void EntryPointMouseDown(ui::TControl* Point, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
  void EntryPointMouseMove(ui::TControl* Point, ui::TShiftState Shift, int X, int Y);
  void ResizeBoxMouseDown(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
  void ResizeBoxMouseMove(TResizeBox* Box, ui::TShiftState Shift, int X, int Y);
  void ResizeBoxMouseUp(TResizeBox* Box, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
  void ResizeLineMouseDown(TResizeLine* Handle, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
  void ResizeLineMouseMove(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y);

  // A new relation dragged from Element, as the relation tool draws it (desktop positions).
  void StartRelationDrag(TRectangle* Element, ui::TShiftState Shift, int X, int Y);
  TRelation* EndRelationDrag(ui::TShiftState Shift, int X, int Y);

  // The creation box that the box-creating tools draw (desktop positions).
  void StartCreationBox(int X, int Y);
  void DragCreationBox(int X, int Y);
  void FreeCreationBox();
  // The placement of a new box at a release at (X, Y): the creation box cut to the desktop,
  // or the point when there is none.
  ui::TRect PlacementRect(int X, int Y) const;
  // Box's bounds with what lies beyond the desktop cut off.
  ui::TRect CutToDesktop(const ui::TControl* Box) const;

  // The tool of the window's host (the arrow without one, or for a value out of range).
  TDesignTool CurrentTool() const;
  TDesignMouseHost& Host() const { return FHost; }
  // Scrolls 20 pixels towards a cursor (desktop position) outside the visible part.
  void AutoScroll(int X, int Y);
  // Takes the owner of a control that lives only during one drag; the desktop stays its
  // parent.
  template <class T>
  T* Transient(T* Control) {
    if (Control) FTransientOwner->InsertComponent(Control);
    return Control;
  }

  // Component is going away: a drag that holds it ends, and its controls go.
  void Forget(const ui::TComponent* Component);
  // The selection is about to change: a move under way ends without placing anything.
  void SelectionChanging();

  // The state of the drag under way, for the tools, the window's tests and commands.
  bool MouseDownInside() const { return FMouseDownInside; }
  bool Moving() const;
  bool RubberBanding() const;
  TSelectingRect* RubberBand() const;
  bool RelationDragging() const;
  TSelectingRect* RelationLine() const;

private:
  TMouseTool& Tool() const { return *FTools[CurrentTool()]; }
  // SelectOnly, then the menu pops up at (X, Y) of Element.
  void ShowPopup(TMorvikGraphic* Element, int X, int Y, TDesignMenu Menu);
  // Menu pops up at the desktop position P.
  void PopupAt(TDesignMenu Menu, ui::TPoint P);

  TDesignMouseHost& FHost;
  // Drawn on the desktop, but owned apart from the elements: no element points at these, so
  // their removal need not be told to every element of a large desktop.
  std::unique_ptr<ui::TComponent> FTransientOwner;

  // Every tool, and each by the value that names it.
  std::vector<std::unique_ptr<TMouseTool>> FOwnedTools;
  std::array<TMouseTool*, toolZoom + 1> FTools{};
  TArrowTool* FArrow = nullptr;
  TRelationTool* FRelation = nullptr;

  bool FMouseDownInside = false;
  TResizeBox* FCreationBox = nullptr;
  ui::TPoint FCreationStart{0, 0};
  // A double click was handled: the press and release that follow it do nothing more.
  bool FAfterDblClick = false;
};
