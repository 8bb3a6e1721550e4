// SPDX-License-Identifier: GPL-3.0-or-later
// The Braille cell table: one character code into the six dots of one cell.
#pragma once

#include <array>
#include <cstdint>

namespace veltrane::core {

// Six dot flags (1 raised, 0 flat) in reading order, row by row: dot 1, dot 4 (top row),
// dot 2, dot 5, dot 3, dot 6 (bottom row).
struct BrailleCell {
  std::array<std::uint8_t, 6> Flags{};

  // The flag of dot `dot` (1 to 6).
  std::uint8_t Dot(int dot) const { return Flags[Index(dot)]; }
  void SetDot(int dot, std::uint8_t raised) { Flags[Index(dot)] = raised; }

  friend bool operator==(const BrailleCell&, const BrailleCell&) = default;

 private:
  // Dot n's slot: dots 1-3 run down the left column, 4-6 down the right.
  static constexpr int Index(int dot) { return dot <= 3 ? (dot - 1) * 2 : (dot - 4) * 2 + 1; }
};

// The codes under which the table holds the two signs the text walk inserts.
inline constexpr std::uint8_t CapitalSign = 94;
inline constexpr std::uint8_t NumberSign = 176;

// True when the table lists `code`.
bool HasCellEntry(std::uint8_t code);

// Writes all six flags of `cell` for `code`: the dots the table names become 1, the others 0.
// A code the table does not list gives a blank cell (all flat).
void TranslateCharacter(std::uint8_t code, BrailleCell& cell);

// The raised dots of `cell` as bits, dot n in bit n - 1, and the cell of such bits (bits 6 and 7
// are ignored).
std::uint8_t DotBits(const BrailleCell& cell);
BrailleCell CellFromBits(std::uint8_t bits);

}  // namespace veltrane::core
