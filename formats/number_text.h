// SPDX-License-Identifier: GPL-3.0-or-later
// NumberText: the general decimal text of a single float used for every number of an exported
// STL file.
#pragma once

#include <cstddef>
#include <string>

namespace veltrane::formats {

// The longest text NumberText writes for a float with precision 6 and 3 exponent digits
// (sign, six digits, separator, "E", "-", three exponent digits), and more than enough for any
// precision up to 18 and 4 exponent digits.
inline constexpr std::size_t kMaxNumberTextLength = 32;

// Writes the text of `value` with `precision` significant digits (2 to 18) and at least
// `exponentDigits` exponent digits (0 to 4) into `out` (room for kMaxNumberTextLength) and returns
// its length (no terminating NUL). `separator` is the decimal separator. Never fails; values
// outside those ranges are taken as the nearest end.
//
// The float's exact value is first rounded to 18 significant digits (to nearest, a tie to the even
// 18th digit), then that digit string is rounded at digit precision + 1 alone, half away from
// zero, so 0.0001f (0.0000999999975...) gives "0.0001". Trailing zeros are dropped. Plain
// notation when the rounded magnitude is from 0.0001 to below 10^precision ("0.000123",
// "12.5", "100"), otherwise "1.23457E006", "5E-005". Zeros give "0", NaNs "NAN", infinities
// "INF" and "-INF".
std::size_t NumberText(float value, int precision, int exponentDigits, char separator,
                       char* out);

// The same as a string, with "." as the separator.
std::string NumberText(float value, int precision = 6, int exponentDigits = 3);

}  // namespace veltrane::formats
