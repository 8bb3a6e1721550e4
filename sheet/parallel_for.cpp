// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/parallel_for.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace veltrane::sheet {

// Runs items by handing out their numbers from one atomic counter to helper threads and the
// calling thread alike. A failure moves the counter to the end, and the caller rethrows it only
// after joining the helpers, since they work on its local variables.
unsigned UsableThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int count = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
  if (count > 0) return static_cast<unsigned>(count);
  return std::max(1u, std::thread::hardware_concurrency());
}

void ParallelFor(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t)>& work) {
  if (threads == 0) threads = UsableThreads();
  std::atomic<std::size_t> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  std::size_t failedItem = std::numeric_limits<std::size_t>::max();
  auto run = [&] {
    for (std::size_t k = next++; k < count; k = next++) {
      try {
        work(k);
      } catch (...) {
        std::lock_guard lock(failureLock);
        // Numbers go out in rising order, so the items below a failed one have already been taken
        // and still finish; one of them may yet replace this failure.
        if (k < failedItem) {
          failedItem = k;
          failure = std::current_exception();
        }
        next = count;
      }
    }
  };
  std::vector<std::thread> helpers;
  // The caller is one of the threads: 8 threads and 3 items make 2 helpers. Without items nothing
  // is subtracted, as the unsigned count would wrap.
  const std::size_t helperCount = std::min<std::size_t>(threads, count) - (count > 0 ? 1 : 0);
  helpers.reserve(helperCount);
  for (std::size_t k = 0; k < helperCount; ++k) {
    try {
      helpers.emplace_back(run);
    } catch (const std::system_error&) {
      break;  // no thread to be had: the ones there are do the work
    }
  }
  run();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace veltrane::sheet
