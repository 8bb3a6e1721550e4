// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/braille_cell.h"

namespace veltrane::core {
namespace {

// Raised dots as bits: bit n-1 for dot n.
constexpr std::uint8_t Dots(std::initializer_list<int> dots) {
  std::uint8_t bits = 0;
  // Dot n sets bit n - 1, so dots 1 and 3 give 1 + 4 = 5. The cast is needed because `|` works in
  // int.
  for (int d : dots) bits = static_cast<std::uint8_t>(bits | (1u << (d - 1)));
  return bits;
}

struct Entry {
  // Tells a listed blank from a code the table lacks: the space is listed with no bits, and both
  // would otherwise look the same.
  bool Listed = false;
  std::uint8_t Bits = 0;
};

constexpr int kFirstCode = 32;
constexpr int kLastCode = 176;

constexpr std::array<Entry, kLastCode - kFirstCode + 1> BuildTable() {
  std::array<Entry, kLastCode - kFirstCode + 1> table{};
  // The table is built at compile time, so a code outside kFirstCode to kLastCode stops the build
  // instead of writing past the array. Widen the range before adding such a code.
  auto set = [&table](int code, std::uint8_t bits) { table[code - kFirstCode] = {true, bits}; };
  constexpr std::uint8_t letters[26] = {
      Dots({1}),          Dots({1, 2}),          Dots({1, 4}),          Dots({1, 4, 5}),
      Dots({1, 5}),       Dots({1, 2, 4}),       Dots({1, 2, 4, 5}),    Dots({1, 2, 5}),
      Dots({2, 4}),       Dots({2, 4, 5}),       Dots({1, 3}),          Dots({1, 2, 3}),
      Dots({1, 3, 4}),    Dots({1, 3, 4, 5}),    Dots({1, 3, 5}),       Dots({1, 2, 3, 4}),
      Dots({1, 2, 3, 4, 5}), Dots({1, 2, 3, 5}), Dots({2, 3, 4}),       Dots({2, 3, 4, 5}),
      Dots({1, 3, 6}),    Dots({1, 2, 3, 6}),    Dots({2, 4, 5, 6}),    Dots({1, 3, 4, 6}),
      Dots({1, 3, 4, 5, 6}), Dots({1, 3, 5, 6})};
  for (int i = 0; i < 26; ++i) {
    set('a' + i, letters[i]);
    set('A' + i, letters[i]);
  }
  // Digits carry the patterns of a to j: 1 is a, ..., 9 is i, 0 is j.
  for (int d = 1; d <= 9; ++d) set('0' + d, letters[d - 1]);
  set('0', letters[9]);
  set(' ', 0);
  set('!', Dots({2, 3, 5}));
  set('\'', Dots({3}));
  set(',', Dots({2}));
  set('.', Dots({2, 5, 6}));
  set(':', Dots({2, 5}));
  set(';', Dots({2, 3}));
  set('?', Dots({2, 3, 6}));
  set(CapitalSign, Dots({6}));
  set(NumberSign, Dots({3, 4, 5, 6}));
  return table;
}

constexpr auto kTable = BuildTable();

const Entry* Find(std::uint8_t code) {
  // Must come before the subtraction: code 20 would give index -12.
  if (code < kFirstCode || code > kLastCode) return nullptr;
  const Entry& entry = kTable[code - kFirstCode];
  return entry.Listed ? &entry : nullptr;
}

}  // namespace

bool HasCellEntry(std::uint8_t code) { return Find(code) != nullptr; }

void TranslateCharacter(std::uint8_t code, BrailleCell& cell) {
  const Entry* entry = Find(code);
  // An unlisted code and a space both end as a blank cell; a caller that must tell them apart asks
  // HasCellEntry.
  cell = CellFromBits(entry ? entry->Bits : 0);
}

std::uint8_t DotBits(const BrailleCell& cell) {
  std::uint8_t bits = 0;
  for (int dot = 1; dot <= 6; ++dot) {
    // Only a flag of exactly 1 counts as raised.
    if (cell.Dot(dot) == 1) bits |= static_cast<std::uint8_t>(1u << (dot - 1));
  }
  return bits;
}

BrailleCell CellFromBits(std::uint8_t bits) {
  BrailleCell cell;
  // Sets all six flags, so nothing is left over. Bits 5 raises dots 1 and 3, stored in slots 0 and
  // 4, and DotBits turns them back into 5.
  for (int dot = 1; dot <= 6; ++dot) cell.SetDot(dot, (bits >> (dot - 1)) & 1u);
  return cell;
}

}  // namespace veltrane::core
