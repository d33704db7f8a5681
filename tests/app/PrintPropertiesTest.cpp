/*
 * Tests the print-properties dialog of a schema design window. The fixture builds a TfrmDesign on
 * a fake host whose desktop covers 2 x 2 pages of an A5 PDF printer at 192 dpi. Each test queues
 * its checks with InDialog before calling Execute or Print, because the queued action runs only
 * once the dialog's modal loop is spinning, and it must close the dialog, or the call never
 * returns. Results are read back from the page grid, the preview's pixels, the design's zoom and
 * scroll positions, the host's recorded messages and busy calls, and the text pdftotext extracts
 * from the written PDF.
 */
#include "app/frmPrintProperties.h"

#include "app/MyPrinter.h"
#include "app/ZoomBox.h"
#include "diagram/Attributes.h"
#include "diagram/Entity.h"
#include "diagram/Note.h"
#include "diagram/Relation.h"
#include "diagram/ScrolledScrollBox.h"
#include "editor/CreateComp.h"
#include "editor/DesignSamples.h"
#include "editor/frmDesign.h"
#include "tests/support/FakeDesignHost.h"
#include "ui/Exception.h"
#include "ui/Canvas.h"
#include "ui/ImageList.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Sends the extracted text to stdout ("-") and waits up to 300000 ms; on a timeout it returns an
// empty string, so the text checks fail instead of hanging the run.
QString PdfText(const QString& Pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {Pdf, QStringLiteral("-")});
  if (!p.waitForFinished(300000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A PDF printer at 192 pixels per inch on A5 sheets.
std::unique_ptr<QPrinter> PdfPrinter() {
  // The resolution is set explicitly, so page sizes in pixels are fixed by A5 at 192 dpi rather
  // than by the device.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setResolution(192);
  printer->setPageSize(QPageSize(QPageSize::A5));
  return printer;
}

// A schema window of 2 x 2 printer pages on the PDF printer.
class PrintPropertiesTest : public ::testing::Test {
protected:
  PrintPropertiesTest() {
    // Samples and images are made current before the design window is built; the destructor clears
    // them only after the window is gone.
    TDesignSamples::SetCurrent(&Samples);
    SetDesignImages(&Images);
    // The host's page equals the printer's page, so the desktop's page borders line up with the
    // printed sheets.
    Host.PageSize = QSize(Printer.PageWidth, Printer.PageHeight);
    Design = std::make_unique<TfrmDesign>(&Host);
    // The unique_ptr owns the window, so closing it must not also delete it.
    Design->setAttribute(Qt::WA_DeleteOnClose, false);
    Design->resize(700, 500);
    // A desktop of twice the page in each direction gives the 2 x 2 grid the tests expect at the
    // dialog's opening zoom.
    Design->SetDesktopSize(2, 2, 2 * Printer.PageWidth, 2 * Printer.PageHeight);
  }
  ~PrintPropertiesTest() override {
    // The window is destroyed first, while the images and samples it was built with are still
    // registered.
    Design.reset();
    SetDesignImages(nullptr);
    TDesignSamples::SetCurrent(nullptr);
  }

  TNote* Note(int Left, int Top, const QString& Text) {
    // Each note is 120 x 60 desktop pixels with its top-left corner at Left, Top, so its page
    // follows from Left / PageWidth and Top / PageHeight.
    auto* note = new TNote(Design->Desktop);
    note->SetParent(Design->Desktop);
    note->SetBounds(Left, Top, 120, 60);
    note->SetText(Text);
    return note;
  }
  // Runs Action inside the dialog's modal loop.
  void InDialog(std::function<void()> Action) {
    // A zero-delay timer fires on the next event-loop pass, which is the dialog's modal loop once
    // Execute has started it; the check confirms that this dialog is the modal one.
    QTimer::singleShot(0, [this, Action] {
      EXPECT_EQ(QApplication::activeModalWidget(), &Dialog);
      Action();
    });
  }
  QPoint CellCentre(int Column, int Row) const {
    // Cells divide the preview evenly; with a 400-pixel-wide preview and 2 columns, w is 200 and
    // column 1's centre lies at x = 300.
    const int w = Dialog.pbPreview->width() / GridColumns(Dialog.Pages);
    const int h = Dialog.pbPreview->height() / GridRows(Dialog.Pages);
    return QPoint(Column * w + w / 2, Row * h + h / 2);
  }
  QString Pdf() const { return Dir.filePath(QStringLiteral("schema.pdf")); }
  int Print() {
    return PrintDesign(Dialog, Printer, *Design, [this] { return Pdf(); });
  }

  TDesignSamples Samples;
  ui::TImageList Images{nullptr};
  FakeDesignHost Host;
  TMyPrinter Printer{PdfPrinter()};
  std::unique_ptr<TfrmDesign> Design;
  // Declared after Design, so it is destroyed before the design window.
  TfrmPrintProperties Dialog;
  QTemporaryDir Dir;
};

TEST_F(PrintPropertiesTest, PagePickerTogglesPagesOnTheGridAndSelectsAll) {
  Note(40, 40, QStringLiteral("A"));
  bool checked = false;
  InDialog([&] {
    ASSERT_EQ(GridColumns(Dialog.Pages), 2);
    ASSERT_EQ(GridRows(Dialog.Pages), 2);
    // The grid is a list of rows, each a list of columns, so clicking column 1 of row 0 clears the
    // second entry of the first row.
    EXPECT_EQ(Dialog.Pages, TPageGrid({{true, true}, {true, true}}));
    // A click flips the page under it; a second click flips it back.
    QTest::mouseClick(Dialog.pbPreview, Qt::LeftButton, {}, CellCentre(1, 0));
    EXPECT_EQ(Dialog.Pages, TPageGrid({{true, false}, {true, true}}));
    QTest::mouseClick(Dialog.pbPreview, Qt::LeftButton, {}, CellCentre(0, 1));
    EXPECT_EQ(Dialog.Pages, TPageGrid({{true, false}, {false, true}}));
    QTest::mouseClick(Dialog.pbPreview, Qt::LeftButton, {}, CellCentre(1, 0));
    EXPECT_EQ(Dialog.Pages, TPageGrid({{true, true}, {false, true}}));

    // The shading marks the chosen pages only.
    const QImage shot = Dialog.pbPreview->grab().toImage();
    const QColor highlight = Dialog.palette().color(QPalette::Highlight);
    // The pixel and its right neighbour are both tried, so a one-pixel line through the centre
    // does not decide the result.
    auto shaded = [&](QPoint P) {
      return shot.pixelColor(P) == highlight || shot.pixelColor(P + QPoint(1, 0)) == highlight;
    };
    EXPECT_TRUE(shaded(CellCentre(1, 1)));
    EXPECT_FALSE(shaded(CellCentre(0, 1)));

    QTest::mouseClick(Dialog.btnDeselectAll, Qt::LeftButton);
    EXPECT_EQ(Dialog.Pages, TPageGrid({{false, false}, {false, false}}));
    QTest::mouseClick(Dialog.btnSelectAll, Qt::LeftButton);
    EXPECT_EQ(Dialog.Pages, TPageGrid({{true, true}, {true, true}}));
    checked = true;
    // Esc rejects the dialog, so Execute returns false; checked proves the queued action really
    // ran.
    QTest::keyClick(&Dialog, Qt::Key_Escape);
  });
  EXPECT_FALSE(Dialog.Execute(&Printer, Design.get()));
  EXPECT_TRUE(checked);
}

TEST_F(PrintPropertiesTest, MiniatureShowsEachPageInItsCell) {
  // Twenty pixels past both page borders, so the note lies on the lower-right page only.
  Note(Printer.PageWidth + 20, Printer.PageHeight + 20, QStringLiteral("B"));
  InDialog([&] {
    const QImage& mini = Dialog.FullPreview();
    // Cells of 1000 x 500: silver pages, the note's outline black in the lower right one.
    const QColor silver(192, 192, 192);
    // With 1000 x 500 cells, these are the centres of the two upper cells.
    EXPECT_EQ(mini.pixelColor(500, 250), silver);
    EXPECT_EQ(mini.pixelColor(1500, 250), silver);
    int black = 0;
    // The black outline must appear inside the lower-right cell, from x 1000 to 2000 and y 500 to
    // 1000.
    for (int y = 500; y < 1000; ++y)
      for (int x = 1000; x < 2000; ++x) black += mini.pixelColor(x, y) == Qt::black;
    EXPECT_GT(black, 50);
    QTest::mouseClick(Dialog.btnCancel, Qt::LeftButton);
  });
  Dialog.Execute(&Printer, Design.get());
}

// Two entities on a desktop of 8 x 8 pages, far apart and joined by a relation: in cells of
// 250 x 125 pixels each box shows in the cell of its page, where the page would put it, white
// with its outline and its texts (as bars) darker than the silver around it; the relation
// marks the pages between them, and a page with nothing on it stays silver.
TEST_F(PrintPropertiesTest, MiniatureShowsEachElementShrunkInTheCellOfItsPage) {
  const int W = Printer.PageWidth, H = Printer.PageHeight;
  Design->SetDesktopSize(2, 2, 8 * W, 8 * H);
  auto entity = [&](int Column, int Row) {
    const QString name = QStringLiteral("E%1_%2").arg(Column).arg(Row);
    // Each entity starts a quarter page into page Column, Row (counted from 1), so the two boxes
    // sit on pages (2, 2) and (7, 6).
    TEntity* e = CreateEntity(Design->Desktop, 1, 1, name, name, (Column - 1) * W + W / 4,
                              (Row - 1) * H + H / 4, 0, 0, true, false, true, {});
    for (const char* column : {"ID", "NAME", "CREATED"})
      e->Attributes()->Add(QString::fromLatin1(column), QStringLiteral("INTEGER"), 0);
    return e;
  };
  TEntity* first = entity(2, 2);
  TEntity* last = entity(7, 6);
  ASSERT_NE(
      CreateRelation(Design->Desktop, 1, 1, QStringLiteral("R"), first, 10, 10, last, 10, 10, rkNone, {}),
      nullptr);

  InDialog([&] {
    ASSERT_EQ(Dialog.Pages, MakePageGrid(8, 8, true));
    const QImage& mini = Dialog.FullPreview();
    const int cellWidth = mini.width() / 8, cellHeight = mini.height() / 8;
    const QColor silver(192, 192, 192);
    auto gray = [&](int X, int Y) { return qGray(mini.pixel(X, Y)); };
    // The box on the miniature, where the page puts it shrunk into the cell.
    auto shrunk = [&](const TEntity* E) {
      // Desktop coordinates scale by cell / page; the far corner is reduced by one because a QRect
      // built from two points includes both of them.
      return QRect(
          QPoint(E->Left() * cellWidth / W, E->Top() * cellHeight / H),
          QPoint(E->BoundsRect().Right * cellWidth / W - 1, E->BoundsRect().Bottom * cellHeight / H - 1));
    };
    for (const TEntity* e : {first, last}) {
      SCOPED_TRACE(e->Caption().toStdString());
      const QRect box = shrunk(e);
      // The size guards keep the inner loops below from running over an empty or inverted range.
      ASSERT_GT(box.width(), 20);
      ASSERT_GT(box.height(), 8);
      // Inside: mostly the box's white, and its texts darker than silver.
      int white = 0, text = 0;
      // Two pixels are skipped at each edge so the outline is not counted as the box's inside.
      for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
        for (int x = box.left() + 2; x < box.right() - 1; ++x) {
          white += mini.pixelColor(x, y) == Qt::white;
          text += gray(x, y) < silver.red();
        }
      const int inside = (box.width() - 4) * (box.height() - 4);
      EXPECT_GT(white, inside / 2);
      // (the separator under the caption alone is about one width)
      EXPECT_GT(text, box.width() * 3 / 2) << text << " of " << inside;
      // Each side of the outline darker than silver within a pixel of its place, along its
      // whole length: lines stay however far they shrink.
      auto darkAcross = [&](int X, int Y, int Dx, int Dy) {
        // Taking the darkest of the pixel and its two neighbours across the line lets an outline
        // that is shifted by one pixel still pass.
        return std::min({gray(X - Dx, Y - Dy), gray(X, Y), gray(X + Dx, Y + Dy)}) < silver.red();
      };
      for (int x = box.left() + 2; x < box.right() - 1; ++x) {
        EXPECT_TRUE(darkAcross(x, box.top(), 0, 1)) << x;
        EXPECT_TRUE(darkAcross(x, box.bottom(), 0, 1)) << x;
      }
      for (int y = box.top() + 2; y < box.bottom() - 1; ++y) {
        EXPECT_TRUE(darkAcross(box.left(), y, 1, 0)) << y;
        EXPECT_TRUE(darkAcross(box.right(), y, 1, 0)) << y;
      }
      // Around it silver, but where the relation leaves it.
      int around = 0;
      // This scans a row four pixels above the box, reaching four pixels past each side; only half
      // of it must be silver, because the relation may leave the box there.
      for (int x = box.left() - 4; x <= box.right() + 4; ++x)
        around += mini.pixelColor(x, box.top() - 4) == silver;
      EXPECT_GT(around, box.width() / 2);
    }
    // The pages with nothing on them are silver; the relation marks pages between the boxes.
    int marked = 0;
    for (int row = 1; row <= 8; ++row)
      for (int column = 1; column <= 8; ++column) {
        int ink = 0;
        for (int y = (row - 1) * cellHeight; y < row * cellHeight; ++y)
          for (int x = (column - 1) * cellWidth; x < column * cellWidth; ++x)
            ink += mini.pixelColor(x, y) != silver;
        // Columns 2 to 7 and rows 2 to 6 are the pages spanned by the two boxes; every page
        // outside them must hold no non-silver pixel.
        const bool between = column >= 2 && column <= 7 && row >= 2 && row <= 6;
        if (!between) {
          EXPECT_EQ(ink, 0) << column << ", " << row;
        }
        // Only pages between the boxes count, not the boxes' own pages, so marked reflects the
        // relation's line alone.
        if (between && !(column == 2 && row == 2) && !(column == 7 && row == 6) && ink > 0) ++marked;
      }
    EXPECT_GE(marked, 3);
    QTest::mouseClick(Dialog.btnCancel, Qt::LeftButton);
  });
  Dialog.Execute(&Printer, Design.get());
}

TEST_F(PrintPropertiesTest, ZoomEntriesZoomTheWindowAndTheGridFollows) {
  // Zoom values are tenths of a percent, so "400%" is 4000; 125 shows as "12%", its text dropping
  // the half.
  EXPECT_EQ(TZoomBox::ZoomOfText(QStringLiteral("12%")), 125);
  EXPECT_EQ(TZoomBox::ZoomOfText(QStringLiteral("400%")), 4000);
  EXPECT_EQ(TZoomBox::TextOfZoom(125), QStringLiteral("12%"));
  InDialog([&] {
    EXPECT_EQ(Dialog.cbxZoom->currentText(), QStringLiteral("100%"));
    Dialog.cbxZoomChange(QStringLiteral("12%"));
    EXPECT_EQ(Design->Zoom(), 125);
    EXPECT_EQ(Dialog.Pages, TPageGrid({{true}}));
    Dialog.cbxZoomChange(QStringLiteral("200%"));
    EXPECT_EQ(Design->Zoom(), 2000);
    // Doubling the zoom from 100% doubles the desktop's size in pixels, so the 2 x 2 pages become
    // a 4 x 4 grid.
    EXPECT_EQ(GridColumns(Dialog.Pages), 4);
    EXPECT_EQ(GridRows(Dialog.Pages), 4);
    QTest::mouseClick(Dialog.btnCancel, Qt::LeftButton);
  });
  Dialog.Execute(&Printer, Design.get());
}

TEST_F(PrintPropertiesTest, PrintsTheChosenPagesAndGivesTheViewBack) {
  const int W = Printer.PageWidth, H = Printer.PageHeight;
  Note(40, 40, QStringLiteral("LEFT_TOP"));
  Note(W + 40, 40, QStringLiteral("RIGHT_TOP"));
  Note(40, H + 40, QStringLiteral("LEFT_BOTTOM"));
  auto* entity = new TEntity(Design->Desktop);
  entity->SetParent(Design->Desktop);
  entity->SetBounds(200, H + 100, 150, 80);
  entity->SetCaption(QStringLiteral("CUSTOMER"));
  entity->Attributes()->Add(QStringLiteral("CUSTOMER_ID"), QStringLiteral("INTEGER"), 1);
  Design->show();
  // The scroll positions are taken after this zoom, so the checks at the end compare against the
  // view as the user left it.
  Design->SetZoomCentered(500);
  const int horz = Design->sbxDesktop->HorzPosition(), vert = Design->sbxDesktop->VertPosition();

  InDialog([&] {
    // The dialog's opening zoom is 1000, whatever zoom the window had before it opened.
    EXPECT_EQ(Design->Zoom(), 1000);
    QTest::mouseClick(Dialog.pbPreview, Qt::LeftButton, {}, CellCentre(1, 0)); // no RIGHT_TOP
    QTest::mouseClick(Dialog.btnPrint, Qt::LeftButton);
  });
  // Three of the four pages remain chosen, yet only two pages are reported printed.
  EXPECT_EQ(Print(), 2);
  EXPECT_EQ(Host.Messages, QStringList({QStringLiteral("Tisk dokončen.")}));
  const QString text = PdfText(Pdf());
  EXPECT_TRUE(text.contains(QStringLiteral("LEFT_TOP")));
  EXPECT_TRUE(text.contains(QStringLiteral("LEFT_BOTTOM")));
  EXPECT_TRUE(text.contains(QStringLiteral("CUSTOMER_ID")));
  EXPECT_FALSE(text.contains(QStringLiteral("RIGHT_TOP")));
  // The page marked "1, 1" must come before the page marked "1, 2" in the extracted text.
  EXPECT_LT(text.indexOf(QStringLiteral("1, 1")), text.indexOf(QStringLiteral("1, 2")));
  EXPECT_EQ(Design->Zoom(), 500);
  EXPECT_EQ(Design->sbxDesktop->HorzPosition(), horz);
  EXPECT_EQ(Design->sbxDesktop->VertPosition(), vert);
  // The last busy call must be false, so the host ends the job no longer busy.
  EXPECT_FALSE(Host.BusyCalls.empty());
  EXPECT_FALSE(Host.BusyCalls.back());
}

// With nothing to print no file is asked for and none is written, and the job says it is
// done; cancelling the dialog or the file's name ends it without a word.
TEST_F(PrintPropertiesTest, NothingToPrintAsksForNoFileAndSaysTheJobIsDone) {
  Note(40, 40, QStringLiteral("A")); // on the first page only
  Design->SetZoomCentered(250);
  int asked = 0;
  auto print = [&](const QString& File) {
    // asked counts requests for a file name, proving whether the file question was reached at all.
    return PrintDesign(Dialog, Printer, *Design, [&] {
      ++asked;
      return File;
    });
  };
  const struct {
    const char* Name;
    std::function<void()> Choose;
  } cases[] = {
      {"every page deselected", [&] { Dialog.btnDeselectAllClick(); }},
      {"only empty pages chosen",
       [&] { QTest::mouseClick(Dialog.pbPreview, Qt::LeftButton, {}, CellCentre(0, 0)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    InDialog([&] {
      c.Choose();
      QTest::mouseClick(Dialog.btnPrint, Qt::LeftButton);
    });
    EXPECT_EQ(print(Pdf()), 0);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Host.Messages, QStringList({QStringLiteral("Tisk dokončen.")}));
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_EQ(Design->Zoom(), 250);
    // Cleared on each pass, so every case must add exactly one completion message of its own.
    Host.Messages.clear();
  }

  InDialog([&] { QTest::mouseClick(Dialog.btnPrint, Qt::LeftButton); });
  // An empty file name ends the job after one question, with no message.
  EXPECT_EQ(print(QString()), 0);
  EXPECT_EQ(asked, 1);
  // Cancelling the dialog ends the job before any file question, so asked stays at 1.
  InDialog([&] { QTest::mouseClick(Dialog.btnCancel, Qt::LeftButton); });
  EXPECT_EQ(print(Pdf()), 0);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Host.Messages.isEmpty());
  EXPECT_FALSE(QFile::exists(Pdf()));
  EXPECT_EQ(Design->Zoom(), 250);
}

TEST_F(PrintPropertiesTest, FailedPrintingStillGivesTheZoomBack) {
  Note(40, 40, QStringLiteral("A"));
  Design->SetZoomCentered(2000);
  InDialog([&] { QTest::mouseClick(Dialog.btnPrint, Qt::LeftButton); });
  const QString unwritable = Dir.filePath(QStringLiteral("missing/folder/schema.pdf"));
  // The folder does not exist, so writing fails with ui::Exception; the zoom is still restored and
  // no completion message is recorded.
  EXPECT_THROW(PrintDesign(Dialog, Printer, *Design, [&] { return unwritable; }), ui::Exception);
  EXPECT_EQ(Design->Zoom(), 2000);
  EXPECT_TRUE(Host.Messages.isEmpty());
}

TEST_F(PrintPropertiesTest, WithoutAPageSizeTheGridIsEmptyAndNothingDividesByZero) {
  Note(40, 40, QStringLiteral("A"));
  // Negative page sizes leave the grid empty; each step below touches the code that would divide
  // by the grid's size.
  Printer.PageWidth = Printer.PageHeight = -1;
  InDialog([&] {
    EXPECT_TRUE(Dialog.Pages.empty());
    Dialog.pbPreview->grab();
    QTest::mouseClick(Dialog.pbPreview, Qt::LeftButton, {}, QPoint(10, 10));
    Dialog.btnSelectAllClick();
    Dialog.cbxZoomChange(QStringLiteral("50%"));
    EXPECT_TRUE(Dialog.Pages.empty());
    QTest::mouseClick(Dialog.btnPrint, Qt::LeftButton);
  });
  // Nothing is printed, yet the completion message is still given.
  EXPECT_EQ(Print(), 0);
  EXPECT_EQ(Host.Messages, QStringList({QStringLiteral("Tisk dokončen.")}));
}

} // namespace
