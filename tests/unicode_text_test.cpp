// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 decoding for the translators, and the warning that names untranslated characters.
#include "core/unicode_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages.h"

namespace veltrane::core {
namespace {

struct DecodeCase {
  const char* Name;
  std::string Bytes;
  std::u32string Characters;
  std::vector<std::size_t> Offsets;
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.Name; }

class DecodeUtf8Test : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, GivesTheCharactersAndWhereEachStarts) {
  std::vector<std::size_t> offsets;
  EXPECT_EQ(DecodeUtf8(GetParam().Bytes, &offsets), GetParam().Characters);
  EXPECT_EQ(offsets, GetParam().Offsets);
}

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
  for (char32_t ch : U"a\u00E9\u20AC\U0001F600") AppendUtf8(out, ch);
  EXPECT_EQ(out, std::string("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80") + '\0');
}

TEST(UndefinedCharactersWarning, NamesEachCharacterAndItsNumber) {
  EXPECT_EQ(UndefinedCharactersWarning("en-ueb-g2.ctb", U"\u2603"),
            "Not in the braille table en-ueb-g2.ctb: \"\u2603\" (U+2603); the plate holds the "
            "table's escape for it");
  EXPECT_EQ(UndefinedCharactersWarning("x.ctb", U"\u20AC\x01"),
            "Not in the braille table x.ctb: \"\u20AC\" (U+20AC), (U+0001); the plate holds the "
            "table's escape for them");
  EXPECT_EQ(UndefinedCharactersWarning("x.ctb", U"abcdefghij"),
            "Not in the braille table x.ctb: \"a\" (U+0061), \"b\" (U+0062), \"c\" (U+0063), "
            "\"d\" (U+0064), \"e\" (U+0065), \"f\" (U+0066), \"g\" (U+0067), \"h\" (U+0068) "
            "and 2 more; the plate holds the table's escape for them");
}

}  // namespace
}  // namespace veltrane::core
