// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/deflate_code.h"

#include <algorithm>
#include <bit>

namespace veltrane::formats {
namespace {

// Builds the Huffman codes of a deflate block from sampled symbol counts and frames the blocks
// written with them. The DeflateCode constructor turns counts into code lengths, the lengths into
// bit-reversed canonical codes, and those into tables where a symbol's bits and bit count share
// one 64-bit value. It also prepares the block header as a list of bit fields, which a
// DeflateWriter replays when constructed. The writer then works from the tables through a pointer
// to the code, and its End must come last to close the block and reach a byte boundary.
constexpr unsigned kEndOfBlock = 256;
constexpr int kLiteralCodes = 286;
constexpr int kDistanceCodes = 30;
constexpr int kLengthCodes = 19;

constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The order in which the code length code's own lengths are sent.
constexpr std::uint8_t kLengthOrder[kLengthCodes] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                     11, 4,  12, 3, 13, 2, 14, 1, 15};

// Code lengths of a Huffman code for `frequency`, none longer than `limit`. At least two
// symbols get a code (unused ones are taken from the lowest numbers), so that every code is
// complete, which inflaters check.
void CodeLengths(const std::uint32_t* frequency, int count, int limit, std::uint8_t* lengths) {
  struct Leaf {
    std::uint32_t Weight;
    int Symbol;
  };
  std::vector<Leaf> leaves;
  for (int s = 0; s < count; ++s) {
    if (frequency[s] > 0) leaves.push_back({frequency[s], s});
  }
  // The fill stops at two leaves, so count must be at least 2 or this would read past the
  // frequencies.
  for (int s = 0; leaves.size() < 2; ++s) {
    if (frequency[s] == 0) leaves.push_back({1, s});
  }
  // Breaking ties by symbol number makes the order total, so equal counts give the same code on
  // every run.
  std::sort(leaves.begin(), leaves.end(), [](const Leaf& a, const Leaf& b) {
    return a.Weight != b.Weight ? a.Weight < b.Weight : a.Symbol < b.Symbol;
  });
  // The two-queue Huffman construction: leaves in order, inner nodes made in order of weight.
  const std::size_t n = leaves.size();
  // Sums of 32-bit counts can exceed 32 bits, hence the wider type. Slots 0 to n - 1 are the
  // leaves, the rest inner nodes, and the last one is the root.
  std::vector<std::uint64_t> weight(2 * n - 1);
  std::vector<std::size_t> parent(2 * n - 1);
  for (std::size_t k = 0; k < n; ++k) weight[k] = leaves[k].Weight;
  std::size_t leaf = 0, inner = n;
  auto take = [&](std::size_t made) {
    // The inner queue is empty while inner has reached made. On equal weights the leaf goes first,
    // which keeps the tree shallow.
    if (leaf < n && (inner >= made || weight[leaf] <= weight[inner])) return leaf++;
    return inner++;
  };
  for (std::size_t made = n; made < 2 * n - 1; ++made) {
    const std::size_t a = take(made), b = take(made);
    weight[made] = weight[a] + weight[b];
    parent[a] = parent[b] = made;
  }
  std::vector<std::size_t> depth(2 * n - 1, 0);
  std::vector<int> perLength(n + 1, 0);  // no code is longer than n - 1
  // A parent's index is above its children's, so walking down from the root finds each parent's
  // depth already set. Weights 1, 1, 2, 4 give depths 3, 3, 2, 1.
  for (std::size_t k = 2 * n - 1; k-- > 0;) {
    if (k != 2 * n - 2) depth[k] = depth[parent[k]] + 1;
    if (k < n) ++perLength[depth[k]];
  }
  // Too-long codes shortened without breaking the prefix property (as JPEG's Annex K does).
  for (int length = static_cast<int>(n); length > limit;) {
    // A level is left only once it is empty, since one round removes just two of its codes.
    if (perLength[static_cast<std::size_t>(length)] == 0) {
      --length;
      continue;
    }
    int shorter = length - 2;
    while (perLength[static_cast<std::size_t>(shorter)] == 0) --shorter;
    // Two codes leave this level: one moves up a level, the other joins a shorter code pushed one
    // level down. Both the number of codes and the sum of 2^-length stay the same, so the code
    // remains complete. With limit 2, lengths 1, 2, 3, 3 become 2, 2, 2, 2.
    perLength[static_cast<std::size_t>(length)] -= 2;
    perLength[static_cast<std::size_t>(length - 1)] += 1;
    perLength[static_cast<std::size_t>(shorter + 1)] += 2;
    perLength[static_cast<std::size_t>(shorter)] -= 1;
  }
  std::memset(lengths, 0, static_cast<std::size_t>(count));
  int length = 1;
  for (std::size_t k = n; k-- > 0;) {  // the heaviest leaf first, on the shortest code
    while (perLength[static_cast<std::size_t>(length)] == 0) ++length;
    --perLength[static_cast<std::size_t>(length)];
    lengths[leaves[k].Symbol] = static_cast<std::uint8_t>(length);
  }
}

// The canonical codes of `lengths`, bit-reversed, as deflate sends them first bit first.
void Codes(const std::uint8_t* lengths, int count, std::uint16_t* codes) {
  // Lengths must be at most 15 to index these arrays.
  std::array<unsigned, 16> perLength{}, next{};
  for (int s = 0; s < count; ++s) ++perLength[lengths[s]];
  // Symbols without a code must not count, or they would shift the first code of every length.
  perLength[0] = 0;
  unsigned code = 0;
  for (int length = 1; length < 16; ++length) {
    // The first code of a length follows the last one of the length before, with a zero bit
    // appended. Lengths 1, 2, 3, 3 give 0, 10, 110, 111, and the third is stored reversed as 011.
    code = (code + perLength[static_cast<std::size_t>(length - 1)]) << 1;
    next[static_cast<std::size_t>(length)] = code;
  }
  for (int s = 0; s < count; ++s) {
    const unsigned length = lengths[s];
    // The entry in codes is left untouched here, so callers clear that array beforehand.
    if (length == 0) continue;
    const unsigned c = next[length]++;
    unsigned reversed = 0;
    for (unsigned k = 0; k < length; ++k) reversed |= ((c >> k) & 1) << (length - 1 - k);
    codes[s] = static_cast<std::uint16_t>(reversed);
  }
}

// The run-length form of the code lengths: symbols 0..18, each with its extra bits' value.
struct LengthSymbol {
  std::uint8_t Symbol, Extra;
};

// Splits each run of equal lengths into repeat symbols: 18 for 11 to 138 zeros, 17 for 3 to 10
// zeros, 16 for 3 to 6 more of the previous length. What is too short for a repeat is sent singly.
std::vector<LengthSymbol> RunLengths(const std::uint8_t* lengths, int count) {
  std::vector<LengthSymbol> out;
  for (int k = 0; k < count;) {
    const std::uint8_t value = lengths[k];
    int run = 1;
    while (k + run < count && lengths[k + run] == value) ++run;
    k += run;
    if (value == 0) {
      while (run >= 11) {
        const int part = std::min(run, 138);
        out.push_back({18, static_cast<std::uint8_t>(part - 11)});
        run -= part;
      }
      if (run >= 3) {
        out.push_back({17, static_cast<std::uint8_t>(run - 3)});
        run = 0;
      }
    } else {
      // Symbol 16 repeats the length before it, so a non-zero value goes out once first. Eight 5s
      // become 5, a repeat of six (extra value 3), and a last 5.
      out.push_back({value, 0});
      --run;
      while (run >= 3) {
        const int part = std::min(run, 6);
        out.push_back({16, static_cast<std::uint8_t>(part - 3)});
        run -= part;
      }
    }
    for (; run > 0; --run) out.push_back({value, 0});
  }
  return out;
}

constexpr unsigned kRunExtraBits[3] = {2, 3, 7};  // of symbols 16, 17, 18

}  // namespace

// Lengths 0 to 2 keep entry 0, which means nothing because no match is that short. Lengths 13 and
// 14 both map to code 9, told apart by its one extra bit.
const std::array<std::uint8_t, 259> kDeflateLengthCode = [] {
  std::array<std::uint8_t, 259> table{};
  for (int code = 0; code < 29; ++code) {
    const int end = code + 1 < 29 ? kLengthBase[code + 1] : 259;
    for (int length = kLengthBase[code]; length < end; ++length)
      table[length] = static_cast<std::uint8_t>(code);
  }
  table[258] = 28;  // 258 has a code of its own, not 227 + 31
  return table;
}();

DeflateCode::DeflateCode(const DeflateCounts& sample) : m_distance(kFastDistances) {
  // Every symbol is counted once more than the sample has it, so that every one gets a code.
  std::uint32_t literalWeight[kLiteralCodes], distanceWeight[kDistanceCodes];
  for (int s = 0; s < kLiteralCodes; ++s)
    literalWeight[s] = sample.LiteralCount[static_cast<std::size_t>(s)] + 1;
  for (int s = 0; s < kDistanceCodes; ++s)
    distanceWeight[s] = sample.DistanceCount[static_cast<std::size_t>(s)] + 1;
  std::uint8_t literalLengths[kLiteralCodes], distanceLengths[kDistanceCodes];
  // Deflate allows at most 15 bits for these codes, which is also what Codes can index.
  CodeLengths(literalWeight, kLiteralCodes, 15, literalLengths);
  CodeLengths(distanceWeight, kDistanceCodes, 15, distanceLengths);
  std::uint16_t literalCodes[kLiteralCodes] = {}, distanceCodes[kDistanceCodes] = {};
  Codes(literalLengths, kLiteralCodes, literalCodes);
  Codes(distanceLengths, kDistanceCodes, distanceCodes);
  // The low 32 bits hold what is sent and the high 32 the number of bits, so the writer needs a
  // single load per symbol.
  auto symbol = [](std::uint64_t bits, unsigned count) { return bits | std::uint64_t{count} << 32; };
  for (int s = 0; s < kLiteralCodes; ++s)
    m_literal[static_cast<std::size_t>(s)] = symbol(literalCodes[s], literalLengths[s]);
  for (int s = 0; s < kDistanceCodes; ++s)
    m_distanceCode[static_cast<std::size_t>(s)] = symbol(distanceCodes[s], distanceLengths[s]);
  for (unsigned pair = 0; pair < 256; ++pair) {
    // The low nibble is the digit sent first: the text "12" has index 0x21. Two codes take at most
    // 30 bits, so they stay clear of the count at bit 32.
    const std::uint64_t first = m_literal['0' | (pair & 15)], second = m_literal['0' | (pair >> 4)];
    m_digitPair[pair] = symbol((first & 0xffffffffu) | (second & 0xffffffffu) << (first >> 32),
                               static_cast<unsigned>((first >> 32) + (second >> 32)));
  }
  for (unsigned length = kDeflateMinMatch; length <= kDeflateMaxMatch; ++length) {
    const unsigned code = kDeflateLengthCode[length];
    const unsigned codeLength = literalLengths[257 + code];
    // The extra bits sit above the code because they are sent after it. Length 14 is the code of
    // symbol 266 followed by a 1 bit.
    m_length[length] =
        symbol(literalCodes[257 + code] | std::uint64_t{length - kLengthBase[code]} << codeLength,
               codeLength + kLengthExtra[code]);
  }
  // Entry 0 stays unset, as distances start at 1. Distance 100 has code 13, base 97, so the value
  // 3 follows in five extra bits. From kFastDistances on, Match adds the extra bits itself.
  for (unsigned distance = 1; distance < kFastDistances; ++distance) {
    const unsigned code = DeflateDistanceCode(distance);
    m_distance[distance] =
        symbol(distanceCodes[code] | std::uint64_t{distance - kDistanceBase[code]} << distanceLengths[code],
               distanceLengths[code] + kDistanceExtra[code]);
  }

  // The header: all 286 literal/length and 30 distance codes are sent, their lengths run-length
  // coded by a code of their own, whose lengths go first in the order deflate gives.
  std::uint8_t allLengths[kLiteralCodes + kDistanceCodes];
  // Both sets of lengths form one sequence, so a run may cross from the literal lengths into the
  // distance lengths, as deflate permits.
  std::copy(std::begin(literalLengths), std::end(literalLengths), allLengths);
  std::copy(std::begin(distanceLengths), std::end(distanceLengths), allLengths + kLiteralCodes);
  const std::vector<LengthSymbol> runs = RunLengths(allLengths, kLiteralCodes + kDistanceCodes);
  std::uint32_t runCount[kLengthCodes] = {};
  for (const LengthSymbol& run : runs) ++runCount[run.Symbol];
  std::uint8_t runLengths[kLengthCodes];
  std::uint16_t runCodes[kLengthCodes] = {};
  // The limit is 7 because each of these lengths is sent in three bits.
  CodeLengths(runCount, kLengthCodes, 7, runLengths);
  Codes(runLengths, kLengthCodes, runCodes);
  int runLengthCount = kLengthCodes;
  while (runLengthCount > 4 && runLengths[kLengthOrder[runLengthCount - 1]] == 0) --runLengthCount;
  m_header.push_back({2 << 1, 3});  // not the last block; dynamic Huffman codes
  m_header.push_back({kLiteralCodes - 257, 5});
  m_header.push_back({kDistanceCodes - 1, 5});
  // The count is sent less 4, which is why the trimming above stops at four.
  m_header.push_back({static_cast<std::uint32_t>(runLengthCount - 4), 4});
  for (int k = 0; k < runLengthCount; ++k) m_header.push_back({runLengths[kLengthOrder[k]], 3});
  for (const LengthSymbol& run : runs) {
    m_header.push_back({runCodes[run.Symbol], runLengths[run.Symbol]});
    if (run.Symbol >= 16) {
      m_header.push_back({run.Extra, static_cast<std::uint8_t>(kRunExtraBits[run.Symbol - 16])});
    }
  }
}

CodedText DeflateCode::Code(const char* text, std::size_t length) const {
  CodedText coded;
  unsigned at = 0;
  for (std::size_t k = 0; k < length && k < 15; ++k) {
    // Starts are recorded even once the codes pass 128 bits; Fits is then false and CodedTail
    // falls back to plain literals.
    coded.Start[k] = static_cast<std::uint8_t>(std::min(at, 255u));
    const std::uint64_t symbol = m_literal[static_cast<unsigned char>(text[k])];
    const auto count = static_cast<unsigned>(symbol >> 32);
    const std::uint64_t bits = symbol & 0xffffffffu;
    if (at + count <= 128) {
      // A code can straddle the two words: nine bits at bit 60 put four in the first and five in
      // the second. The conditions also keep every shift below 64.
      if (at < 64) coded.Bits[0] |= bits << at;
      if (at + count > 64) coded.Bits[1] |= at >= 64 ? bits << (at - 64) : bits >> (64 - at);
    }
    at += count;
  }
  // Start has 16 entries, so a text of 15 bytes still has room for its end position.
  coded.Start[std::min<std::size_t>(length, 15)] = static_cast<std::uint8_t>(std::min(at, 255u));
  coded.Fits = length <= 15 && at <= 128;
  return coded;
}

const std::uint16_t DeflateCode::kDistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const std::uint8_t DeflateCode::kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The header fields are flushed one by one, leaving fewer than eight bits pending for the first
// symbol.
DeflateWriter::DeflateWriter(const DeflateCode& code, char* out) : m_code(&code), m_out(out) {
  for (const auto& [bits, count] : code.m_header) {
    Put(bits, count);
    Flush();
  }
}

char* DeflateWriter::End() {
  Put(m_code->m_literal[kEndOfBlock]);
  Put(0, 3);  // an empty stored block: its header, then its lengths from a byte boundary
  // The outer modulo adds nothing when the bits already end on a byte. With 21 bits held it adds
  // 3; a needless zero byte would be read as part of the stored block's length.
  Put(0, (8 - m_count % 8) % 8);
  Flush();
  // Length 0 and its complement. The flush left no bits pending, so these bytes can be stored
  // directly; m_out is not moved past them, only the returned pointer is.
  std::memcpy(m_out, "\x00\x00\xff\xff", 4);
  return m_out + 4;
}

}  // namespace veltrane::formats
