// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/braille_text.h"

#include <gtest/gtest.h>

#include "walk_text.h"

namespace veltrane::core {
namespace {

// "Ab" in the built-in table: capital sign (dot 6), a (dot 1), b (dots 1 2).
TEST(UnicodeBrailleRows, WritesEachRowAsBraillePatterns) {
  LayoutState state;
  // Two columns break the three cells of "Ab" after the a, so the b stands alone in the second
  // row.
  state.ColLength = 2;
  PlacedCells cells;
  test::WalkText(state, "Ab", cells);
  const std::vector<std::string> rows = UnicodeBrailleRows(cells);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "\u2820\u2801");
  EXPECT_EQ(rows[1], "\u2803");
}

TEST(UnicodeBrailleRows, FillsGapsAndKeepsEmptyRows) {
  BrailleCell full;
  for (int dot = 1; dot <= 6; ++dot) full.SetDot(dot, 1);
  // Only row 0, column 1 and row 2, column 0 hold a cell, so the column before the full cell must
  // be filled with a blank pattern and row 1 kept as empty text.
  const PlacedCells cells = {{full, 0, 1, 6, 0}, {BrailleCell{}, 2, 0, 0, -16}};
  const std::vector<std::string> rows = UnicodeBrailleRows(cells);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "\u2800\u283F");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "\u2800");
  EXPECT_TRUE(UnicodeBrailleRows({}).empty());
}

}  // namespace
}  // namespace veltrane::core
