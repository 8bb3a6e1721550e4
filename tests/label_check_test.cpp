// SPDX-License-Identifier: GPL-3.0-or-later
// The checks every label of a batch passes before anything is built, the titles that name a
// label in messages and the file names of labels saved one file each.
#include "batch/label_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "batch/file_names.h"
#include "core/braille_text.h"
#include "translate/translators.h"

namespace veltrane::batch {
namespace {

struct CheckCase {
  const char* Name;
  std::string Text;
  const char* Table;
  core::WrapMode Wrap;
  int Cols;
  std::optional<std::string> Reason;  // nothing: the label is good
  std::vector<std::string> Rows = {};  // of a good label, as the braille code writes them
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.Name; }

class LabelCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(LabelCheckTest, LaysOutGoodLabelsAndNamesWhatIsWrongWithBadOnes) {
  const CheckCase& c = GetParam();
  const std::unique_ptr<core::Translator> translator = translate::MakeTranslator(c.Table);
  const LabelLayout layout{translator.get(), c.Wrap, c.Cols};
  LaidOutLabel out;
  Label label;
  label.Text = c.Text;
  EXPECT_EQ(LayOutLabel(label, layout, out), c.Reason);
  EXPECT_EQ(core::UnicodeBrailleRows(out.Cells), c.Rows);
}

constexpr core::WrapMode kCells = core::WrapMode::Cells;
constexpr core::WrapMode kWords = core::WrapMode::Words;

// UEB grade 2: capital sign ⠠ (6), "room" r ⠗ o o ⠕ m ⠍; numeric indicator ⠼ (3456) and
// digits 1 ⠁, 0 ⠚; "exit" as e ⠑ x ⠭ i ⠊ t ⠞.
const CheckCase kCheckCases[] = {
    {"DoorLabel", "Room 101", "en-ueb-g2.ctb", kCells, 20, std::nullopt,
     {"⠠⠗⠕⠕⠍⠀⠼⠁⠚⠁"}},
    {"WrappedAsTheRunSays", "Room 101", "en-ueb-g2.ctb", kWords, 6, std::nullopt,
     {"⠠⠗⠕⠕⠍", "⠼⠁⠚⠁"}},
    {"LineBreakOfACsvField", "Exit\n2", "basic", kCells, 10, std::nullopt, {"⠠⠑⠭⠊⠞", "⠼⠃"}},
    {"Empty", "", "basic", kCells, 10, "the text is empty"},
    {"Blank", " \t\n ", "en-ueb-g2.ctb", kCells, 10, "the text is empty"},
    {"NotUtf8", "K\xFC" "che", "basic", kCells, 10, "the text is not UTF-8 (save the file as UTF-8)"},
    {"UndefinedCharacter", "Snow ☃", "en-ueb-g2.ctb", kCells, 10,
     "not in the braille table en-ueb-g2.ctb: \"☃\" (U+2603)"},
    // The built-in table places nothing for a letter it does not have.
    {"NoBraille", "é", "basic", kCells, 10, "the text gives no braille"},
    {"TooManyCells", std::string(10001, 'a'), "basic", kCells, 20,
     "10001 cells, more than a plate holds (10000)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LabelCheckTest, testing::ValuesIn(kCheckCases),
                         [](const auto& p) { return std::string(p.param.Name); });

// Told to leave them out, the check names the characters the table has no braille for and lays
// out the rest: UEB grade 2 "snow" s ⠎, n ⠝, "ow" ⠪.
TEST(LabelCheckTest, CharactersLeftOutAreNamedAndTheRestLaidOut) {
  const std::unique_ptr<core::Translator> translator = translate::MakeTranslator("en-ueb-g2.ctb");
  Label label;
  label.Text = "snow☃";
  LaidOutLabel out;
  const LabelLayout layout{translator.get(), kCells, 10, core::UndefinedCharacters::LeaveOut};
  ASSERT_EQ(LayOutLabel(label, layout, out), std::nullopt);
  EXPECT_EQ(out.Dropped, "not in the braille table en-ueb-g2.ctb: \"☃\" (U+2603)");
  EXPECT_EQ(core::UnicodeBrailleRows(out.Cells), std::vector<std::string>{"⠎⠝⠪"});
  label.Text = "☃";
  EXPECT_EQ(LayOutLabel(label, layout, out), "the text gives no braille");
}

TEST(LabelCheckTest, ReportsTheWidestRowAndTheRows) {
  const std::unique_ptr<core::Translator> translator = translate::MakeTranslator("basic");
  Label label;
  label.Text = "ab\nabcd\n\nx";
  LaidOutLabel out;
  ASSERT_EQ(LayOutLabel(label, {translator.get(), kCells, 10}, out), std::nullopt);
  EXPECT_EQ(out.Cols, 4);
  EXPECT_EQ(out.Rows, 4);
}

TEST(LabelTitleTest, NamesTheLabelByItsNameElseItsFirstLine) {
  Label label;
  label.Text = "Room 101\nFloor 1";
  EXPECT_EQ(LabelTitle(label), "\"Room 101\"");
  label.Name = "Door A";
  EXPECT_EQ(LabelTitle(label), "\"Door A\"");
  label.Name = std::string(41, 'x');
  EXPECT_EQ(LabelTitle(label), "\"" + std::string(40, 'x') + "…\"");
}

TEST(FileNamesTest, StemsHoldOnlyWhatEveryFileSystemTakes) {
  const std::pair<std::string, std::string> cases[] = {
      {"Room 101", "Room 101"},
      {"Küche 2", "Küche 2"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"tab\there\x01", "tab_here_"},
      {"first line\nsecond", "first line"},
      {" . hidden. ", "hidden"},
      {"..", "label"},
      {"", "label"},
      {"-rf", "_rf"},
      {"CON", "CON_"},
      {"nul.txt", "nul_.txt"},
      {"com1", "com1_"},
      {"Console", "Console"},
      {"bad\xFF" "byte", "bad_byte"},
  };
  for (const auto& [name, stem] : cases) EXPECT_EQ(FileStem(name), stem) << name;
  // Cut at a character's end: "ü" is two bytes.
  const std::string stem = FileStem(std::string(kMaxStemBytes - 1, 'a') + "üü");
  EXPECT_EQ(stem, std::string(kMaxStemBytes - 1, 'a'));
}

TEST(FileNamesTest, ClashingNamesAreNumbered) {
  EXPECT_EQ(UniqueFileNames({"A", "B", "a", "A", "A-2"}, ".3mf"),
            (std::vector<std::string>{"A.3mf", "B.3mf", "a-3.3mf", "A-4.3mf", "A-2.3mf"}));
}

}  // namespace
}  // namespace veltrane::batch
