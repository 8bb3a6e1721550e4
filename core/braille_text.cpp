#include "core/braille_text.h"

#include <algorithm>

namespace veltrane::core {
namespace {

// U+2800 + bits as UTF-8: E2 A0..A3 80..BF.
void AppendPattern(std::string& out, std::uint8_t bits) {
  out += static_cast<char>(0xE2);
  out += static_cast<char>(0xA0 | (bits >> 6));
  out += static_cast<char>(0x80 | (bits & 0x3F));
}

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
