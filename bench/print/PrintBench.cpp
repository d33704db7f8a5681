// Printing a schema window's whole desktop as a user does: N entities of 10 columns in a grid
// of 100 columns, 1.5 N relations between them, on A4 sheets of a PDF printer.
// - BM_PrintPdf: every page that holds an element printed into a PDF file;
// - BM_PrintDialog: the print dialog opened on the window, which cuts the desktop into pages
//   and paints each page's miniature;
// - BM_PaintOnce: the floor, every element painted once at the printer's scale onto one
//   page-sized picture, with no page cut.
// The figure is the growth from 2,000 to 8,000 entities, against the floor's: each element is
// placed in the pages it touches once, and a relation painted only on the pages its line
// crosses; the relations here join entities far apart, so the longest cross a few dozen pages.
// - BM_OpenDialog: the print dialog opened on the window at 100 % (its miniature built),
//   against one paint of the whole desktop of the same schema in a window at 12.5 %, in turn
//   within the same iterations, at 2,000, 8,000 and 20,000 entities: "dialog_per_paint" is
//   the time of one opening over the time of one such paint, at most 2 wanted: the miniature
//   shows the desktop at a tenth of its size or less, as the window at 12.5 % nearly does.

#include "bench/support/BenchProgram.h"
#include "bench/support/DesktopRenderBench.h"
#include "app/MyPrinter.h"
#include "app/PagePrinting.h"
#include "app/frmPrintProperties.h"
#include "diagram/Attributes.h"
#include "diagram/Entity.h"
#include "diagram/Relation.h"
#include "editor/CreateComp.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"
#include "ui/Canvas.h"
#include "ui/Desktop.h"
#include "ui/Graphics.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int Columns = 10;
constexpr int GridColumns = 100;
constexpr int CellWidth = 200;
constexpr int CellHeight = 300;

std::unique_ptr<QPrinter> PdfPrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setResolution(150);
  printer->setPageSize(QPageSize(QPageSize::A4));
  return printer;
}

// A schema window of N entities and 1.5 N relations, each entity the child of its
// predecessor and every second one also of an entity further on.
std::unique_ptr<TfrmDesign> Schema(int Entities) {
  auto design = std::make_unique<TfrmDesign>(&Program().Host);
  design->setAttribute(Qt::WA_DeleteOnClose, false);
  design->resize(1000, 700);
  const int rows = Entities / GridColumns + 1;
  design->SetDesktopSize(0, 0, GridColumns * CellWidth + CellWidth, rows * CellHeight + CellHeight);
  ui::TDesktop* d = design->Desktop;
  std::vector<TEntity*> boxes;
  for (int i = 0; i < Entities; ++i) {
    const int x = (i % GridColumns) * CellWidth + 20, y = (i / GridColumns) * CellHeight + 20;
    TEntity* e = CreateEntity(d, 1, 1, QStringLiteral("Entity_%1").arg(i), QStringLiteral("TABLE_%1").arg(i),
                              x, y, 0, 0, true, false, true, {});
    for (int c = 0; c < Columns; ++c)
      e->Attributes()->Add(QStringLiteral("COL_%1").arg(c), c % 2 ? QStringLiteral("VARCHAR(40)") : "INTEGER",
                           c == 0);
    design->VisualModel->AddEntity(e);
    boxes.push_back(e);
  }
  for (int r = 0; r < Entities * 3 / 2; ++r) {
    const int child = r < Entities ? r : (r - Entities) * 2;
    const int parent = (r * 7 + 3) % Entities;
    if (parent == child) continue;
    TRelation* relation =
        CreateRelation(d, 1, 1, QStringLiteral("Relation_%1").arg(r), boxes[static_cast<size_t>(parent)], 10,
                       10, boxes[static_cast<size_t>(child)], 10, 10, rkNone, {});
    if (relation) design->VisualModel->AddRelation(relation);
  }
  return design;
}

struct TFixture {
  std::unique_ptr<TfrmDesign> Design;
  TMyPrinter Printer{PdfPrinter()};
  QTemporaryDir Dir;
};

TFixture& Fixture(int Entities) {
  static std::map<int, std::unique_ptr<TFixture>> fixtures;
  auto& f = fixtures[Entities];
  if (!f) {
    f = std::make_unique<TFixture>();
    Program().Host.PageSize = QSize(f->Printer.PageWidth, f->Printer.PageHeight);
    f->Design = Schema(Entities);
  }
  return *f;
}

// The same schema in a window zoomed to 12.5 %.
TfrmDesign& ZoomedOut(int Entities) {
  static std::map<int, std::unique_ptr<TfrmDesign>> designs;
  auto& design = designs[Entities];
  if (!design) {
    design = Schema(Entities);
    design->SetZoomCentered(125);
  }
  return *design;
}

void BM_PrintPdf(benchmark::State& State) {
  TFixture& f = Fixture(static_cast<int>(State.range(0)));
  const TPageFigures figures = FiguresOf(f.Printer);
  const TPageGrid pages = MakePageGrid(PagesFor(f.Design->HorzRange(), figures.PageWidth),
                                       PagesFor(f.Design->VertRange(), figures.PageHeight), true);
  ui::TFont font;
  f.Printer.Printer()->setOutputFileName(f.Dir.filePath(QStringLiteral("schema.pdf")));
  int printed = 0;
  for (auto _ : State)
    printed = PrintPages(figures, *f.Printer.Printer(), font, pages, 0, 0, *f.Design->Desktop);
  if (printed == 0) State.SkipWithError("nothing was printed");
  State.counters["pages"] = printed;
}

void BM_PrintDialog(benchmark::State& State) {
  TFixture& f = Fixture(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    TfrmPrintProperties dialog;
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.btnCancel->click(); });
    dialog.Execute(&f.Printer, f.Design.get());
    if (dialog.Pages.empty()) State.SkipWithError("no pages laid out");
  }
}

double Seconds(std::chrono::steady_clock::duration Duration) {
  return std::chrono::duration<double>(Duration).count();
}

// The dialog opened and closed at the first turn of its loop, timed by the benchmark, then
// the zoomed-out window's desktop rendered whole, timed beside it.
void BM_OpenDialog(benchmark::State& State) {
  const int entities = static_cast<int>(State.range(0));
  TFixture& f = Fixture(entities);
  TfrmDesign& zoomed = ZoomedOut(entities);
  QImage desktop(zoomed.HorzRange(), zoomed.VertRange(), QImage::Format_RGB32);
  TfrmPrintProperties dialog;
  double opening = 0, painting = 0;
  for (auto _ : State) {
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.btnCancel->click(); });
    const auto start = std::chrono::steady_clock::now();
    dialog.Execute(&f.Printer, f.Design.get());
    const auto opened = std::chrono::steady_clock::now();
    zoomed.Desktop->RenderTo(desktop);
    benchmark::DoNotOptimize(desktop.constBits());
    const auto painted = std::chrono::steady_clock::now();
    if (dialog.Pages.empty()) State.SkipWithError("no pages laid out");
    opening += Seconds(opened - start);
    painting += Seconds(painted - opened);
    State.SetIterationTime(Seconds(opened - start));
  }
  const auto iterations = static_cast<double>(State.iterations());
  State.counters["pages"] = ::GridColumns(dialog.Pages) * ::GridRows(dialog.Pages);
  State.counters["s_per_paint"] = painting / iterations;
  State.counters["dialog_per_paint"] = opening / painting;
}

void BM_PaintOnce(benchmark::State& State) {
  TFixture& f = Fixture(static_cast<int>(State.range(0)));
  const TPageFigures figures = FiguresOf(f.Printer);
  QImage sheet(figures.PageWidth, figures.PageHeight, QImage::Format_RGB32);
  ui::TDesktop& desktop = *f.Design->Desktop;
  for (auto _ : State) {
    QPainter painter(&sheet);
    ui::TCanvas canvas(&painter);
    for (int i = 0; i < desktop.ControlCount(); ++i)
      if (auto* element = dynamic_cast<TMorvikAbstract*>(desktop.Control(i)))
        element->PaintSelfToPrintCanvas(figures.PrinterDpiX, figures.PrinterDpiY, figures.ScreenDpiX,
                                        figures.ScreenDpiY, element->Left() % figures.PageWidth,
                                        element->Top() % figures.PageHeight, &canvas);
    canvas.Detach();
  }
}

} // namespace

BENCHMARK(BM_PaintOnce)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintDialog)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDialog)->Arg(2000)->Arg(8000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintPdf)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
