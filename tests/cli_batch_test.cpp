// SPDX-License-Identifier: GPL-3.0-or-later
// veltrane-cli's braille for embossers and its batches, end to end: the real program in a child
// process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "test_support.h"

namespace veltrane {
namespace {

using Outcome = test::CliOutcome;
using test::RunCli;

// UEB grade 2, in braille ASCII: capital sign dot 6 ",", r o o m "ROOM", numeric indicator
// 3456 "#", 1 0 1 as a j a "AJA"; "exit" e x i t "EXIT".
TEST(CliBrf, PrintsBrailleAsciiRowsAndPages) {
  const Outcome one = RunCli({"--table", "en-ueb-g2.ctb", "--braille", "--braille-format", "brf",
                              "Room 101"});
  EXPECT_EQ(one.Status, 0) << one.Err;
  EXPECT_EQ(one.Out, ",ROOM #AJA\r\n");

  const Outcome pages = RunCli({"--table", "en-ueb-g2.ctb", "--braille", "--braille-format",
                                "brf", "--wrap", "words", "--cols", "5", "--page-rows", "2"},
                               "Room 101\nExit\n");
  EXPECT_EQ(pages.Status, 0) << pages.Err;
  EXPECT_EQ(pages.Out, ",ROOM\r\n#AJA\r\n\f,EXIT\r\n");

  const Outcome unicode = RunCli({"--braille", "--braille-format", "unicode", "Hi"});
  EXPECT_EQ(unicode.Out, "⠠⠓⠊\n");
}

TEST(CliBrf, OptionsThatDisagreeAreBadArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {"--braille-format", "brf", "Hi"},
      {"--braille", "--page-rows", "20", "Hi"},
      {"--braille", "--braille-format", "brf", "--page-rows", "0", "Hi"},
      {"--braille", "--braille-format", "ascii", "Hi"},
  };
  for (const auto& args : cases) {
    const Outcome outcome = RunCli(args);
    EXPECT_EQ(outcome.Status, 2) << args[1];
    EXPECT_EQ(outcome.Out, "") << args[1];
    EXPECT_NE(outcome.Err.find("usage: veltrane-cli"), std::string::npos) << outcome.Err;
  }
}

}  // namespace
}  // namespace veltrane
