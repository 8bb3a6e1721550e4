// SPDX-License-Identifier: GPL-3.0-or-later
// What the table modes need to know of Unicode characters, from utf8proc: the normal form a
// table is given, case, and the classes that say where a word may be divided.
#pragma once

#include <string>
#include <string_view>

namespace veltrane::translate {

// `text` (UTF-8; a sequence that is not UTF-8 becomes U+FFFD) as characters in Normalization
// Form C, so that a letter and its combining accent become the one precomposed letter a table
// defines: "Mu\u0308ller" gives U"M\u00FCller".
std::u32string NfcCharacters(std::string_view text);

// The character's lowercase form (one character for one; unchanged when it has none).
char32_t LowerCase(char32_t ch);

bool IsLetter(char32_t ch);  // letters and the marks combined with them
bool IsDigit(char32_t ch);   // decimal digits
// A hyphen or dash that a word may be divided after: dash punctuation, but not the
// non-breaking hyphen U+2011.
bool IsDash(char32_t ch);
bool IsSpaceSeparator(char32_t ch);  // the space and the other space separators

}  // namespace veltrane::translate
