/*
 * Cuts the desktop, moved by an offset, into pages of PageWidth x PageHeight screen pixels, and
 * paints, counts or prints those pages. ElementsByPage walks the desktop once and lists, on each
 * page, the elements whose print may mark it. ForEachPageToPrint keeps the chosen pages that have
 * something on them, in column order, and both CountPagesToPrint and PrintPages go through it.
 * Screen painting keeps elements at their own size, while printing scales them by printer DPI over
 * screen DPI.
 */
#include "app/PagePrinting.h"

#include "app/MyPrinter.h"
#include "app/PrintJob.h"
#include "diagram/MorvikAbstract.h"
#include "ui/Canvas.h"
#include "ui/Desktop.h"
#include "ui/Exception.h"
#include "ui/Graphics.h"

#include <QFileDialog>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <climits>

TPageFigures FiguresOf(const TMyPrinter& Printer) {
  return TPageFigures{Printer.PageWidth,   Printer.PageHeight, Printer.PrinterDpiX,
                      Printer.PrinterDpiY, Printer.ScreenDpiX, Printer.ScreenDpiY};
}

// Only a PDF printer asks for a file. A missing printer comes back as null unchanged, and an empty
// name, from a cancelled dialog or from no AskFile, also gives null and leaves the output file as
// it was.
QPrinter* PrinterForJob(TMyPrinter& Printer, const std::function<QString()>& AskFile) {
  QPrinter* printer = Printer.Printer();
  if (!printer || !Printer.IsPdf()) return printer;
  const QString file = AskFile ? AskFile() : QString();
  if (file.isEmpty()) return nullptr;
  printer->setOutputFileName(file);
  return printer;
}

QString AskPdfFileName(QWidget* Parent) {
  return QFileDialog::getSaveFileName(Parent, QStringLiteral("Tisk do souboru PDF"), QString(),
                                      QStringLiteral("PDF (*.pdf)"));
}

TPageGrid MakePageGrid(int Columns, int Rows, bool Value) {
  if (Columns <= 0 || Rows <= 0) return {};
  return TPageGrid(static_cast<size_t>(Rows), std::vector<bool>(static_cast<size_t>(Columns), Value));
}

int GridRows(const TPageGrid& Pages) { return static_cast<int>(Pages.size()); }

int GridColumns(const TPageGrid& Pages) { return Pages.empty() ? 0 : static_cast<int>(Pages.front().size()); }

// Rounds up in long long, so Extent + PageSize - 1 cannot overflow: 1000 pixels on pages of 300
// give (1000 + 299) / 300 = 4.
int PagesFor(int Extent, int PageSize) {
  if (Extent <= 0 || PageSize <= 0) return 0;
  return static_cast<int>((static_cast<long long>(Extent) + PageSize - 1) / PageSize);
}

// The control's box and the page are both half-open. With pages 800 wide, a control at Left 790
// with Width 10 and no offset ends at 800, so it is on column 1 only.
bool IsOnPage(const TPageFigures& Figures, int Column, int Row, int OffsetX, int OffsetY,
              const ui::TControl* Control) {
  if (!Control || !Figures.HasPage()) return false;
  const long long x0 = static_cast<long long>(Control->Left()) + OffsetX;
  const long long y0 = static_cast<long long>(Control->Top()) + OffsetY;
  const long long x1 = x0 + std::max(Control->Width(), 1);
  const long long y1 = y0 + std::max(Control->Height(), 1);
  const long long pageLeft = static_cast<long long>(Column - 1) * Figures.PageWidth;
  const long long pageTop = static_cast<long long>(Row - 1) * Figures.PageHeight;
  return x0 < pageLeft + Figures.PageWidth && x1 > pageLeft && y0 < pageTop + Figures.PageHeight &&
         y1 > pageTop;
}

// Tests every control against this one page and skips those that are not elements. It does not ask
// MayPrintIn, so it may list a relation that only passes the page's corner.
std::vector<TMorvikAbstract*> ElementsOnPage(const TPageFigures& Figures, ui::TDesktop& Desktop, int Column,
                                             int Row, int OffsetX, int OffsetY) {
  std::vector<TMorvikAbstract*> out;
  for (int i = 0; i < Desktop.ControlCount(); ++i) {
    auto* element = dynamic_cast<TMorvikAbstract*>(Desktop.Control(i));
    if (element && IsOnPage(Figures, Column, Row, OffsetX, OffsetY, element)) out.push_back(element);
  }
  return out;
}

namespace {

// The pages (counted from 1) that the extent [Start, Start + max(Size, 1)) touches, along
// pages of PageSize, held within 1 ... Pages; First > Last when it touches none.
struct TPageSpan {
  int First, Last;
};

// Rounds toward minus infinity where C++ division truncates toward zero: -1 / 800 gives q = 0, and
// since 0 > -1 the result is -1. Divisor must be positive.
long long FloorDiv(long long Value, long long Divisor) {
  const long long q = Value / Divisor;
  return q * Divisor > Value ? q - 1 : q;
}

// Start 790, Size 20, PageSize 800 give end 810 and pages 1 to floor(809 / 800) + 1 = 2. Start
// -900, Size 50 give first and last -1, clamped to 1 and -1, an empty span.
TPageSpan PagesTouched(long long Start, int Size, int PageSize, int Pages) {
  const long long end = Start + std::max(Size, 1);
  const long long first = FloorDiv(Start, PageSize) + 1, last = FloorDiv(end - 1, PageSize) + 1;
  return TPageSpan{static_cast<int>(std::max<long long>(first, 1)),
                   static_cast<int>(std::min<long long>(last, Pages))};
}

} // namespace

TPageElements ElementsByPage(const TPageFigures& Figures, ui::TDesktop& Desktop, int Columns, int Rows,
                             int OffsetX, int OffsetY) {
  if (!Figures.HasPage() || Columns <= 0 || Rows <= 0) return {};
  TPageElements pages;
  pages.Columns = Columns;
  const size_t count = static_cast<size_t>(Columns) * static_cast<size_t>(Rows);
  pages.Painted.resize(count);
  // Page edges are computed in long long and clamped to int before they become a ui::Rect, since a
  // large grid or offset can carry them past int's range.
  auto held = [](long long Value) {
    return static_cast<int>(std::clamp<long long>(Value, INT_MIN, INT_MAX));
  };
  for (int i = 0; i < Desktop.ControlCount(); ++i) {
    auto* element = dynamic_cast<TMorvikAbstract*>(Desktop.Control(i));
    if (!element) continue;
    const TPageSpan columns = PagesTouched(static_cast<long long>(element->Left()) + OffsetX,
                                           element->Width(), Figures.PageWidth, Columns);
    const TPageSpan rows = PagesTouched(static_cast<long long>(element->Top()) + OffsetY, element->Height(),
                                        Figures.PageHeight, Rows);
    // An element whose bounds miss every column is on no page. Empty row spans need no test,
    // because the row loop then does not run.
    if (columns.First > columns.Last) continue;
    auto mayPrint = [&](int Column, int Row) {
      // The page's area on the desktop.
      const long long left = static_cast<long long>(Column - 1) * Figures.PageWidth - OffsetX;
      const long long top = static_cast<long long>(Row - 1) * Figures.PageHeight - OffsetY;
      return element->MayPrintIn(
          ui::Rect(held(left), held(top), held(left + Figures.PageWidth), held(top + Figures.PageHeight)));
    };
    // The pages an element may mark lie, in each row of pages, in one run of columns, and
    // the runs of two rows one under the other share a column (the shape an element marks is
    // convex): each row's run grows from a column of the run above, so that a long relation
    // costs the pages it crosses rather than the pages of its bounds.
    TPageSpan above{1, 0};
    // If an element marks columns 1 to 2 of row 1 and 2 to 3 of row 2, row 1 searches its bounds,
    // finds column 1 and grows to {1, 2}. Row 2 tries column 2 first and grows to {2, 3}.
    for (int row = rows.First; row <= rows.Last; ++row) {
      int seed = 0;
      if (above.First <= above.Last) {
        // A relation running down to the right leaves the row above through its run's last
        // column, one running to the left through the first.
        if (mayPrint(above.Last, row))
          seed = above.Last;
        else if (above.First < above.Last && mayPrint(above.First, row))
          seed = above.First;
        for (int column = above.First + 1; seed == 0 && column < above.Last; ++column)
          if (mayPrint(column, row)) seed = column;
        // No column of the run above reaches this row. Since runs of consecutive rows share a
        // column, the shape has ended and no row below can hold it.
        if (seed == 0) break;
      } else {
        for (int column = columns.First; seed == 0 && column <= columns.Last; ++column)
          if (mayPrint(column, row)) seed = column;
        // Before the first marked row the whole span of columns is searched. A row with nothing
        // goes on to the next, as the shape may start lower than its bounds.
        if (seed == 0) continue;
      }
      TPageSpan run{seed, seed};
      while (run.First > columns.First && mayPrint(run.First - 1, row)) --run.First;
      while (run.Last < columns.Last && mayPrint(run.Last + 1, row)) ++run.Last;
      for (int column = run.First; column <= run.Last; ++column)
        pages.Painted[pages.At(column, row)].push_back(element);
      above = run;
    }
  }
  return pages;
}

namespace {

// Paints the page's elements with the given scale onto Canvas at the page's origin.
void PaintElements(const std::vector<TMorvikAbstract*>& Elements, const TPageFigures& Figures, int MulX,
                   int MulY, int DivX, int DivY, int Column, int Row, int OffsetX, int OffsetY,
                   ui::TCanvas& Canvas) {
  for (TMorvikAbstract* element : Elements) {
    // The element's position on the page: with pages 800 wide, Left 850 on column 2 with no offset
    // gives x = 50.
    const int x = element->Left() + OffsetX - (Column - 1) * Figures.PageWidth;
    const int y = element->Top() + OffsetY - (Row - 1) * Figures.PageHeight;
    element->PaintSelfToPrintCanvas(MulX, MulY, DivX, DivY, x, y, &Canvas);
  }
}

// Printing divides by the screen resolutions, so any resolution at 0 or below stops the walk: no
// page is counted and none is printed.
bool CanPrint(const TPageFigures& Figures) {
  return Figures.HasPage() && Figures.PrinterDpiX > 0 && Figures.PrinterDpiY > 0 && Figures.ScreenDpiX > 0 &&
         Figures.ScreenDpiY > 0;
}

// Calls Print(Column, Row, Elements) for every chosen page that something is painted on,
// column by column.
void ForEachPageToPrint(
    const TPageFigures& Figures, const TPageGrid& Pages, int OffsetX, int OffsetY, ui::TDesktop& Desktop,
    const std::function<void(int Column, int Row, const std::vector<TMorvikAbstract*>& Elements)>& Print) {
  if (!CanPrint(Figures)) return;
  const int columns = GridColumns(Pages), rows = GridRows(Pages);
  const TPageElements onPages = ElementsByPage(Figures, Desktop, columns, rows, OffsetX, OffsetY);
  for (int column = 1; column <= columns; ++column) {
    for (int row = 1; row <= rows; ++row) {
      const auto& cells = Pages[static_cast<size_t>(row - 1)];
      if (static_cast<size_t>(column - 1) >= cells.size() || !cells[static_cast<size_t>(column - 1)])
        continue;
      const size_t page = onPages.At(column, row);
      // A chosen page with an empty Painted list gives no call, so no blank sheet is counted or
      // printed.
      if (!onPages.Painted[page].empty()) Print(column, row, onPages.Painted[page]);
    }
  }
}

} // namespace

int CountPagesToPrint(const TPageFigures& Figures, const TPageGrid& Pages, int OffsetX, int OffsetY,
                      ui::TDesktop& Desktop) {
  int count = 0;
  ForEachPageToPrint(Figures, Pages, OffsetX, OffsetY, Desktop,
                     [&](int, int, const std::vector<TMorvikAbstract*>&) { ++count; });
  return count;
}

void PaintPage(const TPageFigures& Figures, ui::TDesktop& Desktop, ui::TCanvas& Canvas, int Row, int Column,
               int OffsetX, int OffsetY) {
  if (!Figures.HasPage() || Figures.ScreenDpiX <= 0 || Figures.ScreenDpiY <= 0) return;
  PaintPage(Figures, ElementsOnPage(Figures, Desktop, Column, Row, OffsetX, OffsetY), Canvas, Row, Column,
            OffsetX, OffsetY);
}

void PaintPage(const TPageFigures& Figures, const std::vector<TMorvikAbstract*>& Elements,
               ui::TCanvas& Canvas, int Row, int Column, int OffsetX, int OffsetY) {
  if (!Figures.HasPage() || Figures.ScreenDpiX <= 0 || Figures.ScreenDpiY <= 0) return;
  PaintElements(Elements, Figures, Figures.ScreenDpiX, Figures.ScreenDpiY, Figures.ScreenDpiX,
                Figures.ScreenDpiY, Column, Row, OffsetX, OffsetY, Canvas);
}

void PaintMiniature(const TPageFigures& Figures, ui::TDesktop& Desktop, int Columns, int Rows, int CellWidth,
                    int CellHeight, QPainter& Painter) {
  if (!Figures.HasPage() || Figures.ScreenDpiX <= 0 || Figures.ScreenDpiY <= 0 || Columns <= 0 || Rows <= 0 ||
      CellWidth <= 0 || CellHeight <= 0)
    return;
  // A line of text lower than this on the miniature is a faint bar: it cannot be read there,
  // and shaping it would cost most of the miniature's time.
  constexpr int kLeastTextHeight = 3;
  const QRect cells(0, 0, Columns * CellWidth, Rows * CellHeight);
  Painter.save();
  Painter.fillRect(cells, QColor(192, 192, 192));
  Painter.setClipRect(cells);
  // One page is shrunk onto one cell: pages 800 wide in cells 100 wide scale by 0.125, so desktop
  // x = (Column - 1) * PageWidth lands on the cell's left edge.
  Painter.scale(static_cast<double>(CellWidth) / Figures.PageWidth,
                static_cast<double>(CellHeight) / Figures.PageHeight);
  // The pages on the desktop.
  const ui::TRect pages = ui::Rect(
      0, 0,
      static_cast<int>(std::min<long long>(static_cast<long long>(Columns) * Figures.PageWidth, INT_MAX)),
      static_cast<int>(std::min<long long>(static_cast<long long>(Rows) * Figures.PageHeight, INT_MAX)));
  ui::TCanvas canvas(&Painter);
  canvas.ShareMeasures(&Desktop.Measures());
  canvas.SetShownArea(pages);
  canvas.SetShrunk(kLeastTextHeight);
  for (int i = 0; i < Desktop.ControlCount(); ++i) {
    auto* element = dynamic_cast<TMorvikAbstract*>(Desktop.Control(i));
    if (!element) continue;
    // As on a page, an element with no width or height is the one pixel at its corner.
    const long long right = static_cast<long long>(element->Left()) + std::max(element->Width(), 1);
    const long long bottom = static_cast<long long>(element->Top()) + std::max(element->Height(), 1);
    // Elements wholly outside the pages are skipped. Every other element is painted once at its
    // own desktop position, with no offset, and the clip to the cells cuts off what lies beyond.
    if (element->Left() >= pages.Right || element->Top() >= pages.Bottom || right <= 0 || bottom <= 0)
      continue;
    element->PaintSelfToPrintCanvas(Figures.ScreenDpiX, Figures.ScreenDpiY, Figures.ScreenDpiX,
                                    Figures.ScreenDpiY, element->Left(), element->Top(), &canvas);
  }
  canvas.Detach();
  Painter.restore();
}

QString PageLabel(int Column, int Row) {
  return QString::number(Column) + QStringLiteral(", ") + QString::number(Row);
}

QString PrintDoneText() { return QStringLiteral("Tisk dokončen."); }

int PrintPages(const TPageFigures& Figures, QPrinter& Printer, const ui::TFont& Font, const TPageGrid& Pages,
               int OffsetX, int OffsetY, ui::TDesktop& Desktop) {
  const TPageGrid pages = Pages;
  TPrintJob job(Printer);
  QPainter painter;
  ui::TCanvas canvas;
  // Where the printable area begins on the sheet: the painter's origin is there.
  QPoint sheetOffset;
  // The sheet in the painter's coordinates once it is moved to the sheet's corner.
  ui::TRect sheet{};
  int printed = 0;
  auto printPage = [&](int column, int row, const std::vector<TMorvikAbstract*>& elements) {
    // The painter begins on the job's device only with the first page to print; each later page
    // asks the device for a new sheet instead.
    if (printed == 0) {
      if (!painter.begin(&job.Device()))
        throw ui::Exception(QStringLiteral("Tiskárnu se nepodařilo spustit."));
      // With margins, the painter's origin is the printable area's corner. An offset of, say, (50,
      // 50) is undone by translating by (-50, -50) below, so page coordinate 0 falls on the
      // paper's edge.
      if (!Printer.fullPage())
        sheetOffset = Printer.pageRect(QPrinter::DevicePixel).topLeft().toPoint() -
                      Printer.paperRect(QPrinter::DevicePixel).topLeft().toPoint();
      const QSize paper = Printer.paperRect(QPrinter::DevicePixel).toAlignedRect().size();
      sheet = ui::Rect(0, 0, paper.width(), paper.height());
    } else if (!job.Device().newPage()) {
      throw ui::Exception(QStringLiteral("Tiskárna nepřijala další stránku."));
    }
    painter.resetTransform();
    painter.translate(-sheetOffset);
    canvas.Attach(&painter);
    canvas.SetShownArea(sheet);
    PaintElements(elements, Figures, Figures.PrinterDpiX, Figures.PrinterDpiY, Figures.ScreenDpiX,
                  Figures.ScreenDpiY, column, row, OffsetX, OffsetY, canvas);

    // The label sits at the corner of the printable area.
    canvas.Font()->Assign(&Font);
    // The font's screen height in printer pixels: height 12 at a screen of 96 dpi on a 600 dpi
    // printer becomes 12 * 600 / 96 = 75.
    canvas.Font()->SetHeight(ui::MulDiv(Font.Height(), Figures.PrinterDpiY, Figures.ScreenDpiY));
    canvas.Font()->SetColor(ui::clBlack);
    canvas.Brush()->SetColor(ui::clWhite);
    canvas.Brush()->SetStyle(ui::TBrushStyle::bsSolid);
    canvas.TextOut(sheetOffset.x() + 4, sheetOffset.y() + 4, PageLabel(column, row));
    canvas.Detach();
    ++printed;
  };
  try {
    ForEachPageToPrint(Figures, pages, OffsetX, OffsetY, Desktop, printPage);
  } catch (...) {
    canvas.Detach();
    if (painter.isActive()) {
      job.Abort();
      painter.end();
    }
    throw;
  }
  if (painter.isActive() && !painter.end())
    throw ui::Exception(QStringLiteral("Tisk se nepodařilo dokončit."));
  if (printed > 0) job.Finish();
  return printed;
}
