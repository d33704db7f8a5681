// The texts of entities, notes, labels and the project block stay inside their boxes at every
// zoom the schema window offers, sized to their contents or by hand; every box is its box at
// 100 % scaled, and the boxes at 100 % stay as they were.

#include "DiagramFixture.h"
#include "diagram/Entity.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/TextLabel.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The zooms of the window's zoom list, per mille.
constexpr int kZooms[] = {125, 250, 500, 1000, 2000, 4000};

// Takes the box from zoom From to Zoom as the window does: in halving or doubling steps, an
// entity sized to its contents measured at the last step only, then adjusted (and at 100 % given
// its natural metrics).
void ZoomTo(TRectangle* Box, int From, int Zoom) {
  auto* entity = dynamic_cast<TEntity*>(Box);
  for (int z = From; z != Zoom;) {
    const int next = z < Zoom ? z * 2 : z / 2;
    if (entity) entity->SetLaterStepFollows(next != Zoom);
    Box->ChangeScale(next, z);
    z = next;
  }
  if (entity) entity->SetLaterStepFollows(false);
  Box->AdjustAfterScaling();
  if (Zoom == 1000) Box->AdjustScaling(-1);
}

// Text is drawn in red; the boxes, their borders and bevels are grey, yellow, black or white,
// so a pixel with clearly more red than green is text (or its smoothed edge).
bool IsText(QRgb Pixel) { return qRed(Pixel) - qGreen(Pixel) > 48; }

struct TInk {
  int Pixels = 0;
  int Left = 0, Top = 0, Right = -1, Bottom = -1; // extent of the text pixels in the box
};

// The text pixels of the box, rendered alone at its place on the desktop.
TInk TextInk(ui::TDesktop& Desktop, const TRectangle* Box) {
  QImage img = testing_pixels::MakeImage(Box->Width(), Box->Height());
  Desktop.RenderTo(img, ui::Point(Box->Left(), Box->Top()));
  TInk ink;
  ink.Left = img.width();
  ink.Top = img.height();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (IsText(img.pixel(x, y))) {
        ++ink.Pixels;
        ink.Left = std::min(ink.Left, x);
        ink.Right = std::max(ink.Right, x);
        ink.Top = std::min(ink.Top, y);
        ink.Bottom = std::max(ink.Bottom, y);
      }
  return ink;
}

struct TCase {
  const char* Name;
  // Frame: the columns (and rows) of border and bevel on the left (and the top). On the right
  // (and the bottom) every frame reaches two pixels in: a label's one-pixel frame lies a pixel
  // inside its bounds.
  int Frame;
  // A box sized by hand scales as a whole, and the window's zoom memory gives it back its size
  // at 100 %; a box sized to its texts takes that size again itself.
  bool SizedByHand;
  std::function<TRectangle*(ui::TDesktop&)> Make;
};

TEntity* LongTypesEntity(ui::TDesktop& Desktop) {
  auto* e = Place<TEntity>(Desktop);
  e->SetBounds(40, 32, 50, 50);
  e->SetCaption("ORDER_LINE");
  e->Attributes()->BeginUpdate();
  e->Attributes()->Add("ORDER_ID", "INTEGER", 1);
  e->Attributes()->Add("LINE_NO", "SMALLINT", 1);
  e->Attributes()->Add("DESCRIPTION", "VARCHAR(250) CHARACTER SET WIN1250", 0);
  e->Attributes()->Add("PRICE", "NUMERIC(15,2)", 0);
  e->Attributes()->Add("NOTE", "BLOB SUB_TYPE TEXT SEGMENT SIZE 80", 0);
  e->Attributes()->EndUpdate();
  return e;
}

// A note sized by hand to M / D of the width its lines take at 100 %.
TNote* NoteSizedByHand(ui::TDesktop& Desktop, int M, int D) {
  auto* n = Place<TNote>(Desktop);
  n->SetAutoSize(true);
  n->SetText("Orders are archived after 90 days.\nWWWWWWWWWWWWWWWWWWWW\nmmmmmmmmmmmmmmmmmmmmmm");
  n->SetAutoSize(false);
  n->SetBounds(40, 32, n->Width() * M / D, n->Height());
  return n;
}

const TCase kCases[] = {
    {"entity with long types", 2, false, [](ui::TDesktop& D) -> TRectangle* { return LongTypesEntity(D); }},
    {"entity without types", 2, false,
     [](ui::TDesktop& D) -> TRectangle* {
       TEntity* e = LongTypesEntity(D);
       e->SetDrawProperty(false);
       return e;
     }},
    {"entity whose caption is widest", 2, false,
     [](ui::TDesktop& D) -> TRectangle* {
       TEntity* e = LongTypesEntity(D);
       e->SetCaption("CUSTOMER_ORDER_LINE_HISTORY_ARCHIVE");
       return e;
     }},
    {"folded entity", 2, false,
     [](ui::TDesktop& D) -> TRectangle* {
       TEntity* e = LongTypesEntity(D);
       e->SetDrawAll(false);
       return e;
     }},
    {"entity sized by hand", 2, true,
     [](ui::TDesktop& D) -> TRectangle* {
       TEntity* e = LongTypesEntity(D);
       e->SetAutoSize(false); // keeps the size its contents took at 100 %
       return e;
     }},
    {"note sized to its lines", 2, false,
     [](ui::TDesktop& D) -> TRectangle* {
       auto* n = Place<TNote>(D);
       n->SetBounds(40, 32, 50, 50);
       n->SetText("Orders are archived after 90 days.\nWWWWWWWWWWWWWWWWWWWW\nmmmmmmmmmmmmmmmmmmmmmm");
       n->SetAutoSize(true);
       return n;
     }},
    {"note sized by hand", 2, true, [](ui::TDesktop& D) -> TRectangle* { return NoteSizedByHand(D, 1, 1); }},
    {"label", 1, false,
     [](ui::TDesktop& D) -> TRectangle* {
       auto* l = Place<TTextLabel>(D);
       l->SetBounds(40, 32, 10, 10);
       l->SetCaption("places an order (1:N) WWWW mmmm");
       return l;
     }},
    {"project block", 2, false,
     [](ui::TDesktop& D) -> TRectangle* {
       auto* p = Place<TProjectInfo>(D);
       p->SetEffect3D(true);
       p->SetBounds(40, 32, 10, 10);
       p->SetProject("Warehouse and dispatch");
       p->SetAuthor("WWWWWWWWWWWWWWWWWW");
       p->SetFirm("mmmmmmmmmmmmmmmmmmmmmmmm");
       p->SetCreatedAt(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
       p->SetUpdatedAt(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
       return p;
     }},
};

} // namespace

TEST(ZoomedTexts, EveryTextStaysInsideItsBoxAtEveryZoom) {
  GuiApp();
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    ui::TRect at100;
    {
      ui::TDesktop desktop;
      at100 = c.Make(desktop)->BoundsRect();
    }
    for (const int zoom : kZooms) {
      SCOPED_TRACE(zoom);
      ui::TDesktop desktop;
      desktop.SetColor(ui::clWhite);
      TRectangle* box = c.Make(desktop);
      box->Font()->SetColor(ui::clRed);
      ZoomTo(box, 1000, zoom);
      const TInk ink = TextInk(desktop, box);
      const int W = box->Width(), H = box->Height();
      // The box is its box at 100 % scaled, within a pixel of the steps' rounding.
      EXPECT_NEAR(box->Left(), at100.Left * zoom / 1000.0, 1.0);
      EXPECT_NEAR(box->Top(), at100.Top * zoom / 1000.0, 1.0);
      EXPECT_NEAR(W, at100.Width() * zoom / 1000.0, 1.0);
      EXPECT_NEAR(H, at100.Height() * zoom / 1000.0, 1.0);
      if (zoom >= 500) {
        EXPECT_GT(ink.Pixels, 20);
      }
      if (ink.Pixels == 0) continue; // at 12.5 % a text may be left out whole
      // The text stays inside the frame and a pixel off it.
      EXPECT_GE(ink.Left, c.Frame + 1) << "box " << W << " x " << H;
      EXPECT_GE(ink.Top, c.Frame + 1) << "box " << W << " x " << H;
      EXPECT_LE(ink.Right, W - 4) << "box " << W << " x " << H;
      EXPECT_LE(ink.Bottom, H - 4) << "box " << W << " x " << H;
    }
    // Back at 100 % a box sized to its texts has the size it had there.
    if (c.SizedByHand) continue;
    for (const int zoom : kZooms) {
      SCOPED_TRACE(zoom);
      ui::TDesktop desktop;
      TRectangle* box = c.Make(desktop);
      ZoomTo(box, 1000, zoom);
      ZoomTo(box, zoom, 1000);
      EXPECT_EQ(box->BoundsRect(), at100);
    }
  }
}

// Whatever a box draws inside keeps off its frame: the lowest line of a black frame is whole at
// every zoom.
TEST(ZoomedTexts, TheBottomOfEveryFrameStaysWholeAtEveryZoom) {
  GuiApp();
  for (const TCase& c : kCases) {
    if (c.Frame != 2) continue; // a label's frame, a pixel inside its bounds, is not black
    SCOPED_TRACE(c.Name);
    for (const int zoom : kZooms) {
      SCOPED_TRACE(zoom);
      ui::TDesktop desktop;
      desktop.SetColor(ui::clWhite);
      TRectangle* box = c.Make(desktop);
      ZoomTo(box, 1000, zoom);
      QImage img = testing_pixels::MakeImage(box->Width(), box->Height());
      desktop.RenderTo(img, ui::Point(box->Left(), box->Top()));
      const QRgb black = qRgb(0, 0, 0);
      int bottom = img.height() - 1;
      const auto blackIn = [&](int Y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, Y) == black;
        return n;
      };
      while (bottom > 0 && blackIn(bottom) == 0) --bottom;
      EXPECT_GE(bottom, img.height() - 2);
      int left = 0, right = img.width() - 1;
      while (left < right && img.pixel(left, bottom) != black) ++left;
      while (right > left && img.pixel(right, bottom) != black) --right;
      EXPECT_EQ(blackIn(bottom), right - left + 1) << "box " << img.width() << " x " << img.height();
    }
  }
}

namespace {

// The height of the font the box last painted its texts in: the fitting leaves it on the
// box's canvas.
int PaintedFontHeight(ui::TDesktop& Desktop, TRectangle* Box) {
  TextInk(Desktop, Box);
  return Box->Canvas()->Font()->Height();
}

// Boxes sized by hand smaller than their texts take at 100 %, so that a zoom in fits the texts
// in a smaller font than the scaled one.
const TCase kNarrowCases[] = {
    {"note sized by hand to half its lines", 2, true,
     [](ui::TDesktop& D) -> TRectangle* { return NoteSizedByHand(D, 1, 2); }},
    {"entity sized by hand to two thirds of its height", 2, true,
     [](ui::TDesktop& D) -> TRectangle* {
       TEntity* e = LongTypesEntity(D);
       e->SetAutoSize(false);
       e->SetBounds(40, 32, e->Width(), e->Height() * 2 / 3);
       return e;
     }},
};

// A rectangle whose font fitting a test calls with a test's own measure.
class TFitProbe : public TRectangle {
public:
  using TRectangle::FitFont;
  using TRectangle::TRectangle;
};

} // namespace

// The fitting keeps a height that fits and otherwise finds the largest one below it that
// does, with the sign of the height it started from; with none, it leaves the smallest.
TEST(ZoomedTexts, FittingAFontFindsTheLargestHeightThatFits) {
  GuiApp();
  TFitProbe probe(nullptr);
  ui::TFont* font = probe.Canvas()->Font();
  for (const int sign : {-1, 1})
    for (int start = 1; start <= 40; ++start)
      for (int limit = 0; limit <= 41; ++limit) {
        SCOPED_TRACE(testing::Message() << "from " << sign * start << ", fitting up to " << limit);
        font->SetHeight(sign * start);
        const bool fit = probe.FitFont(probe.Canvas(), [&] {
          const int h = font->Height();
          return h * sign > 0 && std::abs(h) <= limit;
        });
        EXPECT_EQ(fit, limit > 0);
        EXPECT_EQ(font->Height(), sign * std::clamp(limit, 1, start));
      }
}

// Zoomed in, a box sized to its texts is its box at 100 % scaled, and its texts fit it in the
// font the zoom scaled: they are painted in that font, not a smaller one.
TEST(ZoomedTexts, ZoomedInABoxSizedToItsTextsPaintsThemInItsScaledFont) {
  GuiApp();
  for (const TCase& c : kCases) {
    if (c.SizedByHand) continue;
    SCOPED_TRACE(c.Name);
    for (const int zoom : {1000, 2000, 4000}) {
      SCOPED_TRACE(zoom);
      ui::TDesktop desktop;
      TRectangle* box = c.Make(desktop);
      ZoomTo(box, 1000, zoom);
      EXPECT_EQ(PaintedFontHeight(desktop, box), box->Font()->Height());
    }
  }
}

// A box sized by hand paints its texts at a zoom in the largest font, not above the scaled
// one, in which they fit: given one height more as its own font, it paints them in the same
// height again.
TEST(ZoomedTexts, ABoxSizedByHandPaintsItsTextsInTheLargestFontThatFits) {
  GuiApp();
  std::vector<const TCase*> cases;
  for (const TCase& c : kCases)
    if (c.SizedByHand) cases.push_back(&c);
  for (const TCase& c : kNarrowCases) cases.push_back(&c);
  for (const TCase* c : cases) {
    SCOPED_TRACE(c->Name);
    int smaller = 0;
    for (const int zoom : kZooms) {
      if (zoom == 1000) continue;
      SCOPED_TRACE(zoom);
      ui::TDesktop desktop;
      TRectangle* box = c->Make(desktop);
      ZoomTo(box, 1000, zoom);
      const int scaled = box->Font()->Height();
      const int painted = PaintedFontHeight(desktop, box);
      ASSERT_LT(scaled, 0);
      ASSERT_LT(painted, 0);
      EXPECT_GE(painted, scaled);
      if (painted == scaled) continue;
      ++smaller;
      const ui::TRect bounds = box->BoundsRect();
      ui::TFont larger;
      larger.Assign(box->Font());
      larger.SetHeight(painted - 1);
      box->SetFont(&larger);
      ASSERT_EQ(box->BoundsRect(), bounds);
      EXPECT_EQ(PaintedFontHeight(desktop, box), painted);
    }
    // Some zoom fits the texts in a smaller font than the scaled one.
    EXPECT_GT(smaller, 0);
  }
}

// Zoomed out to 50 %, an entity's texts fit its scaled box in the scaled font, and it paints
// them in that font as a note paints its lines, not a step or two smaller.
TEST(ZoomedTexts, AtHalfAnEntityPaintsItsTextsInItsScaledFontAsANoteDoes) {
  GuiApp();
  for (const TCase& c : kCases) {
    if (c.SizedByHand) continue;
    ui::TDesktop desktop;
    TRectangle* box = c.Make(desktop);
    if (!dynamic_cast<TEntity*>(box) && !dynamic_cast<TNote*>(box)) continue;
    SCOPED_TRACE(c.Name);
    ZoomTo(box, 1000, 500);
    EXPECT_EQ(PaintedFontHeight(desktop, box), box->Font()->Height());
  }
}
