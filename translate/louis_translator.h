// SPDX-License-Identifier: GPL-3.0-or-later
// A liblouis table (or table list) as a translation mode.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/translator.h"

namespace veltrane::translate {

class LouisTranslator final : public core::Translator {
 public:
  // Compiles `tableList` (a table name, a path, or a comma-separated list of them); liblouis
  // keeps the compiled table for the rest of the process. Its files are checked first
  // (CheckTableFiles of translate/table_files.h). Throws ETableFile for a file that fails the
  // check, EBrailleTable when liblouis cannot find or compile it, ETablesMissing when no table
  // folder exists.
  explicit LouisTranslator(std::string tableList);

  std::string Name() const override { return m_tableList; }

  // Each cell liblouis writes (dotsIO) becomes one cell with exactly its dots 1 to 6, in its
  // order; its virtual dots 9 to 16 are no dots. A blank cell written for a space or a tab is a
  // space between words. A character the table does not define comes out as liblouis's escape
  // and is reported in `undefined`; dots 7 and 8 of an escape are left off. Any other cell with
  // dot 7 or 8 throws EEightDotCell, before anything is appended.
  void TranslateLine(std::string_view text, core::TranslatedLine& line,
                     std::u32string& undefined) const override;

 private:
  // Whether liblouis writes an escape for `ch` (needs the liblouis lock held).
  bool IsUndefined(char32_t ch) const;

  std::string m_tableList;
  mutable std::unordered_map<char32_t, bool> m_undefined;  // asked characters: undefined?
};

}  // namespace veltrane::translate
