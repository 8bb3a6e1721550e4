// SPDX-License-Identifier: GPL-3.0-or-later
// The layout shared by every translation mode: translated lines into rows of ColLength cells.
#pragma once

#include <vector>

#include "core/conversion.h"
#include "core/translator.h"

namespace veltrane::core {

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
void LayOutLines(ConversionState& state, const std::vector<TranslatedLine>& lines, WrapMode wrap,
                 const CellSink& place);

}  // namespace veltrane::core
