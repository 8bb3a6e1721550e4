// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/placed_cells.h"

namespace veltrane::core {

std::uint8_t PlacedCell::DotBits() const { return core::DotBits(Cell); }

}  // namespace veltrane::core
