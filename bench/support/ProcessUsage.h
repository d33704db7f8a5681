// What this process has used so far, for the programs that time one step of a fresh process.
#pragma once

#include <sys/resource.h>

struct TProcessUsage {
  // Processor seconds of every thread, user and system.
  double Seconds = 0;
  // Minor page faults: fresh pages the process touched.
  long Faults = 0;
};

inline TProcessUsage ProcessUsage() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return {seconds(u.ru_utime) + seconds(u.ru_stime), u.ru_minflt};
}
