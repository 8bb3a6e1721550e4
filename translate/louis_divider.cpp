// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate/louis_divider.h"

#include <algorithm>
#include <limits>

#include "core/unicode_text.h"
#include "translate/unicode_properties.h"

namespace veltrane::translate {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
// Words up to this many characters have their halves translated alone and their syllables
// looked up; a longer one is no word of a language, and is divided by its cells alone.
constexpr std::size_t kCheckedWord = 64;
// A division between letters leaves at least this many letters of their run on each side: no
// one-letter syllable stands alone at a word's start or end.
constexpr std::size_t kShortestPart = 2;

const core::BrailleCell kContinuation = core::CellFromBits(0x10);  // ⠐, dot 5

// For the cells [begin, end) of `cells`, which hold the characters [first, last): at each
// boundary j (the cells begin + j on go to the next row), the first character of the cells
// after it when the boundary keeps the characters apart (every cell before it comes from a
// character before that one, every cell after it from that one or later, and every character
// lies wholly on one side), else kNone.
std::vector<std::size_t> CleanCuts(const LouisCells& cells, std::size_t begin, std::size_t end,
                                   std::size_t first, std::size_t last) {
  const std::size_t n = end - begin;
  std::vector<std::size_t> cuts(n + 1, kNone);
  if (n < 2 || last <= first) return cuts;
  std::vector<int> before(n + 1, std::numeric_limits<int>::min());
  std::vector<int> after(n + 1, std::numeric_limits<int>::max());
  for (std::size_t j = 0; j < n; ++j) before[j + 1] = std::max(before[j], cells.InputPos[begin + j]);
  for (std::size_t j = n; j-- > 0;) after[j] = std::min(after[j + 1], cells.InputPos[begin + j]);
  const std::size_t chars = last - first;
  std::vector<int> charsBefore(chars + 1, std::numeric_limits<int>::min());
  std::vector<int> charsAfter(chars + 1, std::numeric_limits<int>::max());
  for (std::size_t c = 0; c < chars; ++c) {
    charsBefore[c + 1] = std::max(charsBefore[c], cells.OutputPos[first + c]);
  }
  for (std::size_t c = chars; c-- > 0;) {
    charsAfter[c] = std::min(charsAfter[c + 1], cells.OutputPos[first + c]);
  }
  for (std::size_t j = 1; j < n; ++j) {
    if (before[j] >= after[j]) continue;
    const auto k = static_cast<std::size_t>(after[j]);
    if (k <= first || k >= last) continue;
    const auto cell = static_cast<int>(begin + j);
    if (charsBefore[k - first] < cell && charsAfter[k - first] >= cell) cuts[j] = k;
  }
  return cuts;
}

bool IsSeparatorIn(const std::u32string& text, std::size_t at, std::size_t first) {
  return at > first && at + 1 < text.size() && IsDigit(text[at - 1]) && IsDigit(text[at + 1]);
}

}  // namespace

struct LouisDivider::Word {
  std::size_t Begin = 0, End = 0;    // its cells in the line
  std::size_t First = 0, Last = 0;   // its characters in the line's text
  std::vector<std::size_t> Cuts;     // CleanCuts of its cells in the line
  std::vector<bool> Syllable;        // per character: a syllable of the dictionary starts here
  std::vector<bool> Inside;          // per character: two letters of its run on each side
  bool Checked = false;              // short enough to check its halves
  std::u32string Lower;              // its characters in lowercase, and their cells alone
  LouisCells LowerCells;
  std::vector<bool> LowerCut;        // per character: the lowercase cells part before it
  std::map<std::size_t, bool> Halves;   // HalvesKeepTheirCells, asked before
  std::map<std::size_t, std::size_t> Second;  // SecondHalfCells, asked before
};

LouisDivider::LouisDivider(const LouisTranslator& translator, const core::Translation& translation)
    : m_translator(translator), m_translation(translation) {}

LouisDivider::~LouisDivider() = default;

const LouisCells& LouisDivider::LineCells(std::size_t line) const {
  auto found = m_lines.find(line);
  if (found == m_lines.end()) {
    found = m_lines.emplace(line, m_translator.Cells(m_translation.Text.at(line))).first;
  }
  return found->second;
}

LouisDivider::Word& LouisDivider::WordOf(std::size_t line, std::size_t begin,
                                         std::size_t end) const {
  std::unique_ptr<Word>& slot = m_words[{line, begin}];
  if (slot && slot->End == end) return *slot;
  slot = std::make_unique<Word>();
  Word& word = *slot;
  word.Begin = begin;
  word.End = end;
  const LouisCells& cells = LineCells(line);
  const std::u32string& text = m_translation.Text.at(line);
  // The cells must be the line's own; anything else leaves the word undivided.
  const core::TranslatedLine& translated = m_translation.Lines.at(line);
  if (cells.Dots.size() != translated.size() || end > cells.Dots.size() || begin >= end) {
    word.Cuts.assign(end - begin + 1, kNone);
    return word;
  }
  int first = std::numeric_limits<int>::max(), last = -1;
  for (std::size_t i = begin; i < end; ++i) {
    first = std::min(first, cells.InputPos[i]);
    last = std::max(last, cells.InputPos[i]);
  }
  word.First = static_cast<std::size_t>(first);
  word.Last = static_cast<std::size_t>(last) + 1;
  // Characters that gave no cell of their own belong where liblouis put them.
  auto inWord = [&](std::size_t c) {
    const auto at = static_cast<std::size_t>(cells.OutputPos[c]);
    return at >= begin && at < end;
  };
  while (word.First > 0 && inWord(word.First - 1)) --word.First;
  while (word.Last < text.size() && inWord(word.Last)) ++word.Last;
  word.Cuts = CleanCuts(cells, begin, end, word.First, word.Last);

  const std::size_t chars = word.Last - word.First;
  word.Syllable.assign(chars, false);
  word.Inside.assign(chars, false);
  word.LowerCut.assign(chars, true);
  word.Checked = chars <= kCheckedWord;
  if (!word.Checked) return word;
  for (std::size_t c = word.First; c < word.Last; ++c) word.Lower.push_back(LowerCase(text[c]));
  word.LowerCells = m_translator.Cells(word.Lower);
  const std::vector<std::size_t> lowerCuts =
      CleanCuts(word.LowerCells, 0, word.LowerCells.Dots.size(), 0, chars);
  std::fill(word.LowerCut.begin(), word.LowerCut.end(), false);
  for (const std::size_t k : lowerCuts) {
    if (k != kNone) word.LowerCut[k] = true;
  }
  // The syllables of each run of letters.
  for (std::size_t c = 0; c < chars;) {
    if (!IsLetter(word.Lower[c])) {
      ++c;
      continue;
    }
    std::size_t runEnd = c;
    while (runEnd < chars && IsLetter(word.Lower[runEnd])) ++runEnd;
    const std::u32string run = word.Lower.substr(c, runEnd - c);
    for (std::size_t p = kShortestPart; p + kShortestPart <= run.size(); ++p) word.Inside[c + p] = true;
    if (run.size() >= 2 * kShortestPart) {
      const std::string points = m_translator.HyphenationPoints(run);
      for (std::size_t p = kShortestPart; p + kShortestPart <= run.size() && p < points.size(); ++p) {
        if (points[p] == '1') word.Syllable[c + p] = true;
      }
    }
    c = runEnd;
  }
  return word;
}

bool LouisDivider::SecondHalfKeepsItsCells(Word& word, std::size_t cut) const {
  if (!word.Checked) return true;  // a word too long to be any language's: its cells alone
  return SecondHalfCells(word, cut) != kNone;
}

std::size_t LouisDivider::SecondHalfCells(Word& word, std::size_t cut) const {
  const std::size_t at = cut - word.First;
  if (const auto known = word.Second.find(at); known != word.Second.end()) return known->second;
  const std::vector<unsigned> second = m_translator.Cells(word.Lower.substr(at)).Dots;
  const std::vector<unsigned>& whole = word.LowerCells.Dots;
  const bool same = second.size() < whole.size() &&
                    std::equal(second.begin(), second.end(), whole.end() - second.size());
  const std::size_t cells = same ? second.size() : kNone;
  word.Second.emplace(at, cells);
  return cells;
}

bool LouisDivider::HalvesKeepTheirCells(Word& word, std::size_t cut) const {
  if (!word.Checked) return false;
  const std::size_t second = SecondHalfCells(word, cut);
  if (second == kNone) return false;
  const std::size_t at = cut - word.First;
  if (const auto known = word.Halves.find(at); known != word.Halves.end()) return known->second;
  const std::vector<unsigned> first = m_translator.Cells(word.Lower.substr(0, at)).Dots;
  const std::vector<unsigned>& whole = word.LowerCells.Dots;
  const bool same = first.size() + second == whole.size() &&
                    std::equal(first.begin(), first.end(), whole.begin());
  word.Halves.emplace(at, same);
  return same;
}

std::vector<core::Division> LouisDivider::Divisions(std::size_t line, std::size_t begin,
                                                    std::size_t end, std::size_t from,
                                                    std::size_t room) const {
  std::vector<core::Division> divisions;
  if (room == 0 || from >= end) return divisions;
  Word& word = WordOf(line, begin, end);
  const std::u32string& text = m_translation.Text.at(line);
  const LouisCells& cells = LineCells(line);
  const TableFacts& facts = m_translator.Facts();
  const std::size_t lastAt = std::min(end - 1, from + room);
  for (std::size_t at = from + 1; at <= lastAt; ++at) {
    const std::size_t k = word.Cuts[at - begin];
    if (k == kNone) continue;
    const char32_t before = text[k - 1], next = text[k];
    core::Division division;
    division.At = at;
    bool number = true;
    if (IsDash(before) && !IsDash(next)) {
      division.Kind = core::DivisionKind::AtHyphen;
      number = false;
    } else if (IsDigit(before) && IsDigit(next)) {
      division.Kind = core::DivisionKind::BetweenDigits;
    } else if ((before == U',' || before == U'.') && IsSeparatorIn(text, k - 1, word.First) &&
               IsDigit(next)) {
      division.Kind = before == U',' ? core::DivisionKind::AfterSeparator
                                     : core::DivisionKind::BetweenDigits;
    } else if (IsDigit(before) && IsSpaceSeparator(next) && k + 1 < word.Last &&
               IsDigit(text[k + 1])) {
      // The numeric space's cells give way to the row's end.
      std::size_t skip = at;
      while (skip < end && static_cast<std::size_t>(cells.InputPos[skip]) == k) ++skip;
      if (skip == at || skip >= end || word.Cuts[skip - begin] != k + 1) continue;
      division.Kind = core::DivisionKind::AtNumericSpace;
      division.Skip = skip - at;
    } else if (IsSpaceSeparator(before) && IsSeparatorIn(text, k - 1, word.First)) {
      continue;  // after a numeric space: it is divided at, not after
    } else {
      number = false;
      // Letters part where each side keeps at least two of its run.
      const bool halves = IsLetter(before) && IsLetter(next) && word.Inside[k - word.First] &&
                          HalvesKeepTheirCells(word, k);
      if (halves && word.Syllable[k - word.First]) {
        division.Kind = core::DivisionKind::Syllable;
      } else if (halves) {
        division.Kind = core::DivisionKind::BetweenLetters;
      } else if (!word.LowerCut[k - word.First]) {
        continue;
      } else if (SecondHalfKeepsItsCells(word, k)) {
        division.Kind = core::DivisionKind::Anywhere;
      } else {
        division.Kind = core::DivisionKind::Forced;
      }
      division.RowEnd = {facts.Hyphen};
    }
    if (number && facts.Ueb) {
      division.RowEnd = {kContinuation};
      if (division.Kind == core::DivisionKind::AtNumericSpace) {
        division.RowEnd.push_back(kContinuation);
      }
    } else if (number) {
      division.RowEnd = {facts.Hyphen};
      // The number's indicator again: the cells its first digit has before the digit's own.
      std::size_t digit = k - 1;
      while (digit > word.First && (IsDigit(text[digit - 1]) ||
                                    IsSeparatorIn(text, digit - 1, word.First))) {
        --digit;
      }
      std::vector<core::BrailleCell> own;
      for (std::size_t c = begin; c < end; ++c) {
        if (static_cast<std::size_t>(cells.InputPos[c]) == digit) {
          own.push_back(core::CellFromBits(static_cast<std::uint8_t>(cells.Dots[c] & 0x3F)));
        }
      }
      if (own.size() > 1) division.RowStart.assign(own.begin(), own.end() - 1);
    }
    if ((at - from) + division.RowEnd.size() > room || at + division.Skip >= end) continue;
    divisions.push_back(std::move(division));
  }
  return divisions;
}

std::string LouisDivider::WordText(std::size_t line, std::size_t begin, std::size_t end) const {
  const Word& word = WordOf(line, begin, end);
  const std::u32string& text = m_translation.Text.at(line);
  std::string out;
  for (std::size_t c = word.First; c < word.Last && c < text.size(); ++c) {
    core::AppendUtf8(out, text[c]);
  }
  return out;
}

}  // namespace veltrane::translate
