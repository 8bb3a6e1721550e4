// SPDX-License-Identifier: GPL-3.0-or-later
// Hidden files of saves in progress, removed when SIGINT, SIGTERM or SIGHUP ends the process.
#pragma once

#include <string>

namespace veltrane::formats {

// While a guard lives, its path is removed (unlink) by a handler of SIGINT, SIGTERM and SIGHUP,
// which then hands the signal to the disposition it found (so the default one still ends the
// process by that signal). The handlers are in place while any guard lives and the earlier
// dispositions come back with the last one; a signal that was ignored stays ignored. Up to
// kMaxGuards guards live at once (one per save in progress); more are not guarded.
class SaveSignalGuard {
 public:
  static constexpr int kMaxGuards = 8;

  explicit SaveSignalGuard(const std::string& path);
  ~SaveSignalGuard();
  SaveSignalGuard(const SaveSignalGuard&) = delete;
  SaveSignalGuard& operator=(const SaveSignalGuard&) = delete;

 private:
  int m_slot = -1;
};

}  // namespace veltrane::formats
