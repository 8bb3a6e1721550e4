// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate/louis_translator.h"

#include <liblouis.h>

#include <algorithm>
#include <vector>

#include "core/unicode_text.h"
#include "translate/errors.h"
#include "translate/louis_session.h"
#include "translate/table_files.h"

namespace veltrane::translate {
namespace {

static_assert(sizeof(widechar) == sizeof(char32_t),
              "liblouis must be built with 32-bit widechar (Debian's is)");

constexpr unsigned kDotBits = 0x3F;     // dots 1 to 6
constexpr unsigned kEightDotBits = 0xC0;  // dots 7 and 8

// Characters that separate words; a no-break space does not.
bool IsWordSpace(char32_t ch) {
  return ch == U' ' || ch == U'\t' || ch == U'\u1680' || (ch >= U'\u2000' && ch <= U'\u2006') ||
         (ch >= U'\u2008' && ch <= U'\u200A') || ch == U'\u205F' || ch == U'\u3000';
}

struct Output {
  std::vector<widechar> Cells;
  std::vector<int> InputPos;  // for each cell, the index of the character it came from
};

enum class Outcome { Done, Failed, Stopped };

// Translates `input` whole. liblouis stops where its output buffer is full, and may then count
// a character as taken whose escape did not fit, so a translation that came near the end of
// the buffer is repeated with a larger one. One that stopped short with room to spare, or that
// would need more than any escapes can take, is Stopped.
Outcome RunLouis(const std::string& table, const std::u32string& input, int mode, Output& out) {
  constexpr std::size_t kMargin = 64;  // more than the longest escape of one character
  const std::size_t maxCapacity = 32 * input.size() + 4 * kMargin;
  const auto length = static_cast<int>(input.size());
  std::vector<widechar> in(input.begin(), input.end());
  for (std::size_t capacity = 2 * input.size() + kMargin; capacity <= maxCapacity; capacity *= 2) {
    out.Cells.assign(capacity, 0);
    out.InputPos.assign(capacity, 0);
    int inLength = length;
    int outLength = static_cast<int>(capacity);
    if (!lou_translate(table.c_str(), in.data(), &inLength, out.Cells.data(), &outLength, nullptr,
                       nullptr, nullptr, out.InputPos.data(), nullptr, mode)) {
      return Outcome::Failed;
    }
    const bool room = static_cast<std::size_t>(outLength) + kMargin <= capacity;
    if (inLength >= length && room) {
      out.Cells.resize(static_cast<std::size_t>(outLength));
      out.InputPos.resize(static_cast<std::size_t>(outLength));
      return Outcome::Done;
    }
    if (room) return Outcome::Stopped;
  }
  return Outcome::Stopped;
}

}  // namespace

LouisTranslator::LouisTranslator(std::string tableList) : m_tableList(std::move(tableList)) {
  LouisSession session;
  if (m_tableList.empty()) throw EBrailleTable(m_tableList, "no table named");
  try {
    CheckTableFiles(m_tableList);
  } catch (const ETableFile&) {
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
}

bool LouisTranslator::IsUndefined(char32_t ch) const {
  if (const auto known = m_undefined.find(ch); known != m_undefined.end()) return known->second;
  // An undefined character gives nothing when liblouis is told to leave it out and its escape
  // otherwise; a defined one gives the same either way.
  Output plain, without;
  const std::u32string one(1, ch);
  const bool undefined =
      RunLouis(m_tableList, one, dotsIO | noUndefined, without) == Outcome::Done &&
      without.Cells.empty() && RunLouis(m_tableList, one, dotsIO, plain) == Outcome::Done &&
      !plain.Cells.empty();
  m_undefined.emplace(ch, undefined);
  return undefined;
}

void LouisTranslator::TranslateLine(std::string_view text, core::TranslatedLine& line,
                                    std::u32string& undefined) const {
  std::u32string input = core::DecodeUtf8(text);
  // liblouis ends its input at a zero character: the pieces around one are translated apart,
  // and the character itself, which gives no cell, is reported.
  if (const std::size_t zero = input.find(U'\0'); zero != std::u32string::npos) {
    std::string before, after;
    for (std::size_t i = 0; i < zero; ++i) core::AppendUtf8(before, input[i]);
    for (std::size_t i = zero + 1; i < input.size(); ++i) core::AppendUtf8(after, input[i]);
    TranslateLine(before, line, undefined);
    if (undefined.find(U'\0') == std::u32string::npos) undefined.push_back(U'\0');
    TranslateLine(after, line, undefined);
    return;
  }
  if (input.empty()) return;
  LouisSession session;
  Output out;
  switch (RunLouis(m_tableList, input, dotsIO, out)) {
    case Outcome::Done:
      break;
    case Outcome::Failed:
      throw EBrailleTable(m_tableList, session.Errors("liblouis cannot translate with it"));
    case Outcome::Stopped:
      throw EBrailleTable(m_tableList, "liblouis stopped before the end of the text");
  }

  std::u32string found;
  for (const char32_t ch : input) {
    if (found.find(ch) == std::u32string::npos && IsUndefined(ch)) found.push_back(ch);
  }

  core::TranslatedLine cells;
  cells.reserve(out.Cells.size());
  for (std::size_t i = 0; i < out.Cells.size(); ++i) {
    const int pos = std::clamp(out.InputPos[i], 0, static_cast<int>(input.size()) - 1);
    const char32_t source = input[static_cast<std::size_t>(pos)];
    const unsigned dots = out.Cells[i] & 0xFFu;
    if ((dots & kEightDotBits) && found.find(source) == std::u32string::npos) {
      throw EEightDotCell(m_tableList, source);
    }
    core::TranslatedCell cell;
    cell.Cell = core::CellFromBits(static_cast<std::uint8_t>(dots & kDotBits));
    cell.Space = (dots & kDotBits) == 0 && IsWordSpace(source);
    cells.push_back(cell);
  }
  line.insert(line.end(), cells.begin(), cells.end());
  for (const char32_t ch : found) {
    if (undefined.find(ch) == std::u32string::npos) undefined.push_back(ch);
  }
}

}  // namespace veltrane::translate
