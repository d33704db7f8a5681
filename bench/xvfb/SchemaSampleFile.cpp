// Writes the benchmarks' schema file for the timings taken under Xvfb:
//   schema_sample_file ENTITIES FILE [spread|star|hub [BOXES_A_ROW]]
// The shape says how the relations' parents are chosen (bench/support/SchemaSample.h); it is
// spread unless given. The boxes stand in a grid of 100 a row unless another count is given.

#include "bench/support/SchemaSample.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <utility>

int main(int argc, char** argv) {
  using SchemaSample::TShape;
  const int entities = argc >= 3 ? std::atoi(argv[1]) : 0;
  const char* shape = argc >= 4 ? argv[3] : "spread";
  const int grid = argc >= 5 ? std::atoi(argv[4]) : SchemaSample::GridColumns;
  const std::pair<const char*, TShape> shapes[] = {
      {"spread", TShape::Spread}, {"star", TShape::Star}, {"hub", TShape::Hub}};
  const auto* named = std::find_if(std::begin(shapes), std::end(shapes),
                                   [shape](const auto& s) { return !std::strcmp(s.first, shape); });
  if (argc < 3 || argc > 5 || entities < 2 || named == std::end(shapes) || grid < 1) {
    std::fprintf(stderr, "usage: %s ENTITIES FILE [spread|star|hub [BOXES_A_ROW]]\n", argv[0]);
    return 2;
  }
  try {
    SchemaSample::WriteFile(entities, named->second, QString::fromLocal8Bit(argv[2]), grid);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
    return 1;
  }
  return 0;
}
