// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/stl_number.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace veltrane::formats {
namespace {

// 10^n in extended precision: exact up to 10^27 (5^27 still fits a 64-bit significand), correctly
// rounded beyond, infinite past the extended range.
long double PowerOfTen(std::int64_t n) {
  static constexpr long double kExact[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                           1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                           1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                           1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  if (n < static_cast<std::int64_t>(std::size(kExact))) return kExact[n];
  if (n > 5000) return std::numeric_limits<long double>::infinity();
  // Rare (more than 27 decimals or a large exponent): the C library rounds decimal text
  // correctly, and "1e<n>" holds nothing that depends on the locale.
  char text[16];
  std::snprintf(text, sizeof text, "1e%d", static_cast<int>(n));
  return std::strtold(text, nullptr);
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the exponent digits after an exponent letter at `at` (not the last character). Returns
// false when a character other than a digit follows the optional sign.
bool ReadExponent(std::string_view token, std::size_t at, std::int64_t& exponent) {
  std::size_t j = at + 1;
  const bool negative = token[j] == '-';
  if (token[j] == '+' || token[j] == '-') ++j;
  std::int64_t value = 0;
  for (; j < token.size(); ++j) {
    if (!IsDigit(token[j])) return false;
    // Beyond 10^15 the result is zero or infinite anyway; saturate instead of overflowing.
    if (value < 1'000'000'000'000'000) value = value * 10 + (token[j] - '0');
  }
  exponent = negative ? -value : value;
  return true;
}

// a * 10^(exponent - decimals) in extended precision, stored as a single.
float ScaleToSingle(long double a, std::int64_t exponent, std::int64_t decimals, bool negative) {
  if (a == 0) return negative ? -0.0f : 0.0f;
  if (std::isinf(a)) {
    return negative ? -std::numeric_limits<float>::infinity()
                    : std::numeric_limits<float>::infinity();
  }
  const std::int64_t scale = exponent - decimals;
  const long double value = scale >= 0 ? a * PowerOfTen(scale) : a / PowerOfTen(-scale);
  const float result = static_cast<float>(value);
  return negative ? -result : result;
}

// mantissa * 10^scale as ScaleToSingle gives it, through double arithmetic where that provably
// gives the same single. With mantissa < 2^53 and |scale| <= 22 the double result r is the exact
// value rounded once. Rounding the exact value to extended precision first and then to single
// can differ from rounding it straight to single only when it lies within half an extended step
// of a halfway point between two singles; when r is more than one double step away from every
// halfway point, the exact value is too, and both routes give the single nearest to r. Halfway
// points of normal singles are the doubles whose low 29 bits are 1 followed by 28 zeros.
float ScaleSmallToSingle(std::uint64_t mantissa, std::int64_t scale, bool negative) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (mantissa == 0) return negative ? -0.0f : 0.0f;
  if (mantissa < (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
    const double m = static_cast<double>(mantissa);
    const double r = scale >= 0 ? m * kPowers[scale] : m / kPowers[-scale];
    const std::uint64_t low = std::bit_cast<std::uint64_t>(r) & 0x1fffffff;
    constexpr std::uint64_t kHalfway = 0x10000000;
    if (r >= 0x1p-126 && r < 0x1p127 && (low - (kHalfway - 2)) > 4) {
      const float result = static_cast<float>(r);
      return negative ? -result : result;
    }
  }
  return ScaleToSingle(static_cast<long double>(mantissa), scale, 0, negative);
}

}  // namespace

// At most 19 digits fit a 64-bit integer exactly, which is what the extended accumulation gives
// for them, so the mantissa is read as an integer.
const char* ParsePlainNumber(const char* p, const char* end, float& value) {
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::uint64_t mantissa = 0;
  const char* const digitsFrom = p;
  while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + unsigned(*p++ - '0');
  std::int64_t decimals = 0;
  std::ptrdiff_t digits = p - digitsFrom;
  if (p < end && *p == '.') {
    const char* const fractionFrom = ++p;
    while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + unsigned(*p++ - '0');
    decimals = p - fractionFrom;
    digits += decimals;
  }
  if (digits == 0 || digits > 19) return nullptr;
  std::int64_t exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negativeExponent = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    const char* const exponentFrom = p;
    while (p < end && IsDigit(*p) && p - exponentFrom < 9) exponent = exponent * 10 + (*p++ - '0');
    if (p == exponentFrom || (p < end && IsDigit(*p))) return nullptr;  // none, or very long
    if (negativeExponent) exponent = -exponent;
  }
  value = ScaleSmallToSingle(mantissa, exponent - decimals, negative);
  return p;
}

float ParseNumberOrZero(std::string_view token) {
  while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
  if (token.empty()) return 0.0f;
  const char* const end = token.data() + token.size();
  if (float plain; ParsePlainNumber(token.data(), end, plain) == end) return plain;

  // The general scan. The digits go into a 64-bit integer while they fit: up to 2^64 every step
  // of the extended accumulation a * 10 + digit is exact, so this is the same value. Past that
  // the accumulation continues in extended precision, rounding at each step.
  std::uint64_t mantissa = 0;
  long double wide = 0;
  bool isWide = false;
  bool seenPoint = false;
  std::size_t pointAt = 0;
  std::size_t mantissaEnd = token.size();
  std::int64_t exponent = 0;

  const std::size_t size = token.size();
  for (std::size_t i = 0; i < size; ++i) {
    const char c = token[i];
    if (IsDigit(c)) {
      const unsigned digit = static_cast<unsigned>(c - '0');
      if (isWide) {
        wide = wide * 10 + digit;
      } else if (mantissa <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
        mantissa = mantissa * 10 + digit;
      } else {
        wide = static_cast<long double>(mantissa) * 10 + digit;
        isWide = true;
      }
    } else if (c == '.' || c == ',') {
      if (seenPoint) return 0.0f;
      seenPoint = true;
      pointAt = i;
    } else if (c == '+' || c == '-') {
      if (i != 0) return 0.0f;
    } else if (c == ' ') {
      if (isWide || mantissa != 0) return 0.0f;
    } else if (c == 'e' || c == 'E') {
      if (i + 1 == size || !ReadExponent(token, i, exponent)) return 0.0f;
      mantissaEnd = i;
      break;
    } else {
      return 0.0f;
    }
  }
  // p counts every character after the point (spaces skipped after it included).
  const auto decimals =
      seenPoint ? static_cast<std::int64_t>(mantissaEnd - pointAt - 1) : std::int64_t{0};
  return ScaleToSingle(isWide ? wide : static_cast<long double>(mantissa), exponent, decimals,
                       token.front() == '-');
}

}  // namespace veltrane::formats
