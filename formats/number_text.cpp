// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/number_text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace veltrane::formats {
namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// A float is m × 2^e with m < 2^24 and -149 <= e <= 104. Its 18-digit form is found with exact
// integer arithmetic: floor(m × 10^k × 2^e) for k = 18 - E, where m × 5^k (k <= 63 for the
// smallest subnormal) needs up to 171 bits. Nothing is approximated, so halfway cases and the
// carries of the two roundings come out exactly.

struct Wide {
  u64 w[3];  // little-endian 64-bit limbs
};

constexpr int kMaxPow5 = 66;

constexpr std::array<Wide, kMaxPow5 + 1> MakePowersOfFive() {
  std::array<Wide, kMaxPow5 + 1> table{};
  table[0] = Wide{{1, 0, 0}};
  for (int k = 1; k <= kMaxPow5; ++k) {
    u128 carry = 0;
    for (int i = 0; i < 3; ++i) {
      const u128 p = static_cast<u128>(table[k - 1].w[i]) * 5 + carry;
      table[k].w[i] = static_cast<u64>(p);
      carry = p >> 64;
    }
  }
  return table;
}

constexpr auto kPow5 = MakePowersOfFive();

constexpr std::array<u64, 20> MakePowersOfTen() {
  std::array<u64, 20> table{};
  table[0] = 1;
  for (int i = 1; i < 20; ++i) table[i] = table[i - 1] * 10;
  return table;
}

constexpr auto kPow10 = MakePowersOfTen();
constexpr u64 kTen17 = kPow10[17];
constexpr u64 kTen18 = kPow10[18];

// Where the discarded part of a quotient lies, for rounding to nearest.
enum class Rest { Zero, BelowHalf, Half, AboveHalf };

struct Truncated {
  u64 value;  // floor of the scaled magnitude
  Rest rest;
};

// floor(m × 10^k × 2^e) with what was cut off. The caller guarantees a result below 2^64.
Truncated Scale(u64 m, int e, int k) {
  if (k < 0) {
    // Only magnitudes of 10^17 and more get here; they are integers below 2^128.
    const u128 x = static_cast<u128>(m) << e;
    u128 divisor = 1;
    for (int i = 0; i < -k; ++i) divisor *= 10;
    const u128 q = x / divisor;
    const u128 r = x % divisor;
    const Rest rest = r == 0                ? Rest::Zero
                      : 2 * r < divisor     ? Rest::BelowHalf
                      : 2 * r == divisor    ? Rest::Half
                                            : Rest::AboveHalf;
    return {static_cast<u64>(q), rest};
  }

  const Wide& p5 = kPow5[k];
  const u128 p0 = static_cast<u128>(m) * p5.w[0];
  const u128 p1 = static_cast<u128>(m) * p5.w[1] + (p0 >> 64);
  const u128 p2 = static_cast<u128>(m) * p5.w[2] + (p1 >> 64);
  const Wide product{{static_cast<u64>(p0), static_cast<u64>(p1), static_cast<u64>(p2)}};

  // 10^k × 2^e = 5^k × 2^(k + e).
  const int shift = k + e;
  if (shift >= 0) {
    const u128 low = (static_cast<u128>(product.w[1]) << 64) | product.w[0];
    return {static_cast<u64>(low << shift), Rest::Zero};
  }
  const int s = -shift;  // 1 .. about 120
  const int limb = s >> 6;
  const int bit = s & 63;
  u64 value = product.w[limb] >> bit;
  if (bit != 0 && limb < 2) value |= product.w[limb + 1] << (64 - bit);

  const int halfBit = s - 1;
  const bool half = (product.w[halfBit >> 6] >> (halfBit & 63)) & 1;
  bool below = false;
  const int belowLimb = halfBit >> 6;
  for (int i = 0; i < belowLimb; ++i) below |= product.w[i] != 0;
  const int belowBits = halfBit & 63;
  if (belowBits != 0) below |= (product.w[belowLimb] & ((u64{1} << belowBits) - 1)) != 0;

  const Rest rest = half ? (below ? Rest::AboveHalf : Rest::Half)
                         : (below ? Rest::BelowHalf : Rest::Zero);
  return {value, rest};
}

// The 18-digit form of m × 2^e (m > 0): S with 10^17 <= S < 10^18 and the decimal exponent E
// such that the magnitude is about S × 10^(E - 18). Rounded to nearest, ties to even (the exact
// value of a float can end exactly halfway at digit 19).
struct Digits18 {
  u64 s;
  int exponent;
};

Digits18 EighteenDigits(u64 m, int e) {
  // E is floor(log10(x)) + 1 with x in [2^b, 2^(b+1)); floor(b × log10(2)) + 1 is E or E - 1.
  const int binaryExponent = e + static_cast<int>(std::bit_width(m)) - 1;
  int exponent = ((binaryExponent * 78913) >> 18) + 1;
  Truncated t = Scale(m, e, 18 - exponent);
  if (t.value >= kTen18) {
    ++exponent;
    t = Scale(m, e, 18 - exponent);
  }
  u64 s = t.value;
  if (t.rest == Rest::AboveHalf || (t.rest == Rest::Half && (s & 1) != 0)) ++s;
  if (s == kTen18) {
    s = kTen17;
    ++exponent;
  }
  return {s, exponent};
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the `count` decimal digits of v (leading zeros included) ending at `end`.
inline void WriteDigits(u64 v, int count, char* end) {
  while (count >= 2) {
    const unsigned pair = static_cast<unsigned>(v % 100);
    v /= 100;
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * pair, 2);
    count -= 2;
  }
  if (count == 1) *--end = static_cast<char>('0' + v % 10);
}

// The digits of the value rounded at digit P + 1 alone, trailing zeros dropped.
struct Rounded {
  char digits[20];
  int count;
  int exponent;
};

template <int P>
inline void RoundToPrecisionFixed(const Digits18& d, Rounded& r) {
  u64 q;
  int exponent = d.exponent;
  if constexpr (P >= 18) {
    q = d.s;
  } else {
    const u64 withNext = d.s / kPow10[17 - P];
    q = withNext / 10;
    if (withNext % 10 >= 5) {
      ++q;
      if (q == kPow10[P]) {
        q = kPow10[P - 1];
        ++exponent;
      }
    }
  }
  WriteDigits(q, P, r.digits + P);
  int count = P;
  while (r.digits[count - 1] == '0') --count;
  r.count = count;
  r.exponent = exponent;
}

inline void RoundToPrecision(const Digits18& d, int precision, Rounded& r) {
  switch (precision) {
    case 6: return RoundToPrecisionFixed<6>(d, r);
    case 2: return RoundToPrecisionFixed<2>(d, r);
    case 3: return RoundToPrecisionFixed<3>(d, r);
    case 4: return RoundToPrecisionFixed<4>(d, r);
    case 5: return RoundToPrecisionFixed<5>(d, r);
    case 7: return RoundToPrecisionFixed<7>(d, r);
    case 8: return RoundToPrecisionFixed<8>(d, r);
    case 9: return RoundToPrecisionFixed<9>(d, r);
    case 10: return RoundToPrecisionFixed<10>(d, r);
    case 11: return RoundToPrecisionFixed<11>(d, r);
    case 12: return RoundToPrecisionFixed<12>(d, r);
    case 13: return RoundToPrecisionFixed<13>(d, r);
    case 14: return RoundToPrecisionFixed<14>(d, r);
    case 15: return RoundToPrecisionFixed<15>(d, r);
    case 16: return RoundToPrecisionFixed<16>(d, r);
    case 17: return RoundToPrecisionFixed<17>(d, r);
    default: return RoundToPrecisionFixed<18>(d, r);
  }
}

inline char* Copy(char* out, const char* text, int count) {
  std::memcpy(out, text, static_cast<std::size_t>(count));
  return out + count;
}

inline char* Zeros(char* out, int count) {
  std::memset(out, '0', static_cast<std::size_t>(count));
  return out + count;
}

}  // namespace

std::size_t NumberText(float value, int precision, int exponentDigits, char separator,
                       char* out) {
  if (precision < 2) precision = 2;
  if (precision > 18) precision = 18;
  if (exponentDigits < 0) exponentDigits = 0;
  if (exponentDigits > 4) exponentDigits = 4;

  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const std::uint32_t biased = (bits >> 23) & 0xff;
  const std::uint32_t fraction = bits & 0x7fffff;
  char* p = out;

  if (biased == 0xff) {
    if (fraction != 0) return static_cast<std::size_t>(Copy(p, "NAN", 3) - out);
    if (negative) *p++ = '-';
    return static_cast<std::size_t>(Copy(p, "INF", 3) - out);
  }
  if (biased == 0 && fraction == 0) {
    *p = '0';
    return 1;
  }

  const u64 m = biased == 0 ? fraction : (fraction | 0x800000u);
  const int e = biased == 0 ? -149 : static_cast<int>(biased) - 150;
  Rounded r;
  RoundToPrecision(EighteenDigits(m, e), precision, r);
  const int k = r.count;
  const int exponent = r.exponent;

  if (negative) *p++ = '-';
  if (exponent >= -3 && exponent <= precision) {
    if (exponent <= 0) {
      *p++ = '0';
      *p++ = separator;
      p = Zeros(p, -exponent);
      p = Copy(p, r.digits, k);
    } else if (k <= exponent) {
      p = Copy(p, r.digits, k);
      p = Zeros(p, exponent - k);
    } else {
      p = Copy(p, r.digits, exponent);
      *p++ = separator;
      p = Copy(p, r.digits + exponent, k - exponent);
    }
    return static_cast<std::size_t>(p - out);
  }

  *p++ = r.digits[0];
  if (k > 1) {
    *p++ = separator;
    p = Copy(p, r.digits + 1, k - 1);
  }
  *p++ = 'E';
  int x = exponent - 1;
  if (x < 0) {
    *p++ = '-';
    x = -x;
  }
  int width = x >= 10 ? 2 : 1;  // |X| <= 46 for a float
  if (width < exponentDigits) width = exponentDigits;
  WriteDigits(static_cast<u64>(x), width, p + width);
  p += width;
  return static_cast<std::size_t>(p - out);
}

std::string NumberText(float value, int precision, int exponentDigits) {
  char buf[kMaxNumberTextLength];
  return std::string(buf, NumberText(value, precision, exponentDigits, '.', buf));
}

}  // namespace veltrane::formats
