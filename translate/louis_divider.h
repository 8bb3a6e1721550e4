// SPDX-License-Identifier: GPL-3.0-or-later
// Where a table mode's words and numbers may be divided between rows, from liblouis's own
// cells and the hyphenation dictionary of the table's language.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/line_division.h"
#include "core/translator.h"
#include "translate/louis_translator.h"

namespace veltrane::translate {

// The divisions of a word, following the rules Unified English Braille gives for dividing words
// and numbers between lines (and the hyphen cell for other codes):
// - A division falls only between two characters whose cells liblouis keeps apart: never inside
//   the cells of one character (a letter and its capital sign, a digit and its numeric
//   indicator) or of one contraction.
// - After the word's own hyphen or dash: the row ends with it, and the next row starts with
//   what liblouis writes after it (a capitalised word's indicator comes again).
// - Between two letters: at a syllable of the language's hyphenation dictionary, else anywhere
//   the two halves translated alone give the word's own cells (so no contraction is split and
//   no groupsign comes to stand where a word could not start or end: "ing" or a final-letter
//   groupsign at a row's start, "ea" before the hyphen); as last resorts, between any two
//   characters where at least the second half does (so the next row reads as it starts), then
//   anywhere. The row ends with the table's hyphen cell. A hyphen inserted this way does not
//   end capitals mode, so the next row repeats no capitals indicator.
// - In a number: after a comma that separates digits or between two digits, the row ending with
//   the line continuation indicator ⠐; at a numeric space, with ⠐⠐ in its place; no numeric
//   indicator on the next row. Codes other than UEB end the row with their hyphen cell and
//   start the next one with the number's indicator again, so its digits read as digits.
class LouisDivider final : public core::LineDivider {
 public:
  LouisDivider(const LouisTranslator& translator, const core::Translation& translation);
  ~LouisDivider() override;

  std::vector<core::Division> Divisions(std::size_t line, std::size_t begin, std::size_t end,
                                        std::size_t from, std::size_t room) const override;
  std::string WordText(std::size_t line, std::size_t begin, std::size_t end) const override;

 private:
  struct Word;
  Word& WordOf(std::size_t line, std::size_t begin, std::size_t end) const;
  const LouisCells& LineCells(std::size_t line) const;
  // Whether the word's lowercase halves at character `cut`, translated alone, give the word's
  // own lowercase cells: both, or the second (the start of the next row).
  bool HalvesKeepTheirCells(Word& word, std::size_t cut) const;
  bool SecondHalfKeepsItsCells(Word& word, std::size_t cut) const;
  // The cells of the second half alone when they are the word's last cells, else kNone.
  std::size_t SecondHalfCells(Word& word, std::size_t cut) const;

  const LouisTranslator& m_translator;
  const core::Translation& m_translation;
  mutable std::map<std::size_t, LouisCells> m_lines;
  mutable std::map<std::pair<std::size_t, std::size_t>, std::unique_ptr<Word>> m_words;
};

}  // namespace veltrane::translate
