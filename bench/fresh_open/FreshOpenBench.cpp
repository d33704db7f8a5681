// Opening a schema in a freshly started program, as the program opens a file named on its
// command line, against the floor of opening: a plain XML pass over the same file, also in a
// fresh process of its own. Every measure starts new processes: open_schema_once FILE (the
// program brought up, then the file opened and painted) and plain_xml_pass FILE. Each child
// reports the processor time and the page faults of its step alone (its start-up and its end
// are not counted); processor time, not the clock, so that other work on the machine counts
// for less. The schemas are those of the schema bench's opening: N entities of 10 columns,
// 1.5 N relations, N / 50 notes and free labels, a label on every tenth relation, 100 boxes a
// row and 80 at 20,000. Each figure is the median of the iterations.
// - opening and its floor in turn, within the same iterations: "open_per_floor" is the
//   processor time of opening over that of the plain pass, "open_s" and "floor_s" each, and
//   "open_faults" and "floor_faults" their page faults;
// - opening 8,000 and 20,000 entities in turn, each with its floor: "growth" is opening the
//   larger over opening the smaller (for 2.5 times the entities), "floor_growth" the same of
//   the plain pass, "small_per_floor" and "large_per_floor" each opening over its own floor.

#include "bench/support/SchemaSample.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// What one child reported of its step.
struct TStep {
  double Seconds = 0;
  long Faults = 0;
};

// Runs Program FILE in a new process and reads the "SECONDS CPU_SECONDS FAULTS" it prints;
// false when it could not run or failed.
bool RunStep(const char* Program, const QString& File, TStep& Step) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string file = File.toStdString();
  char* argv[] = {const_cast<char*>(Program), const_cast<char*>(file.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, Program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  double wall = 0;
  std::istringstream figures(text);
  return static_cast<bool>(figures >> wall >> Step.Seconds >> Step.Faults);
}

// The schema file of N entities, written once.
const QString& SchemaFile(int Entities) {
  static QTemporaryDir dir;
  static std::map<int, QString> files;
  QString& file = files[Entities];
  if (file.isEmpty()) {
    file = dir.filePath(QStringLiteral("schema-%1.xml").arg(Entities));
    SchemaSample::WriteFile(Entities, SchemaSample::TShape::Spread, file,
                            Entities >= 20000 ? 80 : SchemaSample::GridColumns);
  }
  return file;
}

// The steps of one size, one opening and its floor per iteration.
struct TRuns {
  std::vector<TStep> Open, Floor;
  bool Add(int Entities) {
    const QString& file = SchemaFile(Entities);
    TStep open, floor;
    if (!RunStep(OPEN_SCHEMA_ONCE, file, open) || !RunStep(PLAIN_XML_PASS, file, floor)) return false;
    Open.push_back(open);
    Floor.push_back(floor);
    return true;
  }
};

// The median of the figures; a pair of middle figures gives their mean.
double Median(std::vector<double> Figures) {
  if (Figures.empty()) return 0;
  std::sort(Figures.begin(), Figures.end());
  const std::size_t half = Figures.size() / 2;
  return Figures.size() % 2 != 0 ? Figures[half] : (Figures[half - 1] + Figures[half]) / 2;
}

// The median of what Of gives for each iteration's steps.
template <typename TOf>
double MedianOf(std::size_t Iterations, TOf Of) {
  std::vector<double> figures;
  for (std::size_t i = 0; i < Iterations; ++i) figures.push_back(Of(i));
  return Median(std::move(figures));
}

// Each figure is the median over the iterations; a ratio is the median of the iterations'
// ratios, each of two steps run one right after the other.
void BM_FreshOpenAgainstFloor(benchmark::State& State) {
  const int entities = static_cast<int>(State.range(0));
  SchemaFile(entities);
  TRuns runs;
  for (auto _ : State) {
    if (!runs.Add(entities)) return State.SkipWithError("a child failed");
    State.SetIterationTime(runs.Open.back().Seconds);
  }
  const std::size_t n = runs.Open.size();
  State.counters["open_s"] = MedianOf(n, [&](std::size_t i) { return runs.Open[i].Seconds; });
  State.counters["floor_s"] = MedianOf(n, [&](std::size_t i) { return runs.Floor[i].Seconds; });
  State.counters["open_per_floor"] =
      MedianOf(n, [&](std::size_t i) { return runs.Open[i].Seconds / runs.Floor[i].Seconds; });
  State.counters["open_faults"] = MedianOf(n, [&](std::size_t i) { return double(runs.Open[i].Faults); });
  State.counters["floor_faults"] = MedianOf(n, [&](std::size_t i) { return double(runs.Floor[i].Faults); });
}

void BM_FreshOpenGrowth(benchmark::State& State) {
  constexpr int Small = 8000, Large = 20000;
  SchemaFile(Small);
  SchemaFile(Large);
  TRuns small, large;
  for (auto _ : State) {
    if (!small.Add(Small) || !large.Add(Large)) return State.SkipWithError("a child failed");
    State.SetIterationTime(small.Open.back().Seconds + large.Open.back().Seconds);
  }
  const std::size_t n = small.Open.size();
  State.counters["growth"] =
      MedianOf(n, [&](std::size_t i) { return large.Open[i].Seconds / small.Open[i].Seconds; });
  State.counters["floor_growth"] =
      MedianOf(n, [&](std::size_t i) { return large.Floor[i].Seconds / small.Floor[i].Seconds; });
  State.counters["small_per_floor"] =
      MedianOf(n, [&](std::size_t i) { return small.Open[i].Seconds / small.Floor[i].Seconds; });
  State.counters["large_per_floor"] =
      MedianOf(n, [&](std::size_t i) { return large.Open[i].Seconds / large.Floor[i].Seconds; });
}

} // namespace

BENCHMARK(BM_FreshOpenAgainstFloor)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(20000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshOpenGrowth)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
