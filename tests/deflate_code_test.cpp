// SPDX-License-Identifier: GPL-3.0-or-later
// Deflate blocks with caller-chosen back-references, inflated by zlib: every literal, lengths
// and distances at the ends of their ranges, references into the block before, and codes made
// from samples that leave symbols out or need their lengths cut to 15 bits.
#include "formats/deflate_code.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace veltrane::formats {
namespace {

// The raw deflate stream inflated; empty with a failure when zlib refuses it or it has no end.
std::string Inflate(const std::string& deflated) {
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, -15), Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(deflated.size());
  std::string out;
  int result = Z_OK;
  while (result == Z_OK) {
    char buffer[1 << 16];
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
  }
  EXPECT_EQ(result, Z_STREAM_END) << (stream.msg ? stream.msg : "");
  EXPECT_EQ(stream.avail_in, 0u);
  inflateEnd(&stream);
  return out;
}

// One step of a block: literal text, or a reference (length, distance).
struct Step {
  std::string Text;
  unsigned Length = 0, Distance = 0;
};

Step Lit(std::string text) { return {std::move(text), 0, 0}; }
Step Ref(unsigned length, unsigned distance) { return {{}, length, distance}; }

// What an inflater makes of the steps: references copy byte by byte, so they may overlap.
void Apply(const std::vector<Step>& steps, std::string& text) {
  for (const Step& step : steps) {
    text += step.Text;
    for (unsigned k = 0; k < step.Length; ++k) text += text[text.size() - step.Distance];
  }
}

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

std::string Pattern(std::size_t size) {  // text with no short repeats
  std::string text;
  std::uint32_t x = 12345;
  while (text.size() < size) {
    x = x * 1103515245u + 12345u;
    text += static_cast<char>('a' + (x >> 16) % 26);
  }
  return text;
}

struct BlockCase {
  const char* Name;
  std::vector<std::vector<Step>> Blocks;  // written one after the other
};

const BlockCase kCases[] = {
    {"NoSteps", {{}}},
    {"EveryByte", {{Lit(AllBytes())}}},
    {"RunFromOneBack", {{Lit("a"), Ref(258, 1)}}},
    {"OverlappingCopy", {{Lit("abc"), Ref(7, 3)}}},
    {"EveryLength", {[] {
       std::vector<Step> steps{Lit(Pattern(300))};
       for (unsigned length = 3; length <= 258; ++length) steps.push_back(Ref(length, 300));
       return steps;
     }()}},
    {"DistancesAtTheEndsOfTheirCodes", {[] {
       std::vector<Step> steps{Lit(Pattern(32768))};
       for (unsigned distance : {1u, 4u, 5u, 1023u, 1024u, 1025u, 4096u, 24577u, 32768u}) {
         steps.push_back(Ref(3, distance));
         steps.push_back(Lit("-"));
       }
       return steps;
     }()}},
    {"ReferencesIntoTheBlockBefore", {{Lit("vertex x=\"1.25\"\n")}, {Ref(16, 16), Lit("end")}, {Ref(3, 3)}}},
};

class DeflateBlocks : public ::testing::TestWithParam<std::tuple<BlockCase, int>> {};

// Codes from samples: none at all (every symbol alike), one of digits like the model's, and
// one whose weights grow like Fibonacci numbers, whose Huffman code would be 40 bits deep.
DeflateCode Code(int sample) {
  DeflateCounts counts;
  if (sample == 1) {
    counts.Literals("12.5 0.75 3.125 100.0625", 24);
    counts.Match(14, 40);
    counts.Match(5, 41);
  }
  if (sample == 2) {
    std::uint32_t a = 1, b = 1;
    for (int s = 0; s < 40; ++s) {
      counts.LiteralCount[static_cast<std::size_t>('0' + s)] = a;
      const std::uint32_t next = a + b;
      a = b;
      b = next;
    }
  }
  return DeflateCode(counts);
}

TEST_P(DeflateBlocks, InflateToTheirText) {
  const auto& [blockCase, sample] = GetParam();
  const DeflateCode code = Code(sample);
  std::string deflated, expected;
  for (const std::vector<Step>& steps : blockCase.Blocks) {
    std::size_t textSize = 0;
    for (const Step& step : steps) textSize += step.Text.size() + step.Length;
    std::vector<char> room(DeflateRoom(textSize));
    DeflateWriter writer(code, room.data());
    for (const Step& step : steps) {
      if (step.Length > 0) {
        writer.Match(step.Length, step.Distance);
      } else if (step.Text.size() == 1) {
        writer.Literal(static_cast<unsigned char>(step.Text[0]));
      } else {
        writer.Literals(step.Text.data(), step.Text.size());
      }
    }
    const char* end = writer.End();
    ASSERT_LE(static_cast<std::size_t>(end - room.data()) + 8, room.size());
    deflated.append(room.data(), static_cast<std::size_t>(end - room.data()));
    Apply(steps, expected);
  }
  deflated.append(kDeflateStreamEnd, sizeof kDeflateStreamEnd);
  EXPECT_EQ(Inflate(deflated), expected);
}

std::string CaseName(const ::testing::TestParamInfo<DeflateBlocks::ParamType>& info) {
  static const char* const kSamples[] = {"NoSample", "DigitSample", "DeepSample"};
  return std::string(std::get<0>(info.param).Name) + "_" + kSamples[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Formats, DeflateBlocks,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(0, 1, 2)),
                         CaseName);

// A number's tail written from its codes made beforehand, as the model writer does: from every
// place in texts whose codes fit in 128 bits and one whose codes do not (15 bytes of 9 bits).
TEST(DeflateBlocks, CodedTailsInflateToTheTail) {
  const DeflateCode digits = Code(1), flat = Code(0);
  for (const DeflateCode* code : {&digits, &flat}) {
    for (const std::string text : {"", "7", "65.696236", "-1.17549435e-38"}) {
      const CodedText coded = code->Code(text.data(), text.size());
      for (std::size_t from = 0; from <= text.size(); ++from) {
        std::vector<char> room(DeflateRoom(text.size()));
        DeflateWriter writer(*code, room.data());
        writer.CodedTail(coded, text.data(), from, text.size());
        std::string deflated(room.data(), static_cast<std::size_t>(writer.End() - room.data()));
        deflated.append(kDeflateStreamEnd, sizeof kDeflateStreamEnd);
        EXPECT_EQ(Inflate(deflated), text.substr(from)) << text << " from " << from;
      }
    }
  }
  EXPECT_FALSE(flat.Code("-1.17549435e-38", 15).Fits);
  EXPECT_TRUE(digits.Code("65.696236", 9).Fits);
}

// Digits written from a register, the first in the lowest byte, as the model writer writes an
// index's differing digits: every count up to eight, twice in a row after a literal that leaves
// bits waiting, with codes of every length up to 15 bits (the deep sample).
TEST(DeflateBlocks, DigitsFromARegisterInflateToThem) {
  const DeflateCode digits = Code(1), flat = Code(0), deep = Code(2);
  const std::string all = "90817263";
  for (const DeflateCode* code : {&digits, &flat, &deep}) {
    for (std::size_t count = 0; count <= all.size(); ++count) {
      std::uint64_t value = 0;
      std::memcpy(&value, all.data(), count);
      std::vector<char> room(DeflateRoom(1 + 2 * count));
      DeflateWriter writer(*code, room.data());
      writer.Literal('x');
      writer.Digits(value, static_cast<unsigned>(count));
      writer.Digits(value, static_cast<unsigned>(count));
      std::string deflated(room.data(), static_cast<std::size_t>(writer.End() - room.data()));
      deflated.append(kDeflateStreamEnd, sizeof kDeflateStreamEnd);
      EXPECT_EQ(Inflate(deflated), "x" + all.substr(0, count) + all.substr(0, count)) << count << " digits";
    }
  }
}

TEST(DeflateBlocks, ASampleLikeTheTextCodesItInFewerBits) {
  const std::string digits = "3.1415926 2.7182818 1.4142135 1.7320508 ";
  DeflateCounts counts;
  counts.Literals(digits.data(), digits.size());
  const DeflateCode like(counts), unlike{DeflateCounts{}};
  auto size = [&](const DeflateCode& code) {
    std::vector<char> room(DeflateRoom(digits.size() * 50));
    DeflateWriter writer(code, room.data());
    for (int k = 0; k < 50; ++k) writer.Literals(digits.data(), digits.size());
    return writer.End() - room.data();
  };
  EXPECT_LT(size(like), size(unlike) * 3 / 4);
}

}  // namespace
}  // namespace veltrane::formats
