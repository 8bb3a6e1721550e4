// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 decoding for the translators, and the messages that name characters and their places.
#include "core/unicode_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages.h"

namespace veltrane::core {
namespace {

// Checks the conversion of text between UTF-8 and code points, and the wording of messages built
// from lists of character places. Two tables, kDecodes and kPlaces, each feed one parameterized
// suite, so a new case there is a new row. A row's Name becomes the suffix of its test's name,
// which GoogleTest requires to be unique and made of letters and digits. The remaining tests spell
// out their input and expected text in place.
struct DecodeCase {
  const char* Name;
  std::string Bytes;
  std::u32string Characters;
  // Byte index in Bytes at which each character starts, one entry per character, a replacement
  // character included.
  std::vector<std::size_t> Offsets;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecodeCase.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.Name; }

class DecodeUtf8Test : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, GivesTheCharactersAndWhereEachStarts) {
  std::vector<std::size_t> offsets;
  EXPECT_EQ(DecodeUtf8(GetParam().Bytes, &offsets), GetParam().Characters);
  EXPECT_EQ(offsets, GetParam().Offsets);
}

// A malformed sequence gives one U+FFFD, placed at its first byte, and decoding resumes at the
// next character: E2 82 followed by z gives starts 0 and 2. Lengths of 1, 2, 3 and 4 bytes give
// starts 0, 1, 3 and 6. The literal "\x80" "a" is split because a hex escape would take the a as
// another digit.
const DecodeCase kDecodes[] = {
    {"AllLengths", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600", {0, 1, 3, 6}},
    {"StrayContinuation", "\x80" "a", U"\uFFFDa", {0, 1}},
    {"TruncatedAtTheEnd", "a\xE2\x82", U"a\uFFFD", {0, 1}},
    {"TruncatedBeforeAscii", "\xE2\x82z", U"\uFFFDz", {0, 2}},
    {"Overlong", "\xC0\xAF", U"\uFFFD", {0}},
    {"Surrogate", "\xED\xA0\x80", U"\uFFFD", {0}},
    {"BeyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD", {0}},
    {"InvalidLead", "\xFF", U"\uFFFD", {0}},
    {"Empty", "", U"", {}},
};
INSTANTIATE_TEST_SUITE_P(Bytes, DecodeUtf8Test, testing::ValuesIn(kDecodes),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(AppendUtf8, RoundTripsEveryLength) {
  std::string out;
  // The loop runs over the whole array, its terminating U+0000 included, so a fifth append writes
  // one zero byte. The expected string adds that byte by hand, as building it from a literal stops
  // at the first zero.
  for (char32_t ch : U"a\u00E9\u20AC\U0001F600") AppendUtf8(out, ch);
  EXPECT_EQ(out, std::string("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80") + '\0');
}

struct PlacesCase {
  const char* Name;
  std::vector<CharacterPlace> Places;
  const char* Text;
};

void PrintTo(const PlacesCase& c, std::ostream* out) { *out << c.Name; }

class CharacterPlacesTextTest : public testing::TestWithParam<PlacesCase> {};

TEST_P(CharacterPlacesTextTest, NamesEachCharacterOnceWithItsPlaces) {
  EXPECT_EQ(CharacterPlacesText(GetParam().Places), GetParam().Text);
}

// One character at columns 1 to `count` of a single line, to go past the limit on places per
// character.
std::vector<CharacterPlace> Repeated(char32_t ch, std::size_t line, std::size_t count) {
  std::vector<CharacterPlace> places;
  for (std::size_t i = 1; i <= count; ++i) places.push_back({ch, line, i});
  return places;
}

// Distinct characters with one place each, to go past the limit on characters; 10 gives a to j.
std::vector<CharacterPlace> Letters(std::size_t count) {
  std::vector<CharacterPlace> places;
  for (std::size_t i = 0; i < count; ++i) places.push_back({U'a' + static_cast<char32_t>(i), 1, i + 1});
  return places;
}

const PlacesCase kPlaces[] = {
    {"One", {{U'\u20AC', 1, 1}}, "\"\u20AC\" (U+20AC) at line 1, column 1"},
    {"ControlCharacterByItsNumber", {{U'\x01', 2, 7}}, "(U+0001) at line 2, column 7"},
    {"TwoOnOneLine", {{U'\u263A', 1, 3}, {U'\u263A', 1, 9}},
     "\"\u263A\" (U+263A) at line 1, columns 3 and 9"},
    {"LinesApartAndCharactersInTheirFirstOrder",
     {{U'x', 1, 3}, {U'\u263A', 1, 4}, {U'x', 1, 9}, {U'x', 2, 1}, {U'x', 4, 2}},
     "\"x\" (U+0078) at line 1, columns 3 and 9, line 2, column 1, and line 4, column 2; "
     "\"\u263A\" (U+263A) at line 1, column 4"},
    {"AtMostFivePlaces", Repeated(U'#', 1, 7),
     "\"#\" (U+0023) at line 1, columns 1, 2, 3, 4 and 5 and 2 more places"},
    {"AtMostEightCharacters", Letters(10),
     "\"a\" (U+0061) at line 1, column 1; \"b\" (U+0062) at line 1, column 2; \"c\" (U+0063) at "
     "line 1, column 3; \"d\" (U+0064) at line 1, column 4; \"e\" (U+0065) at line 1, column 5; "
     "\"f\" (U+0066) at line 1, column 6; \"g\" (U+0067) at line 1, column 7; \"h\" (U+0068) at "
     "line 1, column 8; and 2 more characters"},
};
INSTANTIATE_TEST_SUITE_P(Places, CharacterPlacesTextTest, testing::ValuesIn(kPlaces),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(NoteMessages, SayWhatHappenedToTheCharactersAndWords) {
  const std::vector<CharacterPlace> euro{{U'\u20AC', 1, 1}};
  EXPECT_EQ(UndefinedCharactersMessage("en-us-g2.ctb", euro),
            "The braille table en-us-g2.ctb has no braille for \"\u20AC\" (U+20AC) at line 1, "
            "column 1");
  EXPECT_EQ(LeftOutWarning("en-us-g2.ctb", euro),
            "Left out, not in the braille table en-us-g2.ctb: \"\u20AC\" (U+20AC) at line 1, "
            "column 1");
  EXPECT_EQ(BasicLeftOutWarning({{U'\u00E9', 1, 4}}),
            "Basic, a simplified code, leaves out \"\u00E9\" (U+00E9) at line 1, column 4");
  EXPECT_EQ(BasicBlankWarning({{U'#', 1, 1}}),
            "Basic, a simplified code, writes a blank cell for \"#\" (U+0023) at line 1, column 1");
  EXPECT_EQ(DividedWarning({"Superintendent's", "12,345"}),
            "Divided between rows: \"Superintendent's\", \"12,345\"");
  // Nine words: eight are quoted and the ninth is counted.
  EXPECT_EQ(DividedWarning({"a", "b", "c", "d", "e", "f", "g", "h", "i"}),
            "Divided between rows: \"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\", \"h\" "
            "and 1 more");
  // A word of 45 letters is cut to its first 40, with an ellipsis inside the quotes.
  EXPECT_EQ(DividedWarning({std::string(45, 'a')}),
            "Divided between rows: \"" + std::string(40, 'a') + "\u2026\"");
}

}  // namespace
}  // namespace veltrane::core
