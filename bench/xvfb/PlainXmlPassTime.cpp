// Times the floor of opening a schema file for the timings taken under Xvfb:
//   plain_xml_pass FILE
// prints the seconds that one plain XML pass over the file takes (bench/support/PlainXmlPass.h).

#include "bench/support/PlainXmlPass.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const qsizetype total = PlainXmlPass(QString::fromLocal8Bit(argv[1]));
  const auto end = std::chrono::steady_clock::now();
  if (total < 0) {
    std::fprintf(stderr, "%s: not read as XML\n", argv[1]);
    return 1;
  }
  std::printf("%.3f\n", std::chrono::duration<double>(end - start).count());
  return 0;
}
