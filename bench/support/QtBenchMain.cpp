// Entry of benchmarks that paint: Google Benchmark inside a QApplication (offscreen unless a
// platform is chosen), with the heap set up as the program sets it up.
#include "ui/HeapPolicy.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  ui::SetHeapPolicy();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
