// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of ASCII STL lines.
#pragma once

#include <string_view>

namespace veltrane::formats {

// Number of an ASCII STL line; 0 whenever the text is not a number. Locale independent.
// Accepted: an optional leading sign, digits with at most one decimal point ("." or ","), spaces
// only before the first nonzero digit, and an exponent "e" or "E" with an optional sign and
// decimal digits; trailing spaces are dropped. The digits accumulate in x87 extended precision
// (64-bit significand, rounding at each step once past 2^64) into the integer a; with p the
// number of characters after the point and x the exponent, the value is a * 10^(x - p) rounded
// to extended precision, then to single: a multiplication by 10^(x - p) when that is >= 0, else
// a division by 10^(p - x), the power exact up to 10^27 and correctly rounded beyond (infinite
// past the extended range). A zero a gives zero of the token's sign; an a that overflowed the
// extended range (thousands of digits) gives infinity of the token's sign.
float ParseNumberOrZero(std::string_view token);

// The fast path for the numbers of real files: [sign] digits [point digits] [e or E [sign]
// digits], with at least one digit before the exponent, at most 19 in all and at least one in the
// exponent; the value is the one ParseNumberOrZero gives for that text. Parses such a number at
// `p` (before `end`) and returns where it ends, or null when the text there does not start with
// one; whatever follows is the caller's to judge.
const char* ParsePlainNumber(const char* p, const char* end, float& value);

}  // namespace veltrane::formats
