// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages.h"

#include <algorithm>
#include <utf8proc.h>

#include <cstdio>
#include <vector>

#include "core/unicode_text.h"

namespace veltrane::core {

// Builds the sentences shown to the user as plain UTF-8 strings, with no state kept between calls.
// The warnings and errors about characters add their own opening words to one shared list, which
// groups the places by character and then by line and cuts both levels at fixed limits. The
// remaining functions word the statuses and the list of divided words, escape text for a terminal
// and finish a message with a full stop.
std::string ConvertedStatus(std::int32_t cols, std::int32_t rows) {
  return "Text converted in " + std::to_string(cols) + " cols and " + std::to_string(rows) +
         " rows.";
}

std::string SavedStatus(const std::string& path) {
  return "File : " + path + " saved successfully.";
}

namespace {

constexpr std::size_t kShownWords = 8;

// The number decides the wording, so 1 gives "1 more place" and 7 gives "7 more places".
std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string CharacterPlacesText(const std::vector<CharacterPlace>& places) {
  // Each character with its places, in the order of first appearance.
  std::vector<std::pair<char32_t, std::vector<const CharacterPlace*>>> characters;
  // Every place is gathered before anything is cut, because the "more" counts further down need
  // the full totals.
  for (const CharacterPlace& place : places) {
    auto found = std::find_if(characters.begin(), characters.end(),
                              [&](const auto& entry) { return entry.first == place.Character; });
    // Inserting may move the vector's storage, so found is taken again from the result of insert;
    // the old iterator could not be used below.
    if (found == characters.end()) found = characters.insert(characters.end(), {place.Character, {}});
    found->second.push_back(&place);
  }
  // The last join stands only before the final item: 3, 9 and 12 with " and " become "3, 9 and
  // 12", while a single item gets no join.
  auto list = [](const std::vector<std::string>& items, const char* lastJoin) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) text += i + 1 == items.size() ? lastJoin : ", ";
      text += items[i];
    }
    return text;
  };
  std::string text;
  for (std::size_t c = 0; c < characters.size() && c < kShownCharacters; ++c) {
    const auto& at = characters[c].second;
    const std::size_t shown = std::min(at.size(), kShownPlaces);
    // The places on one line share it: line 1, columns 3 and 9.
    std::vector<std::string> lines;
    // The loop has no step of its own: the inner loop moves p on, and takes at least one place
    // because the first one matches its own line. Only neighbouring places are grouped, so a
    // line's places must follow one another in the input to share one "line" phrase.
    for (std::size_t p = 0; p < shown;) {
      std::vector<std::string> columns;
      const std::size_t line = at[p]->Line;
      for (; p < shown && at[p]->Line == line; ++p) columns.push_back(std::to_string(at[p]->Column));
      lines.push_back("line " + std::to_string(line) +
                      (columns.size() == 1 ? ", column " : ", columns ") + list(columns, " and "));
    }
    if (c > 0) text += "; ";
    text += CharacterName(characters[c].first) + " at " + list(lines, ", and ");
    // With 12 places, 5 are listed and the text ends in "and 7 more places".
    if (at.size() > shown) text += " and " + Count(at.size() - shown, "more place", "more places");
  }
  if (characters.size() > kShownCharacters) {
    text += "; and " +
            Count(characters.size() - kShownCharacters, "more character", "more characters");
  }
  return text;
}

std::string UndefinedCharactersMessage(const std::string& table,
                                       const std::vector<CharacterPlace>& places) {
  return "The braille table " + table + " has no braille for " + CharacterPlacesText(places);
}

std::string LeftOutWarning(const std::string& table, const std::vector<CharacterPlace>& places) {
  return "Left out, not in the braille table " + table + ": " + CharacterPlacesText(places);
}

std::string BasicLeftOutWarning(const std::vector<CharacterPlace>& places) {
  return "Basic, a simplified code, leaves out " + CharacterPlacesText(places);
}

std::string BasicBlankWarning(const std::vector<CharacterPlace>& places) {
  return "Basic, a simplified code, writes a blank cell for " + CharacterPlacesText(places);
}

std::string DividedWarning(const std::vector<std::string>& words) {
  constexpr std::size_t kShownLength = 40;  // characters of one word
  std::string text = "Divided between rows: ";
  for (std::size_t i = 0; i < words.size() && i < kShownWords; ++i) {
    if (i > 0) text += ", ";
    // Cutting by decoded characters rather than bytes keeps a multi-byte character from being
    // split at the limit.
    const std::u32string characters = DecodeUtf8(words[i]);
    std::string shown;
    for (std::size_t c = 0; c < characters.size() && c < kShownLength; ++c) {
      AppendUtf8(shown, characters[c]);
    }
    if (characters.size() > kShownLength) shown += "\u2026";
    text += "\"" + shown + "\"";
  }
  if (words.size() > kShownWords) {
    text += " and " + Count(words.size() - kShownWords, "more", "more");
  }
  return text;
}

namespace {

// A character that is not drawn but steers the text around it: the format characters (Cf: the
// bidirectional embeddings, overrides and isolates such as U+202E, joiners, the byte order
// mark) and the line and paragraph separators, which a terminal takes as line breaks.
bool IsFormatCharacter(char32_t ch) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(ch));
  return category == UTF8PROC_CATEGORY_CF || category == UTF8PROC_CATEGORY_ZL ||
         category == UTF8PROC_CATEGORY_ZP;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::vector<std::size_t> offsets;
  const std::u32string characters = DecodeUtf8(text, &offsets);
  std::string out;
  out.reserve(text.size());
  // The longest escape is a backslash, U and eight digits, which with the ending null takes 11 of
  // the 16 bytes.
  char escape[16];
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const std::size_t begin = offsets[i];
    // A character's bytes run up to the next character's offset, or to the end of the text for the
    // last one.
    const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1] : text.size();
    const std::string_view bytes = text.substr(begin, end - begin);
    const char32_t ch = characters[i];
    // The decoder's replacement character can also be typed in the text. Only when the source
    // bytes differ from its own encoding, EF BF BD, do they count as invalid and get escaped one
    // by one.
    if (ch == 0xFFFD && bytes != "\xEF\xBF\xBD") {
      for (const char byte : bytes) {
        // Without the cast a byte such as FF could be a negative char and print as FFFFFFFF.
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(byte));
        out += escape;
      }
    } else if (ch < 0x20 || ch == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(ch));
      out += escape;
    } else if ((ch >= 0x80 && ch <= 0x9F) || IsFormatCharacter(ch)) {
      std::snprintf(escape, sizeof escape, ch > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(ch));
      out += escape;
    } else {
      out += bytes;
    }
  }
  return out;
}

std::string WithFullStop(const std::string& message) {
  // Where char is signed, the last byte of a non-ASCII character would be negative and compare
  // below the full stop; the cast makes it 128 or more, so such an ending gets one too.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace veltrane::core
