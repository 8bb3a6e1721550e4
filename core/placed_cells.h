// SPDX-License-Identifier: GPL-3.0-or-later
// The placed cells of a plate: each cell's dots and its place in the layout, in order.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/braille_cell.h"

namespace veltrane::core {

// One cell of a plate: its dots, its place in the layout and its origin in plate units (cells 6
// units apart along a row, rows 8 units apart downwards).
struct PlacedCell {
  BrailleCell Cell;
  std::int32_t Row = 0;  // 0 for the first row, 1, 2, ... downwards
  std::int32_t Col = 0;  // 0 for the first cell of its row
  float X = 0;           // 6 * Col
  float Y = 0;           // -8 * Row

  // The raised dots as bits, dot n in bit n - 1.
  std::uint8_t DotBits() const;
  friend bool operator==(const PlacedCell&, const PlacedCell&) = default;
};

using PlacedCells = std::vector<PlacedCell>;

// Receives each cell as it is placed. An exception it throws stops the layout there, before it
// advances past that cell.
using CellSink = std::function<void(const PlacedCell&)>;

}  // namespace veltrane::core
