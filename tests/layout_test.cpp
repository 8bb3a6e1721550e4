// SPDX-License-Identifier: GPL-3.0-or-later
// The layout shared by every translation mode: line breaks, cell wrap and word wrap. The cells
// come from the built-in table, whose lowercase letters are the braille alphabet (a ⠁, b ⠃,
// c ⠉, d ⠙, e ⠑, f ⠋, g ⠛, h ⠓, i ⠊) and whose space is the blank cell ⠀.
#include "core/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/braille_text.h"
#include "core/translator.h"

namespace veltrane::core {
namespace {

// Lays out short texts and compares the placed cells, and the counts left in the state, with rows
// written out by hand. For each table entry the translated lines go to LayOutLines, whose callback
// collects the cells from which the rows are rebuilt. Two further tests check the state after a
// callback throws, and the blank marks and line splitting of the translator.
struct LayoutCase {
  const char* Name;
  std::string Text;
  WrapMode Wrap;
  int ColLength;
  // A row without cells is an empty string; empty rows after the last cell are not listed.
  std::vector<std::string> Rows;
  // ColCount is the width of the first row, not of the widest: "a\nbcd" gives 3, 2, 1.
  int WidestRow, CellRows, ColCount;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.Name; }

class LayOutLinesTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutLinesTest, PlacesTheRowsOfTheText) {
  const LayoutCase& c = GetParam();
  LayoutState state;
  state.ColLength = c.ColLength;
  PlacedCells cells;
  LayOutLines(state, BasicTranslator().Translate(c.Text).Lines, c.Wrap,
              [&cells](const PlacedCell& cell) { cells.push_back(cell); });
  EXPECT_EQ(UnicodeBrailleRows(cells), c.Rows);
  EXPECT_EQ(state.WidestRow, c.WidestRow);
  EXPECT_EQ(state.CellRows, c.CellRows);
  EXPECT_EQ(state.CellRows, c.CellRows);
  EXPECT_EQ(state.ColCount, c.ColCount);
  for (const PlacedCell& cell : cells) {
    EXPECT_LT(cell.Col, c.ColLength);
    // Only ColLength was set above, so these distances are the state's defaults: column 2 of row 1
    // lies at X 12, Y -8. Such small whole products are exact in float, so plain equality holds.
    EXPECT_EQ(cell.X, 6.0f * static_cast<float>(cell.Col));
    EXPECT_EQ(cell.Y, -8.0f * static_cast<float>(cell.Row));
  }
}

constexpr WrapMode kCells = WrapMode::Cells;
constexpr WrapMode kWords = WrapMode::Words;

// In "a bcdefgh i" at width 3 the long word leaves the row of "a" and is cut into bcd, efg and h;
// the space and i still fit after h, which makes four rows.
const LayoutCase kLayouts[] = {
    // Line breaks, in both wrap modes.
    {"LineFeedEndsTheRow", "ab\ncd", kCells, 10, {"⠁⠃", "⠉⠙"}, 2, 2, 2},
    {"CrLfEndsTheRow", "ab\r\ncd", kWords, 10, {"⠁⠃", "⠉⠙"}, 2, 2, 2},
    {"LoneCrStaysABlankCell", "a\rb", kCells, 10, {"⠁⠀⠃"}, 3, 1, 3},
    {"EmptyLineGivesAnEmptyRow", "a\n\nb", kCells, 10, {"⠁", "", "⠃"}, 1, 3, 1},
    {"EmptyFirstLine", "\na", kWords, 10, {"", "⠁"}, 1, 2, 0},
    {"NothingAfterTheLastCellCounts", "a\n\n", kCells, 10, {"⠁"}, 1, 1, 1},
    {"FullRowThenBreakLeavesNoEmptyRow", "abc\nd", kCells, 3, {"⠁⠃⠉", "⠙"}, 3, 2, 3},
    {"FullRowThenEmptyLine", "abc\n\nd", kWords, 3, {"⠁⠃⠉", "", "⠙"}, 3, 3, 3},
    {"WidestRowIsNotTheFirst", "a\nbcd", kCells, 10, {"⠁", "⠃⠉⠙"}, 3, 2, 1},
    // Cell wrap goes on through words and keeps every space.
    {"CellsSplitWords", "abc de", kCells, 4, {"⠁⠃⠉⠀", "⠙⠑"}, 4, 2, 4},
    {"CellsKeepASpaceAtARowStart", "abcd ef", kCells, 4, {"⠁⠃⠉⠙", "⠀⠑⠋"}, 4, 2, 4},
    // Word wrap.
    {"WordsThatFitShareARow", "ab cd ef", kWords, 5, {"⠁⠃⠀⠉⠙", "⠑⠋"}, 5, 2, 5},
    {"WordThatDoesNotFitStartsTheNextRow", "abc de", kWords, 4, {"⠁⠃⠉", "⠙⠑"}, 3, 2, 3},
    {"SpaceAfterAFullRowIsDropped", "abcd ef", kWords, 4, {"⠁⠃⠉⠙", "⠑⠋"}, 4, 2, 4},
    {"AllSpacesAtABreakAreDropped", "ab   cd", kWords, 4, {"⠁⠃", "⠉⠙"}, 2, 2, 2},
    {"WordLongerThanARowIsSplit", "a bcdefgh i", kWords, 3, {"⠁", "⠃⠉⠙", "⠑⠋⠛", "⠓⠀⠊"}, 3,
     4, 1},
    {"LongWordAloneFillsRowsFromTheStart", "bcdefgh", kWords, 3, {"⠃⠉⠙", "⠑⠋⠛", "⠓"}, 3, 3,
     3},
    {"LeadingSpacesAreKept", "  ab", kWords, 10, {"⠀⠀⠁⠃"}, 4, 1, 4},
    {"IndentAndWordThatDoNotFit", "  abc", kWords, 4, {"⠀⠀", "⠁⠃⠉"}, 3, 2, 2},
    {"TrailingSpacesAsFarAsTheRowHolds", "ab   ", kWords, 4, {"⠁⠃⠀⠀"}, 4, 1, 4},
    {"WordExactlyFillingTheRest", "ab cd", kWords, 5, {"⠁⠃⠀⠉⠙"}, 5, 1, 5},
    {"OneCellRows", "ab c", kWords, 1, {"⠁", "⠃", "⠉"}, 1, 3, 1},
    {"Empty", "", kWords, 10, {}, 0, 0, 0},
};
// GoogleTest needs unique names of letters, digits and underscores, so each Name must keep to
// that.
INSTANTIATE_TEST_SUITE_P(Texts, LayOutLinesTest, testing::ValuesIn(kLayouts),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(LayOutLines, StopsAtTheCellWhosePlacingThrows) {
  LayoutState state;
  int placed = 0;
  EXPECT_THROW(LayOutLines(state, BasicTranslator().Translate("abc").Lines, kCells,
                           [&placed](const PlacedCell&) {
                             if (++placed == 2) throw std::runtime_error("stop");
                           }),
               std::runtime_error);
  // The first cell was counted, but the second threw before it could be, so both stay at 1.
  EXPECT_EQ(state.CurCol, 1);
  EXPECT_EQ(state.ColCount, 1);
}

TEST(BasicTranslator, MarksOnlyBlankCellsAsSpacesAndSplitsLines) {
  const Translation t = BasicTranslator().Translate("a b\"\r\n\n");
  // Two line feeds make three lines, the last one empty because nothing follows it. ASSERT stops
  // the test here, before the indexing below could run past the end.
  ASSERT_EQ(t.Lines.size(), 3u);
  ASSERT_EQ(t.Lines[0].size(), 4u);
  EXPECT_FALSE(t.Lines[0][0].Space);
  EXPECT_TRUE(t.Lines[0][1].Space);
  EXPECT_FALSE(t.Lines[0][2].Space);
  EXPECT_TRUE(t.Lines[0][3].Space) << "a code without an entry gives a blank cell";
  EXPECT_TRUE(t.Lines[1].empty());
  EXPECT_TRUE(t.Lines[2].empty());
  EXPECT_TRUE(t.Undefined.empty());
}

}  // namespace
}  // namespace veltrane::core
