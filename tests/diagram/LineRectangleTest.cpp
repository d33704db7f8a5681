// Lines between boxes: slots, anchors, straight route, hit test, zoom; boxes: entry point,
// painting, selection rectangle.

#include "DiagramTestKit.h"
#include "ErrorNumber.h"
#include "diagram/Errors.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using namespace testing_pixels;

namespace {

// Counts PenChanged calls, so the paint test can show that painting never changes the box's pen.
class TCountingBox : public TRectangle {
public:
  using TRectangle::TRectangle;
  int PenChanges = 0;
  void PenChanged(ui::TObject* Sender) override {
    ++PenChanges;
    TRectangle::PenChanged(Sender);
  }
};

} // namespace

// A box starts with 10 slots. The eleventh line grows it to 20 and takes slot 10, and the empty
// slots 11 to 19 read as null rather than raising an error.
TEST(Rectangle, LineSlotsAreReusedAndGrowByTen) {
  ui::TDesktop desktop;
  auto* box = new TRectangle(&desktop);
  EXPECT_EQ(box->SlotCount(), 10);
  std::vector<TTestLine*> lines;
  for (int i = 0; i < 11; ++i) {
    lines.push_back(new TTestLine(&desktop));
    lines.back()->SetBase(box);
  }
  EXPECT_EQ(box->SlotCount(), 20);
  EXPECT_EQ(lines[10]->BaseSlot(), 10);
  EXPECT_EQ(box->LineCount(), 11);
  EXPECT_EQ(box->GetLine(10), lines[10]);
  EXPECT_EQ(box->GetLine(19), nullptr);

  // Freeing a line empties its slot without shrinking the slots, and the next line takes that
  // first free slot, 0.
  delete lines[0];
  EXPECT_EQ(box->LineCount(), 10);
  EXPECT_EQ(box->GetLine(0), nullptr);
  EXPECT_EQ(box->SlotCount(), 20);
  auto* again = new TTestLine(&desktop);
  again->SetBase(box);
  EXPECT_EQ(again->BaseSlot(), 0);
  EXPECT_EQ(lines[5]->BaseSlot(), 5); // slots are never compacted
}

// Through a long run of lines added and taken away, each new line takes the first free slot,
// and the slots grow by ten only when none is free.
TEST(Rectangle, ALineTakesTheFirstFreeSlotThroughAnyRunOfAdditionsAndRemovals) {
  ui::TDesktop desktop;
  auto* box = new TRectangle(&desktop);
  auto* elsewhere = new TRectangle(&desktop);
  // taken mirrors the box's slots: a line pointer where the box should hold one, null where the
  // slot is free. It starts at the box's initial ten.
  std::vector<TTestLine*> taken(10, nullptr);
  // The fixed seed makes every run take the same steps.
  std::mt19937 random(11);
  for (int step = 0; step < 3000; ++step) {
    const int count = box->LineCount();
    // An empty box always gets a line. Otherwise a line is added 65 times in 100 while fewer than
    // 60 are held, and 35 times in 100 after that. The count therefore keeps crossing 60, and both
    // growth and reuse get exercised.
    if (count == 0 || random() % 100 < (count < 60 ? 65u : 35u)) {
      const auto firstFree = std::find(taken.begin(), taken.end(), nullptr);
      const auto expected = static_cast<int>(firstFree - taken.begin());
      // With no free slot, the model grows by ten before the line is added, just as the box does,
      // so expected is the first of the new slots.
      if (firstFree == taken.end()) taken.resize(taken.size() + 10, nullptr);
      auto* line = new TTestLine(&desktop);
      line->SetBase(box);
      ASSERT_EQ(line->BaseSlot(), expected) << "step " << step;
      taken[static_cast<std::size_t>(expected)] = line;
    } else {
      // Start at a random slot and walk forward, wrapping round, to the next taken one. The walk
      // ends because this branch runs only while the box holds a line.
      std::size_t slot = random() % taken.size();
      while (!taken[slot]) slot = (slot + 1) % taken.size();
      // A line leaves the box by being freed or by moving its end to another box.
      if (step % 2)
        delete taken[slot];
      else
        taken[slot]->SetBase(elsewhere);
      taken[slot] = nullptr;
    }
    // Slots are never given back, so the box's slot count must always equal the model's size.
    ASSERT_EQ(box->SlotCount(), static_cast<int>(taken.size()));
  }
  for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(box->GetLine(static_cast<int>(i)), taken[i]);
}

// With the initial 10 slots, index 9 is in range and empty. 10 and -1 lie outside and raise error
// 9.
TEST(Rectangle, GetLineOutsideTheSlotsRaisesError9) {
  ui::TDesktop desktop;
  auto* box = new TRectangle(&desktop);
  auto* line = new TTestLine(&desktop);
  line->SetBase(box);
  EXPECT_EQ(box->GetLine(9), nullptr);
  EXPECT_EQ(ErrorNumberOf([&] { box->GetLine(10); }), 9);
  EXPECT_EQ(ErrorNumberOf([&] { box->GetLine(-1); }), 9);
}

// With the same box at both ends, the line fills one slot per end, so the box counts it twice, and
// freeing the line empties both slots.
TEST(Line, SelfRelationTakesTwoSlotsAndFreesBoth) {
  ui::TDesktop desktop;
  auto* box = new TRectangle(&desktop);
  auto* line = new TTestLine(&desktop);
  line->SetBase(box);
  EXPECT_FALSE(line->SelfRelation());
  line->SetTarget(box);
  EXPECT_TRUE(line->SelfRelation());
  EXPECT_EQ(line->SelfRelationCalls, 1);
  EXPECT_EQ(box->LineCount(), 2);
  delete line;
  EXPECT_EQ(box->LineCount(), 0);
  EXPECT_EQ(box->GetLine(0), nullptr);
  EXPECT_EQ(box->GetLine(1), nullptr);
}

TEST(Line, AnchorSettersAcceptOnlyValuesInsideTheBox) {
  ui::TDesktop desktop;
  // The box is 100 x 60, so its last pixel column is 99 and its last row is 59.
  auto* box = Place(desktop, new TRectangle(&desktop), 0, 0, 100, 60);
  auto* line = new TTestLine(&desktop);
  EXPECT_EQ(line->BaseX(), 1);
  line->SetBaseX(500); // no box yet: only the lower limit applies
  EXPECT_EQ(line->BaseX(), 500);
  line->SetBase(box);
  EXPECT_EQ(line->BaseX(), 99); // clamped into the box
  struct Case {
    int value, expected;
  };
  // Each case first stores 50 and then tries the value. 0, 1 and 100 are refused and leave 50,
  // while 2 and 99 are stored, so an accepted x lies in 2..99.
  for (const Case& c : {Case{1, 99}, Case{100, 99}, Case{2, 2}, Case{99, 99}, Case{0, 99}}) {
    line->SetBaseX(50);
    line->SetBaseX(c.value);
    EXPECT_EQ(line->BaseX(), c.value == 1 || c.value == 100 || c.value == 0 ? 50 : c.expected) << c.value;
  }
  line->SetBaseY(59);
  EXPECT_EQ(line->BaseY(), 59);
  line->SetBaseY(60);
  EXPECT_EQ(line->BaseY(), 59);

  // A pair is stored only when both values pass the same checks as the single setters.
  line->SetBaseXY(10, 10);
  EXPECT_EQ(ui::Point(line->BaseX(), line->BaseY()), ui::Point(10, 10));
  line->SetBaseXY(20, 60); // y outside: neither is stored
  line->SetBaseXY(1, 20);  // x below 2
  EXPECT_EQ(ui::Point(line->BaseX(), line->BaseY()), ui::Point(10, 10));

  // After -1 the tolerance reads 4, while 0 is stored as given.
  line->SetTolerance(-1);
  EXPECT_EQ(line->Tolerance(), 4);
  line->SetTolerance(0);
  EXPECT_EQ(line->Tolerance(), 0);
}

TEST(Line, StraightRouteFollowsTheBoxesAndLeavesOutTheTargetPixel) {
  ui::TDesktop desktop;
  auto* a = Place(desktop, new TRectangle(&desktop), 0, 0, 20, 20);
  auto* b = Place(desktop, new TRectangle(&desktop), 200, 100, 20, 20);
  auto* line = new TTestLine(&desktop);
  line->SetParent(&desktop);
  line->SetBase(a);
  line->SetTarget(b);
  line->SetBaseXY(10, 10);
  line->SetTargetXY(10, 10);
  // The ends are at (10, 10) and (210, 110), and the bounds run to 211 and 111.
  EXPECT_EQ(line->BoundsRect(), ui::Rect(10, 10, 211, 111));
  EXPECT_FALSE(line->Falling());

  QImage img = Render(desktop, 260, 160);
  // The line has slope 1/2, so x 30, 110 and 190 meet it at y 20, 60 and 100.
  EXPECT_EQ(Px(img, 30, 20), ui::clBlack); // on the line outside the boxes
  EXPECT_EQ(Px(img, 110, 60), ui::clBlack);
  EXPECT_EQ(Px(img, 190, 100), ui::clBlack);

  // Moving the target box above the base box turns the line around.
  b->SetBounds(200, -100, 20, 20);
  // Falling is true when x and y run in opposite directions between the ends. Up-right and
  // down-left count as falling; down-right and up-left do not.
  EXPECT_EQ(line->BoundsRect(), ui::Rect(10, -90, 211, 11));
  EXPECT_TRUE(line->Falling());
  b->SetBounds(-200, -100, 20, 20);
  EXPECT_FALSE(line->Falling());
  b->SetBounds(-200, 100, 20, 20);
  EXPECT_TRUE(line->Falling());
}

TEST(Line, AnchorsStayInsideABoxThatShrinks) {
  ui::TDesktop desktop;
  auto* a = Place(desktop, new TRectangle(&desktop), 0, 0, 100, 60);
  auto* b = Place(desktop, new TRectangle(&desktop), 300, 0, 100, 60);
  auto* line = new TTestLine(&desktop);
  line->SetBase(a);
  line->SetTarget(b);
  line->SetBaseXY(90, 50);
  a->SetBounds(0, 0, 50, 30); // the line follows and clamps its anchor to the last pixel
  EXPECT_EQ(ui::Point(line->BaseX(), line->BaseY()), ui::Point(49, 29));
  EXPECT_EQ(line->MinX(), 49);
  // Centring puts each anchor at half its box's size: (25, 15) in the 50 x 30 base and (50, 30) in
  // the 100 x 60 target. The target end is then (350, 30), and the bounds run to 351 and 31.
  line->CenterAnchorsInEntities();
  EXPECT_EQ(ui::Point(line->BaseX(), line->BaseY()), ui::Point(25, 15));
  EXPECT_EQ(ui::Point(line->TargetX(), line->TargetY()), ui::Point(50, 30));
  EXPECT_EQ(line->BoundsRect(), ui::Rect(25, 15, 351, 31));
}

TEST(Line, WithAnEndMissingPaintsThePlaceholderAndKeepsItsBounds) {
  ui::TDesktop desktop;
  auto* a = Place(desktop, new TRectangle(&desktop), 200, 200, 20, 20);
  auto* line = Place(desktop, new TTestLine(&desktop), 10, 10, 50, 50);
  line->SetBase(a);
  // A line with only its base set keeps the bounds it was placed with and paints its placeholder
  // inside them.
  EXPECT_EQ(line->BoundsRect(), ui::Rect(10, 10, 60, 60));
  QImage img = Render(desktop, 80, 80);
  for (auto [x, y] :
       std::vector<std::pair<int, int>>{{0, 0}, {49, 0}, {49, 49}, {0, 49}, {25, 25}, {10, 10}, {39, 10}})
    EXPECT_EQ(Px(img, 10 + x, 10 + y), ui::clBlack) << x << "," << y;
  EXPECT_EQ(Px(img, 10 + 25, 10 + 5), ui::clWhite);
}

TEST(Line, HitTestAroundTheLineWithoutDividingByZero) {
  ui::TDesktop desktop;
  auto* a = Place(desktop, new TRectangle(&desktop), 0, 0, 20, 20);
  auto* b = Place(desktop, new TRectangle(&desktop), 200, 100, 20, 20);
  auto* line = new TTestLine(&desktop);
  line->SetBase(a);
  line->SetTarget(b);
  line->SetBaseXY(10, 10);
  line->SetTargetXY(10, 10); // from (10, 10) to (210, 110)
  struct Case {
    int x, y;
    bool hit;
  };
  // At x 110 the line is at y 60. y 56 to 64 hit and 55 and 65 miss, so a hit lies within four
  // pixels either side. One pixel past the target end, at (211, 110), misses.
  const Case cases[] = {{110, 60, true},  {110, 64, true}, {110, 65, false}, {110, 56, true},
                        {110, 55, false}, {10, 10, true},  {210, 110, true}, {211, 110, false},
                        {5, 5, false},    {200, 20, false}};
  for (const Case& c : cases) EXPECT_EQ(line->IsClickAcceptable(c.x, c.y), c.hit) << c.x << "," << c.y;

  // Both anchors on one pixel: hit only within the tolerance around it.
  b->SetBounds(5, 5, 20, 20);
  line->SetTargetXY(5, 5);
  ASSERT_EQ(line->BoundsRect(), ui::Rect(10, 10, 11, 11));
  const Case point[] = {{10, 10, true},  {13, 10, true}, {10, 14, true},
                        {14, 12, false}, {7, 8, true},   {7, 7, false}};
  for (const Case& c : point) EXPECT_EQ(line->IsClickAcceptable(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(Line, ZoomScalesAnchorsAndNeverLetsThemReachZero) {
  ui::TDesktop desktop;
  auto* line = new TTestLine(&desktop);
  // Halving the default 1 gives 1, not 0. Halving 31 gives 16, so doubling afterwards ends at 32.
  line->ChangeScale(50, 100);
  EXPECT_EQ(line->BaseX(), 1);
  line->ChangeScale(200, 100);
  EXPECT_EQ(line->BaseX(), 2); // 1 -> 1 -> 2: the 100 % value 1 is not kept by zoom alone
  line->SetBaseXY(10, 31);
  line->ChangeScale(50, 100);
  EXPECT_EQ(ui::Point(line->BaseX(), line->BaseY()), ui::Point(5, 16));
  line->ChangeScale(200, 100);
  EXPECT_EQ(ui::Point(line->BaseX(), line->BaseY()), ui::Point(10, 32));
}

TEST(Line, ARemovedBoxLeavesTheLineWithoutThatEnd) {
  ui::TDesktop desktop;
  auto* a = new TRectangle(&desktop);
  auto* b = new TRectangle(&desktop);
  auto* line = new TTestLine(&desktop);
  line->SetBase(a);
  line->SetTarget(b);
  // Freeing a box clears only that end of its lines. The target box still counts the line until
  // the line itself is freed.
  delete a;
  EXPECT_EQ(line->Base(), nullptr);
  EXPECT_EQ(line->Target(), b);
  EXPECT_EQ(b->LineCount(), 1);
  delete line;
  EXPECT_EQ(b->LineCount(), 0);
}

TEST(Rectangle, FreeAllLinesDestroysThemAndEmptiesTheOtherBoxes) {
  ui::TDesktop desktop;
  auto* a = new TRectangle(&desktop);
  auto* b = new TRectangle(&desktop);
  for (int i = 0; i < 3; ++i) {
    auto* line = new TTestLine(&desktop);
    line->SetBase(a);
    line->SetTarget(i == 2 ? a : b);
  }
  // Four, not three, because the self relation holds two of a's slots.
  EXPECT_EQ(a->LineCount(), 4);
  // FreeAllLines frees the three lines themselves, so b loses its two lines and the desktop keeps
  // only the two boxes.
  a->FreeAllLines();
  EXPECT_EQ(a->LineCount(), 0);
  EXPECT_EQ(b->LineCount(), 0);
  EXPECT_EQ(desktop.ComponentCount(), 2);
}

TEST(Rectangle, EntryPointOnlyOnceAndOnlyOfItsKind) {
  ui::TDesktop desktop;
  auto* box = new TRectangle(&desktop);
  auto* ep = new TTestEntryPoint(&desktop);
  auto* notEp = new TTestEntryPoint(&desktop);
  TTestLine other(nullptr);
  // Null and objects of another kind raise error 2. While an entry point is set, any second one
  // raises error 1, even the same object.
  EXPECT_EQ(ErrorNumberOf([&] { box->SetEntryPoint(nullptr); }), 2);
  EXPECT_EQ(ErrorNumberOf([&] { box->SetEntryPoint(&other); }), 2);
  box->SetEntryPoint(ep);
  EXPECT_EQ(box->EntryPoint(), ep);
  EXPECT_EQ(ErrorNumberOf([&] { box->SetEntryPoint(ep); }), 1);
  EXPECT_EQ(ErrorNumberOf([&] { box->SetEntryPoint(notEp); }), 1);
  EXPECT_EQ(box->EntryPoint(), ep);

  box->SetBounds(40, 40, 80, 60); // the entry point follows the box
  EXPECT_GE(ep->Repaints, 1);

  // After DeleteEntryPoint a new entry point can be set, and freeing that object clears the box's
  // link to it.
  box->DeleteEntryPoint();
  EXPECT_EQ(box->EntryPoint(), nullptr);
  box->SetEntryPoint(notEp);
  delete notEp;
  EXPECT_EQ(box->EntryPoint(), nullptr);
}

TEST(Rectangle, IsInRectWhenTheBoundsMeetTheRectangle) {
  TRectangle box(nullptr);
  box.SetBounds(10, 10, 50, 30); // covers 10..59, 10..39
  struct Case {
    ui::TRect r;
    bool in;
  };
  // The tested rectangle's right and bottom are exclusive. Rect(0, 0, 11, 11) reaches pixel (10,
  // 10) and meets the box, while Rect(0, 0, 10, 10) stops short. Any overlap counts, including a
  // rectangle inside or around the box.
  const Case cases[] = {{ui::Rect(0, 0, 11, 11), true},   {ui::Rect(0, 0, 10, 10), false},
                        {ui::Rect(59, 39, 70, 70), true}, {ui::Rect(60, 10, 70, 70), false},
                        {ui::Rect(20, 20, 30, 30), true}, {ui::Rect(0, 0, 100, 100), true}};
  for (const Case& c : cases) EXPECT_EQ(box.IsInRect(c.r), c.in) << c.r.Left << "," << c.r.Top;
}

TEST(Rectangle, PaintsFillBlackBorderAndBevelWithoutTouchingItsOwnPen) {
  ui::TDesktop desktop;
  auto* box = Place(desktop, new TCountingBox(&desktop), 10, 10, 30, 20);
  box->Brush()->SetColor(ui::clRed);
  box->Pen()->SetColor(ui::clBlue);
  box->PenChanges = 0;
  QImage img = Render(desktop, 60, 40);
  // The box covers x 10..39 and y 10..29, and '#' marks ink. The border is one pixel wide and
  // black even though the pen is blue, and the pen keeps its blue.
  EXPECT_EQ(Row(img, 10, 9, 40), ".##############################.");
  EXPECT_EQ(Column(img, 39, 9, 30), ".####################.");
  EXPECT_EQ(Px(img, 20, 20), ui::clRed);
  EXPECT_EQ(box->Pen()->Color(), ui::clBlue);
  EXPECT_EQ(box->PenChanges, 0);

  box->SetEffect3D(true);
  img = Render(desktop, 60, 40);
  // Bevel: white left and top inner edges, grey right and bottom inner edges.
  EXPECT_EQ(Px(img, 11, 11), ui::clWhite);
  EXPECT_EQ(Px(img, 11, 27), ui::clWhite);
  EXPECT_EQ(Px(img, 37, 11), ui::clWhite);
  EXPECT_EQ(Px(img, 38, 11), ui::clGray);
  EXPECT_EQ(Px(img, 38, 28), ui::clGray);
  EXPECT_EQ(Px(img, 12, 28), ui::clGray);
  EXPECT_EQ(Px(img, 12, 12), ui::clRed);
  EXPECT_EQ(box->PenChanges, 0);
}
