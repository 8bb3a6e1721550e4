// SPDX-License-Identifier: GPL-3.0-or-later
// Comma-separated values as RFC 4180 writes them, read record by record with the line each one
// starts on, so that a fault can be named by its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::batch {

struct CsvRecord {
  std::vector<std::string> Fields;
  std::size_t Line = 0;  // the line the record starts on, 1 for the first
  // Empty, or why the record breaks the rules ("a double quote inside a field that does not
  // start with one"); its Fields are then empty.
  std::string Error;
};

// Splits `text` into records. Fields are parted by commas, records by line breaks (CR LF, LF or
// a lone CR). A field that starts with a double quote runs to the next lone double quote and may
// hold commas, line breaks (each given as LF) and double quotes written twice; a field that does
// not start with one is taken as it stands, spaces included. A UTF-8 byte order mark at the start
// is skipped; a line break at the end ends the last record and starts none; an empty line is no
// record.
//
// A record that breaks the rules (a double quote inside an unquoted field, text after a closing
// quote, a quote that is never closed) comes back with its Error and no fields, and reading goes
// on after the line where the fault is (for a quote never closed, after the record's first line),
// so one fault hides no other record.
std::vector<CsvRecord> ReadCsvRecords(std::string_view text);

// Where `text` starts after a UTF-8 byte order mark, if it has one.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace veltrane::batch
