// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces of text deflated apart by libdeflate and joined: the pieces in order inflate, as one raw
// deflate stream, to the texts in order, whatever the texts and the number of threads.
#include "formats/deflate_pieces.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace veltrane::formats {
namespace {

// The raw deflate stream inflated by zlib; a stream that does not end, or ends early, fails.
std::string Inflate(const std::string& data) {
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, -15), Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  std::string text;
  int result = Z_OK;
  while (result == Z_OK) {
    char chunk[1 << 15];
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    result = inflate(&stream, Z_NO_FLUSH);
    text.append(chunk, sizeof chunk - stream.avail_out);
  }
  EXPECT_EQ(result, Z_STREAM_END);
  EXPECT_EQ(stream.avail_in, 0u) << "bytes after the stream's end";
  inflateEnd(&stream);
  return text;
}

std::string Joined(const std::vector<DeflatedPiece>& pieces) {
  std::string data;
  for (const DeflatedPiece& piece : pieces) data += piece.Data;
  return data;
}

// Texts of the kinds that end a piece's stream in every way: lines that compress well (Huffman
// blocks ending anywhere in a byte), random bytes (stored blocks, ending on a byte boundary),
// tiny and empty texts (one short block).
std::string Lines(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  for (std::size_t k = 0; k < count; ++k) {
    text += "<vertex x=\"" + std::to_string(random() % 10000 / 7.0) + "\" y=\"" +
            std::to_string(random() % 100) + "\" z=\"2\"/>\n";
  }
  return text;
}

std::string Noise(std::size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::string text(bytes, '\0');
  for (char& c : text) c = static_cast<char>(random());
  return text;
}

struct Case {
  const char* Name;
  std::vector<std::string> Texts;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

class DeflatePiecesTest : public ::testing::TestWithParam<Case> {};

TEST_P(DeflatePiecesTest, PiecesInflateToTheTextsInOrderOnAnyNumberOfThreads) {
  const std::vector<std::string>& texts = GetParam().Texts;
  const PieceText text = [&](std::size_t k, std::string&) { return std::string_view(texts[k]); };
  std::string whole;
  for (const std::string& t : texts) whole += t;
  for (const int level : {1, 3, 6}) {
    const PieceLevel alike = [level](std::size_t) { return level; };
    const std::vector<DeflatedPiece> one = DeflatePieces(texts.size(), text, alike, 1);
    const std::vector<DeflatedPiece> many = DeflatePieces(texts.size(), text, alike, 4);
    ASSERT_EQ(one.size(), texts.size());
    EXPECT_TRUE(Joined(one) == Joined(many)) << "level " << level;
    EXPECT_TRUE(Inflate(Joined(one)) == whole) << "level " << level;
    const StreamSums sums = SumPieces(one);
    EXPECT_EQ(sums.Length, whole.size());
    EXPECT_EQ(sums.CompressedLength, Joined(one).size());
    EXPECT_EQ(sums.Crc, crc32(0, reinterpret_cast<const Bytef*>(whole.data()), static_cast<uInt>(whole.size())));
  }
  const PieceLevel mixed = [](std::size_t k) { return k % 2 == 0 ? 1 : 3; };
  EXPECT_TRUE(Inflate(Joined(DeflatePieces(texts.size(), text, mixed, 4))) == whole) << "levels mixed";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DeflatePiecesTest,
    ::testing::Values(Case{"OnePiece", {Lines(100, 1)}},
                      Case{"LinesOfManyBlocks", {Lines(40000, 2), Lines(30000, 3), Lines(50000, 4)}},
                      Case{"StoredBlocks", {Noise(200000, 5), Noise(70000, 6), Lines(10, 7)}},
                      Case{"StoredThenLines", {Lines(20000, 8), Noise(100000, 9), Lines(20000, 10)}},
                      Case{"TinyAndEmpty", {"a", "", "<", Lines(3, 11), "", "z"}},
                      Case{"AllEmpty", {"", "", ""}},
                      Case{"ManySmall", std::vector<std::string>(300, "<triangle v1=\"1\" v2=\"2\" v3=\"3\"/>\n")}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(DeflatePieces, AFailureOfOnePieceStopsAllAndPassesOut) {
  const PieceText text = [](std::size_t k, std::string& scratch) {
    if (k == 5) throw std::runtime_error("piece 5");
    scratch = Lines(100, static_cast<unsigned>(k));
    return std::string_view(scratch);
  };
  EXPECT_THROW(DeflatePieces(40, text, [](std::size_t) { return 1; }, 4), std::runtime_error);
}

}  // namespace
}  // namespace veltrane::formats
