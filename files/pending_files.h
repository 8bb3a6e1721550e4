// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden files of saves in progress, for the programs' signal handlers to remove.
#pragma once

#include <string>

namespace veltrane::files {

// While a guard lives, RemovePendingFiles removes (unlinks) its path. Up to kMaxGuards guards
// live at once (one per save in progress); more are not guarded. Guards may be made and dropped
// on any thread.
class PendingFileGuard {
 public:
  static constexpr int kMaxGuards = 8;

  explicit PendingFileGuard(const std::string& path);
  ~PendingFileGuard();
  PendingFileGuard(const PendingFileGuard&) = delete;
  PendingFileGuard& operator=(const PendingFileGuard&) = delete;

 private:
  int m_slot = -1;
};

// Removes the path of every live guard. Async-signal-safe: the programs' handlers of the
// signals that end them (SIGINT, SIGTERM, SIGHUP, SIGQUIT) call it before the signal ends the
// process, so a save it interrupts leaves no hidden file. The library installs no handler
// itself.
void RemovePendingFiles() noexcept;

// For a program's start: handlers of SIGINT, SIGTERM, SIGHUP and SIGQUIT that call
// RemovePendingFiles and then end the program by the signal as before (one the program was
// started ignoring, as under nohup, stays ignored); SIGXFSZ ignored, so that a file beyond the
// size limit (ulimit -f) fails its write with EFBIG, which the save reports naming the file,
// instead of ending the program with no message of its own.
void HandleSignalsOfSaves();

}  // namespace veltrane::files
