// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/unicode_text.h"

#include <cstdio>

namespace veltrane::core {

// Converts between UTF-8 bytes and char32_t code points, and formats a code point for messages.
// DecodeUtf8 walks a text by calling DecodeUtf8Char on what is left and advancing by the returned
// Length, which is at least 1 even for a bad byte, so the loop ends. The text given to
// DecodeUtf8Char must not be empty, since its first byte is read unchecked. CharacterName builds
// on AppendUtf8, the encoding direction.
Utf8Char DecodeUtf8Char(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  char32_t ch = lead;
  // The smallest code point that needs this length; the bytes C0 80 decode to 0, below 0x80, and
  // are refused as overlong.
  char32_t min = 0;
  if (lead >= 0xC0 && lead < 0xE0) {
    length = 2, ch = lead & 0x1Fu, min = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3, ch = lead & 0x0Fu, min = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    length = 4, ch = lead & 0x07u, min = 0x10000;
  } else if (lead >= 0x80) {
    length = 0;  // a continuation byte or an invalid lead
  }
  std::size_t taken = 1;
  for (; taken < length && taken < text.size(); ++taken) {
    const auto next = static_cast<unsigned char>(text[taken]);
    // The byte that breaks the sequence is not counted, so it starts the next character: E2 41
    // gives U+FFFD, then "A".
    if ((next & 0xC0) != 0x80) break;
    // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    ch = (ch << 6) | (next & 0x3Fu);
  }
  const bool valid = length > 0 && taken == length && ch >= min && ch <= 0x10FFFF &&
                     (ch < 0xD800 || ch > 0xDFFF);
  return {valid ? ch : U'\uFFFD', taken, valid};
}

std::u32string DecodeUtf8(std::string_view text, std::vector<std::size_t>* offsets) {
  std::u32string out;
  // Enough for any input, as each character takes at least one byte.
  out.reserve(text.size());
  if (offsets) offsets->clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (offsets) offsets->push_back(i);
    const Utf8Char ch = DecodeUtf8Char(text.substr(i));
    out.push_back(ch.Value);
    i += ch.Length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string CharacterName(char32_t ch) {
  std::string name;
  if (ch >= 0x20 && !(ch >= 0x7F && ch <= 0x9F)) {
    name += '"';
    AppendUtf8(name, ch);
    name += "\" ";
  }
  // Eight hex digits, the most 32 bits need, make 12 characters and the terminator.
  char code[16];
  std::snprintf(code, sizeof code, "(U+%04X)", static_cast<unsigned>(ch));
  return name + code;
}

}  // namespace veltrane::core
