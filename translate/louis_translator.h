// SPDX-License-Identifier: GPL-3.0-or-later
// A liblouis table (or table list) as a translation mode.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/translator.h"

namespace veltrane::translate {

// liblouis's cells for a text, with the maps between cells and characters.
struct LouisCells {
  std::vector<unsigned> Dots;   // per cell: dot 1 in bit 0 ... dot 8 in bit 7, virtual dots above
  std::vector<int> InputPos;    // per cell: the character it came from
  std::vector<int> OutputPos;   // per character: the first cell it went into
  bool HasUndefined = false;    // some cell stands for a character the table does not define
};

// What a division of a word needs to know of the table.
struct TableFacts {
  bool Ueb = false;              // the table writes Unified English Braille
  core::BrailleCell Hyphen;      // the cell the table writes for "-" (⠤ when it writes none)
  std::string HyphenationList;   // the table list lou_hyphenate divides words with; empty: none
  std::string Language;          // the last table's of the list that names one; empty: none
  std::string Contraction;       // the same of its "contraction" metadata
};

class LouisTranslator final : public core::Translator {
 public:
  // Compiles `tableList` (a table name, a path, or a comma-separated list of them); liblouis
  // keeps the compiled table for the rest of the process. Its files are checked first
  // (CheckTableFiles of translate/table_files.h). Throws ETableFile for a file that fails the
  // check, EBrailleTable when liblouis cannot find or compile it, ETablesMissing when no table
  // folder exists.
  explicit LouisTranslator(std::string tableList);

  std::string Name() const override { return m_tableList; }

  // The "language" metadata of the last table of the list that has one (unicode.dis has none,
  // de-g2.ctb says "de"); empty when none has.
  std::string Language() const override { return Facts().Language; }

  // The "contraction" metadata of the last table of the list that has one ("full" for
  // en-ueb-g2.ctb, "no" for de-g0.utb); empty when none has.
  std::string Contraction() const override { return Facts().Contraction; }

  // The line in Normalization Form C goes through liblouis; each cell it writes (dotsIO)
  // becomes one cell with exactly its dots 1 to 6, in its order; its virtual dots 9 to 15 are
  // no dots. A blank cell written for a space or a tab is a space between words. Every
  // character the table does not define (also with the table's own `undefined` rule, and a zero
  // character, which liblouis cannot take) is named in out.Undefined at its place; with
  // LeaveOut the line is translated without them. A cell with dot 7 or 8 throws EEightDotCell,
  // before anything is appended.
  void TranslateLine(std::string_view text, std::size_t line, core::UndefinedCharacters undefined,
                     core::Translation& out) const override;

  // Divides words at their hyphens and dashes, at the syllables of the hyphenation dictionary
  // liblouis has for the table's language, between letters where both halves keep their braille,
  // and numbers after a separating comma, at a numeric space or between digits, as the table's
  // braille code marks these (see louis_divider.h).
  std::unique_ptr<core::LineDivider> Divider(const core::Translation& translation) const override;

  // liblouis's back-translation of the cells (dotsIO) with the table list. Throws EBrailleTable
  // when liblouis fails.
  std::string BackTranslate(const std::vector<core::BrailleCell>& cells) const override;

  // liblouis's cells for `text` (no zero character in it), with the table's undefined
  // characters marked. Throws EBrailleTable when liblouis fails.
  LouisCells Cells(const std::u32string& text) const;

  // The table's facts, found on the first call.
  const TableFacts& Facts() const;

  // lou_hyphenate's hyphenation points of `word` (letters only): '1' before each character a
  // hyphen may go before; empty when the table's language has no dictionary.
  std::string HyphenationPoints(const std::u32string& word) const;

 private:
  std::string m_tableList;
  std::string m_markedList;  // m_tableList with the rule that marks undefined characters
  mutable std::once_flag m_factsOnce;
  mutable TableFacts m_facts;
};

}  // namespace veltrane::translate
