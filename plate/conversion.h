// The Convert action on a tiles plate: text into cells into part instances in the scene.
#pragma once

#include <string>
#include <string_view>

#include "core/conversion.h"
#include "plate/cell_assembly.h"

namespace veltrane::plate {

// The conversion's state for the life of the window: the layout and the plate's part instances.
struct ConversionState : core::ConversionState {
  FreeFormList FreeForms;
  core::PlacedCells Cells;  // the cells of the last conversion, in order
};

// Builds every placed cell, in order, into the scene.
void BuildCells(FreeFormList& freeForms, const PlateScene& plate, const core::PlacedCells& cells);

// Clears the previous plate, walks `text` into cells (core::WalkText), builds them, moves
// plate.Target to the plate's middle and writes `statusLine`. A part file error passes out
// unchanged and leaves the target and `statusLine` as they were.
void ConvertText(ConversionState& state, const PlateScene& plate, std::string_view text,
                 std::string& statusLine);

}  // namespace veltrane::plate
