// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of veltrane-cli that deal in braille rather than in models: the rows printed as
// Unicode braille and the layout without a plate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plate/conversion_state.h"
#include "plate/text_layout.h"

namespace veltrane::cli {

// Translates and lays out `text` as plate::ConvertText does, into state.Cells, but builds
// nothing, so no part file is read. Writes `statusLine`; returns the conversion's notes.
plate::TextNotes LayOutText(plate::ConversionState& state, std::string_view text,
                            const plate::TextOptions& options, std::string& statusLine);

// The warning lines of a conversion's notes, "veltrane-cli: warning: " first: for Basic
// (`basic` true) the characters it leaves out or writes as a blank cell, for a table the
// characters left out; then the words divided between rows.
std::vector<std::string> NoteWarnings(const plate::TextNotes& notes, bool basic,
                                      const std::string& table);

// Writes the rows of `cells` (core::UnicodeBrailleRows) to `fd`, each ended by a line feed, or
// with `brf` the BRF text of core::BrfText with `pageRows` rows to a page. A failed write
// throws files::EInOutError.
void WriteBrailleRows(int fd, const core::PlacedCells& cells, bool brf = false, int pageRows = 25);

// --list-tables: every braille mode the window offers, in its order and with its names
// (translate::OfferedTables), then the tables that write dot 7 or 8, one a line, as
// "file<TAB>language<TAB>grade<TAB>name<TAB>6-dot|8-dot". Returns the exit status; an error goes
// to standard error.
int ListTables();

}  // namespace veltrane::cli
