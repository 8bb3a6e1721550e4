// SPDX-License-Identifier: GPL-3.0-or-later
// A plate's cells as Unicode braille text, for reading on a braille display or pasting.
#pragma once

#include <string>
#include <vector>

#include "core/placed_cells.h"

namespace veltrane::core {

// The plate's rows from the first to the last that holds a cell, each as UTF-8 text of Unicode
// braille patterns (U+2800 plus the dot bits; a blank cell is U+2800). A place left free before a
// cell in its row is written as a blank cell; a row without cells is an empty string.
std::vector<std::string> UnicodeBrailleRows(const PlacedCells& cells);

}  // namespace veltrane::core
