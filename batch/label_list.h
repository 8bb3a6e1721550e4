// SPDX-License-Identifier: GPL-3.0-or-later
// A batch: the labels of a list file, each with the line it came from, and the rows that could
// not be read.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::batch {

// The most bytes a batch file may hold, the most labels it may list and the most copies of one
// label: far beyond any sign job, and bounds on what a wrong file can make the program hold.
inline constexpr std::size_t kMaxBatchBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxBatchLabels = 10000;
inline constexpr int kMaxCopies = 1000;

struct Label {
  std::size_t Line = 0;  // the line of the batch file its row starts on
  std::string Text;      // what the braille says (may hold line breaks, as LF)
  std::string PrintText;  // the print_text column: raised print letters, empty for none
  std::string Name;      // the name column, empty when not given
  int Copies = 1;        // 1 to kMaxCopies
};

// A row that cannot become a label, and why: "the text is empty", "copies must be a whole
// number from 1 to 1000, not "two"".
struct RowError {
  std::size_t Line = 0;
  std::string Reason;
  friend bool operator==(const RowError&, const RowError&) = default;
};

struct LabelList {
  std::vector<Label> Labels;
  std::vector<RowError> Errors;  // in line order
  // Said once for the whole file: a column the batch does not use ("column "room" is not
  // used").
  std::vector<std::string> Warnings;
};

// A batch file that cannot be read at all: what() names why ("The batch file's header has no
// "text" column").
class EBatchFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ListFormat {
  Auto,   // CSV when the first line is a header of known columns, one of them "text"
  Lines,  // one label per line
  Csv,    // a header row, then one label per record
};

// The columns a CSV batch may have: "text" (needed), "print_text", "name", "copies".
const std::vector<std::string>& BatchColumns();

// Reads the labels of a batch file's bytes (UTF-8, a byte order mark skipped).
// - Lines: each line (LF, CR LF or CR) is the text of one label; lines that are empty or hold
//   only spaces and tabs are no labels.
// - Csv: the first record names the columns (exact, lower case); every later record is one
//   label. A record that breaks the CSV rules, has another number of fields than the header, or
//   whose copies is not a whole number from 1 to kMaxCopies is an error of its line; an empty
//   record is no label. An empty or blank text is not an error here (see CheckLabel), nor is
//   an empty name (the text names it then) or empty copies (1).
// Throws EBatchFile for more than kMaxBatchBytes bytes or kMaxBatchLabels labels, a CSV
// header without "text" or naming a column twice, a header that breaks the CSV rules, and a
// file without a single row (empty or blank).
LabelList ReadLabelList(std::string_view bytes, ListFormat format = ListFormat::Auto);

// The format of a batch file name: Csv for a name ending in ".csv" (any case), else Auto.
ListFormat ListFormatOfName(std::string_view fileName);

}  // namespace veltrane::batch
