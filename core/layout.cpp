// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/layout.h"

#include <algorithm>

namespace veltrane::core {
namespace {

void NewRow(LayoutState& state) {
  state.CurCol = 0;
  --state.CurRow;
  ++state.RowCount;
}

// Hands `cell` to `place` at the current place, then advances by one cell; a full row moves on
// to the next at once.
void PlaceCell(LayoutState& state, const TranslatedCell& cell, const CellSink& place) {
  state.Cell = cell.Cell;
  place({state.Cell, -state.CurRow, state.CurCol, 6.0f * static_cast<float>(state.CurCol),
         8.0f * static_cast<float>(state.CurRow)});
  ++state.CurCol;
  if (state.CurRow == 0) ++state.ColCount;
  state.WidestRow = std::max(state.WidestRow, state.CurCol);
  state.CellRows = 1 - state.CurRow;
  if (state.CurCol >= state.ColLength) NewRow(state);
}

void PlaceRange(LayoutState& state, const TranslatedLine& line, std::size_t from,
                std::size_t to, const CellSink& place) {
  for (std::size_t i = from; i < to; ++i) PlaceCell(state, line[i], place);
}

void LayOutWords(LayoutState& state, const TranslatedLine& line, const CellSink& place) {
  const std::size_t n = line.size();
  const auto rowLength = static_cast<std::size_t>(std::max(state.ColLength, 1));
  std::size_t i = 0;
  bool first = true;
  while (i < n) {
    const std::size_t spaceStart = i;
    while (i < n && line[i].Space) ++i;
    const std::size_t wordStart = i;
    while (i < n && !line[i].Space) ++i;
    const std::size_t spaces = wordStart - spaceStart;
    const std::size_t word = i - wordStart;
    const auto col = static_cast<std::size_t>(state.CurCol);

    if (first) {
      // Spaces a line starts with are the writer's indent.
      PlaceRange(state, line, spaceStart, wordStart, place);
      first = false;
      if (word == 0) continue;
      const auto indent = static_cast<std::size_t>(state.CurCol);
      if (indent > 0 && indent + word > rowLength) NewRow(state);
    } else if (word == 0) {
      // Spaces at the line's end, as far as the row holds them.
      if (col > 0) PlaceRange(state, line, spaceStart, spaceStart + std::min(spaces, rowLength - col), place);
      continue;
    } else if (col > 0 && col + spaces + word <= rowLength) {
      PlaceRange(state, line, spaceStart, wordStart, place);
    } else if (col > 0) {
      NewRow(state);
    }
    // A word longer than a row goes on cell by cell over the next rows.
    PlaceRange(state, line, wordStart, i, place);
  }
}

}  // namespace

void LayOutLines(LayoutState& state, const std::vector<TranslatedLine>& lines, WrapMode wrap,
                 const CellSink& place) {
  state.ColCount = 0;
  state.RowCount = 0;
  state.CurRow = 0;
  state.CurCol = 0;
  state.WidestRow = 0;
  state.CellRows = 0;

  bool previousPlacedCells = true;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // A line starts a row of its own, unless the last one just filled its row and moved on.
    if (l > 0 && (state.CurCol > 0 || !previousPlacedCells)) NewRow(state);
    const std::int32_t rowBefore = state.CurRow, colBefore = state.CurCol;
    if (wrap == WrapMode::Words) {
      LayOutWords(state, lines[l], place);
    } else {
      PlaceRange(state, lines[l], 0, lines[l].size(), place);
    }
    previousPlacedCells = state.CurRow != rowBefore || state.CurCol != colBefore;
  }
}

}  // namespace veltrane::core
