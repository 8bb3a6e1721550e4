// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert action on a tiles plate: text into cells into part instances in the scene.
#pragma once

#include <string>
#include <string_view>

#include "core/placed_cells.h"
#include "plate/cell_assembly.h"
#include "plate/conversion_state.h"
#include "plate/text_layout.h"

namespace veltrane::plate {

// Builds every placed cell, in order, into the scene.
void BuildCells(FreeFormList& freeForms, const PlateScene& plate, const core::PlacedCells& cells);

// Translates `text` first (TranslateText): a translator's error passes out with the plate, the target and
// `statusLine` as they were. So does core::ETextTooLong, for a text of more than
// core::kMaxTextBytes bytes (before translating) or one whose layout places more than
// core::kMaxPlateCells cells (counted before anything is built); every model goes through this
// check. Then clears the previous plate, starts a conversion of plate.Parts
// (each part file is found and read once, on its first use), lays the lines out
// (core::LayOutLines), builds the cells, moves plate.Target to the plate's middle and writes
// `statusLine`. A part file error passes out unchanged and leaves the target and `statusLine` as
// they were. Returns the notes of the translation and the layout.
TextNotes ConvertText(ConversionState& state, const PlateScene& plate, std::string_view text,
                      const TextOptions& options, std::string& statusLine);

// The built-in table, cell by cell.
void ConvertText(ConversionState& state, const PlateScene& plate, std::string_view text,
                 std::string& statusLine);

}  // namespace veltrane::plate
