// SPDX-License-Identifier: GPL-3.0-or-later
// Texts the program shows on its status line and in its error messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/translator.h"

namespace veltrane::core {

inline constexpr char kStartedStatus[] = "Veltrane started.";
inline constexpr char kSaveCancelledStatus[] = "Save file was cancelled";
inline constexpr char kApplicationTitle[] = "Veltrane by Quorvel";

// The status text after a conversion: "Text converted in 3 cols and 1 rows."
std::string ConvertedStatus(std::int32_t cols, std::int32_t rows);

// "File : <path> saved successfully."
std::string SavedStatus(const std::string& path);

// The characters of `places`, each once in the order of its first place, with its places:
// "€" (U+20AC) at line 1, column 1; "☺" (U+263A) at line 1, columns 3 and 9 and line 2,
// column 1. At most the first eight characters are named ("and 3 more characters") and at
// most the first five places of each ("and 7 more places"). Characters below U+0020 and
// U+007F..U+009F are shown by their number only.
std::string CharacterPlacesText(const std::vector<CharacterPlace>& places);
// Those bounds: the characters named, the places of each.
inline constexpr std::size_t kShownCharacters = 8;
inline constexpr std::size_t kShownPlaces = 5;

// The error of a table that does not define characters of the text:
// The braille table en-us-g2.ctb has no braille for "€" (U+20AC) at line 1, column 1
std::string UndefinedCharactersMessage(const std::string& table,
                                       const std::vector<CharacterPlace>& places);

// The warning when such characters were left out:
// Left out, not in the braille table en-us-g2.ctb: "€" (U+20AC) at line 1, column 1
std::string LeftOutWarning(const std::string& table, const std::vector<CharacterPlace>& places);

// Basic's warnings: characters it places nothing for, and characters it writes as a blank cell.
// Basic, a simplified code, leaves out "é" (U+00E9) at line 1, column 4
// Basic, a simplified code, writes a blank cell for "#" (U+0023) at line 1, column 1
std::string BasicLeftOutWarning(const std::vector<CharacterPlace>& places);
std::string BasicBlankWarning(const std::vector<CharacterPlace>& places);

// The words and numbers divided between rows, each in quotation marks (at most its first 40
// characters, then "…"), at most the first eight: Divided between rows: "Superintendent's",
// "12,345,678"
std::string DividedWarning(const std::vector<std::string>& words);

// `text` safe to print on a terminal: control characters (U+0000..U+001F, U+007F..U+009F) as
// \xHH (C1 controls as \u0080..\u009F) and each byte of a sequence that is not UTF-8 as \xHH,
// so an escape sequence in a file name is shown, not obeyed; format characters and the line
// and paragraph separators (U+202E RIGHT-TO-LEFT OVERRIDE, U+200D, U+2028) as \uXXXX (beyond
// U+FFFF \UXXXXXXXX), so a name cannot reverse or break the rest of the line. Everything else
// stays as it is.
std::string PrintableText(std::string_view text);

// An error's message as shown: a full stop appended when its last character has a code above
// that of the full stop, so texts ending in a letter or digit get one and texts ending in a
// quotation mark or a full stop do not.
std::string WithFullStop(const std::string& message);

}  // namespace veltrane::core
