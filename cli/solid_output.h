// SPDX-License-Identifier: GPL-3.0-or-later
// The solid plate in veltrane-cli: built from the laid-out cells and written in its format.
#pragma once

#include <functional>
#include <string>

#include "cli/cli_options.h"
#include "core/placed_cells.h"

namespace veltrane::cli {

// Builds the solid plate of `cells` with the options' sizes, reports its size and facets through
// `status`, then writes it in its format (SolidFileFormat) into options.Output, whole or not at
// all, or to standard output; `title` becomes a 3MF's title. A refused value
// (plate::EPlateValue), an empty plate (plate::ENoBrailleCells) and a failed write
// (files::EInOutError) pass out; nothing is written for the first two.
void WriteSolidPlate(const CliOptions& options, const core::PlacedCells& cells, const std::string& title,
                     const std::function<void(const std::string&)>& status);

}  // namespace veltrane::cli
