// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages.h"

#include <cstdio>
#include <vector>

#include "core/unicode_text.h"

namespace veltrane::core {

std::string ConvertedStatus(std::int32_t cols, std::int32_t rows) {
  return "Text converted in " + std::to_string(cols) + " cols and " + std::to_string(rows) +
         " rows.";
}

std::string SavedStatus(const std::string& path) {
  return "File : " + path + " saved successfully.";
}

std::string UndefinedCharactersWarning(const std::string& table,
                                       const std::u32string& characters) {
  constexpr std::size_t kShown = 8;
  std::string text = "Not in the braille table " + table + ": ";
  for (std::size_t i = 0; i < characters.size() && i < kShown; ++i) {
    if (i > 0) text += ", ";
    text += CharacterName(characters[i]);
  }
  if (characters.size() > kShown) {
    text += " and " + std::to_string(characters.size() - kShown) + " more";
  }
  text += characters.size() == 1 ? "; the plate holds the table's escape for it"
                                  : "; the plate holds the table's escape for them";
  return text;
}

std::string PrintableText(std::string_view text) {
  std::vector<std::size_t> offsets;
  const std::u32string characters = DecodeUtf8(text, &offsets);
  std::string out;
  out.reserve(text.size());
  char escape[8];
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const std::size_t begin = offsets[i];
    const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1] : text.size();
    const std::string_view bytes = text.substr(begin, end - begin);
    const char32_t ch = characters[i];
    if (ch == 0xFFFD && bytes != "\xEF\xBF\xBD") {
      for (const char byte : bytes) {
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(byte));
        out += escape;
      }
    } else if (ch < 0x20 || ch == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(ch));
      out += escape;
    } else if (ch >= 0x80 && ch <= 0x9F) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(ch));
      out += escape;
    } else {
      out += bytes;
    }
  }
  return out;
}

std::string WithFullStop(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace veltrane::core
