// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of veltrane-cli that deal in braille rather than in models: the rows printed as
// Unicode braille and the layout without a plate.
#pragma once

#include <string>
#include <string_view>

#include "plate/conversion_state.h"

namespace veltrane::cli {

// Translates and lays out `text` as plate::ConvertText does, into state.Cells, but builds
// nothing, so no part file is read. Writes `statusLine`; returns the untranslated characters.
std::u32string LayOutText(plate::ConversionState& state, std::string_view text,
                          const plate::TextOptions& options, std::string& statusLine);

// Writes the rows of `cells` (core::UnicodeBrailleRows) to `fd`, each ended by a line feed, or
// with `brf` the BRF text of core::BrfText with `pageRows` rows to a page. A failed write
// throws files::EInOutError.
void WriteBrailleRows(int fd, const core::PlacedCells& cells, bool brf = false, int pageRows = 25);

// --list-tables: the installed tables with metadata on standard output, one a line, as
// "file<TAB>language<TAB>grade<TAB>display name". Returns the exit status; an error goes to
// standard error.
int ListTables();

}  // namespace veltrane::cli
