#include "core/conversion.h"

namespace veltrane::core {

std::int32_t PlateRows(const ConversionState& state) {
  return state.RowCount + (state.CurCol > 0 ? 1 : 0);
}

std::string ConvertedStatus(std::int32_t cols, std::int32_t rows) {
  return "Text converted in " + std::to_string(cols) + " cols and " + std::to_string(rows) +
         " rows.";
}

void PlaceCharacter(ConversionState& state, const PlateScene& plate, std::uint8_t code) {
  TranslateCharacter(code, state.Cell);
  BuildCell(state.FreeForms, plate, state.Cell, 6.0f * static_cast<float>(state.CurCol),
            8.0f * static_cast<float>(state.CurRow));
  ++state.CurCol;
  if (state.CurRow == 0) ++state.ColCount;
  if (state.CurCol >= state.ColLength) {
    state.CurCol = 0;
    --state.CurRow;
    ++state.RowCount;
  }
}

void ConvertText(ConversionState& state, const PlateScene& plate, std::string_view text,
                 std::string& statusLine) {
  ClearFreeForms(state.FreeForms);
  state.ColCount = 0;
  state.RowCount = 0;
  state.CurRow = 0;
  state.CurCol = 0;

  // UTF-8 keeps ASCII characters as their own bytes and writes every other character with bytes
  // of 128 and more, which place nothing: walking the bytes is walking the characters.
  for (const char ch : text) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (c >= 'a' && c <= 'z') {
      PlaceCharacter(state, plate, c);
    } else if (c >= 'A' && c <= 'Z') {
      PlaceCharacter(state, plate, CapitalSign);
      PlaceCharacter(state, plate, c);
    } else if (c >= '0' && c <= '9') {
      PlaceCharacter(state, plate, NumberSign);
      PlaceCharacter(state, plate, c);
    } else if (c <= 64) {
      PlaceCharacter(state, plate, c);
    }
  }

  const std::int32_t rows = PlateRows(state);
  if (plate.Target) {
    plate.Target->Position.SetX(3.0f * static_cast<float>(state.ColCount));
    plate.Target->Position.SetY(rows > 0 ? -4.0f * static_cast<float>(rows - 1) : 0.0f);
  }
  statusLine = ConvertedStatus(state.ColCount, rows);
}

}  // namespace veltrane::core
