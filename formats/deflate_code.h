// SPDX-License-Identifier: GPL-3.0-or-later
// Raw deflate data (RFC 1951) whose back-references the caller chooses: a writer that knows the
// shape of its text finds its repeats faster than a general matcher can.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::formats {

inline constexpr unsigned kDeflateMinMatch = 3;
inline constexpr unsigned kDeflateMaxMatch = 258;
inline constexpr unsigned kDeflateMaxDistance = 32768;

// Match length -> its length code (0..28: the symbol less 257).
extern const std::array<std::uint8_t, 259> kDeflateLengthCode;

inline unsigned DeflateDistanceCode(unsigned distance) {
  const unsigned d = distance - 1;
  if (d < 4) return d;
  const unsigned bit = 31 - static_cast<unsigned>(__builtin_clz(d));
  return 2 * bit + ((d >> (bit - 1)) & 1);
}

// The literal codes of a short text, first bit first, with where each byte's code starts, so
// that the codes of any tail of the text go out at once (DeflateWriter::CodedTail).
struct CodedText {
  std::uint64_t Bits[2] = {};   // up to 128 bits
  std::uint8_t Start[16] = {};  // byte k's code starts at bit Start[k]; Start[length]: the end
  bool Fits = false;            // false: the codes take more than 128 bits
};

// How often each symbol occurs in a sample of text: bytes, the end of a block and match
// lengths (literal/length symbols 0..285), match distances (codes 0..29).
struct DeflateCounts {
  std::array<std::uint32_t, 286> LiteralCount{};
  std::array<std::uint32_t, 30> DistanceCount{};

  // The same calls as DeflateWriter's.
  void Literal(unsigned char byte) { ++LiteralCount[byte]; }
  void Literals(const char* bytes, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) Literal(static_cast<unsigned char>(bytes[k]));
  }
  void CodedTail(const CodedText&, const char* text, std::size_t from, std::size_t length) {
    Literals(text + from, length - from);
  }
  void Digits(std::uint64_t digits, unsigned count) {
    for (; count > 0; --count, digits >>= 8) Literal(static_cast<unsigned char>(digits));
  }
  void Match(unsigned length, unsigned distance) {
    ++LiteralCount[257 + kDeflateLengthCode[length]];
    ++DistanceCount[DeflateDistanceCode(distance)];
  }
};

// Huffman codes made from the counts of a sample: every symbol gets a code (those the sample
// lacks, long ones), so the code writes any text, and text like the sample in few bits.
class DeflateCode {
 public:
  explicit DeflateCode(const DeflateCounts& sample);

  // The codes of `text` as literals (at most 15 bytes).
  CodedText Code(const char* text, std::size_t length) const;

 private:
  friend class DeflateWriter;
  static constexpr unsigned kFastDistances = 1024;  // distances below this come from a table
  static const std::uint16_t kDistanceBase[30];
  static const std::uint8_t kDistanceExtra[30];

  // Each symbol as its bits (the code first bit first, then the extra bits) | their count << 32.
  std::array<std::uint64_t, 286> m_literal{};
  std::array<std::uint64_t, 259> m_length{};                     // by match length
  // Two digits d, e ('0'..'9') as the literals d then e, by (d & 15) | (e & 15) << 4.
  std::array<std::uint64_t, 256> m_digitPair{};
  std::vector<std::uint64_t> m_distance;                         // by distance, below kFastDistances
  std::array<std::uint64_t, 30> m_distanceCode{};                // the code alone
  std::vector<std::pair<std::uint32_t, std::uint8_t>> m_header;  // the block header's bits
};

// The room a block of at most `textSize` bytes of text may take: two bytes a byte (a literal
// takes at most 15 bits, a match of three bytes or more at most 48), the header at its largest
// (under 600 bytes), the closing bytes and the eight bytes each store writes.
inline std::size_t DeflateRoom(std::size_t textSize) { return 2 * textSize + 1024; }

// One deflate block written with a DeflateCode, closed by an empty stored block, so that it
// ends on a byte boundary and the next deflate data can simply be appended (what zlib's full
// flush does). None is the last block of a stream: kDeflateStreamEnd closes one. A small value:
// a copy in a local variable keeps its bits in registers while a loop writes, as long as no
// call is left out of line (so its calls are always inlined).
class DeflateWriter {
 public:
  // Writes the block's header at `out`, which has DeflateRoom(text size) bytes; `code` must
  // outlive the writer.
  DeflateWriter(const DeflateCode& code, char* out);

  [[gnu::always_inline]] void Literal(unsigned char byte) {
    Put(m_code->m_literal[byte]);
    Flush();
  }
  [[gnu::always_inline]] void Literals(const char* bytes, std::size_t count) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t k = 0;
    for (; k + 3 <= count; k += 3)
      PutThree(m_code->m_literal[b[k]], m_code->m_literal[b[k + 1]], m_code->m_literal[b[k + 2]]);
    for (; k < count; ++k) Put(m_code->m_literal[b[k]]);
    Flush();
  }
  // The literals text[from..length), whose codes `coded` holds (made by this writer's code).
  [[gnu::always_inline]] void CodedTail(const CodedText& coded, const char* text, std::size_t from,
                                        std::size_t length) {
    if (!coded.Fits) [[unlikely]] {
      Literals(text + from, length - from);
      return;
    }
    unsigned count = coded.Start[length] - coded.Start[from];
    const unsigned start = coded.Start[from];  // up to 128: a shift by 128 is undefined
    unsigned __int128 bits = static_cast<unsigned __int128>(coded.Bits[1]) << 64 | coded.Bits[0];
    bits = start < 128 ? bits >> start : 0;
    for (; count > 48; count -= 48, bits >>= 48) {
      Put(static_cast<std::uint64_t>(bits) & ((std::uint64_t{1} << 48) - 1), 48);
      Flush();
    }
    Put(static_cast<std::uint64_t>(bits) & ((std::uint64_t{1} << count) - 1), count);
    Flush();
  }
  // `count` (at most 8) ASCII digits as literals, the first in the lowest byte of `digits`.
  [[gnu::always_inline]] void Digits(std::uint64_t digits, unsigned count) {
    for (; count >= 4; count -= 2, digits >>= 16) {
      Put(m_code->m_digitPair[(digits & 0x0f) | ((digits >> 4) & 0xf0)]);  // up to 30 bits
      Flush();
    }
    if (count >= 2) {
      Put(m_code->m_digitPair[(digits & 0x0f) | ((digits >> 4) & 0xf0)]);
      digits >>= 16;
    }
    if (count & 1) Put(m_code->m_literal[digits & 0xff]);  // 7 + 30 + 15 bits at most
    Flush();
  }
  // `length` bytes (kDeflateMinMatch..kDeflateMaxMatch) repeated from `distance` bytes back
  // (1..kDeflateMaxDistance, within this block's text or deflate data before it). The caller
  // vouches that the bytes there are the same.
  [[gnu::always_inline]] void Match(unsigned length, unsigned distance) {
    assert(length >= kDeflateMinMatch && length <= kDeflateMaxMatch);
    assert(distance >= 1 && distance <= kDeflateMaxDistance);
    Put(m_code->m_length[length]);  // up to 20 bits
    if (distance < DeflateCode::kFastDistances) {
      Put(m_code->m_distance[distance]);  // up to 28
    } else {
      const unsigned code = DeflateDistanceCode(distance);
      Put(m_code->m_distanceCode[code]);
      Put(distance - DeflateCode::kDistanceBase[code], DeflateCode::kDistanceExtra[code]);
    }
    Flush();
  }

  // Ends the block; returns the end of its bytes.
  char* End();

 private:
  static constexpr std::uint64_t kBitsMask = 0xffffffffu;

  // Up to 56 bits between flushes.
  [[gnu::always_inline]] void Put(std::uint64_t bits, unsigned count) {
    m_bits |= bits << m_count;
    m_count += count;
  }
  [[gnu::always_inline]] void Put(std::uint64_t symbol) {
    Put(symbol & kBitsMask, static_cast<unsigned>(symbol >> 32));
  }
  // Three symbols of at most 15 bits each, then a flush.
  [[gnu::always_inline]] void PutThree(std::uint64_t x, std::uint64_t y, std::uint64_t z) {
    const auto xCount = static_cast<unsigned>(x >> 32), yCount = static_cast<unsigned>(y >> 32);
    Put((x & kBitsMask) | (y & kBitsMask) << xCount | (z & kBitsMask) << (xCount + yCount),
        xCount + yCount + static_cast<unsigned>(z >> 32));
    Flush();
  }
  // The whole bytes out, with no branch to mispredict: eight bytes are stored, the room has them.
  [[gnu::always_inline]] void Flush() {
    const std::uint64_t bits = m_bits;  // a copy: m_bits' own address would keep it in memory
    std::memcpy(m_out, &bits, 8);       // little-endian hosts only, as the zip writer
    const unsigned bytes = m_count >> 3;
    m_out += bytes;
    m_bits >>= 8 * bytes;  // at most 56: fewer than 64 bits are ever held
    m_count &= 7;
  }

  const DeflateCode* m_code;
  char* m_out;
  std::uint64_t m_bits = 0;
  unsigned m_count = 0;
};

// The bytes that end a deflate stream after data ending on a byte boundary: an empty final block.
inline constexpr char kDeflateStreamEnd[] = {0x03, 0x00};

}  // namespace veltrane::formats
