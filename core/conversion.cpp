#include "core/conversion.h"

namespace veltrane::core {

std::uint8_t PlacedCell::DotBits() const {
  std::uint8_t bits = 0;
  for (int dot = 1; dot <= 6; ++dot) {
    if (Cell.Dot(dot) == 1) bits |= static_cast<std::uint8_t>(1u << (dot - 1));
  }
  return bits;
}

std::int32_t PlateRows(const ConversionState& state) {
  return state.RowCount + (state.CurCol > 0 ? 1 : 0);
}

std::string ConvertedStatus(std::int32_t cols, std::int32_t rows) {
  return "Text converted in " + std::to_string(cols) + " cols and " + std::to_string(rows) +
         " rows.";
}

void PlaceCharacter(ConversionState& state, std::uint8_t code, const CellSink& place) {
  TranslateCharacter(code, state.Cell);
  place({state.Cell, -state.CurRow, state.CurCol, 6.0f * static_cast<float>(state.CurCol),
         8.0f * static_cast<float>(state.CurRow)});
  ++state.CurCol;
  if (state.CurRow == 0) ++state.ColCount;
  if (state.CurCol >= state.ColLength) {
    state.CurCol = 0;
    --state.CurRow;
    ++state.RowCount;
  }
}

void WalkText(ConversionState& state, std::string_view text, PlacedCells& cells) {
  cells.clear();
  WalkText(state, text, [&cells](const PlacedCell& cell) { cells.push_back(cell); });
}

void WalkText(ConversionState& state, std::string_view text, const CellSink& place) {
  state.ColCount = 0;
  state.RowCount = 0;
  state.CurRow = 0;
  state.CurCol = 0;

  // UTF-8 keeps ASCII characters as their own bytes and writes every other character with bytes
  // of 128 and more, which place nothing: walking the bytes is walking the characters.
  for (const char ch : text) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (c >= 'a' && c <= 'z') {
      PlaceCharacter(state, c, place);
    } else if (c >= 'A' && c <= 'Z') {
      PlaceCharacter(state, CapitalSign, place);
      PlaceCharacter(state, c, place);
    } else if (c >= '0' && c <= '9') {
      PlaceCharacter(state, NumberSign, place);
      PlaceCharacter(state, c, place);
    } else if (c <= 64) {
      PlaceCharacter(state, c, place);
    }
  }
}

}  // namespace veltrane::core
