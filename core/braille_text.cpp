// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/braille_text.h"

#include <algorithm>

#include "core/unicode_text.h"

namespace veltrane::core {
namespace {

// The Unicode braille pattern of a cell's dot bits.
void AppendPattern(std::string& out, std::uint8_t bits) { AppendUtf8(out, U'\u2800' + bits); }

}  // namespace

std::vector<std::string> UnicodeBrailleRows(const PlacedCells& cells) {
  std::int32_t lastRow = -1;
  for (const PlacedCell& cell : cells) lastRow = std::max(lastRow, cell.Row);
  std::vector<std::string> rows(static_cast<std::size_t>(lastRow + 1));
  std::vector<std::int32_t> nextCol(rows.size(), 0);
  for (const PlacedCell& cell : cells) {
    const auto r = static_cast<std::size_t>(cell.Row);
    for (; nextCol[r] < cell.Col; ++nextCol[r]) AppendPattern(rows[r], 0);
    AppendPattern(rows[r], cell.DotBits());
    nextCol[r] = std::max(nextCol[r], cell.Col + 1);
  }
  return rows;
}

}  // namespace veltrane::core
