// Pixel rules of the canvas: lines leave out their end pixel, rectangles and fills cover
// [x1, x2) x [y1, y2), XOR combines with the pixels, text sits by its top-left corner.

#include "tests/support/PixelHelpers.h"
#include "ui/Control.h"
#include "ui/Desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace testing_pixels;
using ui::TColor;

TEST(Canvas, LineLeavesOutItsEndPixel) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    int endX, endY;       // the left-out pixel
    int beforeX, beforeY; // the last drawn pixel
  };
  const Case cases[] = {
      {"right", 1, 1, 8, 1, 8, 1, 7, 1},       {"left", 8, 2, 1, 2, 1, 2, 2, 2},
      {"down", 3, 1, 3, 7, 3, 7, 3, 6},        {"up", 4, 7, 4, 1, 4, 1, 4, 2},
      {"diagonal", 1, 1, 6, 6, 6, 6, 5, 5},    {"diagonal back", 6, 6, 1, 1, 1, 1, 2, 2},
      {"up right", 1, 6, 6, 1, 6, 1, 5, 2},    {"down left, steep", 5, 1, 3, 8, 3, 8, 3, 7},
      {"single step", 4, 4, 5, 4, 5, 4, 4, 4}, {"single step back", 5, 4, 4, 4, 4, 4, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage img = MakeImage(10, 10);
    {
      ImageCanvas ic(img);
      ic.Canvas.MoveTo(c.x1, c.y1);
      ic.Canvas.LineTo(c.x2, c.y2);
      EXPECT_EQ(ic.Canvas.PenPos(), ui::Point(c.x2, c.y2));
    }
    EXPECT_EQ(Px(img, c.x1, c.y1), ui::clBlack);
    EXPECT_EQ(Px(img, c.beforeX, c.beforeY), ui::clBlack);
    EXPECT_EQ(Px(img, c.endX, c.endY), ui::clWhite);
  }
}

TEST(Canvas, ClosedPolylineDrawsEveryCornerOnceSoXorShowsNoGaps) {
  QImage img = MakeImage(8, 6);
  {
    ImageCanvas ic(img);
    ic.Canvas.Pen()->SetMode(ui::TPenMode::pmXor);
    ic.Canvas.Pen()->SetColor(ui::clWhite);
    ic.Canvas.Polyline({{1, 1}, {6, 1}, {6, 4}, {1, 4}, {1, 1}});
  }
  // White XOR white is black; a corner drawn twice would turn white again.
  EXPECT_EQ(Row(img, 1, 0, 7), ".######.");
  EXPECT_EQ(Row(img, 4, 0, 7), ".######.");
  EXPECT_EQ(Column(img, 1, 0, 5), ".####.");
  EXPECT_EQ(Column(img, 6, 0, 5), ".####.");
}

TEST(Canvas, RectangleAndFillRectLeaveOutRightAndBottomEdge) {
  QImage img = MakeImage(12, 8);
  {
    ImageCanvas ic(img);
    ic.Canvas.Brush()->SetColor(ui::clRed);
    ic.Canvas.Rectangle(1, 1, 6, 5); // outline over columns 1..5, rows 1..4
    ic.Canvas.FillRect(ui::Rect(7, 1, 10, 4));
  }
  EXPECT_EQ(Row(img, 1, 0, 6), ".#####.");
  EXPECT_EQ(Row(img, 2, 0, 6, ui::clBlack), ".#???#.");
  EXPECT_EQ(Px(img, 3, 2), ui::clRed);
  EXPECT_EQ(Row(img, 4, 0, 6), ".#####.");
  EXPECT_EQ(Row(img, 5, 0, 6), ".......");
  EXPECT_EQ(Row(img, 1, 6, 11, ui::clRed), ".###..");
  EXPECT_EQ(Column(img, 8, 0, 5, ui::clRed), ".###..");
}

TEST(Canvas, XorModeOnImageCombinesAndDrawingTwiceRestores) {
  const TColor background = 0x302010; // $00BBGGRR
  QImage img = MakeImage(10, 3, background);
  {
    ImageCanvas ic(img);
    ic.Canvas.Pen()->SetMode(ui::TPenMode::pmXor);
    ic.Canvas.Pen()->SetColor(ui::clWhite);
    ic.Canvas.MoveTo(0, 1);
    ic.Canvas.LineTo(6, 1);
  }
  EXPECT_EQ(Px(img, 0, 1), 0xCFDFEF);
  EXPECT_EQ(Px(img, 5, 1), 0xCFDFEF);
  EXPECT_EQ(Px(img, 6, 1), background);
  EXPECT_EQ(qAlpha(img.pixel(0, 1)), 255);
  // The same line again, and a dotted line twice, leave the background as it was.
  {
    ImageCanvas ic(img);
    ic.Canvas.Pen()->SetMode(ui::TPenMode::pmXor);
    ic.Canvas.Pen()->SetColor(ui::clWhite);
    ic.Canvas.MoveTo(0, 1);
    ic.Canvas.LineTo(6, 1);
    ic.Canvas.Pen()->SetStyle(ui::TPenStyle::psDot);
    for (int i = 0; i < 2; ++i) {
      ic.Canvas.MoveTo(0, 1);
      ic.Canvas.LineTo(9, 1);
    }
  }
  for (int x = 0; x < 10; ++x) EXPECT_EQ(Px(img, x, 1), background) << x;
}

TEST(Canvas, TextSitsByItsTopLeftCornerOnTheBrushColour) {
  QImage img = MakeImage(80, 30);
  int w = 0, h = 0;
  {
    ImageCanvas ic(img);
    ic.Canvas.Font()->SetName("DejaVu Sans");
    ic.Canvas.Font()->SetHeight(-12);
    ic.Canvas.Font()->SetColor(ui::clBlack);
    ic.Canvas.Brush()->SetColor(ui::clYellow);
    w = ic.Canvas.TextWidth("Ab");
    h = ic.Canvas.TextHeight("Ab");
    ic.Canvas.TextOut(10, 5, "Ab");
  }
  ASSERT_GT(w, 4);
  ASSERT_GT(h, 8);
  // Opaque background: the text cell is filled with the brush colour, nothing beyond it.
  EXPECT_EQ(Px(img, 10, 5), ui::clYellow);
  EXPECT_EQ(Px(img, 10 + w - 1, 5 + h - 1), ui::clYellow);
  EXPECT_EQ(Px(img, 9, 5), ui::clWhite);
  EXPECT_EQ(Px(img, 10, 4), ui::clWhite);
  EXPECT_EQ(Px(img, 10 + w, 5), ui::clWhite);
  EXPECT_EQ(Px(img, 10, 5 + h), ui::clWhite);
  EXPECT_GT(CountInk(img, 10, 5, 10 + w - 1, 5 + h - 1, ui::clYellow), 10);

  // A clear brush leaves the background alone.
  QImage clear = MakeImage(80, 30);
  {
    ImageCanvas ic(clear);
    ic.Canvas.Font()->SetHeight(-12);
    ic.Canvas.Brush()->SetStyle(ui::TBrushStyle::bsClear);
    ic.Canvas.TextOut(10, 5, "Ab");
  }
  EXPECT_EQ(CountInk(clear, 0, 0, 79, 29, ui::clYellow), 80 * 30);
}

TEST(Canvas, MeasuresTheSameWithAndWithoutAPainter) {
  ui::TCanvas measuring;
  measuring.Font()->SetHeight(-11);
  QImage img = MakeImage(10, 10);
  ImageCanvas ic(img);
  ic.Canvas.Font()->SetHeight(-11);
  for (const QString& s : {QString("Entity_1"), QString::fromUtf8("XyŠ"), QString("")}) {
    EXPECT_EQ(measuring.TextWidth(s), ic.Canvas.TextWidth(s)) << s.toStdString();
    EXPECT_EQ(measuring.TextHeight(s), ic.Canvas.TextHeight(s));
  }
  measuring.Font()->SetStyle(ui::fsBold);
  ic.Canvas.Font()->SetStyle(ui::fsBold);
  EXPECT_EQ(measuring.TextWidth("Entity_1"), ic.Canvas.TextWidth("Entity_1"));
  // Drawing without a painter does nothing and does not fail.
  measuring.Rectangle(0, 0, 5, 5);
  measuring.TextOut(0, 0, "x");
}

// A measured text keeps its width, also when the string it was measured from is changed
// afterwards and the set grows past it, and among many texts of its length.
TEST(Canvas, MeasuresATextAgainWhateverBecameOfTheStringFirstMeasured) {
  ui::TCanvas canvas, alone;
  const QString thinText = QString::fromLatin1("iiii").repeated(3), wideText(12, QLatin1Char('W'));
  QString changed = thinText;
  changed.detach();
  const int thin = canvas.TextWidth(changed);
  changed.fill(QLatin1Char('W'));
  for (int i = 0; i < 1000; ++i) canvas.TextWidth(QString::number(i));
  EXPECT_EQ(canvas.TextWidth(wideText), alone.TextWidth(wideText));
  EXPECT_EQ(canvas.TextWidth(thinText), thin);
  EXPECT_GT(canvas.TextWidth(changed), thin);

  // Thousands of texts of one length in one table: each measures as a canvas that measured
  // nothing else, when it is first measured and again once the table holds them all.
  const QString letters = QStringLiteral("iWm.");
  std::vector<std::pair<QString, int>> texts;
  for (int n = 0; n < 4096; ++n) {
    QString text;
    for (int k = n, i = 0; i < 6; ++i, k /= 4) text += letters[k % 4];
    ui::TCanvas lone;
    texts.emplace_back(text, lone.TextWidth(text));
  }
  ui::TCanvas shared;
  int wrong = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& [text, width] : texts) wrong += shared.TextWidth(text) != width ? 1 : 0;
  EXPECT_EQ(wrong, 0);
}

// The controls of a desktop measure through one shared set. Each still measures in its own
// font, keeps measuring when the set starts again under it (more fonts than it keeps), and
// measures on its own once it is taken off the desktop or the desktop is gone.
TEST(Canvas, ControlsOnADesktopMeasureAsALoneCanvasDoes) {
  const QString texts[] = {QStringLiteral("Entity_1"), QString::fromUtf8("Žluťoučký kůň"), QString()};
  auto expectMeasuresAsAlone = [&](ui::TCanvas& Canvas, const ui::TFont& Font) {
    ui::TCanvas alone;
    alone.Font()->Assign(&Font);
    for (const QString& s : texts) {
      EXPECT_EQ(Canvas.TextWidth(s), alone.TextWidth(s)) << s.toStdString();
      EXPECT_EQ(Canvas.TextHeight(s), alone.TextHeight(s));
    }
  };
  auto desktop = std::make_unique<ui::TDesktop>();
  auto* a = new ui::TControl(desktop.get());
  a->SetParent(desktop.get());
  auto b = std::make_unique<ui::TControl>(nullptr);
  b->SetParent(desktop.get());
  b->Canvas()->Font()->SetHeight(-14);
  expectMeasuresAsAlone(*b->Canvas(), *b->Canvas()->Font());

  struct Font {
    const char* name;
    int height;
    ui::TFontStyles style;
  };
  const Font fonts[] = {{"DejaVu Sans", -11, 0},
                        {"DejaVu Sans", -11, ui::fsBold},
                        {"DejaVu Sans", -30, ui::fsItalic},
                        {"DejaVu Serif", -14, 0}};
  for (const Font& f : fonts) {
    SCOPED_TRACE(std::string(f.name) + " " + std::to_string(f.height) + " " + std::to_string(f.style));
    a->Canvas()->Font()->SetName(f.name);
    a->Canvas()->Font()->SetHeight(f.height);
    a->Canvas()->Font()->SetStyle(f.style);
    expectMeasuresAsAlone(*a->Canvas(), *a->Canvas()->Font());
    expectMeasuresAsAlone(*b->Canvas(), *b->Canvas()->Font());
  }
  // Far more fonts than the set keeps: it starts again while b holds its font's entry.
  for (int height = 1; height <= 100; ++height) {
    a->Canvas()->Font()->SetHeight(-height);
    EXPECT_GT(a->Canvas()->TextWidth(texts[0]), 0);
  }
  expectMeasuresAsAlone(*b->Canvas(), *b->Canvas()->Font());

  b->SetParent(nullptr);
  expectMeasuresAsAlone(*b->Canvas(), *b->Canvas()->Font());
  b->SetParent(desktop.get());
  desktop.reset(); // frees a, takes b off
  EXPECT_EQ(b->Parent(), nullptr);
  expectMeasuresAsAlone(*b->Canvas(), *b->Canvas()->Font());
}

// Through a painter that shrinks it, a shrunk canvas shows text too low to read as one faint
// bar per text (also after a note's text rect, which restores the painter's state) and draws
// text tall enough to read; a canvas that is not shrunk draws all text. Its lines fade but
// stay whole; those of a canvas not shrunk stay black.
TEST(Canvas, ShrunkCanvasShowsTextTooSmallToReadAsABarAndFadesLines) {
  struct Case {
    const char* Name;
    double Scale;
    bool Shrunk;
    bool Bars;
  };
  const Case cases[] = {{"shrunk, lines 2.8 pixels high", 0.2, true, true},
                        {"shrunk, lines 7 pixels high", 0.5, true, false},
                        {"not shrunk", 0.2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QImage img = MakeImage(200, 100);
    {
      ImageCanvas ic(img);
      ic.Painter.scale(c.Scale, c.Scale);
      if (c.Shrunk) ic.Canvas.SetShrunk(3);
      ic.Canvas.Font()->SetName("DejaVu Sans");
      ic.Canvas.Font()->SetHeight(-12);
      ASSERT_EQ(ic.Canvas.TextHeight(QStringLiteral("W")), 14);
      ic.Canvas.Brush()->SetStyle(ui::TBrushStyle::bsClear);
      ic.Canvas.TextRect(ui::Rect(0, 0, 300, 40), 10, 10, QStringLiteral("WWWW MMMM"));
      ic.Canvas.TextOut(10, 60, QStringLiteral("WWWW MMMM"));
      ic.Canvas.MoveTo(0, 150);
      ic.Canvas.LineTo(300, 150);
    }
    // The texts: above the line's row, one in each half.
    const int lineRow = static_cast<int>(150 * c.Scale);
    std::set<QRgb> colours;
    for (int y = 0; y < lineRow - 1; ++y)
      for (int x = 0; x < img.width(); ++x)
        if (Px(img, x, y) != ui::clWhite) colours.insert(img.pixel(x, y));
    const int half = static_cast<int>(40 * c.Scale);
    EXPECT_GT(CountInk(img, 0, 0, img.width() - 1, half), 0);
    EXPECT_GT(CountInk(img, 0, half + 1, img.width() - 1, lineRow - 2), 0);
    ASSERT_FALSE(colours.empty());
    if (c.Bars) {
      // One faint colour: no glyph was drawn.
      EXPECT_EQ(colours.size(), 1u);
      EXPECT_GT(qGray(*colours.begin()), 128);
    } else {
      EXPECT_GT(colours.size(), 2u);
    }
    // The line: whole, grey when shrunk, else black.
    const std::string line = Row(img, lineRow, 0, static_cast<int>(299 * c.Scale));
    if (c.Shrunk) {
      EXPECT_EQ(line.find_first_not_of('?'), std::string::npos) << line;
    } else {
      EXPECT_EQ(line.find_first_not_of('#'), std::string::npos) << line;
    }
  }
}

TEST(Canvas, EllipseAndPolygonStayInsideTheirBox) {
  QImage img = MakeImage(20, 20);
  {
    ImageCanvas ic(img);
    ic.Canvas.Brush()->SetColor(ui::clBlack);
    ic.Canvas.Ellipse(2, 2, 11, 11);
    ic.Canvas.Polygon({{12, 2}, {18, 2}, {15, 8}});
  }
  EXPECT_EQ(CountInk(img, 0, 0, 1, 19), 0);
  EXPECT_EQ(CountInk(img, 2, 11, 11, 19), 0); // the ellipse ends at row 10
  EXPECT_EQ(Px(img, 6, 6), ui::clBlack);
  EXPECT_EQ(Px(img, 15, 4), ui::clBlack);
  EXPECT_EQ(Px(img, 18, 2), ui::clBlack);
}

// Values at the ends of the integer range (read from a file) paint without overflow: the pen
// and the font keep them in range and the canvas computes its clip in wide integers.
TEST(Canvas, ExtremePenWidthAndFontHeightPaint) {
  const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
  struct Case {
    const char* name;
    int penWidth;
    int fontHeight;
  };
  const Case cases[] = {{"largest", max, max}, {"smallest", min, min}, {"just beyond", 1001, -10001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage img = MakeImage(20, 20);
    {
      ImageCanvas ic(img);
      ic.Canvas.Pen()->SetWidth(c.penWidth);
      EXPECT_LE(ic.Canvas.Pen()->Width(), ui::TPen::MaxWidth);
      EXPECT_GE(ic.Canvas.Pen()->Width(), 0);
      ic.Canvas.MoveTo(2, 2);
      ic.Canvas.LineTo(15, 15);
      ic.Canvas.LineTo(2, 15);
      ic.Canvas.Rectangle(1, 1, 10, 10);
      ic.Canvas.Polygon({{0, 0}, {5, 0}, {5, 5}});
      ic.Canvas.Font()->SetHeight(c.fontHeight);
      EXPECT_LE(std::abs(ic.Canvas.Font()->Height()), ui::TFont::MaxHeight);
      ic.Canvas.Font()->SetSize(ui::MulDiv(ic.Canvas.Font()->Size(), 200, 100));
      EXPECT_GT(ic.Canvas.TextHeight(QStringLiteral("X")), 0);
    }
    EXPECT_EQ(Px(img, 2, 2), ui::clBlack);
  }
}
