// SPDX-License-Identifier: GPL-3.0-or-later
// Braille ASCII (BRF) checked against liblouis's own: its display table en-us-brf.dis for every
// one of the 64 cells, and its translation into BRF for texts laid out on plates, pages parted
// by form feeds.
#include <liblouis.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/braille_text.h"
#include "core/layout.h"
#include "translate/translators.h"

namespace veltrane::core {
namespace {

static_assert(sizeof(widechar) == sizeof(char32_t), "liblouis built with 32-bit characters");

// liblouis's BRF of one line of `text` through `table`.
std::string LouisBrf(const std::string& table, const std::u32string& text) {
  std::vector<widechar> in(text.begin(), text.end());
  std::vector<widechar> out(text.size() * 4 + 16);
  int inLength = static_cast<int>(in.size());
  int outLength = static_cast<int>(out.size());
  const std::string tables = "en-us-brf.dis," + table;
  if (!lou_translateString(tables.c_str(), in.data(), &inLength, out.data(), &outLength, nullptr,
                           nullptr, 0)) {
    ADD_FAILURE() << "liblouis cannot translate with " << tables;
    return {};
  }
  std::string brf;
  for (int k = 0; k < outLength; ++k) brf += static_cast<char>(out[static_cast<std::size_t>(k)]);
  return brf;
}

PlacedCells LaidOut(const std::string& table, const std::string& text, int cols) {
  const std::unique_ptr<Translator> translator = translate::MakeTranslator(table);
  LayoutState state;
  state.ColLength = cols;
  PlacedCells cells;
  LayOutLines(state, translator->Translate(text).Lines, WrapMode::Cells,
              [&cells](const PlacedCell& cell) { cells.push_back(cell); });
  return cells;
}

TEST(BrfTextTest, EveryCellIsTheCharacterOfLiblouisBrfDisplayTable) {
  for (std::uint8_t bits = 0; bits < 64; ++bits) {
    widechar dots[1] = {static_cast<widechar>(0x8000 | bits)};
    widechar shown[1] = {0};
    ASSERT_TRUE(lou_dotsToChar("en-us-brf.dis", dots, shown, 1, 0));
    // liblouis shows the blank cell as a space too.
    EXPECT_EQ(BrailleAscii(bits), static_cast<char>(shown[0])) << "dot bits " << int(bits);
  }
  EXPECT_EQ(BrailleAscii(0xC1), 'A');  // dots 7 and 8 are not in braille ASCII
}

TEST(BrfTextTest, LinesAreLiblouisBrfOfTheText) {
  struct BrfCase {
    const char* Table;
    std::string Text;
    std::u32string Same;  // the text as liblouis is given it
  };
  const BrfCase cases[] = {
      {"en-ueb-g2.ctb", "Room 101", U"Room 101"},
      {"en-ueb-g2.ctb", "Hello World 42", U"Hello World 42"},
      {"en-ueb-g2.ctb", "Emergency exit", U"Emergency exit"},
      {"en-ueb-g1.ctb", "(2nd), \"B\"?", U"(2nd), \"B\"?"},
      {"de-g2.ctb", "Küche 2", U"Küche 2"},
  };
  for (const BrfCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(BrfText(LaidOut(c.Table, c.Text, 20)), LouisBrf(c.Table, c.Same) + "\r\n");
  }
}

TEST(BrfTextTest, RowsOfTheLayoutAndPagesPartedByFormFeeds) {
  // The built-in table: capital sign dot 6 ",", a "A", b "B", number sign 3456 "#" before each
  // digit, 1 and 2 as a and b. An empty line is an empty row.
  const PlacedCells cells = LaidOut("basic", "Ab\n\nab\n12", 4);
  EXPECT_EQ(BrfText(cells), ",AB\r\n\r\nAB\r\n#A#B\r\n");
  EXPECT_EQ(BrfText(cells, 4), ",AB\r\n\r\nAB\r\n#A#B\r\n");
  EXPECT_EQ(BrfText(cells, 2), ",AB\r\n\r\n\fAB\r\n#A#B\r\n");
  EXPECT_EQ(BrfText(cells, 1), ",AB\r\n\f\r\n\fAB\r\n\f#A#B\r\n");
  EXPECT_EQ(BrfText(cells, 0), BrfText(cells, 1));
  EXPECT_EQ(BrfText(PlacedCells{}), "");
  // Rows given as Unicode braille: a character that is no braille pattern is a blank cell.
  EXPECT_EQ(BrfText(std::vector<std::string>{"⠠⠁x", ""}, 1), ",A \r\n\f\r\n");
}

}  // namespace
}  // namespace veltrane::core
