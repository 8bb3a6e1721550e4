// SPDX-License-Identifier: GPL-3.0-or-later
// The layout shared by every translation mode: translated lines into rows of ColLength cells.
#pragma once

#include <cstdint>
#include <vector>

#include "core/braille_cell.h"
#include "core/placed_cells.h"
#include "core/translator.h"

namespace veltrane::core {

// The layout's state for the life of the window: the layout counters and the current cell.
struct LayoutState {
  std::int32_t ColLength = 10;  // cells per row, 1 to 20
  std::int32_t CurCol = 0;      // column of the next cell
  std::int32_t CurRow = 0;      // 0, then -1, -2, ... downwards
  std::int32_t ColCount = 0;    // cells placed in the first row
  std::int32_t RowCount = 0;    // wraps and line breaks to a new row done by this conversion
  BrailleCell Cell;             // the current cell
  std::int32_t WidestRow = 0;   // cells in the plate's widest row (to its last cell)
  std::int32_t CellRows = 0;    // rows from the first to the last that holds a cell (0: none)
};

enum class WrapMode {
  Cells,  // a row is full after ColLength cells, wherever that falls
  Words,  // a row ends before a word that would not fit
};

// Resets the layout counters, then places the cells of `lines` in order, handing each to
// `place`. Every line starts a new row; an empty line leaves an empty row. A row that is full
// moves on to the next at once (CurCol 0, CurRow one lower, RowCount one more).
//
// WrapMode::Words: the space cells before a word that would not fit in the rest of the row are
// dropped and the word starts the next row; spaces at a line's end that do not fit are dropped;
// a word longer than a row starts on a row of its own (unless the current one is still empty)
// and is split cell by cell. Spaces at a line's start are kept.
//
// Afterwards ColCount holds the cells of the first row, WidestRow those of the widest row and
// CellRows the rows from the first to the last that holds a cell. An exception from `place`
// stops the layout at that cell.
void LayOutLines(LayoutState& state, const std::vector<TranslatedLine>& lines, WrapMode wrap,
                 const CellSink& place);

}  // namespace veltrane::core
