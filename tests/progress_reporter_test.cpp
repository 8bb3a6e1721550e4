// SPDX-License-Identifier: GPL-3.0-or-later
// The CLI's progress on standard error: a bar redrawn in place on a terminal, a line for each
// tenth in a log, nothing before its delay or when quiet.
#include "cli/progress_reporter.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace veltrane::cli {
namespace {

using Style = ProgressReporter::Style;
using namespace std::chrono_literals;

// What a reporter of `style` writes for the updates 0..total, one at a time.
std::string Written(Style style, std::chrono::milliseconds delay, std::size_t total) {
  test::TempDir dir;
  const std::string path = (dir / "err").string();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  EXPECT_GE(fd, 0);
  {
    ProgressReporter progress(fd, {style, delay}, "labels");
    for (std::size_t done = 0; done <= total; ++done) progress.Update(done, total);
  }
  ::close(fd);
  return test::ReadFile(path);
}

TEST(ProgressReporterTest, ALogGetsOneLinePerTenth) {
  std::string expected;
  for (int tenth = 1; tenth <= 10; ++tenth) {
    expected += "Progress: " + std::to_string(tenth * 10) + "% (" + std::to_string(tenth * 25) +
                " of 250 labels)\n";
  }
  EXPECT_EQ(Written(Style::Lines, 0ms, 250), expected);
  // Fewer steps than tenths: a line for each step that passes a tenth.
  EXPECT_EQ(Written(Style::Lines, 0ms, 3),
            "Progress: 33% (1 of 3 labels)\nProgress: 66% (2 of 3 labels)\n"
            "Progress: 100% (3 of 3 labels)\n");
}

TEST(ProgressReporterTest, ATerminalGetsABarThatIsClearedAtTheEnd) {
  const std::string written = Written(Style::Bar, 0ms, 500);
  // The first step is drawn at once, later ones at most every tenth of a second, the last one
  // always; then the line is cleared for what follows.
  ASSERT_TRUE(written.starts_with(ProgressReporter::BarText(0, 500, "labels"))) << written;
  const std::string last = ProgressReporter::BarText(500, 500, "labels");
  EXPECT_TRUE(written.ends_with(last + "\r\x1b[K")) << written;
  EXPECT_EQ(ProgressReporter::BarText(125, 500, "labels"),
            "\r[#######-----------------------]  25% 125/500 labels");
  EXPECT_EQ(ProgressReporter::BarText(500, 500, "labels"),
            "\r[##############################] 100% 500/500 labels");
}

TEST(ProgressReporterTest, NothingBeforeTheDelayOrWhenQuiet) {
  EXPECT_EQ(Written(Style::Lines, 1h, 100), "");
  EXPECT_EQ(Written(Style::Bar, 1h, 100), "");
  EXPECT_EQ(Written(Style::None, 0ms, 100), "");
}

TEST(ProgressReporterTest, UpdatesFromManyThreadsGiveEachTenthOnce) {
  test::TempDir dir;
  const std::string path = (dir / "err").string();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  {
    ProgressReporter progress(fd, {Style::Lines, 0ms}, "labels");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&progress] {
        for (std::size_t done = 0; done <= 1000; ++done) progress.Update(done, 1000);
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  ::close(fd);
  const std::string written = test::ReadFile(path);
  for (int tenth = 1; tenth <= 10; ++tenth) {
    const std::string line = "Progress: " + std::to_string(tenth * 10) + "% (";
    EXPECT_EQ(written.find(line), written.rfind(line)) << line;
    EXPECT_NE(written.find(line), std::string::npos) << line;
  }
}

TEST(ProgressReporterTest, StyleFollowsWhereStandardErrorGoes) {
  test::TempDir dir;
  const int file = ::open((dir / "log").c_str(), O_WRONLY | O_CREAT, 0600);
  EXPECT_EQ(ProgressReporter::StyleFor(file, false), Style::Lines);
  EXPECT_EQ(ProgressReporter::StyleFor(file, true), Style::None);
  ::close(file);

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ::setenv("TERM", "xterm", 1);
  EXPECT_EQ(ProgressReporter::StyleFor(terminal, false), Style::Bar);
  EXPECT_EQ(ProgressReporter::StyleFor(terminal, true), Style::None);
  ::setenv("TERM", "dumb", 1);
  EXPECT_EQ(ProgressReporter::StyleFor(terminal, false), Style::Lines);
  ::close(terminal);
  ::close(master);
}

}  // namespace
}  // namespace veltrane::cli
