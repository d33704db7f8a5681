#pragma once
// What the mouse of a schema window needs of the window: the desktop it draws on, the zoom
// and the view, the current tool, the selection, the new elements that a drag places and
// the menus and dialogs that a click opens. The schema window implements it; the mouse
// knows the window by nothing else.

#include "diagram/ScrolledScrollBox.h"
#include "editor/DesignHost.h"
#include "editor/ModifiedKind.h"
#include "editor/ZoomLimits.h"
#include "ui/Types.h"

class TDesignSelection;
class TEntity;
class TEntryPoint;
class TMorvikGraphic;
class TRectangle;
class TRelation;
namespace ui {
class TDesktop;
}

class TDesignMouseHost {
public:
  virtual ~TDesignMouseHost() = default;

  // The desktop: the elements under the mouse, and the parent of the controls of a drag.
  virtual ui::TDesktop* MouseDesktop() = 0;
  // The zoom in per mille, between MinZoom and MaxZoom.
  virtual int Zoom() const = 0;
  // Zooms to PerMille; the point (X, Y) of the visible part becomes the centre of the view.
  virtual void ZoomAt(int PerMille, int X, int Y) = 0;
  // The desktop's extent at the zoom.
  virtual int HorzRange() const = 0;
  virtual int VertRange() const = 0;
  // The visible part of the desktop (desktop positions).
  virtual ui::TRect VisibleArea() const = 0;
  // Scrolls the view in one direction to Value.
  virtual void ScrollView(TSettingPosition Direction, int Value) = 0;

  // The drawing tool of the program (the arrow without one).
  virtual TDesignTool MouseTool() const = 0;
  // A tool was used: back to the arrow unless the tool is sticky.
  virtual void ToolUsed() = 0;

  // The selection, and its changes with the handles of the selected elements.
  virtual const TDesignSelection& SelectedElements() const = 0;
  virtual void Select(TMorvikGraphic* Element) = 0;
  virtual void Deselect(TMorvikGraphic* Element) = 0;
  // Element alone is selected (nothing when null).
  virtual void SelectOnly(TMorvikGraphic* Element) = 0;
  // Element (may be null) stays selected if it is, every other element is deselected.
  virtual void DeselectAllBut(TMorvikGraphic* Element) = 0;

  // The relation whose line passes by the desktop position P, or null.
  virtual TRelation* RelationAt(const ui::TPoint& P) const = 0;
  // A release at (X, Y) with a creation tool: the new box of Tool's kind fills the mouse's
  // creation box, or stands at the point without one.
  virtual void CreateBoxAt(TDesignTool Tool, ui::TMouseButton Button, int X, int Y) = 0;
  virtual TEntryPoint* CreateEntryPointFor(TEntity* Entity, ui::TMouseButton Button) = 0;
  // A new relation from Base to Target, anchored at the points given in each end's own
  // coordinates; null when the two ends cannot be related.
  virtual TRelation* AddRelation(TRectangle* Base, ui::TPoint BaseAt, TRectangle* Target,
                                 ui::TPoint TargetAt) = 0;
  // The drawing changed under the mouse.
  virtual void SetModified(bool Modified, TModifiedKind Kind) = 0;

  // Pops up Menu at the desktop position P.
  virtual void PopupMenu(TDesignMenu Menu, ui::TPoint P) = 0;
  // The properties dialog of Element (a double click).
  virtual void EditElement(TMorvikGraphic* Element) = 0;

  // The pop-up menu of Element's kind (the desktop's for anything else).
  static TDesignMenu MenuOf(const TMorvikGraphic* Element);
};
