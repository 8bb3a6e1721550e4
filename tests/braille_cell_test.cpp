// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/braille_cell.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::core {
namespace {

// The raised dots of a cell as digits in dot order, "" for a blank cell.
std::string RaisedDots(const BrailleCell& cell) {
  std::string dots;
  for (int dot = 1; dot <= 6; ++dot) {
    if (cell.Dot(dot)) dots += static_cast<char>('0' + dot);
  }
  return dots;
}

struct CellCase {
  int Code;
  const char* Dots;
};

class CellTableTest : public testing::TestWithParam<CellCase> {};

TEST_P(CellTableTest, GivesTheListedDotsAndClearsTheOthers) {
  BrailleCell cell;
  cell.Flags.fill(1);  // every stale dot must be cleared by the lookup
  TranslateCharacter(static_cast<std::uint8_t>(GetParam().Code), cell);
  EXPECT_EQ(RaisedDots(cell), GetParam().Dots) << "code " << GetParam().Code;
  for (std::uint8_t flag : cell.Flags) EXPECT_LE(flag, 1);
}

constexpr CellCase kCells[] = {
    {'a', "1"},     {'A', "1"},     {'b', "12"},    {'c', "14"},    {'d', "145"},
    {'e', "15"},    {'f', "124"},   {'g', "1245"},  {'h', "125"},   {'H', "125"},
    {'i', "24"},    {'I', "24"},    {'j', "245"},   {'k', "13"},    {'l', "123"},
    {'m', "134"},   {'n', "1345"},  {'o', "135"},   {'p', "1234"},  {'q', "12345"},
    {'r', "1235"},  {'s', "234"},   {'t', "2345"},  {'u', "136"},   {'v', "1236"},
    {'w', "2456"},  {'x', "1346"},  {'y', "13456"}, {'Y', "13456"}, {'z', "1356"},
    {'Z', "1356"},  {'1', "1"},     {'2', "12"},    {'3', "14"},    {'4', "145"},
    {'5', "15"},    {'6', "124"},   {'7', "1245"},  {'8', "125"},   {'9', "24"},
    {'0', "245"},   {' ', ""},      {'!', "235"},   {'\'', "3"},    {',', "2"},
    {'.', "256"},   {':', "25"},    {';', "23"},    {'?', "236"},   {CapitalSign, "6"},
    {NumberSign, "3456"},
    // Codes without an entry give a blank cell, never the dots of an earlier lookup.
    {'\t', ""},     {0, ""},        {'"', ""},      {'#', ""},      {'-', ""},
    {'@', ""},      {'[', ""},      {'~', ""},      {200, ""},      {255, ""},
};
INSTANTIATE_TEST_SUITE_P(AllCodes, CellTableTest, testing::ValuesIn(kCells));

TEST(CellTable, ListsExactlyTheTableCodes) {
  int listed = 0;
  for (int code = 0; code < 256; ++code) listed += HasCellEntry(static_cast<std::uint8_t>(code));
  // 52 letters, 10 digits, space, 7 punctuation marks and the two signs.
  EXPECT_EQ(listed, 52 + 10 + 1 + 7 + 2);
  EXPECT_FALSE(HasCellEntry('^' + 1));
  EXPECT_TRUE(HasCellEntry(CapitalSign));
}

TEST(CellTable, ALookupAfterAFullerCellLeavesOnlyItsOwnDots) {
  BrailleCell cell;
  TranslateCharacter('y', cell);
  TranslateCharacter('a', cell);
  EXPECT_EQ(RaisedDots(cell), "1");
  // Reading order of the flags: dot 1, 4, 2, 5, 3, 6.
  TranslateCharacter('d', cell);  // dots 1, 4, 5
  EXPECT_EQ(cell.Flags, (std::array<std::uint8_t, 6>{1, 1, 0, 1, 0, 0}));
}

}  // namespace
}  // namespace veltrane::core
