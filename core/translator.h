// SPDX-License-Identifier: GPL-3.0-or-later
// Text into braille cells, before any layout: the interface every translation mode implements,
// and the built-in Basic table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/braille_cell.h"
#include "core/line_division.h"

namespace veltrane::core {

// One cell of a translated line.
struct TranslatedCell {
  BrailleCell Cell;
  bool Space = false;  // a blank cell between words: word wrap may break a row there
  friend bool operator==(const TranslatedCell&, const TranslatedCell&) = default;
};

using TranslatedLine = std::vector<TranslatedCell>;

// Where a character stands in a text: its line and its column, both counted from 1, the
// column in characters.
struct CharacterPlace {
  char32_t Character = 0;
  std::size_t Line = 0;
  std::size_t Column = 0;
  friend bool operator==(const CharacterPlace&, const CharacterPlace&) = default;
};

// What a table mode does with a character its table does not define.
enum class UndefinedCharacters {
  Refuse,   // the translation stops with EUndefinedCharacters
  LeaveOut, // the character is left out of the text, and named in Translation::Undefined
};

// A translated text: one line of cells per line of the text.
struct Translation {
  std::vector<TranslatedLine> Lines;
  // The characters of each line as translated (liblouis modes: normalised, without the
  // characters left out); empty for the built-in table, whose cells come from bytes.
  std::vector<std::u32string> Text;
  // Every place of a character the mode has no cells for. Basic leaves such characters out;
  // a table mode refuses them or leaves them out (UndefinedCharacters).
  std::vector<CharacterPlace> Undefined;
  // Basic only: every place of a character that has no entry of its own and became a blank
  // cell.
  std::vector<CharacterPlace> Blanked;
};

// A table mode met characters its table does not define, and was told to refuse them. what()
// names the table and each character with its places (core::UndefinedCharactersMessage).
class EUndefinedCharacters : public std::runtime_error {
 public:
  EUndefinedCharacters(const std::string& table, std::vector<CharacterPlace> places);
  const std::string& Table() const { return m_table; }
  const std::vector<CharacterPlace>& Places() const { return m_places; }

 private:
  std::string m_table;
  std::vector<CharacterPlace> m_places;
};

class Translator {
 public:
  virtual ~Translator() = default;

  // The mode's name as the user gives it: "basic" or the table list.
  virtual std::string Name() const = 0;

  // The language of the texts the mode translates, as a BCP 47 tag ("en", "de"); empty when it
  // is not known. Files state it (the 3MF's xml:lang).
  virtual std::string Language() const { return {}; }

  // How far the mode contracts its braille, in liblouis's metadata words: "no" (uncontracted),
  // "partial" or "full"; empty when it is not known. The check against a sign standard's braille
  // grade reads it.
  virtual std::string Contraction() const { return {}; }

  // Translates one line of UTF-8 text (no line break in it; `line` is its number, from 1) into
  // the last entry of out.Lines and out.Text, and records the places of characters it has no
  // cells for in out.Undefined (and, for Basic, out.Blanked). With LeaveOut those characters
  // are left out of the text before it is translated. A translator's own errors throw.
  virtual void TranslateLine(std::string_view text, std::size_t line, UndefinedCharacters undefined,
                             Translation& out) const = 0;

  // Whether characters without cells stop a translation told to refuse them (table modes);
  // Basic leaves them out whatever it is told.
  virtual bool RefusesUndefined() const { return true; }

  // Where the words of `translation` (made by this translator) may be divided between rows,
  // and how; null when the mode divides words cell by cell without a mark (Basic). The result
  // refers to `translation`, which must outlive it.
  virtual std::unique_ptr<LineDivider> Divider(const Translation& translation) const;

  // What a reader reads in `cells` (a plate's rows, a blank cell between two rows), as UTF-8: the
  // mode reading its own braille back. A check that the cells say what was meant, not a proof:
  // a contracted code may read a wrong cell as another word. Empty when the mode cannot read
  // braille back; a translator's own errors throw.
  virtual std::string BackTranslate(const std::vector<BrailleCell>& cells) const;

  // Splits `text` (UTF-8) at its line breaks (LF or CR LF) and translates each line. A text of
  // n line breaks gives n + 1 lines; an empty text gives one empty line. Throws
  // EUndefinedCharacters, after every line was looked at, when told to refuse characters
  // without cells and the mode refuses them.
  Translation Translate(std::string_view text,
                        UndefinedCharacters undefined = UndefinedCharacters::Refuse) const;
};

// The built-in table: ASCII letters, digits, the space and , . : ; ! ? ' each into one cell, a
// capital sign before each capital letter and a number sign before each digit; other codes up
// to 64 give a blank cell (named in Translation::Blanked) and every other character places
// nothing (named in Translation::Undefined). Its blank cells are the spaces between words.
class BasicTranslator final : public Translator {
 public:
  std::string Name() const override { return "basic"; }
  std::string Language() const override { return "en"; }
  std::string Contraction() const override { return "no"; }
  void TranslateLine(std::string_view text, std::size_t line, UndefinedCharacters undefined,
                     Translation& out) const override;
  bool RefusesUndefined() const override { return false; }
  // The text as the plate spells it: letters, a capital sign and its letter as the capital, a
  // number sign and a letter a to j as the digit, the punctuation, a blank cell as a space. A
  // cell the table never writes reads as its Unicode braille pattern.
  std::string BackTranslate(const std::vector<BrailleCell>& cells) const override;
};

}  // namespace veltrane::core
