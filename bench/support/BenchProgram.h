#pragma once
// The program around a bench's schema windows: a host that asks nothing, and the look samples
// the element factories read, set for the life of the process.

#include "editor/DesignSamples.h"
#include "tests/support/FakeDesignHost.h"

struct TProgram {
  TProgram() { TDesignSamples::SetCurrent(&Samples); }
  ~TProgram() { TDesignSamples::SetCurrent(nullptr); }
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;
  TDesignSamples Samples;
  FakeDesignHost Host;
};

inline TProgram& Program() {
  static TProgram program;
  return program;
}
