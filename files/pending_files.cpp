// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/pending_files.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

namespace veltrane::files {
namespace {

// Everything a signal handler reads is fixed before the slot's flag is set: it only reads flags
// and paths and calls unlink, which is async-signal-safe.
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};
Slot g_slots[PendingFileGuard::kMaxGuards];
std::mutex g_mutex;  // guards the taking of slots

static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

PendingFileGuard::PendingFileGuard(const std::string& path) {
  if (path.size() >= PATH_MAX) return;
  const std::lock_guard<std::mutex> lock(g_mutex);
  for (int i = 0; i < kMaxGuards; ++i) {
    Slot& slot = g_slots[i];
    if (slot.used.load(std::memory_order_relaxed)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used.store(true, std::memory_order_release);
    m_slot = i;
    return;
  }
}

PendingFileGuard::~PendingFileGuard() {
  if (m_slot < 0) return;
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_slots[m_slot].used.store(false, std::memory_order_release);
}

void RemovePendingFiles() noexcept {
  for (Slot& slot : g_slots) {
    if (slot.used.load(std::memory_order_acquire)) ::unlink(slot.path);
  }
}

namespace {

// The hidden file of a save in progress goes with the signal, which then ends the program as it
// would have without this handler.
extern "C" void EndBySignal(int signalNumber) {
  RemovePendingFiles();
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);  // delivered when the handler returns
}

}  // namespace

void HandleSignalsOfSaves() {
  ::signal(SIGXFSZ, SIG_IGN);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction current {};
    if (::sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction handler {};
    handler.sa_handler = EndBySignal;
    sigfillset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &handler, nullptr);
  }
}

}  // namespace veltrane::files
