// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in table's cells of a text, laid out cell by cell: the placed cells a test builds
// a plate from without a scene.
#pragma once

#include <string_view>

#include "core/layout.h"
#include "core/placed_cells.h"
#include "core/translator.h"

namespace veltrane::test {

// Resets the layout counters and walks `text` (UTF-8) through the built-in table into rows
// filled cell by cell, collecting the cells into `cells` (emptied first). A line break (LF or
// CR LF) ends the row.
inline void WalkText(core::LayoutState& state, std::string_view text, core::PlacedCells& cells) {
  cells.clear();
  core::LayOutLines(state, core::BasicTranslator().Translate(text).Lines, core::WrapMode::Cells,
                    [&cells](const core::PlacedCell& cell) { cells.push_back(cell); });
}

// The cells of `text` in the built-in table, `colLength` to a row.
inline core::PlacedCells CellsOf(std::string_view text, int colLength = 10) {
  core::LayoutState state;
  state.ColLength = colLength;
  core::PlacedCells cells;
  WalkText(state, text, cells);
  return cells;
}

}  // namespace veltrane::test
