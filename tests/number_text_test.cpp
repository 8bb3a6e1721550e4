// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace veltrane::formats {
namespace {

// A slow, plainly exact model of the number text: the C library prints the float's value
// correctly rounded to 18 significant digits, and the rounding at digit P + 1 and the layout are
// done on that digit string.
std::string ReferenceText(float value, int precision, int exponentDigits, char separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  char printed[64];
  std::snprintf(printed, sizeof printed, "%.17e", std::fabs(static_cast<double>(value)));
  std::string digits(1, printed[0]);
  digits.append(printed + 2, 17);
  int exponent = std::atoi(printed + 20) + 1;

  if (precision < 18) {
    const bool up = digits[static_cast<std::size_t>(precision)] >= '5';
    digits.resize(static_cast<std::size_t>(precision));
    if (up) {
      int i = precision - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i < 0) {
        digits = "1";
        ++exponent;
      } else {
        ++digits[static_cast<std::size_t>(i)];
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = static_cast<int>(digits.size());

  std::string text = value < 0 ? "-" : "";
  if (exponent >= -3 && exponent <= precision) {
    if (exponent <= 0) {
      text += "0";
      text += separator;
      text += std::string(static_cast<std::size_t>(-exponent), '0') + digits;
    } else if (k <= exponent) {
      text += digits + std::string(static_cast<std::size_t>(exponent - k), '0');
    } else {
      text += digits.substr(0, static_cast<std::size_t>(exponent));
      text += separator;
      text += digits.substr(static_cast<std::size_t>(exponent));
    }
    return text;
  }
  text += digits[0];
  if (k > 1) {
    text += separator;
    text += digits.substr(1);
  }
  text += 'E';
  const int x = exponent - 1;
  if (x < 0) text += '-';
  std::string magnitude = std::to_string(std::abs(x));
  while (static_cast<int>(magnitude.size()) < exponentDigits) magnitude.insert(0, "0");
  return text + magnitude;
}

std::string Text(float value, int precision, int exponentDigits, char separator = '.') {
  char buf[kMaxNumberTextLength];
  const std::size_t length = NumberText(value, precision, exponentDigits, separator, buf);
  return std::string(buf, length);
}

float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// ---- The documented cases, P = 6, D = 3 -----------------------------------------------------

struct Case {
  float value;
  const char* text;
};

void PrintTo(const Case& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class NumberTextCase : public testing::TestWithParam<Case> {};

TEST_P(NumberTextCase, WritesExactText) {
  const Case& c = GetParam();
  EXPECT_EQ(NumberText(c.value), c.text) << "value " << static_cast<double>(c.value);
}

const Case kCases[] = {
    {0.0f, "0"},
    {-0.0f, "0"},
    {1.0f, "1"},
    {-1.0f, "-1"},
    {0.5f, "0.5"},
    {12.5f, "12.5"},
    {-7.75f, "-7.75"},
    {100.0f, "100"},
    {0.1f, "0.1"},
    {6.1f, "6.1"},
    {13.999999f, "14"},
    {1.0f / 3.0f, "0.333333"},
    {2.0f / 3.0f, "0.666667"},
    {0.707106781f, "0.707107"},
    {-0.577350269f, "-0.57735"},
    {12345.678f, "12345.7"},
    {123456.0f, "123456"},
    {123455.5f, "123456"},
    {123456.5f, "123457"},
    {-123456.5f, "-123457"},
    {99999.953125f, "100000"},
    {999999.0f, "999999"},
    {999999.5f, "1E006"},
    {1000000.0f, "1E006"},
    {1234567.0f, "1.23457E006"},
    {1048576.0f, "1.04858E006"},
    {0.0001f, "0.0001"},
    {0.00012345f, "0.00012345"},
    {0.000123456789f, "0.000123457"},
    {0.0000999f, "9.99E-005"},
    {0.00005f, "5E-005"},
    {0.0000015f, "1.5E-006"},
    {-0.0000000437113883f, "-4.37114E-008"},
    {3.4e38f, "3.4E038"},
    {1.4e-45f, "1.4013E-045"},
    {std::numeric_limits<float>::infinity(), "INF"},
    {-std::numeric_limits<float>::infinity(), "-INF"},
    {std::numeric_limits<float>::quiet_NaN(), "NAN"},
    // Beyond the documented list: a NaN with its sign bit set, the largest float, the largest
    // subnormal and the smallest normal, and an integer just below the notation switch.
    {FromBits(0xffc00001u), "NAN"},
    {std::numeric_limits<float>::max(), "3.40282E038"},
    {FromBits(0x007fffffu), "1.17549E-038"},
    {std::numeric_limits<float>::min(), "1.17549E-038"},
    {999999.4375f, "999999"},
    {0.25f, "0.25"},
    {16777216.0f, "1.67772E007"},
};

INSTANTIATE_TEST_SUITE_P(Documented, NumberTextCase, testing::ValuesIn(kCases));

// ---- Other precisions, exponent widths and separators -------------------------------------------

struct FormatCase {
  float value;
  int precision;
  int exponentDigits;
  char separator;
  const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << "P " << c.precision << " D " << c.exponentDigits << " \"" << c.text << '"';
}

class NumberTextFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberTextFormat, WritesExactText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(Text(c.value, c.precision, c.exponentDigits, c.separator), c.text);
}

const FormatCase kFormatCases[] = {
    // P = 2: two digits, plain up to 99.
    {12.5f, 2, 3, '.', "13"},
    {99.0f, 2, 3, '.', "99"},
    {99.5f, 2, 3, '.', "1E002"},
    {0.125f, 2, 3, '.', "0.13"},
    {-0.00049f, 2, 3, '.', "-0.00049"},
    // P = 18: the 18 digits themselves, no second rounding.
    {0.1f, 18, 3, '.', "0.100000001490116119"},
    {16777215.0f, 18, 3, '.', "16777215"},
    {1.4e-45f, 18, 3, '.', "1.40129846432481707E-045"},
    {3.4e38f, 18, 2, '.', "3.39999995214436425E38"},
    // 2^-27 ends exactly halfway at digit 19; the 18 digits round to even.
    {FromBits(0x32000000u), 18, 3, '.', "7.45058059692382812E-009"},
    // 1.64410653979984999750...E-8: the 18 digits end in ...985000, so digit 15 rounds up
    // although the exact value's digit 15 is a 4.
    {FromBits(0x328d3a49u), 14, 3, '.', "1.6441065397999E-008"},
    // D = 0 and D = 4.
    {1000000.0f, 6, 0, '.', "1E6"},
    {0.00005f, 6, 0, '.', "5E-5"},
    {1.4e-45f, 6, 0, '.', "1.4013E-45"},
    {1000000.0f, 6, 4, '.', "1E0006"},
    {-0.0000015f, 6, 4, '.', "-1.5E-0006"},
    // Another separator, in both notations; no thousands separator anywhere.
    {12.5f, 6, 3, ',', "12,5"},
    {0.000123456789f, 6, 3, ',', "0,000123457"},
    {1234567.0f, 6, 3, ',', "1,23457E006"},
    {123456.0f, 6, 3, ',', "123456"},
};

INSTANTIATE_TEST_SUITE_P(Variations, NumberTextFormat, testing::ValuesIn(kFormatCases));

// ---- Properties over many floats --------------------------------------------------------------

// Random bit patterns (every exponent, subnormals, NaNs and infinities), a dense sweep through
// 0.001 .. 2000 and the neighbours of every power of ten, where the notation and the carries
// change.
std::vector<float> ManyFloats() {
  std::vector<float> values;
  std::mt19937 random(20240521u);
  for (int i = 0; i < 100000; ++i) values.push_back(FromBits(static_cast<std::uint32_t>(random())));
  for (std::uint32_t b = 0; b < 256; ++b) {
    for (std::uint32_t f = 0; f < 64; ++f) values.push_back(FromBits((b << 23) | (f * 131071u)));
  }
  for (float v = 0.001f; v < 2000.0f; v = std::nextafter(v, 3000.0f) + v * 1e-4f) {
    values.push_back(v);
  }
  for (int p = -45; p <= 38; ++p) {
    float v = std::strtof(("1e" + std::to_string(p)).c_str(), nullptr);
    for (int i = 0; i < 40; ++i) v = std::nextafter(v, 0.0f);
    for (int i = 0; i < 80; ++i) {
      values.push_back(v);
      values.push_back(-v);
      v = std::nextafter(v, std::numeric_limits<float>::infinity());
    }
  }
  // 6-digit halfway points such as 123456.5 and 0.0001234565, where the rounding direction shows.
  for (int i = 0; i < 20000; ++i) {
    const double base = static_cast<double>(random() % 900000 + 100000) + 0.5;
    values.push_back(static_cast<float>(base * std::pow(10.0, static_cast<int>(random() % 20) - 10)));
  }
  return values;
}

const std::vector<float>& Floats() {
  static const std::vector<float> values = ManyFloats();
  return values;
}

TEST(NumberTextProperties, MatchesExactReferenceForAllPrecisions) {
  const struct {
    int precision;
    int exponentDigits;
  } formats[] = {{6, 3}, {2, 3}, {9, 2}, {17, 0}, {18, 4}};
  for (const auto& format : formats) {
    int failures = 0;
    // Every float at the export's format, every third one at the others.
    const std::size_t step = format.precision == 6 ? 1 : 3;
    for (std::size_t i = 0; i < Floats().size(); i += step) {
      const float v = Floats()[i];
      const std::string expected = ReferenceText(v, format.precision, format.exponentDigits, '.');
      const std::string actual = Text(v, format.precision, format.exponentDigits);
      if (actual != expected && ++failures <= 5) {
        ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(v) << std::dec
                      << " P " << format.precision << " D " << format.exponentDigits << ": got "
                      << actual << ", expected " << expected;
      }
    }
    EXPECT_EQ(failures, 0) << "P " << format.precision;
  }
}

// The text read back is the value rounded to six digits: within half a unit of the sixth digit
// (plus the 18-digit pre-rounding, which moves the limit by at most half a unit of digit 18).
TEST(NumberTextProperties, ReadsBackAsValueRoundedToSixDigits) {
  int failures = 0;
  for (float v : Floats()) {
    const std::string text = NumberText(v);
    bool ok = text.size() <= 13;
    if (std::isfinite(v)) {
      char* end = nullptr;
      const double back = std::strtod(text.c_str(), &end);
      ok = ok && *end == '\0';
      const double exact = static_cast<double>(v);
      if (exact == 0) {
        ok = ok && text == "0";
      } else {
        // Unit of the sixth digit of the value or of the text, whichever is larger (rounding up
        // to a power of ten moves the text into the next decade).
        const double scale = std::max(std::fabs(exact), std::fabs(back));
        const double unit = std::pow(10.0, std::floor(std::log10(scale)) - 5);
        ok = ok && std::fabs(back - exact) <= unit * (0.5 + 1e-11) + scale * 1e-15;
        // And the float read back is the float nearest to the 6-digit decimal.
        ok = ok && std::strtof(text.c_str(), nullptr) == static_cast<float>(back);
      }
    } else {
      ok = ok && text == (std::isnan(v) ? "NAN" : v < 0 ? "-INF" : "INF");
    }
    if (!ok && ++failures <= 5) {
      ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(v) << ": " << text;
    }
  }
  EXPECT_EQ(failures, 0);
}

// The pointer form writes exactly the returned length and nothing past it.
TEST(NumberTextProperties, WritesNoMoreThanItsLength) {
  for (float v : {1.4e-45f, -3.4e38f, 0.000123456789f, 1234567.0f}) {
    for (int precision : {2, 6, 18}) {
      char buf[kMaxNumberTextLength + 8];
      std::fill(std::begin(buf), std::end(buf), '#');
      const std::size_t length = NumberText(v, precision, 4, '.', buf);
      ASSERT_LE(length, kMaxNumberTextLength);
      for (std::size_t i = length; i < sizeof buf; ++i) ASSERT_EQ(buf[i], '#');
    }
  }
}

}  // namespace
}  // namespace veltrane::formats
