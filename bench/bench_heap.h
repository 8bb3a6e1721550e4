// SPDX-License-Identifier: GPL-3.0-or-later
// The heap as the programs have it, for the benchmarks of what they draw and write.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>

#include "files/heap_tuning.h"

namespace veltrane::bench {

// Tunes the heap as the program's main does, unless the arguments hold --default-heap (taken
// out of them), which leaves the C library's heap as it is, to compare.
inline void TuneHeapUnlessAsked(int& argc, char** argv) {
  char** const end = argv + argc;
  char** const flag = std::find(argv + 1, end, std::string_view("--default-heap"));
  if (flag == end) {
    files::KeepFreedMemoryForReuse();
    return;
  }
  std::rotate(flag, flag + 1, end);
  --argc;
}

// The main of a benchmark that needs nothing but the heap the programs have.
inline int RunWithTunedHeap(int argc, char** argv) {
  TuneHeapUnlessAsked(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace veltrane::bench
