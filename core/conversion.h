// SPDX-License-Identifier: GPL-3.0-or-later
// The text walk and its layout: text into the placed cells of a plate, in order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/braille_cell.h"

namespace veltrane::core {

// One cell of a plate: its dots, its place in the layout and its origin in plate units (cells 6
// units apart along a row, rows 8 units apart downwards).
struct PlacedCell {
  BrailleCell Cell;
  std::int32_t Row = 0;  // 0 for the first row, 1, 2, ... downwards
  std::int32_t Col = 0;  // 0 for the first cell of its row
  float X = 0;           // 6 * Col
  float Y = 0;           // -8 * Row

  // The raised dots as bits, dot n in bit n - 1.
  std::uint8_t DotBits() const;
  friend bool operator==(const PlacedCell&, const PlacedCell&) = default;
};

using PlacedCells = std::vector<PlacedCell>;

// The layout's state for the life of the window: the layout counters and the current cell.
struct ConversionState {
  std::int32_t ColLength = 10;  // cells per row, 1 to 20
  std::int32_t CurCol = 0;      // column of the next cell
  std::int32_t CurRow = 0;      // 0, then -1, -2, ... downwards
  std::int32_t ColCount = 0;    // cells placed in the first row
  std::int32_t RowCount = 0;    // wraps and line breaks to a new row done by this conversion
  BrailleCell Cell;             // the current cell
  std::int32_t WidestRow = 0;   // cells in the plate's widest row (to its last cell)
  std::int32_t CellRows = 0;    // rows from the first to the last that holds a cell
};

// Rows from the first to the last that holds a cell after a conversion: 0 for an empty plate.
std::int32_t PlateRows(const ConversionState& state);

// The status text after a conversion: "Text converted in 3 cols and 1 rows."
std::string ConvertedStatus(std::int32_t cols, std::int32_t rows);

// Receives each cell as it is placed. An exception it throws stops the walk there, before the
// layout advances past that cell.
using CellSink = std::function<void(const PlacedCell&)>;

// Resets the layout counters and walks `text` (UTF-8) through the built-in table
// (core::BasicTranslator) into rows filled cell by cell, handing each placed cell to `place` in
// order. A line break (LF or CR LF) ends the row.
void WalkText(ConversionState& state, std::string_view text, const CellSink& place);

// The same, collecting the cells into `cells` (emptied first).
void WalkText(ConversionState& state, std::string_view text, PlacedCells& cells);

}  // namespace veltrane::core
