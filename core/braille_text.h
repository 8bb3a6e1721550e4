// SPDX-License-Identifier: GPL-3.0-or-later
// A plate's cells as braille text: Unicode braille for reading on a braille display or pasting,
// braille ASCII (BRF) for embossers and notetakers.
#pragma once

#include <string>
#include <vector>

#include "core/placed_cells.h"

namespace veltrane::core {

// The plate's rows from the first to the last that holds a cell, each as UTF-8 text of Unicode
// braille patterns (U+2800 plus the dot bits; a blank cell is U+2800). A place left free before a
// cell in its row is written as a blank cell; a row without cells is an empty string.
std::vector<std::string> UnicodeBrailleRows(const PlacedCells& cells);

// The character of North American Braille ASCII for a cell's dot bits (dot n in bit n - 1; bits
// 6 and 7 are ignored): the blank cell is a space, dot 1 "A", dots 1-2 "B", dot 2 "1", ...,
// all six dots "=". Letters are upper case, as BRF files write them.
char BrailleAscii(std::uint8_t dotBits);

// The rows of UnicodeBrailleRows as a BRF file: each row in braille ASCII ended by CR LF, and a
// form feed after every `pageRows` rows (at least 1) where more rows follow, so each page holds
// `pageRows` rows. An empty plate gives an empty text.
std::string BrfText(const PlacedCells& cells, int pageRows = 25);

// The same for rows of Unicode braille (UnicodeBrailleRows' form): each braille pattern as its
// braille ASCII; any other character, which braille ASCII has no place for, as a blank cell.
std::string BrfText(const std::vector<std::string>& unicodeRows, int pageRows = 25);

}  // namespace veltrane::core
