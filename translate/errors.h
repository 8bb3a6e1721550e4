// SPDX-License-Identifier: GPL-3.0-or-later
// The errors of the table translator. Each type's what() is exactly the message a user sees
// (the caller adds the closing full stop where the message box or the CLI shows it).
#pragma once

#include <stdexcept>
#include <string>

namespace veltrane::translate {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A table list liblouis cannot find or compile:
// The braille table "xx.ctb" cannot be used: Cannot resolve table 'xx.ctb'
class EBrailleTable : public Error {
 public:
  EBrailleTable(const std::string& table, const std::string& reason);
  // The table list as given (what() shows its control characters escaped).
  const std::string& Table() const { return m_table; }
  // What follows "cannot be used: ".
  const std::string& Reason() const { return m_reason; }

 private:
  std::string m_table;
  std::string m_reason;
};

// A table file that liblouis must not read, or includes that go wrong (checked before liblouis
// reads anything):
// The braille table "/dev/zero" cannot be used: /dev/zero is a character device, not a regular
// file
class ETableFile : public EBrailleTable {
 public:
  using EBrailleTable::EBrailleTable;
};

// No folder of liblouis tables exists (liblouis-data is not installed):
// The braille tables are missing: the folder /usr/share/liblouis/tables does not exist; install
// liblouis-data
class ETablesMissing : public Error {
 public:
  explicit ETablesMissing(const std::string& folder);
  const std::string& Folder() const { return m_folder; }

 private:
  std::string m_folder;
};

// A table gave a cell with dot 7 or 8 for a character it defines:
// The braille table en-us-comp8.ctb writes "H" (U+0048) with dot 7 or 8, which a six-dot plate
// cannot hold
class EEightDotCell : public Error {
 public:
  EEightDotCell(const std::string& table, char32_t character);
  const std::string& Table() const { return m_table; }
  char32_t Character() const { return m_character; }

 private:
  std::string m_table;
  char32_t m_character;
};

}  // namespace veltrane::translate
