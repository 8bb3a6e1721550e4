// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/label_list.h"

#include <algorithm>
#include <charconv>
#include <cctype>

#include "batch/csv_reader.h"

namespace veltrane::batch {
namespace {

bool IsBlank(std::string_view text) {
  // Line breaks do not count as blank here, and an empty text does.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The field of `column` in `fields`, or empty when the header has no such column.
struct ColumnIndex {
  // Each is a position in the header's fields, which is also the position in every record of the
  // same length.
  std::optional<std::size_t> Text, PrintText, Name, Copies;
};

// Hands back a pointer into `index`, so that the caller can tell an unknown column (null) from one
// already set, and fill the slot. Names must match exactly: "Text" is unknown.
std::optional<std::size_t>* ColumnSlot(ColumnIndex& index, std::string_view name) {
  if (name == "text") return &index.Text;
  if (name == "print_text") return &index.PrintText;
  if (name == "name") return &index.Name;
  if (name == "copies") return &index.Copies;
  return nullptr;
}

// True when the first record of `text` reads as a header of known columns, "text" among them.
bool StartsWithHeader(std::string_view text) {
  text = WithoutByteOrderMark(text);
  const std::size_t end = text.find_first_of("\r\n");
  // Only the first line is parsed, so a quoted header field that runs over a line break counts as
  // a fault here, and the file is then taken as plain lines.
  const std::vector<CsvRecord> first = ReadCsvRecords(text.substr(0, end));
  if (first.empty() || !first.front().Error.empty()) return false;
  ColumnIndex index;
  for (const std::string& field : first.front().Fields) {
    // One unknown name is enough to make this a plain line: "text, please" has the field " please"
    // and so is a label, not a header. ReadCsv, when CSV is asked for by format, only warns about
    // such a column.
    if (!ColumnSlot(index, field)) return false;
  }
  // "text" given twice still passes as a header, so that ReadCsv can report the repeated column
  // instead of the line becoming a label.
  return std::count(first.front().Fields.begin(), first.front().Fields.end(), "text") > 0;
}

std::string CopiesError(std::string_view value) {
  return "copies must be a whole number from 1 to " + std::to_string(kMaxCopies) + ", not \"" +
         std::string(value) + "\"";
}

// The copies field: empty for 1, else a whole number from 1 to kMaxCopies (spaces around it
// allowed, as spreadsheets pad numbers).
std::optional<int> ParseCopies(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  // This also serves a file without a copies column, for which ReadCsv passes an empty string.
  if (value.empty()) return 1;
  int copies = 0;
  const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), copies);
  // from_chars stops at the first character it cannot use, so the end must be reached too: "2.5"
  // reads as 2 but stops at the dot and is refused. A number too large for int sets `ec`.
  if (ec != std::errc() || ptr != value.data() + value.size() || copies < 1 ||
      copies > kMaxCopies) {
    return std::nullopt;
  }
  return copies;
}

// Both readers add labels through here, so the limit holds for each format. Rows that end up in
// Errors do not count towards it.
void AddLabel(LabelList& list, Label label) {
  if (list.Labels.size() >= kMaxBatchLabels) {
    throw EBatchFile("The batch lists more than " + std::to_string(kMaxBatchLabels) +
                     " labels (line " + std::to_string(label.Line) + ")");
  }
  list.Labels.push_back(std::move(label));
}

LabelList ReadLines(std::string_view text) {
  LabelList list;
  std::size_t line = 1;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(pos, end - pos);
    // A blank row is skipped but still counted in `line`, so later labels keep their true line
    // numbers. The row's own spaces stay in the text.
    if (!IsBlank(row)) AddLabel(list, Label{line, std::string(row), {}, {}, 1});
    pos = end;
    // Steps onto the LF of a CR LF pair, so that the step below passes both as one break and the
    // line is counted once.
    if (pos < text.size() && text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
      ++pos;
    }
    // After a last line without a break this goes one past the end, which the loop condition takes
    // as finished.
    ++pos;
    ++line;
  }
  return list;
}

// A fault in the header throws, since no row can be understood without it. A fault in a later row
// is put in Errors and reading goes on, so one pass finds all the bad rows.
LabelList ReadCsv(std::string_view text) {
  std::vector<CsvRecord> records = ReadCsvRecords(text);
  if (records.empty()) throw EBatchFile("The batch file holds no header");
  const CsvRecord& header = records.front();
  if (!header.Error.empty()) {
    throw EBatchFile("The batch file's header on line " + std::to_string(header.Line) +
                     " cannot be read: " + header.Error);
  }
  LabelList list;
  ColumnIndex index;
  for (std::size_t k = 0; k < header.Fields.size(); ++k) {
    const std::string& name = header.Fields[k];
    std::optional<std::size_t>* slot = ColumnSlot(index, name);
    if (!slot) {
      list.Warnings.push_back("column \"" + name + "\" is not used");
      continue;
    }
    // A slot that is already filled means the name came earlier in the header. Unknown columns
    // have no slot, so repeating one only repeats the warning.
    if (*slot) throw EBatchFile("The batch file's header names the column \"" + name + "\" twice");
    *slot = k;
  }
  if (!index.Text) throw EBatchFile("The batch file's header has no \"text\" column");

  // The index is in range only because the loop below first drops records whose field count
  // differs from the header's; keep that check ahead of any use of this.
  auto field = [](const CsvRecord& record, const std::optional<std::size_t>& column) {
    return column ? record.Fields[*column] : std::string();
  };
  for (std::size_t r = 1; r < records.size(); ++r) {
    const CsvRecord& record = records[r];
    if (!record.Error.empty()) {
      list.Errors.push_back({record.Line, record.Error});
      continue;
    }
    // Must come before the count check: under a header of two columns, a line of spaces would
    // otherwise be reported as "1 field where the header has 2".
    if (record.Fields.size() == 1 && IsBlank(record.Fields.front())) {
      continue;  // a line of nothing but spaces: no row, as in a list of lines
    }
    if (record.Fields.size() != header.Fields.size()) {
      list.Errors.push_back({record.Line, std::to_string(record.Fields.size()) +
                                              (record.Fields.size() == 1 ? " field" : " fields") +
                                              " where the header has " +
                                              std::to_string(header.Fields.size())});
      continue;
    }
    const std::string copiesText = field(record, index.Copies);
    const std::optional<int> copies = ParseCopies(copiesText);
    if (!copies) {
      list.Errors.push_back({record.Line, CopiesError(copiesText)});
      continue;
    }
    AddLabel(list, Label{record.Line, field(record, index.Text), field(record, index.PrintText),
                         field(record, index.Name), *copies});
  }
  // With errors but no labels the list is still returned, so that the caller can show why each row
  // failed.
  if (list.Labels.empty() && list.Errors.empty()) {
    throw EBatchFile("The batch file holds a header but no labels");
  }
  return list;
}

}  // namespace

const std::vector<std::string>& BatchColumns() {
  static const std::vector<std::string> kColumns{"text", "print_text", "name", "copies"};
  return kColumns;
}

ListFormat ListFormatOfName(std::string_view fileName) {
  constexpr std::string_view kSuffix = ".csv";
  // Without this, the subtraction below would wrap around for a name shorter than the suffix.
  if (fileName.size() < kSuffix.size()) return ListFormat::Auto;
  const std::string_view tail = fileName.substr(fileName.size() - kSuffix.size());
  const bool csv = std::equal(tail.begin(), tail.end(), kSuffix.begin(), [](char a, char b) {
    // Only the name's character is lowered, as the suffix is lower case already.
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return csv ? ListFormat::Csv : ListFormat::Auto;
}

LabelList ReadLabelList(std::string_view bytes, ListFormat format) {
  if (bytes.size() > kMaxBatchBytes) {
    // The shift turns bytes into MiB: 16 << 20 bytes print as 16.
    throw EBatchFile("The batch file is larger than " + std::to_string(kMaxBatchBytes >> 20) +
                     " MiB");
  }
  // ReadLines does not look for the mark itself, so without this it would become part of the first
  // label's text.
  const std::string_view text = WithoutByteOrderMark(bytes);
  if (format == ListFormat::Auto) {
    format = StartsWithHeader(text) ? ListFormat::Csv : ListFormat::Lines;
  }
  if (format == ListFormat::Csv) return ReadCsv(text);
  LabelList list = ReadLines(text);
  // ReadLines records no row errors, so an empty Labels alone means that there was nothing but
  // blank lines.
  if (list.Labels.empty()) throw EBatchFile("The batch file holds no labels");
  return list;
}

}  // namespace veltrane::batch
