// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the solid plate's options make a plate of a given height: the check a dialog makes as
// values are typed.
#pragma once

#include <cstdint>

#include "plate/plate_options.h"

namespace veltrane::plate {

// Throws EPlateValue, as BuildSolidPlate would, when `options` cannot make the solid plate of a
// text of `rows` rows (1 or more): CheckPlateOptions, then the corner radius and the hole
// against the plate that many rows high. What a plate's width and its dots change does not
// matter to these checks, so a plate of one cell in its first and last rows stands in for it;
// builds that small plate, which takes well under a millisecond. Screw holes, magnets and a
// standing plate are judged on the relief the plate is then built as (BuildPlateModel); magnets'
// pockets, which spread along the width, on a first row of kWidestRow cells, so that a narrower
// text may still find no room for them when it is converted.
inline constexpr int kWidestRow = 20;
void CheckPlateFits(const PlateOptions& options, std::int64_t rows);

}  // namespace veltrane::plate
