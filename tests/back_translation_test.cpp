// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's "Reads as:" line says a plate's cells read as: Basic reading its own cells,
// and liblouis reading cells written out from the braille code's rules.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/braille_cell.h"
#include "core/translator.h"
#include "translate/louis_translator.h"

namespace veltrane {
namespace {

// Cells given as their raised dot numbers ("" for a blank cell): dot n is bit n - 1.
std::vector<core::BrailleCell> Cells(std::initializer_list<const char*> dots) {
  std::vector<core::BrailleCell> cells;
  for (const char* cell : dots) {
    std::uint8_t bits = 0;
    for (const char* d = cell; *d; ++d) bits |= static_cast<std::uint8_t>(1u << (*d - '1'));
    cells.push_back(core::CellFromBits(bits));
  }
  return cells;
}

std::vector<core::BrailleCell> BasicCells(const std::string& text) {
  std::vector<core::BrailleCell> cells;
  for (const core::TranslatedLine& line : core::BasicTranslator().Translate(text).Lines) {
    for (const core::TranslatedCell& cell : line) cells.push_back(cell.Cell);
  }
  return cells;
}

TEST(BasicReadsAs, TheTextAsThePlateSpellsIt) {
  const core::BasicTranslator basic;
  struct Case {
    const char* text;
    const char* reads;
  } cases[] = {
      {"Room 101", "Room 101"},
      {"Hi, you! Why? It's 9:30; ok.", "Hi, you! Why? It's 9:30; ok."},
      {"Exit 2024", "Exit 2024"},
      {"a#b (c)", "a b  c "},  // codes up to 64 without a cell of their own are blank cells
      {"Ünïcode", "ncode"},     // and characters beyond ASCII place nothing
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(basic.BackTranslate(BasicCells(c.text)), c.reads) << c.text;
  }
  // Cells Basic never writes read as themselves; a capital or number sign before nothing it
  // marks reads as its cell.
  EXPECT_EQ(basic.BackTranslate(Cells({"123456", "6", "3456", "13"})), "\u283F\u2820\u283Ck");
}

struct LouisCase {
  const char* table;
  std::vector<core::BrailleCell> cells;
  const char* reads;
};

void PrintTo(const LouisCase& c, std::ostream* out) { *out << c.table << " " << c.reads; }

class LouisReadsAs : public ::testing::TestWithParam<LouisCase> {};

TEST_P(LouisReadsAs, CellsReadAsTheBrailleCodeSays) {
  const translate::LouisTranslator translator(GetParam().table);
  EXPECT_EQ(translator.BackTranslate(GetParam().cells), GetParam().reads);
}

// UEB: ⠠ capitalises the next letter, ⠼ starts a number whose digits are a to j; "er" ⠻ and
// "en" ⠢ are contractions of grade 2. German: no capital sign, ⠳ ü and ⠹ ch.
INSTANTIATE_TEST_SUITE_P(
    Tables, LouisReadsAs,
    ::testing::Values(
        LouisCase{"en-ueb-g2.ctb",
                  Cells({"6", "1235", "135", "135", "134", "", "3456", "1", "245", "1"}),
                  "Room 101"},
        LouisCase{"en-ueb-g2.ctb",
                  Cells({"6", "15", "134", "12456", "1245", "26", "14", "13456", "", "15", "1346",
                         "24", "2345"}),
                  "Emergency exit"},
        LouisCase{"en-ueb-g1.ctb", Cells({"6", "125", "24"}), "Hi"},
        // (de-g2.ctb reads ⠹ back as "4": a reason the line is a check, not a proof.)
        LouisCase{"de-g1.ctb", Cells({"13", "1256", "1456", "15", "", "3456", "12"}), "küche 2"},
        LouisCase{"en-ueb-g2.ctb", {}, ""}));

}  // namespace
}  // namespace veltrane
