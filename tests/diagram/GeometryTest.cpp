// Point in rectangle and the crossing of a segment with a box's border.

#include "diagram/Errors.h"
#include "diagram/Geometry.h"
#include "diagram/Rectangle.h"

#include <gtest/gtest.h>

// Rect(10, 20, 30, 40) gives left, top, right and bottom, and Containt counts the right and bottom
// values as inside too. So x 30 and y 40 are in, while x 31, y 41, x 9 and y 19 are out.
TEST(Geometry, ContaintCountsAllFourBoundsAsInside) {
  const ui::TRect r = ui::Rect(10, 20, 30, 40);
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{10, 20, true},  {30, 40, true},  {20, 30, true},  {9, 20, false},
                        {31, 40, false}, {10, 19, false}, {30, 41, false}, {-5, -5, false}};
  for (const Case& c : cases) EXPECT_EQ(Containt(ui::Point(c.x, c.y), r), c.inside) << c.x << "," << c.y;
  // Negative bounds behave the same way: (-5, -5) is this box's own bottom-right corner.
  EXPECT_TRUE(Containt(ui::Point(-5, -5), ui::Rect(-10, -10, -5, -5)));
}

TEST(Geometry, IntersectionWithEverySideAndCorner) {
  struct Case {
    const char* name;
    int left, top, width, height;
    int x1, y1, x2, y2;
    int x, y, side;
  };
  // Unless a case says otherwise, the segment starts at the centre (50, 25) of a 100 x 50 box. In
  // "right side, y truncated", (50, 25)-(250, 75) meets x 100 a quarter of the way along, at y
  // 37.5, which is reported as 37. In the last case, (-150, -75)-(-151, -200) meets y -100 at x
  // -150.2, which is reported as -150, so the result rounds towards zero, not down.
  const Case cases[] = {
      {"right", 0, 0, 100, 50, 50, 25, 1000, 25, 100, 25, 2},
      {"top", 0, 0, 100, 50, 50, 25, 50, -1000, 50, 0, 1},
      {"bottom", 0, 0, 100, 50, 50, 25, 50, 1000, 50, 50, 3},
      {"left", 0, 0, 100, 50, 50, 25, -1000, 25, 0, 25, 4},
      {"top-left corner reports top", 0, 0, 100, 50, 50, 25, -50, -25, 0, 0, 1},
      {"top-right corner reports top", 0, 0, 100, 50, 50, 25, 150, -25, 100, 0, 1},
      {"bottom-right corner reports bottom", 0, 0, 100, 50, 50, 25, 150, 75, 100, 50, 3},
      {"bottom-left corner reports bottom", 0, 0, 100, 50, 50, 25, -50, 75, 0, 50, 3},
      {"right side, y truncated", 0, 0, 100, 50, 50, 25, 250, 75, 100, 37, 2},
      {"from outside inwards", 0, 0, 100, 50, 300, 25, 50, 25, 100, 25, 2},
      {"starts on the left border", 0, 0, 100, 50, 0, 25, -100, 25, 0, 25, 4},
      {"ends on the bottom border", 0, 0, 100, 50, 50, 25, 50, 50, 50, 50, 3},
      {"ends on the right border", 0, 0, 100, 50, 50, 10, 100, 10, 100, 10, 2},
      {"negative box, top", -200, -100, 100, 50, -150, -75, -150, -1000, -150, -100, 1},
      {"negative box, left", -200, -100, 100, 50, -150, -75, -1000, -75, -200, -75, 4},
      {"negative x truncated towards zero", -200, -100, 100, 50, -150, -75, -151, -200, -150, -100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetBounds takes left, top, width and height, so the right side found here lies at left +
    // width, e.g. x 100 for the box at 0 with width 100.
    TRectangle box(nullptr);
    box.SetBounds(c.left, c.top, c.width, c.height);
    int x = 0, y = 0;
    TSide side = TSide::None;
    EXPECT_EQ(GetIntersectionWith(&box, c.x1, c.y1, c.x2, c.y2, x, y, side), 0);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(static_cast<int>(side), c.side); // 1 top, 2 right, 3 bottom, 4 left
  }
}

TEST(Geometry, NoIntersectionRaisesTheGeometryError) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
  };
  // Every segment misses the same 100 x 50 box at (0, 0). One ends inside it, one passes wide of
  // it, one from the right stops at x 101 before the border at x 100, and one has no length.
  const Case cases[] = {
      {"stops inside", 50, 25, 60, 30},
      {"misses the box", 200, 200, 300, 300},
      {"stops short of the border", 150, 25, 101, 25},
      {"a point", 50, 25, 50, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRectangle box(nullptr);
    box.SetBounds(0, 0, 100, 50);
    int x = 0, y = 0;
    TSide side = TSide::None;
    try {
      GetIntersectionWith(&box, c.x1, c.y1, c.x2, c.y2, x, y, side);
      ADD_FAILURE() << "no exception";
    } catch (const EMorvikError& e) {
      EXPECT_EQ(e.ErrorType(), 2);
      EXPECT_EQ(e.ErrorCode(), 3);
      EXPECT_TRUE(e.Message().endsWith("Description: No intersection exists."));
    }
    // The side is still None after the throw.
    EXPECT_EQ(side, TSide::None);
  }
}

// GetIntersectionWith changes the box itself: a 0 x 0 box comes out 1 x 1. A segment going
// straight up from its corner (10, 10) then meets the top side at y 10.
TEST(Geometry, ABoxWithoutWidthOrHeightIsGivenOne) {
  TRectangle box(nullptr);
  box.SetBounds(10, 10, 0, 0);
  int x = 0, y = 0;
  TSide side = TSide::None;
  GetIntersectionWith(&box, 10, 10, 10, -100, x, y, side);
  EXPECT_EQ(box.Width(), 1);
  EXPECT_EQ(box.Height(), 1);
  EXPECT_EQ(side, TSide::Top);
  EXPECT_EQ(y, 10);
}

// A box is moved the least to stand inside the desktop, its size kept; one larger than the
// desktop along a side stands at 0 there, never at a negative place.
TEST(Geometry, KeptInsideMovesTheLeastAndNeverToANegativePlace) {
  // The desktop is 300 x 200. A box past a far edge is moved back to the desktop size minus its
  // own size, so left 250 with width 100 becomes 200. On an axis where the box is larger than the
  // desktop it goes to 0. Near the largest int, adding the width does not overflow: 2147483000
  // still becomes 200, and a top near the smallest int becomes 0.
  const struct {
    const char* What;
    ui::TRect Box, Kept;
  } cases[] = {
      {"inside", ui::Bounds(10, 20, 100, 50), ui::Bounds(10, 20, 100, 50)},
      {"touching the far edges", ui::Bounds(200, 150, 100, 50), ui::Bounds(200, 150, 100, 50)},
      {"before the near edges", ui::Bounds(-30, -5, 100, 50), ui::Bounds(0, 0, 100, 50)},
      {"past the far edges", ui::Bounds(250, 190, 100, 50), ui::Bounds(200, 150, 100, 50)},
      {"wider and taller, past the far edges", ui::Bounds(10, 20, 431, 226), ui::Bounds(0, 0, 431, 226)},
      {"wider and taller, before the near edges", ui::Bounds(-70, -9, 431, 226), ui::Bounds(0, 0, 431, 226)},
      {"wider only", ui::Bounds(5, 190, 301, 50), ui::Bounds(0, 150, 301, 50)},
      {"at the integer limits", ui::Bounds(2147483000, -2147483000, 100, 50), ui::Bounds(200, 0, 100, 50)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(KeptInside(c.Box, 300, 200), c.Kept);
  }
}
