#include "app/PagePrinting.h"

#include "diagram/Entity.h"
#include "diagram/MorvikAbstract.h"
#include "diagram/Note.h"
#include "diagram/Relation.h"
#include "editor/CreateComp.h"
#include "tests/support/PixelHelpers.h"
#include "ui/Canvas.h"
#include "ui/Desktop.h"
#include "ui/Graphics.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using testing_pixels::Px;

QString Run(const QString& Program, const QStringList& Arguments) {
  QProcess p;
  p.start(Program, Arguments);
  if (!p.waitForFinished(300000) || p.exitCode() != 0) {
    ADD_FAILURE() << Program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPageCount(const QString& Pdf) {
  const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run("pdfinfo", {Pdf}));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of each page.
QStringList PdfPages(const QString& Pdf) {
  QStringList pages = Run("pdftotext", {"-layout", Pdf, "-"}).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  for (QString& page : pages) page = page.simplified();
  return pages;
}

// Each page as an image at Dpi, without smoothing.
std::vector<QImage> PdfImages(const QString& Pdf, int Dpi, const QString& Folder) {
  Run("pdftoppm",
      {"-r", QString::number(Dpi), "-aa", "no", "-aaVector", "no", "-png", Pdf, Folder + "/page"});
  std::vector<QImage> images;
  QDir dir(Folder);
  for (const QString& name : dir.entryList({"page-*.png"}, QDir::Files, QDir::Name))
    images.emplace_back(dir.filePath(name));
  return images;
}

// A PDF printer at 192 pixels per inch (twice the screen's 96) with margins of Margin mm,
// and its page figures.
class PagePrintingTest : public ::testing::Test {
protected:
  PagePrintingTest() {
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setResolution(192);
    Printer.setPageSize(QPageSize(QPageSize::A5));
    Printer.setPageMargins(QMarginsF(15, 10, 15, 10), QPageLayout::Millimeter);
    Printer.setOutputFileName(Pdf());
    const QRectF paper = Printer.paperRect(QPrinter::DevicePixel);
    Figures.PrinterDpiX = Figures.PrinterDpiY = 192;
    Figures.ScreenDpiX = Figures.ScreenDpiY = 96;
    Figures.PageWidth = static_cast<int>(paper.width()) * 96 / 192;
    Figures.PageHeight = static_cast<int>(paper.height()) * 96 / 192;
    Desktop.SetColor(ui::clWhite);
  }

  TNote* Note(int Left, int Top, int Width, int Height, const QString& Text = QString()) {
    auto* note = new TNote(&Desktop);
    note->SetParent(&Desktop);
    note->SetBounds(Left, Top, Width, Height);
    if (!Text.isEmpty()) note->SetText(Text);
    return note;
  }
  QString Pdf() const { return Dir.filePath("print.pdf"); }
  int Print(const TPageGrid& Pages) { return PrintPages(Figures, Printer, Font, Pages, 0, 0, Desktop); }

  QTemporaryDir Dir;
  QPrinter Printer{QPrinter::HighResolution};
  TPageFigures Figures;
  ui::TDesktop Desktop;
  ui::TFont Font;
};

TEST_F(PagePrintingTest, AnElementIsOnEveryPageItsRectangleMeets) {
  const TPageFigures f{100, 50, 600, 600, 96, 96};
  ui::TDesktop desktop;
  auto* e = new TMorvikAbstract(&desktop); // takes any size, none included
  e->SetParent(&desktop);
  struct Case {
    int L, T, W, H;
    std::vector<std::pair<int, int>> On; // (column, row) of the pages among the first 3 x 3
  } cases[] = {
      {10, 10, 50, 20, {{1, 1}}},
      {90, 40, 20, 20, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}}, // a corner of four pages
      {50, 10, 200, 20, {{1, 1}, {2, 1}, {3, 1}}},        // covers page 2 without a corner on it
      {-10, -10, 320, 170, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
      {0, 0, 100, 50, {{1, 1}}},   // ends exactly on the page edges
      {100, 50, 10, 10, {{2, 2}}}, // starts exactly on them
      {100, 20, 0, 0, {{2, 1}}},   // no size: the pixel at its corner
  };
  for (const Case& c : cases) {
    e->SetBounds(c.L, c.T, c.W, c.H);
    // The pages found for the whole grid at once agree.
    const TPageElements onPages = ElementsByPage(f, desktop, 3, 3, 0, 0);
    ASSERT_EQ(onPages.Painted.size(), 9u);
    for (int column = 1; column <= 3; ++column)
      for (int row = 1; row <= 3; ++row) {
        const bool expected = std::find(c.On.begin(), c.On.end(), std::pair{column, row}) != c.On.end();
        EXPECT_EQ(IsOnPage(f, column, row, 0, 0, e), expected)
            << c.L << "," << c.T << " " << c.W << "x" << c.H << " page " << column << "," << row;
        EXPECT_EQ(onPages.Painted[onPages.At(column, row)].size(), expected ? 1u : 0u)
            << c.L << "," << c.T << " " << c.W << "x" << c.H << " page " << column << "," << row;
      }
  }
  // The offset moves the element; without a page size nothing is on any page.
  e->SetBounds(10, 10, 10, 10);
  EXPECT_TRUE(IsOnPage(f, 2, 1, 100, 0, e));
  EXPECT_FALSE(IsOnPage(TPageFigures{}, 1, 1, 0, 0, e));
}

TEST_F(PagePrintingTest, PagesFoundAtOnceHoldWhatEachPageHoldsInChildOrder) {
  const TPageFigures f{100, 50, 600, 600, 96, 96};
  ui::TDesktop desktop;
  // Elements within a page, across sides and corners, before the desktop's origin and beyond
  // a grid of 4 x 3 pages; one walk finds for each page what a walk per page finds.
  const int bounds[][4] = {{10, 10, 50, 20},  {90, 40, 20, 20},    {-30, 60, 50, 10}, {350, 140, 80, 30},
                           {50, 10, 200, 20}, {120, 45, 0, 0},     {399, 149, 5, 5},  {-500, -500, 10, 10},
                           {30, 30, 30, 30},  {200, 100, 100, 50}, {5, 120, 390, 20}};
  for (const auto& b : bounds) {
    auto* e = new TMorvikAbstract(&desktop);
    e->SetParent(&desktop);
    e->SetBounds(b[0], b[1], b[2], b[3]);
  }
  for (const auto& [offsetX, offsetY] : {std::pair{0, 0}, std::pair{70, -20}, std::pair{-130, 45}}) {
    const TPageElements onPages = ElementsByPage(f, desktop, 4, 3, offsetX, offsetY);
    ASSERT_EQ(onPages.Painted.size(), 12u);
    for (int column = 1; column <= 4; ++column)
      for (int row = 1; row <= 3; ++row) {
        const auto walked = ElementsOnPage(f, desktop, column, row, offsetX, offsetY);
        EXPECT_EQ(onPages.Painted[onPages.At(column, row)], walked)
            << "offset " << offsetX << "," << offsetY << " page " << column << "," << row;
      }
  }
  EXPECT_TRUE(ElementsByPage(TPageFigures{}, desktop, 4, 3, 0, 0).Painted.empty());
}

// Relations every way between entities on a grid of 12 x 16 small pages, long and short,
// steep and flat, with the desktop moved on the pages: the pages found for each element at
// once are, in child order, those of its bounds on which its print may mark the page.
TEST_F(PagePrintingTest, PagesFoundAtOnceHoldTheRelationsThatMayMarkThem) {
  const TPageFigures f{200, 100, 600, 600, 96, 96};
  ui::TDesktop desktop;
  const QPoint places[] = {{40, 40},    {2200, 1500}, {1120, 60}, {80, 1400},  {2240, 120},
                           {1200, 800}, {1180, 1500}, {600, 780}, {2000, 600}, {320, 400}};
  std::vector<TEntity*> boxes;
  for (const QPoint& p : places) {
    const QString name = QStringLiteral("Entity_%1").arg(boxes.size());
    boxes.push_back(CreateEntity(&desktop, 1, 1, name, name, p.x(), p.y(), 0, 0, true, false, true, {}));
  }
  int made = 0;
  for (size_t from = 0; from < boxes.size(); ++from)
    for (size_t to = 0; to < boxes.size(); to += 3)
      if (from != to)
        made += CreateRelation(&desktop, 1, 1, QStringLiteral("Relation_%1").arg(made), boxes[from], 10, 10,
                               boxes[to], 10, 10, made % 2 ? rkOneManyToZeroOne : rkNone, {}) != nullptr;
  ASSERT_GT(made, 30);
  const int columns = 12, rows = 16;
  int leftOut = 0;
  for (const auto& [offsetX, offsetY] : {std::pair{0, 0}, std::pair{70, -20}, std::pair{-130, 45}}) {
    const TPageElements onPages = ElementsByPage(f, desktop, columns, rows, offsetX, offsetY);
    for (int column = 1; column <= columns; ++column)
      for (int row = 1; row <= rows; ++row) {
        const auto walked = ElementsOnPage(f, desktop, column, row, offsetX, offsetY);
        const ui::TRect area =
            ui::Rect((column - 1) * f.PageWidth - offsetX, (row - 1) * f.PageHeight - offsetY,
                     column * f.PageWidth - offsetX, row * f.PageHeight - offsetY);
        std::vector<TMorvikAbstract*> marking;
        for (TMorvikAbstract* e : walked)
          if (e->MayPrintIn(area)) marking.push_back(e);
        leftOut += static_cast<int>(walked.size() - marking.size());
        EXPECT_EQ(onPages.Painted[onPages.At(column, row)], marking)
            << "offset " << offsetX << "," << offsetY << " page " << column << "," << row;
      }
  }
  EXPECT_GT(leftOut, 1000);
}

// A relation across 3 x 3 pages, from a note on the first page to an entity on the last, with
// a note on the middle page: each page painted with the elements found for it at once is, to
// the pixel, the page painted with every element its bounds meet; the relation is left out of
// the pages off its line, which then hold nothing to print.
TEST_F(PagePrintingTest, APageWithoutTheElementsThatLeaveItBlankPaintsAlike) {
  const int W = Figures.PageWidth, H = Figures.PageHeight;
  TNote* from = Note(40, 30, 120, 60, QStringLiteral("FROM"));
  Note(W + 40, H + 40, 120, 60, QStringLiteral("MIDDLE"));
  TEntity* to = CreateEntity(&Desktop, 1, 1, QStringLiteral("Entity_1"), QStringLiteral("TO"), 2 * W + W / 2,
                             2 * H + H / 2, 0, 0, true, false, true, {});
  TRelation* relation =
      CreateRelation(&Desktop, 1, 1, QStringLiteral("Relation_1"), from, 10, 10, to, 10, 10, rkNone, {});
  ASSERT_NE(relation, nullptr);
  const TPageElements onPages = ElementsByPage(Figures, Desktop, 3, 3, 0, 0);
  int leftOut = 0;
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 3; ++row) {
      const auto walked = ElementsOnPage(Figures, Desktop, column, row, 0, 0);
      const auto& painted = onPages.Painted[onPages.At(column, row)];
      leftOut += static_cast<int>(walked.size() - painted.size());
      QImage all = testing_pixels::MakeImage(W, H, ui::clSilver), found = all;
      {
        testing_pixels::ImageCanvas a(all), f(found);
        PaintPage(Figures, Desktop, a.Canvas, row, column, 0, 0);
        PaintPage(Figures, painted, f.Canvas, row, column, 0, 0);
      }
      EXPECT_EQ(all, found) << "page " << column << "," << row;
    }
  // The corners off the diagonal hold the relation's bounds but not its line.
  EXPECT_EQ(leftOut, 2);
  EXPECT_EQ(CountPagesToPrint(Figures, MakePageGrid(3, 3, true), 0, 0, Desktop), 7);
}

// A relation running diagonally across a desktop of 7 x 3 pages, between a note on the first
// page and an entity on the last: the sheets printed are, column by column, the pages on which
// the desktop's elements paint anything, and no other.
TEST_F(PagePrintingTest, OnlyPagesThatSomethingIsPaintedOnArePrinted) {
  const int W = Figures.PageWidth, H = Figures.PageHeight;
  TNote* from = Note(40, 30, 120, 60, QStringLiteral("FROM"));
  TEntity* to = CreateEntity(&Desktop, 1, 1, QStringLiteral("Entity_1"), QStringLiteral("TO"), 6 * W + W / 2,
                             2 * H + H / 2, 0, 0, true, false, true, {});
  ASSERT_NE(CreateRelation(&Desktop, 1, 1, QStringLiteral("Relation_1"), from, 10, 10, to, 10, 10,
                           rkOneManyToZeroOne, {}),
            nullptr);
  QStringList marked;
  int bounded = 0;
  for (int column = 1; column <= 7; ++column)
    for (int row = 1; row <= 3; ++row) {
      bounded += !ElementsOnPage(Figures, Desktop, column, row, 0, 0).empty();
      QImage page = testing_pixels::MakeImage(W, H, ui::clWhite);
      {
        testing_pixels::ImageCanvas c(page);
        PaintPage(Figures, Desktop, c.Canvas, row, column, 0, 0);
      }
      bool ink = false;
      for (int y = 0; y < H && !ink; ++y)
        for (int x = 0; x < W && !ink; ++x) ink = Px(page, x, y) != ui::clWhite;
      if (ink) marked << PageLabel(column, row);
    }
  // The relation's bounds meet every page; its line and ends mark fewer.
  EXPECT_EQ(bounded, 21);
  EXPECT_LT(marked.size(), 12);
  EXPECT_EQ(CountPagesToPrint(Figures, MakePageGrid(7, 3, true), 0, 0, Desktop), marked.size());
  EXPECT_EQ(Print(MakePageGrid(7, 3, true)), marked.size());
  QStringList labels;
  for (const QString& text : PdfPages(Pdf())) labels << text.section(QLatin1Char(' '), 0, 1);
  EXPECT_EQ(labels, marked);
}

// Relations of every kind of end symbol across 3 x 3 pages at the printer's scale: one with
// its ends across the corners and edges of pages, one whose ends stay on the first and last
// page. Each page drawn on a canvas that knows the sheet's extent is, to the pixel, the page
// drawn without it; the middle page of the long relation, which no end reaches, draws less.
TEST_F(PagePrintingTest, ASheetLeavesOutOnlyTheRelationEndsThatCannotMarkIt) {
  const int W = Figures.PageWidth, H = Figures.PageHeight;
  const int mul = Figures.PrinterDpiX, div = Figures.ScreenDpiX;
  const int sheetW = W * mul / div, sheetH = H * mul / div;
  struct Layout {
    int NoteLeft, NoteTop, EntityLeft, EntityTop;
  } layouts[] = {{W - 48, H - 70, 2 * W - 5, 2 * H + 10}, {40, 30, 2 * W + W / 2, 2 * H + H / 2}};
  for (const TRelationKind kind :
       {rkOneManyToZeroOne, rkZeroManyToOneOne, rkNothingToArrow, rkArrowToNothing, rkNone})
    for (const Layout& l : layouts) {
      ui::TDesktop desktop;
      auto* note = new TNote(&desktop);
      note->SetParent(&desktop);
      note->SetBounds(l.NoteLeft, l.NoteTop, 120, 60);
      TEntity* entity = CreateEntity(&desktop, 1, 1, QStringLiteral("Entity_1"), QStringLiteral("TO"),
                                     l.EntityLeft, l.EntityTop, 0, 0, true, false, true, {});
      TRelation* relation = CreateRelation(&desktop, 1, 1, QStringLiteral("Relation_1"), note, 10, 10, entity,
                                           10, 10, kind, {});
      ASSERT_NE(relation, nullptr);
      const TPageElements onPages = ElementsByPage(Figures, desktop, 3, 3, 0, 0);
      if (&l == &layouts[0]) { // the ends' symbols lie across the edges of pages
        ui::TPoint b, t;
        relation->RouteEnds(b, t);
        EXPECT_LT(std::abs(b.y - H), TRelation::DefConclusionLength);
        EXPECT_LT(std::abs(t.y - 2 * H), TRelation::DefConclusionLength);
        EXPECT_LT(std::abs(t.x - 2 * W), TRelation::DefConclusionWidth);
      }
      auto paint = [&](QPaintDevice& Device, int Column, int Row, bool Shown) {
        QPainter painter(&Device);
        ui::TCanvas canvas(&painter);
        if (Shown) canvas.SetShownArea(ui::Rect(0, 0, sheetW, sheetH));
        for (TMorvikAbstract* element : onPages.Painted[onPages.At(Column, Row)])
          element->PaintSelfToPrintCanvas(mul, mul, div, div, element->Left() - (Column - 1) * W,
                                          element->Top() - (Row - 1) * H, &canvas);
        canvas.Detach();
      };
      for (int column = 1; column <= 3; ++column)
        for (int row = 1; row <= 3; ++row) {
          QImage all = testing_pixels::MakeImage(sheetW, sheetH), shown = all;
          paint(all, column, row, false);
          paint(shown, column, row, true);
          EXPECT_EQ(all, shown) << "kind " << kind << ", entity at " << l.EntityLeft << "," << l.EntityTop
                                << ", page " << column << "," << row;
        }
      if (&l == &layouts[1]) {
        QPicture all, shown;
        paint(all, 2, 2, false);
        paint(shown, 2, 2, true);
        EXPECT_LT(shown.size(), all.size()) << "kind " << kind;
      }
    }
}

TEST_F(PagePrintingTest, PagesAreCountedFromTheirExtent) {
  EXPECT_EQ(PagesFor(0, 100), 0);
  EXPECT_EQ(PagesFor(100, 100), 1);
  EXPECT_EQ(PagesFor(101, 100), 2);
  EXPECT_EQ(PagesFor(500, -1), 0);
  EXPECT_TRUE(MakePageGrid(0, 3, true).empty());
  const TPageGrid g = MakePageGrid(3, 2, true);
  EXPECT_EQ(GridColumns(g), 3);
  EXPECT_EQ(GridRows(g), 2);
}

TEST_F(PagePrintingTest, ChosenPagesWithElementsPrintColumnByColumnOneSheetEach) {
  const int W = Figures.PageWidth, H = Figures.PageHeight;
  // One note on every page of a 3 x 2 desktop but page (2, 2); page (3, 1) is not chosen.
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 2; ++row)
      if (!(column == 2 && row == 2))
        Note((column - 1) * W + 40, (row - 1) * H + 60, 120, 60,
             QStringLiteral("NOTE_%1_%2").arg(column).arg(row));
  TPageGrid pages = MakePageGrid(3, 2, true);
  pages[0][2] = false;

  EXPECT_EQ(CountPagesToPrint(Figures, pages, 0, 0, Desktop), 4);
  EXPECT_EQ(Print(pages), 4);
  EXPECT_EQ(PdfPageCount(Pdf()), 4);
  const QStringList texts = PdfPages(Pdf());
  ASSERT_EQ(texts.size(), 4);
  const char* expected[][2] = {
      {"1, 1", "NOTE_1_1"}, {"1, 2", "NOTE_1_2"}, {"2, 1", "NOTE_2_1"}, {"3, 2", "NOTE_3_2"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(texts[i].startsWith(expected[i][0])) << texts[i].toStdString();
    EXPECT_TRUE(texts[i].contains(expected[i][1])) << texts[i].toStdString();
  }
}

TEST_F(PagePrintingTest, NothingToPrintBeginsNoDocument) {
  Note(40, 60, 120, 60);
  // Chosen pages without elements, or no chosen page with elements, or an empty grid.
  TPageGrid pages = MakePageGrid(2, 1, true);
  pages[0][0] = false;
  for (const TPageGrid& grid : {pages, MakePageGrid(2, 1, false), TPageGrid{}}) {
    EXPECT_EQ(CountPagesToPrint(Figures, grid, 0, 0, Desktop), 0);
    EXPECT_EQ(Print(grid), 0);
    EXPECT_FALSE(QFile::exists(Pdf()));
  }
  // Without page figures nothing divides by zero and nothing prints.
  Figures = TPageFigures{};
  EXPECT_EQ(Print(MakePageGrid(2, 1, true)), 0);
  EXPECT_FALSE(QFile::exists(Pdf()));
}

TEST_F(PagePrintingTest, ElementsPrintBlackOnWhiteAtTheirScaledPlaceOnTheSheet) {
  const int W = Figures.PageWidth, H = Figures.PageHeight;
  // A note on page (1, 1), and one across the corner of the four pages of a 2 x 2 desktop.
  Note(100, 60, 200, 100);
  Note(W - 50, H - 30, 100, 60);
  EXPECT_EQ(Print(MakePageGrid(2, 2, true)), 4);
  const auto sheets = PdfImages(Pdf(), 192, Dir.path());
  ASSERT_EQ(sheets.size(), 4u);

  // The first note: twice its size and place, whatever the margins of the sheet.
  const QImage& first = sheets[0];
  ASSERT_GE(first.width(), 2 * W - 1);
  EXPECT_EQ(Px(first, 200, 250), ui::clBlack); // left edge
  EXPECT_EQ(Px(first, 199, 250), ui::clWhite);
  EXPECT_EQ(Px(first, 201, 250), ui::clWhite);
  EXPECT_EQ(Px(first, 300, 120), ui::clBlack); // top edge
  EXPECT_EQ(Px(first, 300, 119), ui::clWhite);
  EXPECT_EQ(Px(first, 300, 319), ui::clBlack); // bottom edge
  EXPECT_EQ(Px(first, 300, 320), ui::clWhite);

  // The second note on each of the four sheets: its part of the box at the sheet's corner.
  struct Corner {
    int X, Y; // a pixel of the box's left or top edge on the sheet
    int InsideX, InsideY;
  } corners[] = {
      {2 * (W - 50), 2 * H - 20, 2 * (W - 50) + 10, 2 * H - 20}, // page 1, 1: left edge near the bottom
      {2 * (W - 50), 20, 2 * (W - 50) + 10, 20},                 // page 1, 2: left edge at the top
      {20, 2 * (H - 30), 20, 2 * (H - 30) + 10},                 // page 2, 1: top edge at the left
      {20, 2 * 30 - 1, 20, 2 * 30 - 10},                         // page 2, 2: bottom edge
  };
  for (int i = 0; i < 4; ++i) {
    const QImage& sheet = sheets[static_cast<size_t>(i)];
    EXPECT_EQ(Px(sheet, corners[i].X, corners[i].Y), ui::clBlack) << "sheet " << i + 1;
    EXPECT_EQ(Px(sheet, corners[i].InsideX, corners[i].InsideY), ui::clWhite) << "sheet " << i + 1;
  }
  EXPECT_EQ(PdfPages(Pdf()), QStringList({"1, 1", "1, 2", "2, 1", "2, 2"}));
}

TEST_F(PagePrintingTest, PreviewPaintsAPageAtScreenScale) {
  Note(Figures.PageWidth + 10, 20, 50, 40, QStringLiteral("X"));
  QImage page = testing_pixels::MakeImage(Figures.PageWidth, Figures.PageHeight, ui::clSilver);
  {
    testing_pixels::ImageCanvas c(page);
    PaintPage(Figures, Desktop, c.Canvas, 1, 2, 0, 0);
  }
  EXPECT_EQ(Px(page, 10, 40), ui::clBlack);
  EXPECT_EQ(Px(page, 9, 40), ui::clSilver);
  EXPECT_EQ(Px(page, 20, 40), ui::clWhite);
}

} // namespace
