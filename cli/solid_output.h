// SPDX-License-Identifier: GPL-3.0-or-later
// The models veltrane-cli builds whole in millimetres (the solid plate, the sign, the calibration
// card): built from the laid-out cells and written in their format.
#pragma once

#include <functional>
#include <string>

#include "cli/cli_options.h"
#include "core/placed_cells.h"

namespace veltrane::cli {

using StatusSink = std::function<void(const std::string&)>;

// Builds the solid plate of `cells` with the options' sizes, reports its size and facets through
// `status`, then writes it in its format (SolidFileFormat) into options.Output, whole or not at
// all, or to standard output; `title` becomes a 3MF's title. A refused value
// (plate::EPlateValue), an empty plate (plate::ENoBrailleCells) and a failed write
// (files::EInOutError) pass out; nothing is written for the first two.
void WriteSolidPlate(const CliOptions& options, const core::PlacedCells& cells, const std::string& title,
                     const StatusSink& status);

// The same for the sign of `cells` under its print text (options.Model.Letters, else `text`),
// its letters in the font --font names or the default one; the warnings of values built
// although they break a rule go to `warn` before the status. Font errors (shapes::EFont and the
// font file's formats errors) pass out too.
void WriteSign(const CliOptions& options, const core::PlacedCells& cells, const std::string& text,
               const StatusSink& status, const StatusSink& warn);

// The same for the calibration card round the options' sizes.
void WriteCalibrationCard(const CliOptions& options, const StatusSink& status);

}  // namespace veltrane::cli
