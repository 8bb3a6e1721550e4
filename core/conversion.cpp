// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/conversion.h"

#include "core/layout.h"
#include "core/translator.h"

namespace veltrane::core {

// The `core::` is needed: inside the member its own name hides the free function.
std::uint8_t PlacedCell::DotBits() const { return core::DotBits(Cell); }

std::int32_t PlateRows(const ConversionState& state) { return state.CellRows; }

std::string ConvertedStatus(std::int32_t cols, std::int32_t rows) {
  return "Text converted in " + std::to_string(cols) + " cols and " + std::to_string(rows) +
         " rows.";
}

void WalkText(ConversionState& state, std::string_view text, PlacedCells& cells) {
  // Emptied first, so if the walk throws, `cells` holds just what this walk placed.
  cells.clear();
  WalkText(state, text, [&cells](const PlacedCell& cell) { cells.push_back(cell); });
}

void WalkText(ConversionState& state, std::string_view text, const CellSink& place) {
  // Without a divider, cell wrap breaks wherever a row fills: twelve cells at ColLength 10 give
  // rows of 10 and 2.
  LayOutLines(state, BasicTranslator().Translate(text).Lines, WrapMode::Cells, place);
}

}  // namespace veltrane::core
