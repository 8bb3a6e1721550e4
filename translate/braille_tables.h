// SPDX-License-Identifier: GPL-3.0-or-later
// The liblouis tables installed with metadata, for choosing one.
#pragma once

#include <string>
#include <vector>

namespace veltrane::translate {

struct TableInfo {
  std::string File;         // the file name, as a table list names it: "en-ueb-g2.ctb"
  std::string Language;     // "en", "de", ...; empty when the table does not say
  std::string Grade;        // "2"; empty when the table does not say
  std::string Contraction;  // "no", "partial", "full"; empty when the table does not say
  std::string DisplayName;  // "Unified English contracted braille"; the index name or the file
                            // name when the table has none
};

// The tables liblouis finds with metadata, by file name. Throws ETablesMissing when no table
// folder exists.
std::vector<TableInfo> InstalledTables();

// Whether a file `file` (a bare file name) lies in one of the folders liblouis looks for tables
// in. Asks the file system only.
bool IsTableInstalled(const std::string& file);

// "grade 2", else the contraction ("uncontracted", "partly contracted", "contracted"), else "-".
std::string GradeText(const TableInfo& table);

}  // namespace veltrane::translate
