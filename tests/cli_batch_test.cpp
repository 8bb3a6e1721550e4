// SPDX-License-Identifier: GPL-3.0-or-later
// veltrane-cli's braille for embossers and its batches, end to end: the real program in a child
// process.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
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
  // Each BRF row ends in carriage return and line feed, the last one too, whereas the Unicode rows
  // below end in a line feed alone.
  EXPECT_EQ(one.Out, ",ROOM #AJA\r\n");

  // No text argument is given, so the text comes from standard input. ",ROOM" fills the five
  // columns exactly, "#AJA" goes to the next row without the space between the words, and these
  // two rows fill the first page, so the form feed stands before ",EXIT".
  const Outcome pages = RunCli({"--table", "en-ueb-g2.ctb", "--braille", "--braille-format",
                                "brf", "--wrap", "words", "--cols", "5", "--page-rows", "2"},
                               "Room 101\nExit\n");
  EXPECT_EQ(pages.Status, 0) << pages.Err;
  EXPECT_EQ(pages.Out, ",ROOM\r\n#AJA\r\n\f,EXIT\r\n");

  const Outcome unicode = RunCli({"--braille", "--braille-format", "unicode", "Hi"});
  EXPECT_EQ(unicode.Out, "⠠⠓⠊\n");
}

TEST(CliBrf, OptionsThatDisagreeAreBadArguments) {
  // In order: a braille format without --braille, page rows without the BRF format, a page of no
  // rows, and a format name that does not exist.
  const std::vector<std::vector<std::string>> cases = {
      {"--braille-format", "brf", "Hi"},
      {"--braille", "--page-rows", "20", "Hi"},
      {"--braille", "--braille-format", "brf", "--page-rows", "0", "Hi"},
      {"--braille", "--braille-format", "ascii", "Hi"},
  };
  for (const auto& args : cases) {
    const Outcome outcome = RunCli(args);
    // Status 2 stands for arguments that cannot be used together or read; a run that starts and
    // then fails ends with 1, as the batch tests below show.
    EXPECT_EQ(outcome.Status, 2) << args[1];
    EXPECT_EQ(outcome.Out, "") << args[1];
    EXPECT_NE(outcome.Err.find("usage: veltrane-cli"), std::string::npos) << outcome.Err;
  }
}

// --- batches -----------------------------------------------------------------------------------

namespace fs = std::filesystem;

// The names of the files in `folder`.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  // The iterator lists entries in no fixed order, so they are gathered in a set for comparison. It
  // throws if the folder does not exist, which fails the calling test.
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// The bytes a single run writes for `text` with `options` (an output name among them).
std::string SingleRun(std::vector<std::string> options, const std::string& text,
                      const std::string& suffix) {
  test::TempDir dir;
  // The file's ending picks the format, so callers comparing with a batch made with --format 3mf
  // pass ".3mf" here and leave --format out of the options.
  const fs::path file = dir / ("single" + suffix);
  // The vector was taken by value, so appending to it leaves the caller's options as they were for
  // the next comparison. The text goes last, as the positional argument.
  options.insert(options.end(), {"-q", "-o", file.string(), text});
  const Outcome outcome = RunCli(options);
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  return test::ReadFile(file);
}

// A list with one fault of each kind among good rows.
const std::string kBadList =
    "text,name,copies\n"
    "Room 100,,\n"             // 2: good
    "\"Room\n101\",Door B,2\n"  // 3-4: good
    ",Cupboard,\n"             // 5: empty text
    "Snow \u2603,,\n"          // 6: no braille for the snowman
    "Room 102,,two\n"          // 7: copies
    "Room 103\n"               // 8: a field short
    "\"Room\" 104,,\n";         // 9: text after the closing quote

TEST(CliBatch, BadRowsAreListedByLineAndNothingIsWritten) {
  test::TempDir dir;
  test::WriteFile(dir / "rooms.csv", kBadList);
  const Outcome outcome = RunCli({"--batch", "rooms.csv", "--table", "en-ueb-g2.ctb", "--solid",
                                  "--output-dir", "out"},
                                 "", dir.Path());
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Out, "");
  EXPECT_EQ(outcome.Err,
            "rooms.csv:5: \"Cupboard\": the text is empty\n"
            "rooms.csv:6: \"Snow \u2603\": not in the braille table en-ueb-g2.ctb: \"\u2603\" "
            "(U+2603)\n"
            "rooms.csv:7: copies must be a whole number from 1 to 1000, not \"two\"\n"
            "rooms.csv:8: 1 field where the header has 3\n"
            "rooms.csv:9: text after the closing quote of a field\n"
            "5 of 7 rows cannot be made; nothing was written (--skip-bad makes the others).\n");
  // The output folder is not even created, so every row has to be checked before the first write.
  EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(CliBatch, SkipBadMakesTheGoodRowsAndListsTheBad) {
  test::TempDir dir;
  test::WriteFile(dir / "rooms.csv", kBadList);
  const Outcome outcome = RunCli({"--batch", "rooms.csv", "--table", "en-ueb-g2.ctb", "--solid",
                                  "--output-dir", "out", "--skip-bad"},
                                 "", dir.Path());
  // With --skip-bad, rows left out are a warning and not a failure, as long as some label can
  // still be made.
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_NE(outcome.Err.find("rooms.csv:9: text after the closing quote of a field\n"
                             "veltrane-cli: warning: 5 of 7 rows skipped\n"),
            std::string::npos)
      << outcome.Err;
  // The first row has no name, so its file is called after its text; the second uses its name
  // column. Its two copies do not lead to a second file.
  EXPECT_EQ(FilesIn(dir / "out"), (std::set<std::string>{"Room 100.stl", "Door B.stl"}));
  const std::vector<std::string> options{"--table", "en-ueb-g2.ctb", "--solid"};
  EXPECT_EQ(test::ReadFile(dir / "out" / "Room 100.stl"), SingleRun(options, "Room 100", ".stl"));
  // The line break inside the quoted field is kept as part of the text, so the single run needs
  // the same two lines in its argument.
  EXPECT_EQ(test::ReadFile(dir / "out" / "Door B.stl"), SingleRun(options, "Room\n101", ".stl"));

  // The empty text is written once without quotes and once as a pair of quotes, and both count as
  // empty. With no good row left, even --skip-bad ends with status 1 and makes no folder.
  test::WriteFile(dir / "bad.csv", "text,name\n,A\n\"\",B\n");
  const Outcome none = RunCli({"--batch", "bad.csv", "--output-dir", "none", "--skip-bad"}, "",
                              dir.Path());
  EXPECT_EQ(none.Status, 1);
  EXPECT_TRUE(none.Err.ends_with("2 of 2 rows cannot be made; no label is left to make.\n"))
      << none.Err;
  EXPECT_FALSE(fs::exists(dir / "none"));
}

// Each label's file holds what a run of its own with the same options writes, under a name
// from its name or text that no file system refuses, clashes numbered.
TEST(CliBatch, OutputDirHoldsAFileOfEachLabelAsASingleRunWritesIt) {
  test::TempDir dir;
  // A list without a header is plain text with one label on each line. The blank third line is
  // passed over, so six lines give five labels.
  const Outcome outcome =
      RunCli({"--batch", "-", "--solid", "--size", "marburg", "--cols", "6", "--wrap", "words",
              "--format", "3mf", "--output-dir", (dir / "labels").string()},
             "Kitchen\nRoom 1/2\n\nkitchen\nKitchen\n-rf\n", dir.Path());
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  // The slash cannot be part of a file name and becomes an underscore, as does the leading dash of
  // "-rf". Names that differ only in case count as a clash, because some file systems treat them
  // as one file: "kitchen" gets -2 and the second "Kitchen" gets -3.
  EXPECT_EQ(FilesIn(dir / "labels"),
            (std::set<std::string>{"Kitchen.3mf", "Room 1_2.3mf", "kitchen-2.3mf",
                                   "Kitchen-3.3mf", "_rf.3mf"}));
  // The batch's options that change the shape of a label must be repeated here, or the bytes would
  // differ.
  const std::vector<std::string> options{"--solid", "--size", "marburg", "--cols", "6",
                                         "--wrap", "words"};
  // Comparing bytes works only because a 3MF file holds nothing that differs from run to run.
  EXPECT_EQ(test::ReadFile(dir / "labels" / "Room 1_2.3mf"),
            SingleRun(options, "Room 1/2", ".3mf"));
  EXPECT_EQ(test::ReadFile(dir / "labels" / "kitchen-2.3mf"),
            SingleRun(options, "kitchen", ".3mf"));
  EXPECT_TRUE(outcome.Err.ends_with("File : " + (dir / "labels" / "_rf.3mf").string() +
                                    " saved successfully.\n5 labels saved in " +
                                    (dir / "labels").string() + ".\n"))
      << outcome.Err;

  // The tiles model: each label's ASCII STL of part tiles.
  const Outcome tiles = RunCli({"--batch", "-", "--parts", test::DataDir().string(), "-q",
                                "--output-dir", "tiles"},
                               "Hi\n", dir.Path());
  EXPECT_EQ(tiles.Status, 0) << tiles.Err;
  // The batch was given "tiles" as a relative folder, which is resolved against the folder the
  // program runs in, here the temporary one.
  EXPECT_EQ(test::ReadFile(dir / "tiles" / "Hi.stl"),
            SingleRun({"--parts", test::DataDir().string()}, "Hi", ".stl"));
}

// Signs take their letters from the print_text column, else from the text; a row whose letters
// the font cannot raise is a bad row.
TEST(CliBatch, SignsTakeTheirLettersFromThePrintTextColumn) {
  test::TempDir dir;
  // All three texts have braille. Only the letters of the last row are refused, for the one
  // character the font lacks, and the empty print_text of "Exit" falls back to its text.
  test::WriteFile(dir / "doors.csv",
                  "text,print_text,name\n"
                  "Room 101,ROOM 101,room\n"
                  "Exit,,exit\n"
                  "Lab,LAB \u4E2D,lab\n");
  // These options are shared with the single runs below; the ones that only a batch takes are
  // added to a copy.
  const std::vector<std::string> options{"--sign", "--table", "en-ueb-g2.ctb", "--align", "center"};
  std::vector<std::string> args = options;
  args.insert(args.end(), {"--batch", "doors.csv", "--format", "3mf", "--output-dir", "out"});
  const Outcome all = RunCli(args, "", dir.Path());
  EXPECT_EQ(all.Status, 1);
  EXPECT_NE(all.Err.find("doors.csv:4: \"lab\": The font Liberation Sans has no character \"\u4E2D\" (U+4E2D)\n"
                         "1 of 3 rows cannot be made; nothing was written"),
            std::string::npos)
      << all.Err;
  EXPECT_FALSE(fs::exists(dir / "out"));

  args.push_back("--skip-bad");
  const Outcome good = RunCli(args, "", dir.Path());
  EXPECT_EQ(good.Status, 0) << good.Err;
  EXPECT_EQ(FilesIn(dir / "out"), (std::set<std::string>{"room.3mf", "exit.3mf"}));
  // A single run has no print_text column, so the letters of "room" are given by --print-text.
  // "Exit" is run without it, which shows that the fallback gives the same sign.
  std::vector<std::string> room = options;
  room.insert(room.end(), {"--print-text", "ROOM 101"});
  EXPECT_EQ(test::ReadFile(dir / "out" / "room.3mf"), SingleRun(room, "Room 101", ".3mf"));
  EXPECT_EQ(test::ReadFile(dir / "out" / "exit.3mf"), SingleRun(options, "Exit", ".3mf"));

  // One print text for every label is not what a batch means.
  EXPECT_EQ(RunCli({"--sign", "--print-text", "A", "--batch", "doors.csv", "--output-dir", "x"}, "", dir.Path())
                .Status,
            2);
}

TEST(CliBatch, FilesThereAlreadyAreKeptUnlessForced) {
  test::TempDir dir;
  fs::create_directory(dir / "out");
  // This is the very name label B would take, with contents no STL run would write, so any
  // overwriting shows.
  test::WriteFile(dir / "out" / "B.stl", "old");
  const std::vector<std::string> args{"--batch", "-", "--solid", "--output-dir", "out"};
  const Outcome kept = RunCli(args, "A\nB\n", dir.Path());
  EXPECT_EQ(kept.Status, 1);
  EXPECT_EQ(kept.Err, "Nothing was written: 1 file is in \"out\" already (\"B.stl\"); --force "
                      "replaces them.\n");
  // A.stl clashes with nothing and is still not written: all names are checked against the folder
  // before any label is saved.
  EXPECT_EQ(FilesIn(dir / "out"), (std::set<std::string>{"B.stl"}));
  EXPECT_EQ(test::ReadFile(dir / "out" / "B.stl"), "old");

  std::vector<std::string> forced = args;
  forced.push_back("--force");
  const Outcome replaced = RunCli(forced, "A\nB\n", dir.Path());
  EXPECT_EQ(replaced.Status, 0) << replaced.Err;
  // The old contents must be gone entirely, not just written over at the start, for the bytes to
  // match.
  EXPECT_EQ(test::ReadFile(dir / "out" / "B.stl"), SingleRun({"--solid"}, "B", ".stl"));
}

TEST(CliBatch, FolderAndListFailuresEndTheRunWithOne) {
  test::TempDir dir;
  // One run each: its arguments, its standard input, and the exact text expected on standard
  // error.
  struct Failure {
    std::vector<std::string> Args;
    std::string Input;
    std::string Err;
  };
  // In the second case the header is recognised with its columns in the other order, so the row
  // "A" is one field short. The fourth shows that missing parent folders are not created. In the
  // last, /dev/null is no folder, which the system reports differently from a file that does not
  // exist.
  const Failure failures[] = {
      {{"--batch", "missing.csv", "--braille"}, "", "File not found: \"missing.csv\"\n"},
      {{"--batch", "-", "--braille"}, "name,text\nA\n", "<stdin>:2: 1 field where the header has 2\n"
                                                       "1 of 1 row cannot be made; nothing was "
                                                       "written (--skip-bad makes the others).\n"},
      {{"--batch", "-", "--braille"}, "", "The batch file holds no labels.\n"},
      {{"--batch", "-", "--solid", "--output-dir", "no/such/folder"}, "A\n",
       "Cannot make the folder \"no/such/folder\": No such file or directory.\n"},
      {{"--batch", "/dev/null/x", "--braille"}, "", "Cannot open file \"/dev/null/x\". Not a directory.\n"},
  };
  for (const Failure& failure : failures) {
    const Outcome outcome = RunCli(failure.Args, failure.Input, dir.Path());
    EXPECT_EQ(outcome.Status, 1) << failure.Args[1];
    EXPECT_EQ(outcome.Err, failure.Err);
    EXPECT_EQ(outcome.Out, "");
  }
}

TEST(CliBatch, ReadOnlyFolderIsDeniedToAnOrdinaryUser) {
  // The superuser is not held back by permission bits, so the program has to run as another user
  // for the refusal to appear. Without the means to switch users the test is skipped, not failed.
  if (std::system("command -v runuser >/dev/null && id nobody >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "runuser or the user nobody is missing";
  }
  test::TempDir dir;
  ::chmod(dir.Path().c_str(), 0755);
  // The temporary folder was opened to others above so that the other user can reach this one.
  // Mode 0555 then lets everyone list and enter it but gives nobody leave to create files.
  fs::create_directory(dir / "out");
  ::chmod((dir / "out").c_str(), 0555);
  // The run starts in /tmp because the other user must be able to enter the working folder; the
  // output folder is therefore given by its full path.
  const Outcome outcome = RunCli({"-q", "--batch", "-", "--solid", "--output-dir",
                                  (dir / "out").string()},
                                 "A\nB\n", "/tmp", "runuser -u nobody -- ");
  EXPECT_EQ(outcome.Status, 1);
  // The run stops at the first file it cannot write, so B.stl is never mentioned.
  EXPECT_EQ(outcome.Err, "File access denied: \"" + (dir / "out" / "A.stl").string() +
                             "\": Permission denied.\n");
  EXPECT_TRUE(FilesIn(dir / "out").empty());
}

// The rows of each label: Unicode braille with an empty line between labels, or BRF with each
// label on a page of its own. UEB grade 2: "exit" e x i t; "lift" l i f t; capital sign dot 6.
TEST(CliBatch, BrailleRowsOfEveryLabel) {
  const std::vector<std::string> args{"--batch", "-", "--table", "en-ueb-g2.ctb", "--braille"};
  const Outcome unicode = RunCli(args, "Exit\nlift\n");
  EXPECT_EQ(unicode.Status, 0) << unicode.Err;
  EXPECT_EQ(unicode.Out, "⠠⠑⠭⠊⠞\n\n⠇⠊⠋⠞\n");
  std::vector<std::string> brf = args;
  brf.insert(brf.end(), {"--braille-format", "brf"});
  // The form feed comes between labels and not after the last one, and it replaces the empty line
  // that parts labels in the Unicode output.
  EXPECT_EQ(RunCli(brf, "Exit\nlift\n").Out, ",EXIT\r\n\fLIFT\r\n");

  // --undefined drop: a character the table has no braille for is left out and named, its row
  // made ("snow" s n ow, "ow" 246).
  std::vector<std::string> drop = args;
  drop.insert(drop.end(), {"--undefined", "drop"});
  const Outcome dropped = RunCli(drop, "snow\u2603\nlift\n");
  EXPECT_EQ(dropped.Status, 0) << dropped.Err;
  EXPECT_EQ(dropped.Out, "⠎⠝⠪\n\n⠇⠊⠋⠞\n");
  // The warning names the list, the line and the full text, so that a label with a character
  // missing can be found again. The status stays 0.
  EXPECT_EQ(dropped.Err, "veltrane-cli: warning: <stdin>:1: \"snow\u2603\": left out, not in the "
                         "braille table en-ueb-g2.ctb: \"\u2603\" (U+2603)\n");
}

TEST(CliBatch, OptionsThatDisagreeAreBadArguments) {
  // The batch cases are a text argument beside the list, no output chosen, a single output file
  // without --solid, one ending in .stl, and --spacing with a folder or below zero. --spacing,
  // --output-dir and --skip-bad are then given without a batch, and --force where no file is
  // written. The last two beds lack a depth and have a width of zero.
  const std::vector<std::vector<std::string>> cases = {
      {"--batch", "-", "--braille", "Hi"},
      {"--batch", "-"},
      {"--batch", "-", "--output", "sheet.3mf"},
      {"--batch", "-", "--solid", "--output", "sheet.stl"},
      {"--batch", "-", "--solid", "--output-dir", "out", "--spacing", "3"},
      {"--batch", "-", "--solid", "--output", "sheet.3mf", "--spacing", "-1"},
      {"--spacing", "2", "Hi"},
      {"--batch", "-", "--braille", "--force"},
      {"--output-dir", "out", "Hi"},
      {"--skip-bad", "Hi"},
      {"--solid", "--bed", "250", "Hi"},
      {"--solid", "--bed", "0x10", "Hi"},
  };
  for (const auto& args : cases) {
    // The list on standard input is a good one, so the refusal can come only from the options.
    const Outcome outcome = RunCli(args, "A\n");
    EXPECT_EQ(outcome.Status, 2) << args[0] << " " << args[1] << ": " << outcome.Err;
    EXPECT_EQ(outcome.Out, "");
    EXPECT_NE(outcome.Err.find("usage: veltrane-cli"), std::string::npos) << outcome.Err;
  }
}

TEST(CliBatch, BedGivenToASinglePlateWarnsWhenThePlateIsLarger) {
  test::TempDir dir;
  // The ada size's plate of two cells: 7.6 + 2 x 4 + 2.5 + 1.55 = 19.65 mm wide, one row
  // 2 x 2.5 + 1.55 + 2 x 4 = 14.55 mm deep.
  const Outcome outcome =
      RunCli({"--solid", "--bed", "15x100", "-o", (dir / "ab.stl").string(), "ab"});
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  // The width is compared with the bed's width and the depth with its depth: 19.65 exceeds 15, and
  // the warning comes although the plate would fit if turned by 90 degrees.
  EXPECT_NE(outcome.Err.find("veltrane-cli: warning: the plate is 19.65 x 14.55 mm, larger than "
                             "the bed (15 x 100 mm)\n"),
            std::string::npos)
      << outcome.Err;
  // A plate too large for the bed is still saved; the size is only reported.
  EXPECT_TRUE(fs::exists(dir / "ab.stl"));
}

}  // namespace
}  // namespace veltrane
