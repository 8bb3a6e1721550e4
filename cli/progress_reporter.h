// SPDX-License-Identifier: GPL-3.0-or-later
// The progress of a long run on standard error: nothing for the first second, then a bar
// redrawn in place on a terminal, or a line for each tenth done where standard error is a file
// or a pipe (a log keeps ten lines, not a stream of redraws).
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

namespace veltrane::cli {

class ProgressReporter {
 public:
  using Clock = std::chrono::steady_clock;

  enum class Style {
    Bar,    // "\r[#####---------------]  25% 125/500 labels", redrawn at most every 0.1 s
    Lines,  // "Progress: 20% (100 of 500 labels)" when a tenth is passed
    None,   // nothing (--quiet)
  };

  struct Settings {
    Style How = Style::None;
    std::chrono::milliseconds Delay{1000};  // shown only once the run is older than this
    Clock::time_point Start = Clock::now();  // when the run started
  };

  // Writes to `fd` (kept open, not owned); `unit` names what is counted ("labels").
  ProgressReporter(int fd, Settings settings, std::string unit);
  // Clears a bar that is shown.
  ~ProgressReporter();
  ProgressReporter(const ProgressReporter&) = delete;
  ProgressReporter& operator=(const ProgressReporter&) = delete;

  // `done` of `total` are done; may be called from any thread. A failed write is ignored: the
  // progress is never what makes a run fail.
  void Update(std::size_t done, std::size_t total);

  // The bar, if shown, taken off the line, so that what follows starts on a clean line.
  void Finish();

  // The style for a descriptor: Bar on a terminal (not TERM=dumb), Lines elsewhere, None when
  // `quiet`.
  static Style StyleFor(int fd, bool quiet);

  static std::string BarText(std::size_t done, std::size_t total, const std::string& unit);
  static std::string LineText(std::size_t done, std::size_t total, const std::string& unit);

 private:
  void Write(const std::string& text);

  int m_fd;
  Settings m_settings;
  std::string m_unit;
  Clock::time_point m_start;
  std::mutex m_mutex;
  Clock::time_point m_lastDraw{};
  bool m_barShown = false;
  int m_tenthsShown = 0;  // Lines: the tenths written so far
};

}  // namespace veltrane::cli
