// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/pending_files.h"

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

}  // namespace veltrane::files
