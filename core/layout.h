// SPDX-License-Identifier: GPL-3.0-or-later
// The layout shared by every translation mode: translated lines into rows of ColLength cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/braille_cell.h"
#include "core/line_division.h"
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

// What the layout did that the user should know of.
struct LayoutNotes {
  std::vector<std::string> DividedWords;  // each word or number divided between rows, in order
};

// Resets the layout counters, then places the cells of `lines` in order, handing each to
// `place`. Every line starts a new row; an empty line leaves an empty row. A row that is full
// moves on to the next at once (CurCol 0, CurRow one lower, RowCount one more).
//
// Without a divider (the built-in table), WrapMode::Cells fills each row cell by cell, and
// WrapMode::Words drops the space cells before a word that would not fit in the rest of the row
// and starts the word on the next row; spaces at a line's end that do not fit are dropped; a
// word longer than a row starts on a row of its own (unless the current one is still empty) and
// is split cell by cell. Spaces at a line's start are kept.
//
// With a divider (a table mode) no row ends inside a word except at one of the divider's
// divisions, marked as the division says: WrapMode::Words divides only a word longer than a row
// (on a row of its own), at its best division that fits (DivisionRank), and WrapMode::Cells
// divides every word that crosses a row's end at the last division of rank 2 or better that
// fits, or starts it on the next row when none fits (where the worse ones serve, the best
// first, for a word that a row cannot hold). The spaces between two words are dropped where the
// row breaks between them; spaces at a line's end stay as far as the row holds them and never
// start a row; an indent that cannot hold the line's first word is left out. Only a word that
// cannot be divided at all within a row is split cell by cell. Every divided word is named in
// the notes.
//
// Afterwards ColCount holds the cells of the first row, WidestRow those of the widest row and
// CellRows the rows from the first to the last that holds a cell. An exception from `place`
// stops the layout at that cell.
LayoutNotes LayOutLines(LayoutState& state, const std::vector<TranslatedLine>& lines,
                        WrapMode wrap, const CellSink& place,
                        const LineDivider* divider = nullptr);

}  // namespace veltrane::core
