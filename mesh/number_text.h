// NumberText: the general decimal text of a single float used for every number of an exported
// STL file.
#pragma once

#include <cstddef>
#include <string>

namespace veltrane::mesh {

// The longest text NumberText writes for a float with precision 6 and 3 exponent digits
// (sign, six digits, separator, "E", "-", three exponent digits), and more than enough for any
// precision up to 18 and 4 exponent digits.
inline constexpr std::size_t kMaxNumberTextLength = 32;

// Writes the text of `value` with `precision` significant digits (2 to 18) and at least
// `exponentDigits` exponent digits (0 to 4) into `out` and returns its length (no terminating
// NUL). `separator` is the decimal separator. Never fails.
std::size_t NumberText(float value, int precision, int exponentDigits, char separator,
                       char* out);

// The same as a string, with "." as the separator.
std::string NumberText(float value, int precision = 6, int exponentDigits = 3);

}  // namespace veltrane::mesh
