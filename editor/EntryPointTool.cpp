// The entry-point tool.

#include "editor/EntryPointTool.h"

#include "diagram/Entity.h"
#include "diagram/ResizeBox.h"
#include "editor/DesignMouseHost.h"

// Element is in its own coordinates; only an entity gets an entry point, and every other kind of
// box ignores the release.
void TEntryPointTool::BoxUp(TRectangle* Element, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                            int Y) {
  if (Element->DiagramKind() == TDiagramKind::Entity)
    Host().CreateEntryPointFor(static_cast<TEntity*>(Element), Button);
}

void TEntryPointTool::HandleBoxUp(TResizeBox* Box, ui::TShiftState Shift, int X, int Y) {
  TRectangle* host = Box->Host();
  if (host && host->DiagramKind() == TDiagramKind::Entity) {
    // Moves the point from the handle box's coordinates into the entity's, as BoxUp expects.
    const ui::TPoint h = Translate(Box, X, Y, host);
    BoxUp(host, ui::TMouseButton::mbLeft, Shift, h.x, h.y);
  }
}
