// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/csv_reader.h"

namespace veltrane::batch {
namespace {

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Reads one record from `pos` on; on a fault sets `error` and leaves `pos` at the fault.
class RecordReader {
 public:
  RecordReader(std::string_view text, std::size_t& pos, std::size_t& line)
      : m_text(text), m_pos(pos), m_line(line) {}

  // True for a whole record in `fields`, the line break after it passed.
  bool Read(std::vector<std::string>& fields, std::string& error) {
    for (;;) {
      std::string field;
      if (!(At('"') ? ReadQuoted(field, error) : ReadPlain(field, error))) return false;
      fields.push_back(std::move(field));
      if (At(',')) {
        ++m_pos;
        continue;
      }
      SkipLineBreak();
      return true;
    }
  }

  // Past the rest of the current line and its break.
  void SkipRestOfLine() {
    while (m_pos < m_text.size() && !IsLineBreak(m_text[m_pos])) ++m_pos;
    SkipLineBreak();
  }

 private:
  bool At(char c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }

  // A line break (CR LF as one) at m_pos, if there is one, counted.
  void SkipLineBreak() {
    if (m_pos >= m_text.size() || !IsLineBreak(m_text[m_pos])) return;
    if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') ++m_pos;
    ++m_pos;
    ++m_line;
  }

  bool ReadPlain(std::string& field, std::string& error) {
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] != ',' && !IsLineBreak(m_text[m_pos])) {
      if (m_text[m_pos] == '"') {
        error = "a double quote inside a field that does not start with one";
        return false;
      }
      ++m_pos;
    }
    field.assign(m_text.substr(start, m_pos - start));
    return true;
  }

  bool ReadQuoted(std::string& field, std::string& error) {
    ++m_pos;  // the opening quote
    for (;;) {
      if (m_pos >= m_text.size()) {
        error = "a quoted field that is never closed";
        return false;
      }
      const char c = m_text[m_pos];
      if (c == '"') {
        if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '"') {
          field += '"';
          m_pos += 2;
          continue;
        }
        ++m_pos;
        break;
      }
      if (IsLineBreak(c)) {
        SkipLineBreak();
        field += '\n';
        continue;
      }
      field += c;
      ++m_pos;
    }
    if (m_pos < m_text.size() && m_text[m_pos] != ',' && !IsLineBreak(m_text[m_pos])) {
      error = "text after the closing quote of a field";
      return false;
    }
    return true;
  }

  std::string_view m_text;
  std::size_t& m_pos;
  std::size_t& m_line;
};

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  return text.substr(0, kBom.size()) == kBom ? text.substr(kBom.size()) : text;
}

std::vector<CsvRecord> ReadCsvRecords(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::vector<CsvRecord> records;
  std::size_t pos = 0;
  std::size_t line = 1;
  RecordReader reader(text, pos, line);
  while (pos < text.size()) {
    if (IsLineBreak(text[pos])) {  // an empty line
      reader.SkipRestOfLine();
      continue;
    }
    CsvRecord record;
    record.Line = line;
    const std::size_t start = pos;
    if (!reader.Read(record.Fields, record.Error)) {
      record.Fields.clear();
      if (pos >= text.size()) {
        // A quote never closed ran to the end: the lines after the record's first are read again
        // on their own.
        pos = start;
        line = record.Line;
      }
      reader.SkipRestOfLine();
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace veltrane::batch
