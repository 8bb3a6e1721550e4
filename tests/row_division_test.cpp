// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of a table mode break only where the braille code allows. Each expected row is written as
// liblouis's own cells for a piece of the text ({piece}, asked from liblouis by the test) with
// the marks the rules put at a division:
//   UEB §10.13 (dividing words): divide between syllables, the row ending with the hyphen ⠤
//     (36); an inserted hyphen does not end capitals mode, so the next row repeats no capitals
//     indicator; a word divided at its own hyphen keeps that hyphen at the row's end and the
//     next row starts with what follows it, a capitalised word's indicator included; no
//     final-letter groupsign or "ing" at a row's start.
//   UEB §6.10 (dividing numbers): after a separating comma or between digits with the line
//     continuation indicator ⠐ (5), at a numeric space with ⠐⠐; numeric mode goes on, so the
//     next row has no numeric indicator.
//   Other codes: the hyphen cell, and the number's indicator again on the next row.
//   No row ends with an indicator (capital ⠠, numeric ⠼, ⠸ of "world") parted from its letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/braille_text.h"
#include "core/layout.h"
#include "louis_oracle.h"
#include "translate/louis_translator.h"

namespace veltrane::translate {
namespace {

using core::WrapMode;
constexpr WrapMode kCells = WrapMode::Cells;
constexpr WrapMode kWords = WrapMode::Words;

struct Laid {
  std::vector<std::string> Rows;
  std::vector<std::string> Divided;
  std::int32_t WidestRow = 0;
};

Laid LayOut(const std::string& table, const std::string& text, WrapMode wrap, int cols) {
  const LouisTranslator translator(table);
  const core::Translation translation = translator.Translate(text);
  const auto divider = translator.Divider(translation);
  core::LayoutState state;
  state.ColLength = cols;
  core::PlacedCells cells;
  const core::LayoutNotes notes = core::LayOutLines(
      state, translation.Lines, wrap, [&cells](const core::PlacedCell& c) { cells.push_back(c); },
      divider.get());
  for (const core::PlacedCell& cell : cells) EXPECT_LT(cell.Col, cols);
  return {core::UnicodeBrailleRows(cells), notes.DividedWords, state.WidestRow};
}

struct DivisionCase {
  const char* Name;
  const char* Table;
  std::string Text;
  WrapMode Wrap;
  int Cols;
  std::vector<std::string> Rows;  // patterns for test::ExpandBraille
  std::vector<std::string> Divided;
};

void PrintTo(const DivisionCase& c, std::ostream* out) { *out << c.Name; }

class RowDivisionTest : public testing::TestWithParam<DivisionCase> {};

TEST_P(RowDivisionTest, BreaksRowsWhereTheBrailleCodeAllows) {
  const DivisionCase& c = GetParam();
  std::vector<std::string> expected;
  for (const std::string& row : c.Rows) expected.push_back(test::ExpandBraille(c.Table, row));
  const Laid laid = LayOut(c.Table, c.Text, c.Wrap, c.Cols);
  EXPECT_EQ(laid.Rows, expected);
  EXPECT_EQ(laid.Divided, c.Divided);
}

constexpr char kUeb[] = "en-ueb-g2.ctb";
constexpr char kUeb1[] = "en-ueb-g1.ctb";

const DivisionCase kDivisions[] = {
    // Indicators stay with what they belong to, in both wraps: "World" (⠠ and ⠸⠺) and 12345
    // (⠼ and its digits) move whole to the next row.
    {"CapitalAndWordsignMoveTogether", kUeb, "Hello World", kWords, 9, {"{Hello}", "{World}"}, {}},
    {"CapitalAndWordsignInCellWrap", kUeb, "Hello World", kCells, 9, {"{Hello}", "{World}"}, {}},
    {"NumericIndicatorMovesWithItsNumber", kUeb, "Room 12345", kWords, 7, {"{Room}", "{12345}"},
     {}},
    {"NumericIndicatorInCellWrap", kUeb, "Room 12345", kCells, 7, {"{Room}", "{12345}"}, {}},
    // Syllables su-per-in-ten-dent: as many as fit with the hyphen.
    {"LongWordAtItsLastSyllableThatFits", kUeb, "Superintendent's Office", kWords, 12,
     {"{Superinten}⠤", "{dent's} {Office}"}, {"Superintendent's"}},
    {"CapitalsModeGoesOnAfterAnInsertedHyphen", kUeb, "SUPERINTENDENT", kWords, 10,
     {"{SUPERINTEN}⠤", "{dent}"}, {"SUPERINTENDENT"}},
    // At its own hyphen; the next row starts with the capitalised word indicator again.
    {"HyphenatedWordAtItsHyphen", kUeb, "NON-SMOKING AREA", kWords, 10,
     {"{NON-}", "{SMOKING}", "{AREA}"}, {"NON-SMOKING"}},
    {"HyphenatedWordInCellWrap", kUeb, "NON-SMOKING AREA", kCells, 10,
     {"{NON-}", "{SMOKING}", "{AREA}"}, {"NON-SMOKING"}},
    {"AfterADash", kUeb, "pre\u2014war years", kWords, 5, {"{pre\u2014}", "{war}", "{years}"},
     {"pre\u2014war"}},
    // "kind-ness" would start a row with the final-letter groupsign ⠰⠎, "informa-tion" with
    // ⠰⠝: the next syllable back, or a place where both halves keep their cells, instead.
    {"NoFinalLetterGroupsignAtARowStart", kUeb, "kindness", kWords, 4, {"{kin}⠤", "{dness}"},
     {"kindness"}},
    {"NoGroupsignAtARowStartSyllable", kUeb, "information", kWords, 5, {"{infor}⠤", "{mation}"},
     {"information"}},
    {"UncontractedWordAtTheLastCellThatFits", kUeb1, "a braille", kWords, 4,
     {"{a}", "{bra}⠤", "{ille}"}, {"braille"}},
    // German syllables Stra-ßen-bahn from its dictionary; German's hyphen is ⠤ too.
    {"GermanSyllable", "de-g2.ctb", "Straßenbahnhaltestelle", kWords, 10,
     {"{Straßen}⠤", "{bahnhaltestelle}"}, {"Straßenbahnhaltestelle"}},
    // Numbers: 12,345,678 after its commas (a b c d e f g h = 1 to 8 in numeric mode).
    {"NumberAfterItsSeparatingCommas", kUeb, "12,345,678", kWords, 6,
     {"{12,}⠐", "⠉⠙⠑⠂⠐", "⠋⠛⠓"}, {"12,345,678"}},
    {"NumberAtItsNumericSpaces", kUeb, "12 345 678", kWords, 6, {"{12}⠐⠐", "⠉⠙⠑⠐⠐", "⠋⠛⠓"},
     {"12 345 678"}},
    {"NumberWithoutSeparatorsBetweenDigits", kUeb, "1234567890", kWords, 6,
     {"{1234}⠐", "⠑⠋⠛⠓⠊⠚"}, {"1234567890"}},
    {"GermanNumberRestatesItsNumberSign", "de-g2.ctb", "1234567890", kWords, 6,
     {"{1234}⠤", "{5678}⠤", "{90}"}, {"1234567890"}},
    {"FrenchNumberRestatesItsPrefix", "fr-bfu-g2.ctb", "1234567", kWords, 6,
     {"{1234}⠤", "{567}"}, {"1234567"}},
    // Cell wrap divides every word that crosses a row's end at the last place that fits, marked
    // as word wrap marks it ("inform-ation": both halves keep their cells; "informa-tion" would
    // start the row with ⠰⠝).
    {"CellWrapMarksTheDivision", kUeb, "abc information", kCells, 9,
     {"{abc} {inform}⠤", "{ation}"}, {"information"}},
    {"WordWrapMovesTheWordInstead", kUeb, "abc information", kWords, 9,
     {"{abc}", "{information}"}, {}},
    // Spaces where a row breaks make no blank at the next row's start; trailing spaces no row.
    {"NoBlankAtARowStart", kUeb, "the cat sat", kCells, 5, {"{the cat}", "{sat}"}, {}},
    {"TrailingSpacesMakeNoRow", kUeb1, "abcd   ", kCells, 4, {"{abcd}"}, {}},
    {"IndentThatHoldsTheWord", kUeb1, "  ab", kWords, 4, {"  {ab}"}, {}},
    {"IndentThatCannotHoldTheWordIsLeftOut", kUeb1, "   ab", kWords, 4, {"{ab}"}, {}},
    {"LineOfSpacesIsAnEmptyRow", kUeb1, "a\n   \nb", kWords, 4, {"{a}", "", "{b}"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Tables, RowDivisionTest, testing::ValuesIn(kDivisions),
                         [](const auto& p) { return std::string(p.param.Name); });

// A row of one cell cannot hold a part of a word and its hyphen: the word goes on cell by cell,
// and is named.
TEST(RowDivision, RowTooShortForAnyDivisionSplitsCellByCell) {
  const Laid laid = LayOut(kUeb1, "abc", kWords, 1);
  EXPECT_EQ(laid.Rows, (std::vector<std::string>{"⠁", "⠃", "⠉"}));
  EXPECT_EQ(laid.Divided, (std::vector<std::string>{"abc"}));
}

}  // namespace
}  // namespace veltrane::translate
