// Opens one schema in a freshly started program, as the program opens the file named on its
// command line, for the fresh-process bench (FreshOpenBench.cpp):
//   open_schema_once FILE
// It brings the program up as the program does (on the offscreen platform unless another is
// chosen), shows the main window and lets it paint, opens FILE through the data module as the
// main window's first activation does, and runs the event loop until the schema window has
// painted. It prints what the opening took as plain_xml_pass prints it: its seconds, its
// processor seconds (every thread, user and system) and its minor page faults,
// "SECONDS CPU_SECONDS FAULTS". It then ends at once: what closing costs is no part of opening.

#include "app/MorvikApplication.h"
#include "app/Startup.h"
#include "app/dmMain.h"
#include "app/frmMain.h"
#include "bench/support/ProcessUsage.h"

#include <QFileInfo>

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

// Runs what the event loop holds: the windows repaint what was invalidated.
void Settle() {
  for (int i = 0; i < 2; ++i) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  // A schema that does not open shows a message nobody answers here: the bench is ended.
  alarm(600);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  TMorvikApplication application(qtArgc, argv);
  // The program's folder is the build's: its plug-in folder DLL/ is there, and no settings file
  // of this name.
  TStartup startup(QStringLiteral(MORVIK_OUTPUT_DIR "/open_schema_once"), {});
  startup.Start();
  frmMain->show();
  Settle();
  const TProcessUsage before = ProcessUsage();
  const auto start = std::chrono::steady_clock::now();
  dmMain->OpenFile(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
  Settle();
  const auto end = std::chrono::steady_clock::now();
  const TProcessUsage after = ProcessUsage();
  if (frmMain->Designs().size() != 1) {
    std::fprintf(stderr, "%s: not opened\n", argv[1]);
    _exit(1);
  }
  std::printf("%.4f %.4f %ld\n", std::chrono::duration<double>(end - start).count(),
              after.Seconds - before.Seconds, after.Faults - before.Faults);
  std::fflush(stdout);
  _exit(0);
}
