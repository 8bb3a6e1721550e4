// SPDX-License-Identifier: GPL-3.0-or-later
// Texts the program shows on its status line and in its error messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrane::core {

inline constexpr char kStartedStatus[] = "Veltrane started.";
inline constexpr char kSaveCancelledStatus[] = "Save file was cancelled";
inline constexpr char kApplicationTitle[] = "Veltrane by Quorvel";

// The status text after a conversion: "Text converted in 3 cols and 1 rows."
std::string ConvertedStatus(std::int32_t cols, std::int32_t rows);

// "File : <path> saved successfully."
std::string SavedStatus(const std::string& path);

// The warning after a translation that left characters out of its table: the table's name and
// each character (at most the first eight) as itself and as U+XXXX, e.g.
// Not in the braille table en-ueb-g2.ctb: "☃" (U+2603); the plate holds the table's escape for
// it. Characters below U+0020 and U+007F..U+009F are shown by their number only.
std::string UndefinedCharactersWarning(const std::string& table, const std::u32string& characters);

// `text` safe to print on a terminal: control characters (U+0000..U+001F, U+007F..U+009F) as
// \xHH (C1 controls as \u0080..\u009F) and each byte of a sequence that is not UTF-8 as \xHH,
// so an escape sequence in a file name is shown, not obeyed. Everything else stays as it is.
std::string PrintableText(std::string_view text);

// An error's message as shown: a full stop appended when its last character has a code above
// that of the full stop, so texts ending in a letter or digit get one and texts ending in a
// quotation mark or a full stop do not.
std::string WithFullStop(const std::string& message);

}  // namespace veltrane::core
