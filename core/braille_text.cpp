// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/braille_text.h"

#include <algorithm>

#include "core/unicode_text.h"

namespace veltrane::core {
namespace {

// The Unicode braille pattern of a cell's dot bits.
void AppendPattern(std::string& out, std::uint8_t bits) { AppendUtf8(out, U'\u2800' + bits); }

// The rows from the first to the last that holds a cell, each cell written by `append`, a free
// place before a cell as a blank cell.
template <typename Append>
std::vector<std::string> Rows(const PlacedCells& cells, Append append) {
  std::int32_t lastRow = -1;
  for (const PlacedCell& cell : cells) lastRow = std::max(lastRow, cell.Row);
  std::vector<std::string> rows(static_cast<std::size_t>(lastRow + 1));
  std::vector<std::int32_t> nextCol(rows.size(), 0);
  for (const PlacedCell& cell : cells) {
    const auto r = static_cast<std::size_t>(cell.Row);
    for (; nextCol[r] < cell.Col; ++nextCol[r]) append(rows[r], 0);
    append(rows[r], cell.DotBits());
    nextCol[r] = std::max(nextCol[r], cell.Col + 1);
  }
  return rows;
}

}  // namespace

std::vector<std::string> UnicodeBrailleRows(const PlacedCells& cells) {
  return Rows(cells, AppendPattern);
}

char BrailleAscii(std::uint8_t dotBits) {
  // Indexed by the dot bits: the order of North American Braille ASCII.
  static constexpr char kBrailleAscii[] =
      " A1B'K2L@CIF/MSP\"E3H9O6R^DJG>NTQ,*5<-U8V.%[$+X!&;:4\\0Z7(_?W]#Y)=";
  static_assert(sizeof kBrailleAscii == 65);
  return kBrailleAscii[dotBits & 0x3F];
}

std::string BrfText(const PlacedCells& cells, int pageRows) {
  return BrfText(UnicodeBrailleRows(cells), pageRows);
}

std::string BrfText(const std::vector<std::string>& unicodeRows, int pageRows) {
  pageRows = std::max(pageRows, 1);
  std::string text;
  for (std::size_t r = 0; r < unicodeRows.size(); ++r) {
    if (r > 0 && r % static_cast<std::size_t>(pageRows) == 0) text += '\f';
    for (const char32_t ch : DecodeUtf8(unicodeRows[r])) {
      text += ch >= U'\u2800' && ch <= U'\u28FF' ? BrailleAscii(static_cast<std::uint8_t>(ch - U'\u2800'))
                                                : ' ';
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace veltrane::core
