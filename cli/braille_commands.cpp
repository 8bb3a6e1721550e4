// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/braille_commands.h"

#include <unistd.h>

#include <iostream>

#include "core/braille_text.h"
#include "core/messages.h"
#include "core/layout.h"
#include "core/plate_limits.h"
#include "files/file_descriptor.h"
#include "translate/offered_tables.h"

namespace veltrane::cli {

// Lays the text out first and composes the status afterwards, from the widest row and the row
// count held in `state`.
plate::TextNotes LayOutText(plate::ConversionState& state, std::string_view text,
                            const plate::TextOptions& options, std::string& statusLine) {
  plate::TextNotes notes = plate::LayOutText(state, state.Cells, text, options);
  statusLine = core::ConvertedStatus(state.WidestRow, state.CellRows);
  return notes;
}

// Gives at most three lines, in a fixed order: left out, blanked, divided. Notes with nothing in
// them give an empty list. `table` is used only when `basic` is false, and the lines carry no line
// feed of their own.
std::vector<std::string> NoteWarnings(const plate::TextNotes& notes, bool basic,
                                      const std::string& table) {
  std::vector<std::string> lines;
  auto add = [&lines](const std::string& text) {
    lines.push_back("veltrane-cli: warning: " + text);
  };
  if (!notes.LeftOut.empty()) {
    add(basic ? core::BasicLeftOutWarning(notes.LeftOut)
              : core::LeftOutWarning(table, notes.LeftOut));
  }
  if (!notes.Blanked.empty()) add(core::BasicBlankWarning(notes.Blanked));
  if (!notes.Divided.empty()) add(core::DividedWarning(notes.Divided));
  return lines;
}

// The whole output is put together before the one write, so a failure while composing it leaves
// `fd` untouched. `pageRows` has no effect on the Unicode form.
void WriteBrailleRows(int fd, const core::PlacedCells& cells, bool brf, int pageRows) {
  std::string out;
  if (brf) {
    out = core::BrfText(cells, pageRows);
  } else {
    for (const std::string& row : core::UnicodeBrailleRows(cells)) out += row + '\n';
  }
  files::WriteAll(fd, out.data(), out.size());
}

int ListTables() {
  try {
    std::string out;
    for (const translate::OfferedTable& table : translate::OfferedTables()) {
      // An empty language becomes "-", so that its column does not look blank to a program
      // splitting the line at tabs.
      out += table.File + '\t' + (table.Language.empty() ? "-" : table.Language) + '\t' +
             table.Grade + '\t' + table.Name + '\t' + (table.EightDot ? "8-dot" : "6-dot") +
             '\n';
    }
    files::WriteAll(STDOUT_FILENO, out.data(), out.size());
  } catch (const std::exception& error) {
    // Both gathering the tables and writing them are covered: a std::exception from either ends in
    // one message and status 1.
    std::cerr << core::WithFullStop(error.what()) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace veltrane::cli
