// SPDX-License-Identifier: GPL-3.0-or-later
// A loop over independent items run on the threads this process may use.
#pragma once

#include <cstddef>
#include <functional>

namespace veltrane::sheet {

// The threads this process may run on (its affinity, as taskset sets it), at least 1.
unsigned UsableThreads();

// Calls `work(k)` once for each k below `count`, on up to `threads` threads (0: UsableThreads),
// each taking the next item as it is free, the calling thread among them. An exception thrown
// by `work` stops the handing out of further items; once every thread has finished, the
// exception of the lowest item that threw passes out.
void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work);

}  // namespace veltrane::sheet
