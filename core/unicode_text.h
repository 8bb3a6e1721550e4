// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 and UTF-32 for the translators, the messages that name characters and the files that
// hold text (the 3MF's metadata).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::core {

// One character decoded from the start of a text.
struct Utf8Char {
  char32_t Value = 0;      // U+FFFD when not Valid
  std::size_t Length = 0;  // the bytes it takes: at least 1, at most 4
  bool Valid = false;
};

// The character at the start of `text` (not empty). A byte sequence that is not UTF-8 (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, a code beyond U+10FFFF) is
// not Valid; its Length is its lead byte and the continuation bytes after it, up to the length
// the lead announces.
Utf8Char DecodeUtf8Char(std::string_view text);

// The characters of `text`; a byte sequence that is not UTF-8 (a stray continuation byte, a
// truncated or overlong sequence, a surrogate, a code beyond U+10FFFF) becomes one U+FFFD each.
// `offsets`, when given, receives the byte offset of each character's first byte.
std::u32string DecodeUtf8(std::string_view text, std::vector<std::size_t>* offsets = nullptr);

// Appends `ch` (not checked) to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t ch);

// A character as a message names it: "é" (U+00E9); a control character by its number only,
// (U+0001).
std::string CharacterName(char32_t ch);

}  // namespace veltrane::core
