// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/save_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

namespace veltrane::formats {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Everything the handler reads is fixed before the slot's flag is set: it only reads flags and
// paths and calls unlink, sigaction and raise, which are async-signal-safe.
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};
Slot g_slots[SaveSignalGuard::kMaxGuards];
struct sigaction g_previous[kSignalCount];
bool g_installed[kSignalCount];

std::mutex g_mutex;  // guards creation and removal of slots and the installing
int g_live = 0;

static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void RemoveHiddenFilesAndRaise(int signalNumber) {
  const int savedErrno = errno;
  for (Slot& slot : g_slots) {
    if (slot.used.load(std::memory_order_acquire)) ::unlink(slot.path);
  }
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] == signalNumber) ::sigaction(signalNumber, &g_previous[i], nullptr);
  }
  // Blocked until this handler returns, then handled as it would have been without us.
  ::raise(signalNumber);
  errno = savedErrno;
}

void Install() {
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction current {};
    g_installed[i] = false;
    if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction handler {};
    handler.sa_handler = RemoveHiddenFilesAndRaise;
    sigemptyset(&handler.sa_mask);
    for (const int other : kSignals) sigaddset(&handler.sa_mask, other);
    handler.sa_flags = SA_RESTART;
    if (::sigaction(kSignals[i], &handler, &g_previous[i]) == 0) g_installed[i] = true;
  }
}

void Restore() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (g_installed[i]) ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed[i] = false;
  }
}

}  // namespace

SaveSignalGuard::SaveSignalGuard(const std::string& path) {
  if (path.size() >= PATH_MAX) return;
  const std::lock_guard<std::mutex> lock(g_mutex);
  for (int i = 0; i < kMaxGuards; ++i) {
    Slot& slot = g_slots[i];
    if (slot.used.load(std::memory_order_relaxed)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used.store(true, std::memory_order_release);
    m_slot = i;
    if (g_live++ == 0) Install();
    return;
  }
}

SaveSignalGuard::~SaveSignalGuard() {
  if (m_slot < 0) return;
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_slots[m_slot].used.store(false, std::memory_order_release);
  if (--g_live == 0) Restore();
}

}  // namespace veltrane::formats
