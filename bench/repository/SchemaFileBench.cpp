// A whole schema through the schema window's own path, bound to the real plug-in: N entities
// of 10 columns, 1.5 N relations between them (each with a reference of one column pair),
// N / 50 notes, N / 50 free text labels and a label on every tenth relation. Each measure
// stands beside its floor, measured in the same run over the same file:
// Every window is shown, as the program shows a schema window before it loads the schema, so
// that a change pays for what it invalidates on the screen; what the window waits to repaint
// is painted within the time of opening, of deleting every box and of pasting every box.
// - opening (show the window, LoadSchema: read the file, bind the model, make every element,
//   bind the tables and the relations to their references, check the model; then the repaint)
//   against one QXmlStreamReader pass over the file's bytes, a plain XML pass; also the two in
//   turn within the same iterations, with their ratio, and opening 8,000 and 20,000 entities
//   in turn, with the growth between them. At 20,000 the grid of boxes is 80 a row;
// - saving (Save) against writing the same bytes through QSaveFile, each after one untimed
//   write of the file: the first write after a large allocation can pay for fresh pages of the
//   page cache (in a virtual machine, for pages its host took back), and either side could
//   come first;
// - closing the window, and deleting a selection of every box (which takes every relation
//   with it); "per_element" is the time per element removed, which stays flat as N grows
//   when the cost is in proportion to what is removed. Both start from cold caches, as after
//   a user worked elsewhere: the window is opened untimed just before, and a small schema
//   would otherwise still sit in the processors' caches where a big one cannot;
// - copying a selection of every box as clipboard text, per element copied likewise, and
//   pasting that text back into its window through the window's paste command;
// - saving, copying through the window's copy command and pasting at 12.5 % as well as at
//   100 % (the second argument, per mille): the window zoomed out writes and reads the same
//   positions, and each figure at 12.5 % stands against its own at 100 % in the same run;
// - pasting a small selection (two dozen boxes and the relations between them) into schemas
//   of 2,000 and 8,000 entities: its cost is the selection's, whatever the schema's size; the
//   two in turn within the same iterations, with the ratio of their processor time and the
//   share of it that is the model check;
// - copying 1,100 boxes at 12.5 % through the window's copy command, as a user copies them
//   some time after opening the schema, against writing the same elements to a file, in turn
//   within the same iterations, in processor time;
// - a rubber band over 1,100 boxes at 12.5 %, and pasting those boxes back at 12.5 %, into
//   schemas of 2,000, 8,000 and 20,000 entities in turn within the same iterations, with the
//   growth of the processor time per box from the smallest to the others and the part of it
//   that is the repaint: both cost what they select or paste, whatever the schema's size;
// - the number a new relation takes, per relation of the schema.
// Deleting is measured a second time on a star: a schema of the same size whose relations
// all have the first entity as their parent, so that one box holds every relation.

#include "bench/support/BenchProgram.h"
#include "bench/support/PlainXmlPass.h"
#include "bench/support/SchemaSample.h"
#include "diagram/Entity.h"
#include "diagram/Note.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "editor/DesignMouse.h"
#include "editor/Repository.h"
#include "editor/SchemaClipboard.h"
#include "editor/SchemaFile.h"
#include "editor/VisualModel.h"
#include "editor/frmDesign.h"
#include "tests/support/SchemaTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

using testsupport::CopySchemaText;

namespace {

using SchemaSample::LabelCount;
using SchemaSample::NoteCount;
using SchemaSample::RelationCount;
using SchemaSample::RelationLabelCount;
using SchemaSample::TShape;
using SchemaSample::WriteFile;

QByteArray Bytes(const QString& FileName) {
  QFile file(FileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One schema file of N entities, and what the window saves of it.
struct TFixture {
  QTemporaryDir Dir;
  QString File;
  QByteArray Bytes;
  QString Saved;
  QByteArray SavedBytes;
};

// The schema window's size within the program's main window on a screen of 1920 x 1080.
constexpr int WindowWidth = 1700, WindowHeight = 900;

// Runs what the event loop holds: the windows repaint what was invalidated.
void Settle() {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

// A shown window that opened FileName and painted it, as opening a file does; null when it
// did not open.
std::unique_ptr<TfrmDesign> Open(const QString& FileName) {
  auto window = std::make_unique<TfrmDesign>(&Program().Host);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->resize(WindowWidth, WindowHeight);
  window->show();
  window->SetFileName(FileName, QString());
  if (!window->LoadSchema()) return nullptr;
  Settle();
  return window;
}

// Whether the window holds the whole schema of N entities.
bool Complete(const TfrmDesign& Window, int Entities) {
  const TVisualModel& d = *Window.VisualModel;
  return static_cast<int>(d.Entities.size()) == Entities &&
         static_cast<int>(d.Relations.size()) == RelationCount(Entities) &&
         static_cast<int>(d.Notes.size()) == NoteCount(Entities) &&
         static_cast<int>(d.TextLabels.size()) == LabelCount(Entities) + RelationLabelCount(Entities);
}

// The schema of N entities, its boxes in a grid of Grid a row.
TFixture& Fixture(int Entities, TShape Shape = TShape::Spread, int Grid = SchemaSample::GridColumns) {
  static std::map<std::tuple<int, TShape, int>, std::unique_ptr<TFixture>> fixtures;
  auto& f = fixtures[{Entities, Shape, Grid}];
  if (!f) {
    f = std::make_unique<TFixture>();
    f->File = f->Dir.filePath("schema.xml");
    WriteFile(Entities, Shape, f->File, Grid);
    f->Bytes = Bytes(f->File);
    f->Saved = f->Dir.filePath("saved.xml");
    Program().Host.SaveName = f->Saved;
    std::unique_ptr<TfrmDesign> window = Open(f->File);
    if (!window || !Complete(*window, Entities) || !window->SaveAs()) {
      std::fprintf(stderr, "the schema of %d entities does not open and save whole: %s\n", Entities,
                   qPrintable(Program().Host.Joined.join(QLatin1Char('|'))));

      std::exit(1);
    }
    f->SavedBytes = Bytes(f->Saved);
  }
  return *f;
}

void PerElement(benchmark::State& State, int Elements) {
  State.counters["per_element"] = benchmark::Counter(Elements, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}

// The grid of the opening measures: 80 boxes a row at 20,000 entities.
int OpenGrid(int Entities) { return Entities >= 20000 ? 80 : SchemaSample::GridColumns; }

const TFixture& OpenFixture(int Entities) { return Fixture(Entities, TShape::Spread, OpenGrid(Entities)); }

void BM_Open(benchmark::State& State) {
  const int entities = static_cast<int>(State.range(0));
  const TFixture& f = OpenFixture(entities);
  for (auto _ : State) {
    std::unique_ptr<TfrmDesign> window = Open(f.File);
    if (!window || !Complete(*window, entities)) State.SkipWithError("the schema did not open whole");
    State.PauseTiming();
    window.reset();
    State.ResumeTiming();
  }
  State.SetBytesProcessed(State.iterations() * f.Bytes.size());
}

// The floor of opening (bench/support/PlainXmlPass.h); false when the scanner fails.
bool FloorPass(const QString& FileName) {
  const qsizetype total = PlainXmlPass(FileName);
  benchmark::DoNotOptimize(total);
  return total >= 0;
}

void BM_OpenFloor(benchmark::State& State) {
  const TFixture& f = OpenFixture(static_cast<int>(State.range(0)));
  for (auto _ : State)
    if (!FloorPass(f.File)) State.SkipWithError("scanner error");
  State.SetBytesProcessed(State.iterations() * f.Bytes.size());
}

double Seconds(std::chrono::steady_clock::duration Duration) {
  return std::chrono::duration<double>(Duration).count();
}

// Opening the schema of N entities and its floor, one after the other; adds their times to
// the sums. False when the schema did not open whole.
bool OpenAndFloor(int Entities, double& Opening, double& Floor) {
  const TFixture& f = OpenFixture(Entities);
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<TfrmDesign> window = Open(f.File);
  const auto opened = std::chrono::steady_clock::now();
  const bool whole = window && Complete(*window, Entities);
  window.reset();
  const auto scanStart = std::chrono::steady_clock::now();
  const bool scanned = FloorPass(f.File);
  const auto scanEnd = std::chrono::steady_clock::now();
  Opening += Seconds(opened - start);
  Floor += Seconds(scanEnd - scanStart);
  return whole && scanned;
}

// Opening and its floor in turn within the same iterations, so that both see the same load of
// the machine: "open_per_floor" is the time of opening over the time of the plain pass.
void BM_OpenAgainstFloor(benchmark::State& State) {
  const int entities = static_cast<int>(State.range(0));
  OpenFixture(entities);
  double opening = 0, floor = 0;
  for (auto _ : State) {
    const double before = opening;
    if (!OpenAndFloor(entities, opening, floor)) State.SkipWithError("the schema did not open whole");
    State.SetIterationTime(opening - before);
  }
  const auto n = static_cast<double>(State.iterations());
  State.counters["open_s"] = opening / n;
  State.counters["floor_s"] = floor / n;
  State.counters["open_per_floor"] = opening / floor;
}

// Opening 8,000 and 20,000 entities in turn within the same iterations, each with its floor:
// "growth" is the time of opening the larger over the time of opening the smaller (for 2.5
// times the entities), "floor_growth" the same of the plain pass; "small_per_floor" and
// "large_per_floor" are each opening over its own floor.
void BM_OpenGrowth(benchmark::State& State) {
  constexpr int Small = 8000, Large = 20000;
  OpenFixture(Small);
  OpenFixture(Large);
  double small = 0, smallFloor = 0, large = 0, largeFloor = 0;
  for (auto _ : State) {
    const double before = small + large;
    if (!OpenAndFloor(Small, small, smallFloor) || !OpenAndFloor(Large, large, largeFloor))
      State.SkipWithError("the schema did not open whole");
    State.SetIterationTime(small + large - before);
  }
  State.counters["growth"] = large / small;
  State.counters["floor_growth"] = largeFloor / smallFloor;
  State.counters["small_per_floor"] = small / smallFloor;
  State.counters["large_per_floor"] = large / largeFloor;
}

// Saving at the zoom of the second argument (per mille).
void BM_Save(benchmark::State& State) {
  const TFixture& f = Fixture(static_cast<int>(State.range(0)));
  std::unique_ptr<TfrmDesign> window = Open(f.Saved);
  if (!window) return State.SkipWithError("the schema did not open");
  window->SetZoomCentered(static_cast<int>(State.range(1)));
  if (!window->Save()) return State.SkipWithError("the schema did not save");
  for (auto _ : State)
    if (!window->Save()) State.SkipWithError("save failed");
  if (Bytes(f.Saved) != f.SavedBytes) State.SkipWithError("saving again gave other bytes");
  State.SetBytesProcessed(State.iterations() * f.SavedBytes.size());
}

// The floor of saving: the same bytes written through QSaveFile.
void BM_SaveFloor(benchmark::State& State) {
  const TFixture& f = Fixture(static_cast<int>(State.range(0)));
  const QString name = f.Dir.filePath("floor.xml");
  const auto write = [&] {
    QSaveFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(f.SavedBytes) == f.SavedBytes.size() &&
           file.commit();
  };
  if (!write()) return State.SkipWithError("write");
  for (auto _ : State)
    if (!write()) State.SkipWithError("write");
  State.SetBytesProcessed(State.iterations() * f.SavedBytes.size());
}

// A window that opened FileName, made while the timing is paused; the timing stays paused.
std::unique_ptr<TfrmDesign> OpenUntimed(benchmark::State& State, const QString& FileName) {
  State.PauseTiming();
  std::unique_ptr<TfrmDesign> window = Open(FileName);
  if (!window) State.SkipWithError("the schema did not open");
  return window;
}

// Pushes the window's memory out of the processor's caches, as when the window has been open
// a while: every core writes a buffer far larger than the last-level cache it shares with its
// neighbours. One core alone would leave what the window's thread put in the caches of other
// cores, where it ran before the system moved it.
void CoolCaches() {
  static const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  static std::vector<std::vector<char>> buffers(cores, std::vector<char>(std::size_t{128} << 20));
  std::vector<std::thread> writers;
  for (std::vector<char>& buffer : buffers)
    writers.emplace_back([&buffer] {
      for (std::size_t i = 0; i < buffer.size(); i += 64) ++buffer[i];
    });
  for (std::thread& writer : writers) writer.join();
  benchmark::ClobberMemory();
}

void BM_Close(benchmark::State& State) {
  const int entities = static_cast<int>(State.range(0));
  const TFixture& f = Fixture(entities);
  for (auto _ : State) {
    std::unique_ptr<TfrmDesign> window = OpenUntimed(State, f.File);
    CoolCaches();
    State.ResumeTiming();
    window->close();
    window.reset();
  }
  PerElement(State, SchemaSample::ElementCount(entities));
}

// Selects every box of the window: entities, notes and free labels.
void SelectAll(TfrmDesign& Window) {
  TVisualModel& d = *Window.VisualModel;
  for (TEntity* e : d.Entities) Window.Select(e);
  for (TNote* n : d.Notes) Window.Select(n);
  for (TTextLabel* l : d.TextLabels)
    if (l->Tag() == 0) Window.Select(l);
}

// Every box selected and deleted: the relations go with their ends, the labels with their
// relations.
void DeleteAll(benchmark::State& State, TShape Shape) {
  const int entities = static_cast<int>(State.range(0));
  const TFixture& f = Fixture(entities, Shape);
  for (auto _ : State) {
    std::unique_ptr<TfrmDesign> window = OpenUntimed(State, f.File);
    TVisualModel& d = *window->VisualModel;
    SelectAll(*window);
    CoolCaches();
    State.ResumeTiming();
    window->DeleteSelection();
    Settle();
    State.PauseTiming();
    if (!d.Entities.empty() || !d.Relations.empty() || !d.TextLabels.empty() || !d.Notes.empty())
      State.SkipWithError("not everything was deleted");
    window.reset();
    State.ResumeTiming();
  }
  PerElement(State, SchemaSample::ElementCount(entities));
}

void BM_DeleteAll(benchmark::State& State) { DeleteAll(State, TShape::Spread); }
void BM_DeleteAllStar(benchmark::State& State) { DeleteAll(State, TShape::Star); }

// Every box selected and copied as clipboard text (every relation goes with its two ends);
// "per_element" is the time per element copied.
void BM_CopyAll(benchmark::State& State) {
  const int entities = static_cast<int>(State.range(0));
  const TFixture& f = Fixture(entities);
  std::unique_ptr<TfrmDesign> window = Open(f.File);
  if (!window) return State.SkipWithError("the schema did not open");
  SelectAll(*window);
  for (auto _ : State) {
    const QString text = CopySchemaText(*window->VisualModel, window->Selection, ui::TPoint{0, 0});
    if (text.isEmpty()) State.SkipWithError("nothing was copied");
  }
  PerElement(State, SchemaSample::ElementCount(entities));
}

// Saving (second argument 0), copying every box (1) or pasting two dozen boxes (2) at 12.5 %
// right after one box was moved there, in turn with the same at 100 % in another window of the
// schema, within the same iterations: "zoomed_per_full" is the time at 12.5 % over the time at
// 100 %. Each window moves its box, untimed, before each operation, as a user drags a box and
// then saves; pasted boxes are deleted again untimed. The windows are shown, and the time runs
// until they have painted what the operation changed on screen. The box moved is one of the middle of
// the schema (third argument 0) or the hub of HubRelations relations (1).
void BM_AfterMoveAgainstFull(benchmark::State& State) {
  constexpr int Pasted = 24;
  const int entities = static_cast<int>(State.range(0));
  const int kind = static_cast<int>(State.range(1));
  const bool hub = State.range(2) != 0;
  const TFixture& f = Fixture(entities, hub ? TShape::Hub : TShape::Spread);
  std::unique_ptr<TfrmDesign> full = Open(f.File), zoomed = Open(f.File);
  if (!full || !zoomed) return State.SkipWithError("the schema did not open");
  QString pasted;
  if (kind == 2) {
    for (int e = 0; e < Pasted; ++e) full->Select(full->VisualModel->Entities[static_cast<std::size_t>(e)]);
    pasted = CopySchemaText(*full->VisualModel, full->Selection, ui::TPoint{0, 0});
    full->ClearSelection();
  }
  full->SetFileName(f.Dir.filePath("full.xml"), QString());
  zoomed->SetFileName(f.Dir.filePath("zoomed.xml"), QString());
  zoomed->SetZoomCentered(125);
  if (kind == 1)
    for (TfrmDesign* w : {full.get(), zoomed.get()}) SelectAll(*w);
  bool failed = false;
  // The operation timed; Window's schema stays the same size.
  auto operation = [&](TfrmDesign& Window) {
    TVisualModel& d = *Window.VisualModel;
    const auto start = std::chrono::steady_clock::now();
    if (kind == 0) failed |= !Window.Save();
    if (kind == 1) failed |= !Window.CopyToClipboard();
    if (kind == 2) {
      QGuiApplication::clipboard()->setText(pasted);
      failed |=
          !Window.PasteFromClipboard() || d.Entities.size() != static_cast<std::size_t>(entities + Pasted);
    }
    Settle();
    const auto done = std::chrono::steady_clock::now();
    if (kind == 2) {
      Window.DeleteSelection();
      failed |= d.Entities.size() != static_cast<std::size_t>(entities);
    }
    return Seconds(done - start);
  };
  int step = 1;
  auto moveOne = [&step, hub](TfrmDesign& Window) {
    TEntity* e = Window.VisualModel->Entities.at(hub ? 0 : Window.VisualModel->Entities.size() / 2);
    e->SetBounds(e->Left() + step, e->Top(), e->Width(), e->Height());
    Settle();
  };
  double atFull = 0, atZoom = 0;
  for (auto _ : State) {
    moveOne(*full);
    atFull += operation(*full);
    moveOne(*zoomed);
    const double zoomedTime = operation(*zoomed);
    atZoom += zoomedTime;
    step = -step;
    State.SetIterationTime(zoomedTime);
  }
  if (failed) State.SkipWithError("an operation failed");
  if (zoomed->Zoom() != 125) State.SkipWithError("the window left its zoom");
  const auto n = static_cast<double>(State.iterations());
  State.counters["full_s"] = atFull / n;
  State.counters["zoomed_s"] = atZoom / n;
  State.counters["zoomed_per_full"] = atZoom / atFull;
}

// Every box copied through the window's copy command at the zoom of the second argument (per
// mille); the text is the one copied at 100 %.
void BM_CopyCommand(benchmark::State& State) {
  const int entities = static_cast<int>(State.range(0));
  const TFixture& f = Fixture(entities);
  std::unique_ptr<TfrmDesign> window = Open(f.File);
  if (!window) return State.SkipWithError("the schema did not open");
  SelectAll(*window);
  if (!window->CopyToClipboard()) return State.SkipWithError("nothing was copied");
  const QString atFull = QGuiApplication::clipboard()->text();
  window->SetZoomCentered(static_cast<int>(State.range(1)));
  for (auto _ : State)
    if (!window->CopyToClipboard()) State.SkipWithError("nothing was copied");
  if (QGuiApplication::clipboard()->text() != atFull) State.SkipWithError("the zoom changed the copied text");
  PerElement(State, SchemaSample::ElementCount(entities));
}

// The clipboard text of every box pasted into the window it was copied from, as the window's
// paste command does it (the pasted boxes selected, the model checked); "per_element" is the
// time per element pasted.
void BM_PasteAll(benchmark::State& State) {
  const int entities = static_cast<int>(State.range(0));
  const TFixture& f = Fixture(entities);
  QString text;
  {
    std::unique_ptr<TfrmDesign> window = Open(f.File);
    if (!window) return State.SkipWithError("the schema did not open");
    SelectAll(*window);
    text = CopySchemaText(*window->VisualModel, window->Selection, ui::TPoint{0, 0});
  }
  for (auto _ : State) {
    std::unique_ptr<TfrmDesign> window = OpenUntimed(State, f.File);
    window->SetZoomCentered(static_cast<int>(State.range(1)));
    QGuiApplication::clipboard()->setText(text);
    State.ResumeTiming();
    const bool pasted = window->PasteFromClipboard();
    Settle();
    State.PauseTiming();
    if (!pasted || window->VisualModel->Entities.size() != 2 * static_cast<std::size_t>(entities))
      State.SkipWithError("the paste did not add every entity");
    window.reset();
    State.ResumeTiming();
  }
  PerElement(State, SchemaSample::ElementCount(entities));
}

// Two dozen boxes with the relations between them, copied from the schema and pasted into
// it through the window's paste command at the zoom of the second argument (per mille); the
// pasted boxes are deleted again untimed, so that every paste meets a schema of the same size.
void BM_PasteFew(benchmark::State& State) {
  constexpr int Boxes = 24;
  const int entities = static_cast<int>(State.range(0));
  const TFixture& f = Fixture(entities);
  std::unique_ptr<TfrmDesign> window = Open(f.File);
  if (!window) return State.SkipWithError("the schema did not open");
  TVisualModel& d = *window->VisualModel;
  for (int e = 0; e < Boxes; ++e) window->Select(d.Entities[static_cast<std::size_t>(e)]);
  const QString text = CopySchemaText(d, window->Selection, ui::TPoint{0, 0});
  window->ClearSelection();
  window->SetZoomCentered(static_cast<int>(State.range(1)));
  for (auto _ : State) {
    QGuiApplication::clipboard()->setText(text);
    const bool pasted = window->PasteFromClipboard();
    State.PauseTiming();
    if (!pasted || d.Entities.size() != static_cast<std::size_t>(entities + Boxes))
      State.SkipWithError("the paste did not add every box");
    window->DeleteSelection();
    if (d.Entities.size() != static_cast<std::size_t>(entities)) State.SkipWithError("the boxes stayed");
    State.ResumeTiming();
  }
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The thread's processor time of Step and of the painting after it, until the window has
// painted: the whole, and the part of it that is the painting.
struct TPaintedStep {
  double Took, Painting;
};
template <class TStep>
TPaintedStep UntilPainted(TStep Step) {
  const double start = ThreadSeconds();
  Step();
  const double stepped = ThreadSeconds();
  Settle();
  const double took = ThreadSeconds() - start;
  return {took, start + took - stepped};
}

// One window with two dozen boxes copied from it, ready to take them back again and again.
struct TFewPaste {
  static constexpr int Boxes = 24;
  std::unique_ptr<TfrmDesign> Window;
  QString Text;
  int Entities = 0;
};

bool OpenFewPaste(TFewPaste& Paste, int Entities, int PerMille) {
  Paste.Entities = Entities;
  Paste.Window = Open(Fixture(Entities).File);
  if (!Paste.Window) return false;
  TVisualModel& d = *Paste.Window->VisualModel;
  for (int e = 0; e < TFewPaste::Boxes; ++e) Paste.Window->Select(d.Entities[static_cast<std::size_t>(e)]);
  Paste.Text = CopySchemaText(d, Paste.Window->Selection, ui::TPoint{0, 0});
  Paste.Window->ClearSelection();
  Paste.Window->SetZoomCentered(PerMille);
  return true;
}

// One paste of the boxes, deleted again afterwards; adds the processor time of the paste and
// of a model check on its own (the check the paste runs, run once more on the same model) to
// the sums. False when the paste did not add the boxes or they did not go.
bool PasteFewOnce(TFewPaste& Paste, double& PasteSeconds, double& CheckSeconds) {
  TfrmDesign& window = *Paste.Window;
  const std::vector<TEntity*>& entities = window.VisualModel->Entities;
  QGuiApplication::clipboard()->setText(Paste.Text);
  const double start = ThreadSeconds();
  const bool pasted = window.PasteFromClipboard();
  const double done = ThreadSeconds();
  window.CheckModel();
  const double checked = ThreadSeconds();
  PasteSeconds += done - start;
  CheckSeconds += checked - done;
  if (!pasted || entities.size() != static_cast<std::size_t>(Paste.Entities + TFewPaste::Boxes)) return false;
  window.DeleteSelection();
  return entities.size() == static_cast<std::size_t>(Paste.Entities);
}

// The same two dozen boxes pasted into schemas of 2,000 and 8,000 entities in turn, within the
// same iterations, at the zoom of the argument (per mille). The figures are processor time of
// the window's thread per paste: "small_ms" and "large_ms" the whole paste, "large_per_small"
// their ratio, which is 1 when the paste costs what it pastes; "check_small_ms" and
// "check_large_ms" the part of it that is the model check over the whole model.
void BM_PasteFewGrowth(benchmark::State& State) {
  TFewPaste small, large;
  if (!OpenFewPaste(small, 2000, static_cast<int>(State.range(0))) ||
      !OpenFewPaste(large, 8000, static_cast<int>(State.range(0))))
    return State.SkipWithError("the schema did not open");
  double smallPaste = 0, smallCheck = 0, largePaste = 0, largeCheck = 0;
  for (auto _ : State) {
    const double before = smallPaste + largePaste;
    if (!PasteFewOnce(small, smallPaste, smallCheck) || !PasteFewOnce(large, largePaste, largeCheck))
      State.SkipWithError("the paste did not add the boxes or they stayed");
    State.SetIterationTime(smallPaste + largePaste - before);
  }
  const auto n = static_cast<double>(State.iterations());
  State.counters["small_ms"] = 1e3 * smallPaste / n;
  State.counters["large_ms"] = 1e3 * largePaste / n;
  State.counters["large_per_small"] = largePaste / smallPaste;
  State.counters["check_small_ms"] = 1e3 * smallCheck / n;
  State.counters["check_large_ms"] = 1e3 * largeCheck / n;
}

// Page faults of this thread so far.
long ThreadFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// Gives the memory the allocator holds free back to the system, as it goes back in a user's
// program between one command and the next: what a command then allocates is fresh memory,
// paid for in page faults and in pages the system zeroes. A command repeated in one process
// would otherwise find the memory its last run freed, which a user's first copy does not.
void FreeMemoryBack() { malloc_trim(0); }

// 1,100 boxes (the first eleven rows of the grid of entities, with the relations between
// them) copied through the window's copy command at 12.5 %, in turn with the same elements
// written to a file through a store that streams them there, within the same iterations; each
// starts with no free memory held (FreeMemoryBack). The figures are processor time of the
// window's thread per operation: "copy_ms", "file_ms" and their ratio "copy_per_file", and
// the page faults of each, "copy_faults" and "file_faults".
void BM_CopyAgainstFile(benchmark::State& State) {
  constexpr std::size_t Boxes = 1100;
  const int entities = static_cast<int>(State.range(0));
  const TFixture& f = Fixture(entities);
  std::unique_ptr<TfrmDesign> window = Open(f.File);
  if (!window) return State.SkipWithError("the schema did not open");
  const TVisualModel& d = *window->VisualModel;
  for (std::size_t e = 0; e < Boxes && e < d.Entities.size(); ++e) window->Select(d.Entities[e]);
  window->SetZoomCentered(125);
  const QString file = f.Dir.filePath("copied.xml");
  double copy = 0, written = 0;
  long copyFaults = 0, fileFaults = 0;
  qsizetype chars = 0;
  for (auto _ : State) {
    FreeMemoryBack();
    const long faults = ThreadFaults();
    const double start = ThreadSeconds();
    const bool copied = window->CopyToClipboard();
    Settle();
    const double done = ThreadSeconds();
    copyFaults += ThreadFaults() - faults;
    chars = QGuiApplication::clipboard()->text().size();
    QGuiApplication::clipboard()->clear();
    FreeMemoryBack();
    const long fileStartFaults = ThreadFaults();
    const double fileStart = ThreadSeconds();
    {
      TRepository store(TRepository::TStreamed{file});
      WriteSchemaSelection(store, d, window->Selection, ui::TPoint{0, 0});
      store.SaveToFile(file);
    }
    const double fileDone = ThreadSeconds();
    fileFaults += ThreadFaults() - fileStartFaults;
    if (!copied) State.SkipWithError("nothing was copied");
    copy += done - start;
    written += fileDone - fileStart;
    State.SetIterationTime(done - start);
  }
  const auto n = static_cast<double>(State.iterations());
  State.counters["copy_ms"] = 1e3 * copy / n;
  State.counters["file_ms"] = 1e3 * written / n;
  State.counters["copy_per_file"] = copy / written;
  State.counters["copy_faults"] = static_cast<double>(copyFaults) / n;
  State.counters["file_faults"] = static_cast<double>(fileFaults) / n;
  State.counters["text_chars"] = static_cast<double>(chars);
}

// ---- Many boxes at 12.5 % ------------------------------------------------------------------

// The schemas of the measures of many boxes, grown in turn within the same iterations: 2,000,
// 8,000 and 20,000 entities (80 boxes a row, as opening has them), each in a window of its own
// at 12.5 %.
constexpr int ManySizes[] = {2000, 8000, 20000};
constexpr int ManyZoom = 125;
// A figure of each size, and the times of each size.
using TManyFigures = double[std::size(ManySizes)];
using TManyTimes = std::vector<double>[std::size(ManySizes)];
// The rubber band spans the first 55 columns and 20 rows of the grid: 1,100 entities.
constexpr int BandColumns = 55, BandRows = 20;

// A rubber band dragged with the mouse over the grid's top left corner. At 12.5 % a cell of
// 200 x 300 is 25 x 37.5 pixels; the band ends short of the next column's and row's boxes.
void RubberBand(TfrmDesign& Window) {
  const int right = BandColumns * 200 * ManyZoom / 1000 - 4, bottom = BandRows * 300 * ManyZoom / 1000 - 4;
  TDesignMouse& mouse = Window.Mouse();
  mouse.sbxDesktopMouseDown(ui::TMouseButton::mbLeft, ui::ssLeft, 1, 1);
  mouse.sbxDesktopMouseMove(ui::ssLeft, right / 2, bottom / 2);
  mouse.sbxDesktopMouseMove(ui::ssLeft, right, bottom);
  mouse.sbxDesktopMouseUp(ui::TMouseButton::mbLeft, 0, right, bottom);
}

// One shown window per size at 12.5 %, with the clipboard text of the boxes the rubber band
// selects there; nothing selected.
struct TManyBoxes {
  std::unique_ptr<TfrmDesign> Windows[std::size(ManySizes)];
  QString Texts[std::size(ManySizes)];
  // How many boxes the band selects in each window.
  TManyFigures Selected = {};
};

bool OpenManyBoxes(TManyBoxes& Many) {
  for (std::size_t i = 0; i < std::size(ManySizes); ++i) {
    Many.Windows[i] = Open(OpenFixture(ManySizes[i]).File);
    TfrmDesign* window = Many.Windows[i].get();
    if (!window) return false;
    window->SetZoomCentered(ManyZoom);
    Settle();
    RubberBand(*window);
    Many.Selected[i] = static_cast<double>(window->Selection.size());
    Many.Texts[i] = CopySchemaText(*window->VisualModel, window->Selection, ui::TPoint{0, 0});
    window->ClearSelection();
    Settle();
    if (Many.Selected[i] < BandColumns * BandRows) return false;
  }
  return true;
}

// The median of Times (the machine may be loaded by others now and then).
double Median(std::vector<double> Times) {
  if (Times.empty()) return 0;
  std::nth_element(Times.begin(), Times.begin() + static_cast<std::ptrdiff_t>(Times.size() / 2), Times.end());
  return Times[Times.size() / 2];
}

// The processor time of each size, the median of the iterations, and its growth, for Boxes
// selected or pasted in each window: "ms_2000" ... "ms_20000" per operation, "paint_ms_2000"
// ... the part of it that is the repaint, and "growth_8000" and "growth_20000" the time per box
// at 8,000 and 20,000 entities over the time per box at 2,000, which stay near 1 when the
// operation costs what it selects or pastes. (The band takes the labels of the relations that
// cross it, which are not the same in each schema.)
void ManyCounters(benchmark::State& State, const TManyTimes& Seconds, const TManyTimes& Painting,
                  const TManyFigures& Boxes) {
  const double first = Median(Seconds[0]);
  for (std::size_t i = 0; i < std::size(ManySizes); ++i) {
    const double median = Median(Seconds[i]);
    const std::string size = std::to_string(ManySizes[i]);
    State.counters["ms_" + size] = 1e3 * median;
    State.counters["paint_ms_" + size] = 1e3 * Median(Painting[i]);
    State.counters["boxes_" + size] = Boxes[i];
    if (i > 0) State.counters["growth_" + size] = median / Boxes[i] / (first / Boxes[0]);
  }
}

// A rubber band over 1,100 boxes at 12.5 % in each window in turn, until the window has
// painted; the selection is cleared again untimed. The time is the window's thread's processor
// time.
void BM_SelectManyGrowth(benchmark::State& State) {
  TManyBoxes many;
  if (!OpenManyBoxes(many))
    return State.SkipWithError("the schema did not open or the band selected too few");
  TManyTimes seconds, painting;
  for (auto _ : State) {
    double iteration = 0;
    for (std::size_t i = 0; i < std::size(ManySizes); ++i) {
      TfrmDesign& window = *many.Windows[i];
      const TPaintedStep band = UntilPainted([&] { RubberBand(window); });
      seconds[i].push_back(band.Took);
      painting[i].push_back(band.Painting);
      iteration += band.Took;
      if (static_cast<double>(window.Selection.size()) != many.Selected[i])
        State.SkipWithError("the band selected other boxes");
      window.ClearSelection();
      Settle();
    }
    State.SetIterationTime(iteration);
  }
  ManyCounters(State, seconds, painting, many.Selected);
}

// The boxes the rubber band selects, with the relations between them, pasted at 12.5 % through
// the window's paste command into each window in turn, until the window has painted; the
// pasted boxes are deleted again untimed. The time is the window's thread's processor time;
// "check_ms_2000" ... is the part of it that is the model check over the whole model, which
// the paste runs once (timed again on its own).
void BM_PasteManyGrowth(benchmark::State& State) {
  TManyBoxes many;
  if (!OpenManyBoxes(many))
    return State.SkipWithError("the schema did not open or the band selected too few");
  TManyTimes seconds, painting, checking;
  TManyFigures pastedBoxes = {};
  for (auto _ : State) {
    double iteration = 0;
    for (std::size_t i = 0; i < std::size(ManySizes); ++i) {
      TfrmDesign& window = *many.Windows[i];
      const std::vector<TEntity*>& entities = window.VisualModel->Entities;
      QGuiApplication::clipboard()->setText(many.Texts[i]);
      bool pasted = false;
      const TPaintedStep paste = UntilPainted([&] { pasted = window.PasteFromClipboard(); });
      seconds[i].push_back(paste.Took);
      painting[i].push_back(paste.Painting);
      iteration += paste.Took;
      pastedBoxes[i] = static_cast<double>(window.Selection.size());
      // The model check that the paste runs, once more on its own.
      const double checkStart = ThreadSeconds();
      window.CheckModel();
      checking[i].push_back(ThreadSeconds() - checkStart);
      if (!pasted || entities.size() < static_cast<std::size_t>(ManySizes[i] + BandColumns * BandRows))
        State.SkipWithError("the paste did not add the boxes");
      window.DeleteSelection();
      Settle();
      if (entities.size() != static_cast<std::size_t>(ManySizes[i])) State.SkipWithError("the boxes stayed");
    }
    State.SetIterationTime(iteration);
  }
  ManyCounters(State, seconds, painting, pastedBoxes);
  for (std::size_t i = 0; i < std::size(ManySizes); ++i)
    State.counters["check_ms_" + std::to_string(ManySizes[i])] = 1e3 * Median(checking[i]);
}

// The number a new relation takes (the lowest free one), as drawing a relation asks for it:
// the list of every relation is ordered by number each time.
void BM_NumberNewRelation(benchmark::State& State) {
  const TFixture& f = Fixture(static_cast<int>(State.range(0)));
  std::unique_ptr<TfrmDesign> window = Open(f.File);
  if (!window) return State.SkipWithError("the schema did not open");
  for (auto _ : State) benchmark::DoNotOptimize(window->VisualModel->NextFreeRelationNumber());
  PerElement(State, static_cast<int>(window->VisualModel->Relations.size()));
}

} // namespace

BENCHMARK(BM_Open)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloor)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAgainstFloor)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGrowth)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)
    ->ArgsProduct({{2000, 8000, 20000}, {1000, 125}})
    ->ArgNames({"entities", "zoom"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFloor)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Close)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAll)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAllStar)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAll)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyCommand)
    ->ArgsProduct({{2000, 8000, 20000}, {1000, 125}})
    ->ArgNames({"entities", "zoom"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteAll)
    ->ArgsProduct({{2000, 8000, 20000}, {1000, 125}})
    ->ArgNames({"entities", "zoom"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteFew)
    ->ArgsProduct({{2000, 8000}, {1000, 125}})
    ->ArgNames({"entities", "zoom"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteFewGrowth)->Arg(1000)->Arg(125)->ArgName("zoom")->UseManualTime()->Iterations(20);
BENCHMARK(BM_AfterMoveAgainstFull)
    ->ArgsProduct({{8000}, {0, 1, 2}, {0, 1}})
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAgainstFile)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(20000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectManyGrowth)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteManyGrowth)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberNewRelation)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);
