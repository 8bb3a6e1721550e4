// SPDX-License-Identifier: GPL-3.0-or-later
// Text into braille cells, before any layout: the interface every translation mode implements,
// and the built-in Basic table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/braille_cell.h"

namespace veltrane::core {

// One cell of a translated line.
struct TranslatedCell {
  BrailleCell Cell;
  bool Space = false;  // a blank cell between words: word wrap may break a row there
  friend bool operator==(const TranslatedCell&, const TranslatedCell&) = default;
};

using TranslatedLine = std::vector<TranslatedCell>;

// A translated text: one line of cells per line of the text, and the characters the
// translation has no cells of its own for (each once, in the order they first appear).
struct Translation {
  std::vector<TranslatedLine> Lines;
  std::u32string Undefined;
};

class Translator {
 public:
  virtual ~Translator() = default;

  // The mode's name as the user gives it: "basic" or the table list.
  virtual std::string Name() const = 0;

  // Translates one line of UTF-8 text (no line break in it), appending its cells to `line` and
  // the characters it could not translate to `undefined`. A translator's own errors throw.
  virtual void TranslateLine(std::string_view text, TranslatedLine& line,
                             std::u32string& undefined) const = 0;

  // Splits `text` (UTF-8) at its line breaks (LF or CR LF) and translates each line. A text of
  // n line breaks gives n + 1 lines; an empty text gives one empty line.
  Translation Translate(std::string_view text) const;
};

// The built-in table: ASCII letters, digits, the space and , . : ; ! ? ' each into one cell, a
// capital sign before each capital letter and a number sign before each digit; other codes up
// to 64 give a blank cell and every other character places nothing, unreported. Its blank cells
// are the spaces between words.
class BasicTranslator final : public Translator {
 public:
  std::string Name() const override { return "basic"; }
  void TranslateLine(std::string_view text, TranslatedLine& line,
                     std::u32string& undefined) const override;
};

}  // namespace veltrane::core
