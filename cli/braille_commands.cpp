// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/braille_commands.h"

#include <unistd.h>

#include <iostream>

#include "core/braille_text.h"
#include "core/messages.h"
#include "core/layout.h"
#include "core/plate_limits.h"
#include "files/file_descriptor.h"
#include "translate/braille_tables.h"

namespace veltrane::cli {

std::u32string LayOutText(plate::ConversionState& state, std::string_view text,
                          const plate::TextOptions& options, std::string& statusLine) {
  const core::BasicTranslator basic;
  const core::Translator& translator = options.Translator ? *options.Translator : basic;
  core::CheckTextBytes(text.size());
  core::Translation translation = translator.Translate(text);
  state.Cells.clear();
  core::LayOutLines(state, translation.Lines, options.Wrap,
                    [&state](const core::PlacedCell& cell) { state.Cells.push_back(cell); });
  statusLine = core::ConvertedStatus(state.WidestRow, state.CellRows);
  return std::move(translation.Undefined);
}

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
    for (const translate::TableInfo& table : translate::InstalledTables()) {
      out += table.File + '\t' + (table.Language.empty() ? "-" : table.Language) + '\t' +
             translate::GradeText(table) + '\t' + table.DisplayName + '\n';
    }
    files::WriteAll(STDOUT_FILENO, out.data(), out.size());
  } catch (const std::exception& error) {
    std::cerr << core::WithFullStop(error.what()) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace veltrane::cli
