// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate/louis_translator.h"

#include <liblouis.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/unicode_text.h"
#include "translate/errors.h"
#include "translate/louis_divider.h"
#include "translate/louis_session.h"
#include "translate/table_files.h"
#include "translate/unicode_properties.h"

namespace veltrane::translate {
namespace {

// Passes text and cells to liblouis and turns the results into the program's own types. The
// constructor checks and compiles the table list, then a second list that also marks undefined
// characters. TranslateLine goes through Cells and RunLouis with the marked list and keeps only
// dots 1 to 6, while BackTranslate uses the plain list. Facts is worked out on first use, and
// HyphenationPoints relies on the list it chose. A LouisSession holds a std::mutex, which one
// thread cannot take twice, so Cells and Facts must be called before the caller opens a session of
// its own.
static_assert(sizeof(widechar) == sizeof(char32_t),
              "liblouis must be built with 32-bit widechar (Debian's is)");

constexpr unsigned kDotBits = 0x3F;       // dots 1 to 6
constexpr unsigned kEightDotBits = 0xC0;  // dots 7 and 8
constexpr unsigned kAllDots = 0x7FFF;     // dots 1 to 8 and the virtual dots 9 to 15

// Compares the whole pattern, so a cell with real dots beside the virtual ones is no mark: 0xFF00
// masks to 0x7F00 and matches, 0x7F01 does not.
bool IsMark(unsigned dots) {
  return (dots & kAllDots) == LouisSession::kUndefinedMark;
}

// Characters that separate words; a no-break space does not.
bool IsWordSpace(char32_t ch) {
  // The gap at U+2007 leaves out the figure space, which does not break either.
  return ch == U' ' || ch == U'\t' || ch == U'\u1680' || (ch >= U'\u2000' && ch <= U'\u2006') ||
         (ch >= U'\u2008' && ch <= U'\u200A') || ch == U'\u205F' || ch == U'\u3000';
}

enum class Outcome { Done, Failed, Stopped };

// Translates `input` whole. liblouis stops where its output buffer is full, and may then count
// a character as taken whose cells did not fit, so a translation that came near the end of the
// buffer is repeated with a larger one. One that stopped short with room to spare, or that
// would need more than any table writes for a character, is Stopped.
Outcome RunLouis(const std::string& table, const std::u32string& input, LouisCells& out) {
  constexpr std::size_t kMargin = 64;  // more than any table writes for one character
  const std::size_t maxCapacity = 32 * input.size() + 4 * kMargin;
  const auto length = static_cast<int>(input.size());
  std::vector<widechar> in(input.begin(), input.end());
  std::vector<widechar> cells;
  out.OutputPos.assign(input.size(), 0);
  // For 10 characters the buffer sizes are 84, 168 and 336; the next, 672, is over the limit of
  // 576 and ends the loop.
  for (std::size_t capacity = 2 * input.size() + kMargin; capacity <= maxCapacity; capacity *= 2) {
    cells.assign(capacity, 0);
    out.InputPos.assign(capacity, 0);
    // liblouis overwrites both lengths with what it took and wrote, so they are set afresh for
    // each attempt.
    int inLength = length;
    int outLength = static_cast<int>(capacity);
    if (!lou_translate(table.c_str(), in.data(), &inLength, cells.data(), &outLength, nullptr,
                       nullptr, out.OutputPos.data(), out.InputPos.data(), nullptr, dotsIO)) {
      return Outcome::Failed;
    }
    // With a capacity of 84, up to 20 cells count as having room; at 21 the last character may
    // have been cut, and the text is run again.
    const bool room = static_cast<std::size_t>(outLength) + kMargin <= capacity;
    if (inLength >= length && room) {
      out.Dots.assign(cells.begin(), cells.begin() + outLength);
      out.InputPos.resize(static_cast<std::size_t>(outLength));
      for (unsigned& dots : out.Dots) {
        dots &= kAllDots;
        out.HasUndefined = out.HasUndefined || IsMark(dots);
      }
      // Callers index with these positions unchecked, so they are forced into range. With no cells
      // written, OutputPos holds 0 although there is no cell 0.
      for (int& pos : out.InputPos) pos = std::clamp(pos, 0, std::max(length - 1, 0));
      for (int& pos : out.OutputPos) pos = std::clamp(pos, 0, std::max(outLength - 1, 0));
      return Outcome::Done;
    }
    // Input was left over although the buffer had space, so a larger one would not help.
    if (room) return Outcome::Stopped;
  }
  return Outcome::Stopped;
}

// The hyphenation dictionary liblouis ships for `language` ("en", "de", "pt-BR"), found in the
// table folders: hyph_<language>_<REGION>.dic for a language with a region, else the language's
// own region (hyph_de_DE.dic), else any region. Empty when there is none.
std::string HyphenationDictionary(const std::string& language) {
  if (language.empty()) return {};
  std::string primary = language.substr(0, language.find_first_of("-_"));
  std::transform(primary.begin(), primary.end(), primary.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The replacement is as long as "no", which the next line depends on: it uses primary's length
  // to find where the region starts in `language`.
  if (primary == "no") primary = "nb";  // Norwegian tables name the language, not the written form
  std::string region = language.size() > primary.size() ? language.substr(primary.size() + 1) : "";
  std::transform(region.begin(), region.end(), region.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::string own = primary;
  std::transform(own.begin(), own.end(), own.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::vector<std::string> found;
  std::error_code ec;
  for (const std::string& folder : LouisSession::TableFolders()) {
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.rfind("hyph_" + primary, 0) != 0 || !name.ends_with(".dic")) continue;
      // What stands between the language and ".dic": "_BR" for hyph_pt_BR.dic with "pt". The check
      // below drops files of longer codes that merely begin with the same letters.
      const std::string rest = name.substr(5 + primary.size(), name.size() - 9 - primary.size());
      if (!rest.empty() && rest[0] != '_') continue;
      if (!it->is_regular_file(ec)) continue;
      found.push_back(name);
    }
    ec.clear();
  }
  // Folders are read in no fixed order; sorting makes the fallback to the first name give the same
  // answer each time.
  std::sort(found.begin(), found.end());
  // Without a region the first name ends in "_.dic" and normally matches nothing, so the
  // language's own region decides.
  for (const std::string& wanted : {"hyph_" + primary + "_" + region + ".dic",
                                    "hyph_" + primary + "_" + own + ".dic"}) {
    if (std::find(found.begin(), found.end(), wanted) != found.end()) return wanted;
  }
  return found.empty() ? std::string() : found.front();
}

}  // namespace

LouisTranslator::LouisTranslator(std::string tableList) : m_tableList(std::move(tableList)) {
  // Opened before the checks so that the lock covers them and both compiles, and so that Errors
  // can report what liblouis logged.
  LouisSession session;
  if (m_tableList.empty()) throw EBrailleTable(m_tableList, "no table named");
  try {
    CheckTableFiles(m_tableList);
  } catch (const ETableFile&) {
    // This handler comes first so that a refused file is reported as such, even when no table
    // folder exists.
    throw;
  } catch (const EBrailleTable&) {
    if (!LouisSession::AnyTableFolderExists()) {
      throw ETablesMissing(LouisSession::InstalledTableFolder());
    }
    throw;
  }
  if (!lou_getTable(m_tableList.c_str())) {
    if (!LouisSession::AnyTableFolderExists()) {
      throw ETablesMissing(LouisSession::InstalledTableFolder());
    }
    throw EBrailleTable(m_tableList, session.Errors("liblouis cannot compile it"));
  }
  const std::string& mark = LouisSession::UndefinedMarkTable();
  m_markedList = m_tableList + "," + mark;
  // An empty mark path would leave a list ending in a comma, so it is tested before liblouis sees
  // the list.
  if (mark.empty() || !lou_getTable(m_markedList.c_str())) {
    throw EBrailleTable(m_tableList, "its undefined characters cannot be told apart");
  }
}

// Empty text returns before the lock is taken. Otherwise the session lives until the throw,
// because its log supplies the message for a failed run.
LouisCells LouisTranslator::Cells(const std::u32string& text) const {
  LouisCells cells;
  if (text.empty()) return cells;
  LouisSession session;
  switch (RunLouis(m_markedList, text, cells)) {
    case Outcome::Done:
      return cells;
    case Outcome::Failed:
      throw EBrailleTable(m_tableList, session.Errors("liblouis cannot translate with it"));
    case Outcome::Stopped:
      break;
  }
  throw EBrailleTable(m_tableList, "liblouis stopped before the end of the text");
}

// Uses the plain list, as the undefined mark matters only when writing braille. Each cell carries
// LOU_DOTS, which tells liblouis that the value is a dot pattern and not a character.
std::string LouisTranslator::BackTranslate(const std::vector<core::BrailleCell>& cells) const {
  if (cells.empty()) return {};
  std::vector<widechar> in;
  in.reserve(cells.size());
  for (const core::BrailleCell& cell : cells) in.push_back(static_cast<widechar>(LOU_DOTS | core::DotBits(cell)));
  const auto length = static_cast<int>(in.size());
  LouisSession session;
  // A contraction reads as a whole word: far more characters than cells, but bounded.
  for (std::size_t capacity = 4 * in.size() + 64; capacity <= 64 * in.size() + 256; capacity *= 2) {
    std::vector<widechar> out(capacity, 0);
    int inLength = length;
    int outLength = static_cast<int>(capacity);
    if (!lou_backTranslateString(m_tableList.c_str(), in.data(), &inLength, out.data(), &outLength,
                                 nullptr, nullptr, dotsIO)) {
      throw EBrailleTable(m_tableList, session.Errors("liblouis cannot read braille back with it"));
    }
    // A completely full buffer may have cut the text, so it counts as too small. Ten cells are
    // tried with 104, 208, 416 and 832 characters.
    if (inLength >= length && static_cast<std::size_t>(outLength) < capacity) {
      std::string text;
      for (int k = 0; k < outLength; ++k) core::AppendUtf8(text, static_cast<char32_t>(out[static_cast<std::size_t>(k)]));
      return text;
    }
  }
  throw EBrailleTable(m_tableList, "liblouis stopped before the end of the cells");
}

// Needs out.Lines and out.Text to have a last element already: cells are added to that line, while
// its text is replaced. Columns count from 1 in the normalized line, not in `text`.
void LouisTranslator::TranslateLine(std::string_view text, std::size_t line,
                                    core::UndefinedCharacters undefined,
                                    core::Translation& out) const {
  std::u32string input = NfcCharacters(text);
  // Entries from earlier lines stay where they are; only those added from here on are sorted.
  const std::size_t firstUndefined = out.Undefined.size();
  // liblouis ends its input at a zero character: the text is translated without them, and each
  // is named as a character the table cannot take.
  std::vector<std::size_t> original;  // the column of each character translated
  std::u32string kept;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == U'\0') {
      out.Undefined.push_back({U'\0', line, i + 1});
    } else {
      kept.push_back(input[i]);
      // For "a", zero, "b" this holds 0 and 2, so an undefined "b" is reported at column 3
      // although it is second in `kept`.
      original.push_back(i);
    }
  }
  LouisCells cells = Cells(kept);
  if (cells.HasUndefined) {
    std::vector<bool> isUndefined(kept.size(), false);
    for (std::size_t c = 0; c < cells.Dots.size(); ++c) {
      // Several marked cells can come from one character; the flag makes it be named once.
      if (IsMark(cells.Dots[c])) isUndefined[static_cast<std::size_t>(cells.InputPos[c])] = true;
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (isUndefined[i]) out.Undefined.push_back({kept[i], line, original[i] + 1});
    }
    // Zero characters were added before the others, so the two groups have to be merged by column.
    std::sort(out.Undefined.begin() + static_cast<std::ptrdiff_t>(firstUndefined),
              out.Undefined.end(),
              [](const auto& a, const auto& b) { return a.Column < b.Column; });
    if (undefined == core::UndefinedCharacters::Refuse) return;  // the translation stops
    std::u32string without;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (!isUndefined[i]) without.push_back(kept[i]);
    }
    kept = std::move(without);
    // The shortened line is translated anew instead of dropping the marked cells, since
    // contractions depend on neighbouring characters. From here on `original` no longer matches
    // `kept`.
    cells = Cells(kept);
    // A mark that got through would lose its virtual dots below and come out as a blank cell.
    if (cells.HasUndefined) throw EBrailleTable(m_tableList, "liblouis left characters undefined");
  }

  // Collected aside so that a throw for an eight-dot cell leaves out.Lines and out.Text unchanged;
  // out.Undefined may already have grown.
  core::TranslatedLine translated;
  translated.reserve(cells.Dots.size());
  for (std::size_t i = 0; i < cells.Dots.size(); ++i) {
    const char32_t source = kept[static_cast<std::size_t>(cells.InputPos[i])];
    const unsigned dots = cells.Dots[i];
    if (dots & kEightDotBits) throw EEightDotCell(m_tableList, source);
    core::TranslatedCell cell;
    cell.Cell = core::CellFromBits(static_cast<std::uint8_t>(dots & kDotBits));
    // A blank cell from a no-break space keeps Space false, so it is not taken for a gap between
    // words.
    cell.Space = (dots & kDotBits) == 0 && IsWordSpace(source);
    translated.push_back(cell);
  }
  core::TranslatedLine& target = out.Lines.back();
  target.insert(target.end(), translated.begin(), translated.end());
  out.Text.back() = std::move(kept);
}

std::unique_ptr<core::LineDivider> LouisTranslator::Divider(
    const core::Translation& translation) const {
  return std::make_unique<LouisDivider>(*this, translation);
}

const TableFacts& LouisTranslator::Facts() const {
  // If the work throws, call_once lets the next call try again, and m_facts is assigned only at
  // the end, so no half-filled facts are seen.
  std::call_once(m_factsOnce, [this] {
    TableFacts facts;
    facts.Hyphen = core::CellFromBits(0x24);  // ⠤, dots 3 and 6
    try {
      // Runs before the session below is opened, because Cells takes the same lock. Only a single
      // cell made purely of dots 1 to 6 is accepted; an undefined hyphen gives the mark 0x7F00 and
      // fails the test.
      const LouisCells hyphen = Cells(U"-");
      if (hyphen.Dots.size() == 1 && (hyphen.Dots[0] & kDotBits) != 0 &&
          (hyphen.Dots[0] & ~kDotBits) == 0) {
        facts.Hyphen = core::CellFromBits(static_cast<std::uint8_t>(hyphen.Dots[0]));
      }
    } catch (const Error&) {
      // The hyphen cell stays ⠤.
    }
    LouisSession session;
    std::string language;
    for (const std::string& entry : SplitTableList(m_tableList)) {
      if (entry.empty()) continue;
      if (TakeLouisString(lou_getTableInfo(entry.c_str(), "system")) == "ueb") facts.Ueb = true;
      const std::string entryLanguage = TakeLouisString(lou_getTableInfo(entry.c_str(), "language"));
      // Later entries overwrite earlier ones, so the last to name a language wins, whereas one
      // "ueb" entry anywhere is enough for Ueb.
      if (!entryLanguage.empty()) language = entryLanguage;
      const std::string contraction = TakeLouisString(lou_getTableInfo(entry.c_str(), "contraction"));
      if (!contraction.empty()) facts.Contraction = contraction;
    }
    facts.Language = language;
    // The language's hyphenation dictionary divides words into syllables; a table's own
    // patterns (German and Danish tables have them) serve its contractions, and divide words
    // only when the language has no dictionary.
    const std::u32string probe = U"braille";
    const std::vector<widechar> word(probe.begin(), probe.end());
    std::vector<char> points(word.size() + 1, 0);
    auto hyphenates = [&](const std::string& list) {
      return lou_hyphenate(list.c_str(), word.data(), static_cast<int>(word.size()),
                           points.data(), 0) != 0;
    };
    // A trial run on the probe word decides; its points are discarded. A dictionary that liblouis
    // cannot use therefore falls through to the table's own patterns.
    if (const std::string dictionary = HyphenationDictionary(language);
        !dictionary.empty() && hyphenates(m_tableList + "," + dictionary)) {
      facts.HyphenationList = m_tableList + "," + dictionary;
    } else if (hyphenates(m_tableList)) {
      facts.HyphenationList = m_tableList;
    }
    m_facts = std::move(facts);
  });
  return m_facts;
}

std::string LouisTranslator::HyphenationPoints(const std::u32string& word) const {
  // Must precede the session, since the first call to Facts takes the lock itself.
  const TableFacts& facts = Facts();
  if (facts.HyphenationList.empty() || word.empty()) return {};
  LouisSession session;
  const std::vector<widechar> in(word.begin(), word.end());
  std::vector<char> points(word.size() + 1, 0);
  if (!lou_hyphenate(facts.HyphenationList.c_str(), in.data(), static_cast<int>(in.size()),
                     points.data(), 0)) {
    return {};
  }
  // The buffer has one element more than the word; the result is cut to one character per letter.
  // A failed call gives an empty string, the same as having no dictionary.
  return std::string(points.data(), word.size());
}

}  // namespace veltrane::translate
