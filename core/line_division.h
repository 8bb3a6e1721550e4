// SPDX-License-Identifier: GPL-3.0-or-later
// Where a word or number of braille cells may be divided between two rows, and how the division
// is marked. A table mode says where (it knows the text behind the cells); the layout chooses.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/braille_cell.h"

namespace veltrane::core {

enum class DivisionKind {
  AtHyphen,        // after the word's own hyphen or dash: no mark
  AfterSeparator,  // in a number, after a comma that separates its digits
  AtNumericSpace,  // in a number, at the space between its digit groups
  Syllable,        // between two syllables, as the language's hyphenation dictionary has them
  BetweenDigits,   // in a number, between two digits (or after its decimal point)
  BetweenLetters,  // between two letters, where the two halves keep their braille
  Anywhere,        // between two characters, where the second half keeps its braille
  Forced,          // between two characters: the last resort
};

// How good a division is, 0 best: a word is divided at its hyphen, else at a syllable, else at
// the last cell that fits; a number after a separator, else between digits.
int DivisionRank(DivisionKind kind);

// One place where the cells [begin, end) of a word may be divided.
struct Division {
  std::size_t At = 0;     // the first cell that goes on the next row; begin < At < end
  std::size_t Skip = 0;   // cells from At left out (a numeric space, replaced by the row's end)
  DivisionKind Kind = DivisionKind::Anywhere;
  std::vector<BrailleCell> RowEnd;    // cells the row ends with after cell At - 1
  std::vector<BrailleCell> RowStart;  // cells the next row starts with, before cell At + Skip
  friend bool operator==(const Division&, const Division&) = default;
};

class LineDivider {
 public:
  virtual ~LineDivider() = default;

  // The divisions of the word of cells [begin, end) of line `line` (from 0) that leave cells
  // [from, At) with their RowEnd in at most `room` cells, for begin <= from < At. No division
  // splits the cells of one character or contraction, or parts an indicator from what it
  // belongs to. Empty: the word cannot be divided within that room.
  virtual std::vector<Division> Divisions(std::size_t line, std::size_t begin, std::size_t end,
                                          std::size_t from, std::size_t room) const = 0;

  // The text of that word as the user typed it (UTF-8), to name it.
  virtual std::string WordText(std::size_t line, std::size_t begin, std::size_t end) const = 0;
};

}  // namespace veltrane::core
