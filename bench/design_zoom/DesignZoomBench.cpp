// One zoom step of a full schema window against one full repaint of its desktop, in the same
// run: 1,000 small entities of two rows (BM_ZoomRoundTrip/1000/2 against BM_FullRepaint). A
// round trip 100 % -> 12.5 % -> 100 % is six steps; its time per step is the figure, and the
// aim is at most two repaints per step.
// Every zoom also stands beside moving every box once (its relations follow), timed in turn
// within the same iterations, and at 1,000, 2,000 and 8,000 entities of ten rows:
// "step_per_move" is the time of one step over the time of one such move, and stays near flat
// as the schema grows when a step costs in proportion to the elements.
#include "../support/DesktopRenderBench.h"
#include "diagram/Entity.h"
#include "diagram/Relation.h"
#include "editor/CreateComp.h"
#include "editor/DesignHost.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

class BenchHost : public TDesignHost {
public:
  TDesignTool Tool() const override { return toolArrow; }
  bool StickyTool() const override { return false; }
  void SetTool(TDesignTool) override {}
  void SetBusy(bool) override {}
  QString PluginFolder() const override { return QString(); }
  QSize PrinterPageSize() const override { return QSize(); }
  void ModifiedChanged(TfrmDesign*) override {}
  void ShowZoom(TfrmDesign*, int) override {}
  void ShowMessage(const QString&) override {}
};

constexpr int Columns = 40;

// How the boxes of a design look: their rows, and how far apart they stand so that none
// overlaps another.
struct TBoxes {
  int Rows;
  int Dx;
  int Dy;
};
// Small boxes on a desktop small enough to be rendered whole.
constexpr TBoxes SmallBoxes{2, 100, 80};
// Boxes of ten rows, as tables mostly are.
constexpr TBoxes TableBoxes{10, 200, 250};

// Entities in a grid of 40 columns, and 1.5 relations per entity between neighbours.
std::unique_ptr<TfrmDesign> FullDesign(BenchHost& Host, int Entities, TBoxes Boxes) {
  auto design = std::make_unique<TfrmDesign>(&Host);
  design->resize(1000, 700);
  design->SetDesktopSize(0, 0, Columns * Boxes.Dx + 200, (Entities / Columns + 1) * Boxes.Dy + 200);
  ui::TDesktop* d = design->Desktop;
  std::vector<TEntity*> boxes;
  for (int i = 0; i < Entities; ++i) {
    const int x = (i % Columns) * Boxes.Dx + 10, y = (i / Columns) * Boxes.Dy + 10;
    TEntity* e = CreateEntity(d, 1, 1, QStringLiteral("Entity_%1").arg(i), QStringLiteral("Entita_%1").arg(i),
                              x, y, 0, 0, true, false, true, {});
    e->Attributes()->Add("ID", "INTEGER", 1);
    e->Attributes()->Add("NAME", "VARCHAR(40)", 0);
    for (int r = 2; r < Boxes.Rows; ++r)
      e->Attributes()->Add(QStringLiteral("COL_%1").arg(r), r % 2 ? "NUMERIC(15,2)" : "DATE", 0);
    design->VisualModel->AddEntity(e);
    boxes.push_back(e);
  }
  const int relations = Entities * 3 / 2;
  int n = 0;
  for (int i = 0; i < Entities && n < relations; ++i) {
    const int right = i % Columns + 1 < Columns ? i + 1 : -1;
    const int down = i + Columns < Entities ? i + Columns : -1;
    for (int j : {right, down}) {
      if (j < 0 || n >= relations) continue;
      TRelation* r =
          CreateRelation(d, 1, 1, QStringLiteral("Relation_%1").arg(n++), boxes[static_cast<size_t>(i)], 10,
                         10, boxes[static_cast<size_t>(j)], 10, 10, rkNone, {});
      design->VisualModel->AddRelation(r);
    }
  }
  return design;
}

void BM_FullRepaint(benchmark::State& State) {
  BenchHost host;
  auto design = FullDesign(host, 1000, SmallBoxes);
  RenderDesktopEachIteration(State, *design->Desktop, design->HorzRange(), design->VertRange());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// Moves every box of the design by Dx; its relations follow.
void MoveEveryBox(TfrmDesign& Design, int Dx) {
  for (TEntity* e : Design.VisualModel->Entities)
    e->SetBounds(e->Left() + Dx, e->Top(), e->Width(), e->Height());
}

double Seconds(std::chrono::steady_clock::duration Duration) {
  return std::chrono::duration<double>(Duration).count();
}

// Six steps per iteration, then every box moved once, untimed by the benchmark's own clock:
// the counters give the time of one step, of one move and their ratio.
void BM_ZoomRoundTrip(benchmark::State& State) {
  BenchHost host;
  auto design = FullDesign(host, static_cast<int>(State.range(0)),
                           State.range(1) == SmallBoxes.Rows ? SmallBoxes : TableBoxes);
  double zooming = 0, moving = 0;
  int dx = 1;
  for (auto _ : State) {
    const auto start = std::chrono::steady_clock::now();
    design->SetZoomCentered(125);
    design->SetZoomCentered(1000);
    benchmark::DoNotOptimize(design->Zoom());
    const auto zoomed = std::chrono::steady_clock::now();
    MoveEveryBox(*design, dx);
    dx = -dx;
    const auto moved = std::chrono::steady_clock::now();
    zooming += Seconds(zoomed - start);
    moving += Seconds(moved - zoomed);
    State.SetIterationTime(Seconds(zoomed - start));
  }
  const double steps = 6.0 * static_cast<double>(State.iterations());
  State.counters["s_per_step"] = zooming / steps;
  State.counters["s_per_move"] = moving / static_cast<double>(State.iterations());
  State.counters["step_per_move"] = zooming / steps / (moving / static_cast<double>(State.iterations()));
}
BENCHMARK(BM_ZoomRoundTrip)
    ->ArgNames({"entities", "rows"})
    ->Args({1000, SmallBoxes.Rows})
    ->Args({1000, TableBoxes.Rows})
    ->Args({2000, TableBoxes.Rows})
    ->Args({8000, TableBoxes.Rows})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
