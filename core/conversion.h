// Text conversion and cell layout: the Convert action.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/braille_cell.h"
#include "core/cell_assembly.h"

namespace veltrane::core {

// The conversion's state for the life of the window: layout counters, the current cell and the
// plate's part instances.
struct ConversionState {
  std::int32_t ColLength = 10;  // cells per row, 1 to 20
  std::int32_t CurCol = 0;      // column of the next cell
  std::int32_t CurRow = 0;      // 0, then -1, -2, ... downwards
  std::int32_t ColCount = 0;    // cells placed in the first row
  std::int32_t RowCount = 0;    // wraps to a new row done by this conversion
  BrailleCell Cell;             // the current cell
  FreeFormList FreeForms;
};

// Rows that hold cells after a conversion: 0 for an empty plate.
std::int32_t PlateRows(const ConversionState& state);

// The status text after a conversion: "Text converted in 3 cols and 1 rows."
std::string ConvertedStatus(std::int32_t cols, std::int32_t rows);

// Clears the previous plate, walks `text` (UTF-8; every non-ASCII character places nothing),
// builds its cells, moves plate.Target to the plate's middle and writes `statusLine`. A part
// file error passes out unchanged and leaves the target and `statusLine` as they were.
void ConvertText(ConversionState& state, const PlateScene& plate, std::string_view text,
                 std::string& statusLine);

// Translates `code` into the current cell, builds it at the current origin and advances the
// layout by one cell.
void PlaceCharacter(ConversionState& state, const PlateScene& plate, std::uint8_t code);

}  // namespace veltrane::core
