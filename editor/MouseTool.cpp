// What every drawing tool of the schema window's mouse starts from.

#include "editor/MouseTool.h"

#include "diagram/Line.h"
#include "diagram/Rectangle.h"
#include "diagram/ResizeLine.h"
#include "editor/DesignMouse.h"

#include <algorithm>

TDesignMouseHost& TMouseTool::Host() const { return FMouse.Host(); }

// Hands the press to the mouse's desktop handler, so a tool that does not override this treats a
// relation like empty desktop.
void TMouseTool::RelationDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) {
  FMouse.sbxDesktopMouseDown(Button, Shift, X, Y);
}

// Left and Top are desktop coordinates: (5, 7) in a control at (100, 40) is (105, 47) on the
// desktop, which is (55, 17) in a control To at (50, 30).
ui::TPoint TMouseTool::Translate(const ui::TControl* From, int X, int Y, const ui::TControl* To) {
  ui::TPoint p{From->Left() + X, From->Top() + Y};
  if (To) p = ui::TPoint{p.x - To->Left(), p.y - To->Top()};
  return p;
}

void TMouseTool::DragLineEnd(TResizeLine* Handle, ui::TShiftState Shift, int X, int Y) {
  if (!Has(Shift, ui::ssLeft)) return;
  TLine* line = Handle->Host();
  if (!line) return;
  TRectangle* end = Handle->HostSite() == hsBase ? line->Base() : line->Target();
  if (!end) return;
  // The handle follows the cursor, kept inside the box at its end.
  const int cx = Handle->Left() + X - Handle->Width() / 2;
  const int cy = Handle->Top() + Y - Handle->Height() / 2;
  // The handle stays 2 pixels inside the box; when the box is narrower than the handle plus 4,
  // std::max keeps the range valid and the handle sticks at the box's left or top.
  const int minX = end->Left() + 2, maxX = end->Left() + end->Width() - Handle->Width() - 2;
  const int minY = end->Top() + 2, maxY = end->Top() + end->Height() - Handle->Height() - 2;
  const int left = std::clamp(cx, minX, std::max(minX, maxX));
  const int top = std::clamp(cy, minY, std::max(minY, maxY));
  Handle->SetBounds(left, top, Handle->Width(), Handle->Height());
  Handle->SetHostPosition();
  Host().SetModified(true, mkDrawing);
}
