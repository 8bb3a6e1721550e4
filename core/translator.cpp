// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/translator.h"

#include "core/messages.h"
#include "core/unicode_text.h"

#include <array>

namespace veltrane::core {

// Turns text into braille cells line by line, and for the built-in table back into text. Translate
// splits the text and opens an empty entry per line, TranslateLine fills the last entry and
// records characters it has no cells for, and only after the final line may those records become
// an exception. That exception builds its message from the places before moving them into its
// member, which works because a base class is initialised first.
EUndefinedCharacters::EUndefinedCharacters(const std::string& table,
                                           std::vector<CharacterPlace> places)
    : std::runtime_error(UndefinedCharactersMessage(table, places)), m_table(table), m_places(std::move(places)) {}

std::unique_ptr<LineDivider> Translator::Divider(const Translation& /*translation*/) const {
  return nullptr;
}

std::string Translator::BackTranslate(const std::vector<BrailleCell>& /*cells*/) const { return {}; }

Translation Translator::Translate(std::string_view text, UndefinedCharacters undefined) const {
  Translation translation;
  for (std::size_t number = 1;; ++number) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    // The entries must exist before TranslateLine runs, since it writes to the last one. An empty
    // line keeps its empty entries, so later line numbers still match.
    translation.Lines.emplace_back();
    translation.Text.emplace_back();
    if (!line.empty()) TranslateLine(line, number, undefined, translation);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  if (undefined == UndefinedCharacters::Refuse && RefusesUndefined() &&
      !translation.Undefined.empty()) {
    // The places can be moved out because the translation is abandoned by the throw.
    throw EUndefinedCharacters(Name(), std::move(translation.Undefined));
  }
  return translation;
}

void BasicTranslator::TranslateLine(std::string_view text, std::size_t number,
                                    UndefinedCharacters /*undefined*/, Translation& out) const {
  TranslatedLine& line = out.Lines.back();
  auto add = [&line](std::uint8_t code) {
    TranslatedCell cell;
    TranslateCharacter(code, cell.Cell);
    // The flag follows from the dots, not the character, so any code that yields an empty cell
    // also counts as a gap between words.
    cell.Space = cell.Cell == BrailleCell{};
    line.push_back(cell);
  };
  // UTF-8 keeps ASCII characters as their own bytes and writes every other character with bytes
  // of 128 and more, which place nothing: walking the characters places what walking the bytes
  // placed, and names what it leaves out.
  const std::u32string characters = DecodeUtf8(text);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const char32_t ch = characters[i];
    // Columns count characters, not bytes: in "éa" the a is at column 2 although it is the third
    // byte.
    const CharacterPlace place{ch, number, i + 1};
    if (ch > 0x7F) {
      out.Undefined.push_back(place);
      continue;
    }
    const auto c = static_cast<std::uint8_t>(ch);
    if (c >= 'a' && c <= 'z') {
      add(c);
    } else if (c >= 'A' && c <= 'Z') {
      add(CapitalSign);
      add(c);
    } else if (c >= '0' && c <= '9') {
      add(NumberSign);
      // Digits must be handled before the test for codes up to 64, which they would also meet and
      // then lose their number sign.
      add(c);
    } else if (c <= 64) {
      if (!HasCellEntry(c)) out.Blanked.push_back(place);
      add(c);
    } else {
      out.Undefined.push_back(place);
    }
  }
}

std::string BasicTranslator::BackTranslate(const std::vector<BrailleCell>& cells) const {
  // The table read backwards: each letter and mark of punctuation by its cell.
  std::array<char, 64> byBits{};
  auto learn = [&byBits](char c) {
    BrailleCell cell;
    TranslateCharacter(static_cast<std::uint8_t>(c), cell);
    byBits[DotBits(cell)] = c;
  };
  for (char c = 'a'; c <= 'z'; ++c) learn(c);
  for (const char c : {'!', '\'', ',', '.', ':', ';', '?'}) learn(c);
  BrailleCell sign;
  TranslateCharacter(CapitalSign, sign);
  const std::uint8_t capital = DotBits(sign);
  TranslateCharacter(NumberSign, sign);
  const std::uint8_t number = DotBits(sign);

  std::string text;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const std::uint8_t bits = DotBits(cells[k]);
    // Past the last cell this is null, so a sign at the very end matches neither pair below and is
    // read as a cell of its own.
    const char next = k + 1 < cells.size() ? byBits[DotBits(cells[k + 1])] : '\0';
    if (bits == 0) {
      text += ' ';
    } else if (bits == capital && next >= 'a' && next <= 'z') {
      text += static_cast<char>(next - 'a' + 'A');
      ++k;
    } else if (bits == number && next >= 'a' && next <= 'j') {
      // Digits are read through the letters a to j: a gives 1, b gives 2 and j gives 0.
      text += "1234567890"[next - 'a'];
      // The sign and its letter are one character, so the letter's cell is skipped.
      ++k;
    } else if (byBits[bits] != '\0') {
      text += byBits[bits];
    } else {
      // Unicode orders its braille patterns by the same dot bits, so dots 1 and 2, bits 3, give
      // U+2803.
      AppendUtf8(text, static_cast<char32_t>(0x2800 + bits));
    }
  }
  return text;
}

}  // namespace veltrane::core
