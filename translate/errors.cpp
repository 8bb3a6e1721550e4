// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate/errors.h"

#include "core/messages.h"
#include "core/unicode_text.h"

namespace veltrane::translate {

// A table name comes from outside (a command line, a settings file): its control characters,
// a zero byte among them, are shown escaped wherever the message goes.
EBrailleTable::EBrailleTable(const std::string& table, const std::string& reason)
    : Error(core::PrintableText("The braille table \"" + table + "\" cannot be used: " + reason)),
      m_table(table),
      m_reason(reason) {}

ETablesMissing::ETablesMissing(const std::string& folder)
    : Error("The braille tables are missing: the folder " + folder +
            " does not exist; install liblouis-data"),
      m_folder(folder) {}

EEightDotCell::EEightDotCell(const std::string& table, char32_t character)
    : Error("The braille table " + table + " writes " + core::CharacterName(character) +
            " with dot 7 or 8, which a six-dot plate cannot hold"),
      m_table(table),
      m_character(character) {}

}  // namespace veltrane::translate
