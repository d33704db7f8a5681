// Times the floor of opening a schema file, in a process of its own, for the timings taken
// under Xvfb and the fresh-process bench:
//   plain_xml_pass FILE
// prints what one plain XML pass over the file takes (bench/support/PlainXmlPass.h): its
// seconds, its processor seconds (user and system) and its minor page faults,
// "SECONDS CPU_SECONDS FAULTS".

#include "bench/support/PlainXmlPass.h"
#include "bench/support/ProcessUsage.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const QString name = QString::fromLocal8Bit(argv[1]);
  const TProcessUsage before = ProcessUsage();
  const auto start = std::chrono::steady_clock::now();
  const qsizetype total = PlainXmlPass(name);
  const auto end = std::chrono::steady_clock::now();
  const TProcessUsage after = ProcessUsage();
  if (total < 0) {
    std::fprintf(stderr, "%s: not read as XML\n", argv[1]);
    return 1;
  }
  std::printf("%.4f %.4f %ld\n", std::chrono::duration<double>(end - start).count(),
              after.Seconds - before.Seconds, after.Faults - before.Faults);
  return 0;
}
