// SPDX-License-Identifier: GPL-3.0-or-later
// The plates in veltrane-cli: each model's print job written in its format, the models built
// whole in millimetres (the solid plate, the sign, the calibration card) built first.
#pragma once

#include <functional>
#include <string>

#include "cli/cli_options.h"
#include "core/placed_cells.h"
#include "core/translator.h"
#include "job/print_job.h"

namespace veltrane::cli {

using StatusSink = std::function<void(const std::string&)>;

// Writes `job` with the model's writer (OutputWriter) into options.Output, whole or not at all,
// and reports "File : <absolute path> saved successfully." through `status`; or to standard
// output when there is no Output. A failed write (files::EInOutError) passes out.
void WritePlateJob(const CliOptions& options, const job::PrintJob& job, const StatusSink& status);

// Builds the solid plate of `cells` with the options' sizes and print options (plate::
// BuildPlateModel), reports its size and facets through `status`, then writes its job
// (plate::ModelJob with `metadata`) as WritePlateJob does: with --colors in STL, its two parts
// as NAME-plate.stl and NAME-raised.stl, which line up, and a line that says so; with --colors
// the colours and where a printer with one nozzle changes filament. A plate larger than --bed
// is written with a warning. Then, with --check, the check's lines (standard output when the
// file went to --output, else standard error), and returns whether every rule was met (true
// without --check). A refused value (plate::EPlateValue), an empty plate (plate::
// ENoBrailleCells) and a failed write pass out; nothing is written for the first two.
// `translator` (null: Basic) tells the check the braille's contraction.
bool WriteSolidPlate(const CliOptions& options, const core::PlacedCells& cells,
                     const job::ObjectMetadata& metadata, const core::Translator* translator,
                     const StatusSink& status);

// The same for the sign of `cells` under its print text (options.Model.Letters, else `text`),
// its letters in the font --font names or the default one; the warnings of values built
// although they break a rule go to `warn` before the status. Font errors (shapes::EFont and the
// font file's formats errors) pass out too. `translator` (null: Basic) names the braille mode
// in the file.
bool WriteSign(const CliOptions& options, const core::PlacedCells& cells, const std::string& text,
               const core::Translator* translator, const StatusSink& status, const StatusSink& warn);

// The same for the calibration card round the options' sizes.
void WriteCalibrationCard(const CliOptions& options, const StatusSink& status);

}  // namespace veltrane::cli
