// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress_reporter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace veltrane::cli {
namespace {

constexpr int kBarWidth = 30;
constexpr std::chrono::milliseconds kRedrawEvery{100};

// Rounds down, so 100 appears only once everything is done: 499 of 500 gives 99. A total of zero
// counts as finished, which also avoids dividing by zero.
int Percent(std::size_t done, std::size_t total) {
  return total == 0 ? 100 : static_cast<int>(done * 100 / total);
}

}  // namespace

ProgressReporter::ProgressReporter(int fd, Settings settings, std::string unit)
    : m_fd(fd), m_settings(settings), m_unit(std::move(unit)), m_start(settings.Start) {}

ProgressReporter::~ProgressReporter() { Finish(); }

ProgressReporter::Style ProgressReporter::StyleFor(int fd, bool quiet) {
  if (quiet) return Style::None;
  const char* term = std::getenv("TERM");
  const bool dumb = term && std::strcmp(term, "dumb") == 0;
  // An unset TERM does not count as dumb, so a terminal without it still gets the bar.
  return ::isatty(fd) && !dumb ? Style::Bar : Style::Lines;
}

std::string ProgressReporter::BarText(std::size_t done, std::size_t total,
                                      const std::string& unit) {
  const int percent = Percent(done, total);
  // Rounded down: 25 percent fills 7 of the 30 places. `done` must not exceed `total`, or the
  // count of dashes below would be negative.
  const int filled = percent * kBarWidth / 100;
  std::string text = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kBarWidth - filled), '-') + "] ";
  const std::string figure = std::to_string(percent);
  // Pads the figure to three places, so the text after it does not shift as 5 grows to 100.
  text += std::string(3 - std::min<std::size_t>(3, figure.size()), ' ') + figure + "% " +
          std::to_string(done) + "/" + std::to_string(total) + " " + unit;
  return text;
}

std::string ProgressReporter::LineText(std::size_t done, std::size_t total,
                                       const std::string& unit) {
  return "Progress: " + std::to_string(Percent(done, total)) + "% (" + std::to_string(done) +
         " of " + std::to_string(total) + " " + unit + ")\n";
}

void ProgressReporter::Update(std::size_t done, std::size_t total) {
  if (m_settings.How == Style::None) return;
  const Clock::time_point now = Clock::now();
  // Guards the drawing state and keeps one thread's text from mixing with another's.
  std::lock_guard lock(m_mutex);
  if (now - m_start < m_settings.Delay) return;
  if (m_settings.How == Style::Bar) {
    // The first bar and the final one skip the time limit, so a finished run is drawn at 100
    // percent.
    if (m_barShown && now - m_lastDraw < kRedrawEvery && done < total) return;
    m_lastDraw = now;
    m_barShown = true;
    Write(BarText(done, total, m_unit));
    return;
  }
  const int tenths = Percent(done, total) / 10;
  // A jump from 19 to 45 percent writes one line, and a late update with a lower count writes
  // none.
  if (tenths <= m_tenthsShown) return;
  m_tenthsShown = tenths;
  Write(LineText(done, total, m_unit));
}

void ProgressReporter::Finish() {
  std::lock_guard lock(m_mutex);
  // Makes a second call harmless, such as the destructor's after an explicit one.
  if (!m_barShown) return;
  m_barShown = false;
  // Goes back to the first column and erases to the end of the line.
  Write("\r\x1b[K");
}

void ProgressReporter::Write(const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(m_fd, text.data() + written, text.size() - written);
    // A write interrupted by a signal is tried again; after another error the rest of the text is
    // dropped.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace veltrane::cli
