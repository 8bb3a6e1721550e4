// SPDX-License-Identifier: GPL-3.0-or-later
// The braille modes the program offers, in one list that the window's Braille selector, its
// "Other table…" list and veltrane-cli --list-tables all read, in the same order and with the
// same names.
#pragma once

#include <string>
#include <vector>

namespace veltrane::translate {

struct OfferedTable {
  std::string File;      // as --table takes it: "basic", "en-ueb-g2.ctb"
  std::string Name;      // "English UEB grade 2"; a table of the full list by its display name
  std::string Language;  // "en"; empty when the table does not say
  std::string Grade;     // "grade 2", "uncontracted", ... (GradeText), "-" when unknown
  std::string Help;      // what the window's help line says of it: "English, UEB grade 2"
  bool Popular = false;  // on the selector itself (Basic and the tables people use most)
  bool EightDot = false; // writes cells with dot 7 or 8, which a six-dot plate cannot hold
};

// Basic first, then the tables people use most that are installed (English UEB grade 1 and 2,
// German, French, Spanish, Italian, Dutch, Portuguese, Danish, Norwegian, Czech), named
// "<Language> grade <n>" (grade 1 uncontracted, grade 2 contracted), then every other installed
// table by name: those liblouis lists with metadata, and the few known tables without it
// (en-us-g2.ctb). Tables that write dot 7 or 8 come last, marked EightDot: their metadata says
// so, or, where it says nothing, a line of letters, digits and punctuation gives such a cell.
// The list is found once for each set of table folders (LOUIS_TABLEPATH) and kept. Throws
// ETablesMissing when no table folder exists.
std::vector<OfferedTable> OfferedTables();

// The head of that list, found without compiling a table: Basic and the popular tables that are
// installed, as the selector shows them.
std::vector<OfferedTable> PopularTables();

// The name the lists give `file` without building them: a popular table's own name, else the
// table's display name, else `file`.
std::string OfferedName(const std::string& file);

}  // namespace veltrane::translate
