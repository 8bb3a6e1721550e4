// SPDX-License-Identifier: GPL-3.0-or-later
// veltrane-cli --batch: many labels from a list file, every row checked before anything is
// written, then a sheet of beds, a file per label, or their rows.
#pragma once

#include "cli/cli_options.h"
#include "core/translator.h"

namespace veltrane::cli {

// Reads the list of options.Batch.List, lays out and checks every label with the run's table,
// wrap and column length, builds the plates (the solid ones side by side), then writes what the
// options ask for: the sheet (options.Output and the files after it), one file per label in
// options.Batch.OutputDir, and with options.Braille each label's rows on standard output.
//
// A bad row (one the list cannot give, or whose label cannot become a plate, or whose plate is
// larger than the sheet's bed) is reported as "LIST:LINE: reason" on standard error; then
// nothing is written and the result is 1, unless options.Batch.SkipBad, which makes the good rows.
// An unreadable list, a file in the folder that is there already (without --force) and a failed
// save also give 1. Returns the exit status; every message has been written.
int RunBatch(const CliOptions& options, const core::Translator& translator);

}  // namespace veltrane::cli
