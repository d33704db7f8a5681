#pragma once
// A desktop cut into printer-sized pages: which elements lie on a page, a page painted at
// screen scale, the print dialog's miniature of the pages and the chosen pages printed, each element
// through its own print paint at the printer's resolution.
//
// Pages are counted from 1, column by column; page (Column, Row) covers the desktop area
// [(Column - 1) * PageWidth, Column * PageWidth) x [(Row - 1) * PageHeight, Row * PageHeight).

#include <QString>
#include <functional>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;
class TMorvikAbstract;
class TMyPrinter;
namespace ui {
class TCanvas;
class TControl;
class TDesktop;
class TFont;
}

// One printer page in screen pixels and the resolutions of printer and screen.
struct TPageFigures {
  int PageWidth = -1;
  int PageHeight = -1;
  int PrinterDpiX = 0;
  int PrinterDpiY = 0;
  int ScreenDpiX = 0;
  int ScreenDpiY = 0;
  // Both page sides are known and positive.
  bool HasPage() const { return PageWidth > 0 && PageHeight > 0; }
};

// The figures of the program's printer.
TPageFigures FiguresOf(const TMyPrinter& Printer);

// The printer for one print job: the program's printer, which on a PDF printer first takes
// the file that AskFile names; null when no file was named.
QPrinter* PrinterForJob(TMyPrinter& Printer, const std::function<QString()>& AskFile);
// The save dialog that asks for the PDF file of a print job.
QString AskPdfFileName(QWidget* Parent);

// The chosen pages: one row per page row, one flag per page column; true prints the page.
using TPageGrid = std::vector<std::vector<bool>>;

// A grid of Rows x Columns pages (none when either is not positive), every flag Value.
TPageGrid MakePageGrid(int Columns, int Rows, bool Value);
int GridColumns(const TPageGrid& Pages);
int GridRows(const TPageGrid& Pages);

// Pages needed to hold Extent pixels: Extent / PageSize rounded up; 0 without a page size.
int PagesFor(int Extent, int PageSize);

// Whether Control, moved by (OffsetX, OffsetY), covers any pixel of the page. An element
// with no width or height counts as the one pixel at its corner.
bool IsOnPage(const TPageFigures& Figures, int Column, int Row, int OffsetX, int OffsetY,
              const ui::TControl* Control);

// The elements of Desktop on the page, in child order.
std::vector<TMorvikAbstract*> ElementsOnPage(const TPageFigures& Figures, ui::TDesktop& Desktop, int Column,
                                             int Row, int OffsetX, int OffsetY);

// The elements of Desktop on every page of a grid of Columns x Rows pages, found in one walk
// over the desktop that places each element in the pages it touches. Page (Column, Row) is at
// At(Column, Row); nothing without a page size.
struct TPageElements {
  int Columns = 0;
  // The elements to paint on the page, in child order: those of ElementsOnPage whose print
  // may mark the page (a relation that only passes by the page's corner does not).
  std::vector<std::vector<TMorvikAbstract*>> Painted;
  size_t At(int Column, int Row) const {
    return static_cast<size_t>(Row - 1) * static_cast<size_t>(Columns) + static_cast<size_t>(Column - 1);
  }
};
TPageElements ElementsByPage(const TPageFigures& Figures, ui::TDesktop& Desktop, int Columns, int Rows,
                             int OffsetX, int OffsetY);

// Paints the page's elements at screen scale onto Canvas, whose origin is the page's
// top-left corner.
void PaintPage(const TPageFigures& Figures, ui::TDesktop& Desktop, ui::TCanvas& Canvas, int Row, int Column,
               int OffsetX, int OffsetY);
// The same for the page's elements found already (ElementsByPage).
void PaintPage(const TPageFigures& Figures, const std::vector<TMorvikAbstract*>& Elements,
               ui::TCanvas& Canvas, int Row, int Column, int OffsetX, int OffsetY);

// The miniature of a grid of Columns x Rows pages: page (Column, Row) shrunk (or grown) into
// the cell of CellWidth x CellHeight pixels of Painter at ((Column - 1) * CellWidth,
// (Row - 1) * CellHeight), silver, with the elements that PaintPage paints on it. The
// elements are painted once each, through a canvas scaled to the cells, and text too small to
// read in a cell is shown as a faint bar.
void PaintMiniature(const TPageFigures& Figures, ui::TDesktop& Desktop, int Columns, int Rows, int CellWidth,
                    int CellHeight, QPainter& Painter);

// The label printed at the top-left of a page: "Column, Row".
QString PageLabel(int Column, int Row);

// The number of sheets that PrintPages prints: the chosen pages that something is painted on.
int CountPagesToPrint(const TPageFigures& Figures, const TPageGrid& Pages, int OffsetX, int OffsetY,
                      ui::TDesktop& Desktop);

// Prints every chosen page that something is painted on (an element of TPageElements::Painted;
// a page that only the bounds of a relation meet is left out), column by column, one sheet
// each, labelled with PageLabel in Font at the printer's scale. The sheet's whole area
// counts from its top-left corner, whatever part of it the printer can reach. Returns the
// number of sheets printed; with none the printer document is never begun. A printer that
// refuses to start or to feed a sheet raises ui::Exception. A PDF printer's file is written
// whole after the last sheet (TPrintJob), or not at all: a failed write raises ui::Exception
// with the system's reason and leaves the old file as it was.
int PrintPages(const TPageFigures& Figures, QPrinter& Printer, const ui::TFont& Font, const TPageGrid& Pages,
               int OffsetX, int OffsetY, ui::TDesktop& Desktop);

// "Tisk dokončen."
QString PrintDoneText();
