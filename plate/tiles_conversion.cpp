// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/tiles_conversion.h"

#include <cstddef>

#include "core/layout.h"
#include "core/messages.h"
#include "core/plate_limits.h"
#include "core/translator.h"

namespace veltrane::plate {
namespace {

// The cells the layout would place, counted on a copy of the layout's state: nothing is built.
std::size_t CountPlacedCells(const core::LayoutState& state,
                             const std::vector<core::TranslatedLine>& lines, core::WrapMode wrap,
                             const core::LineDivider* divider) {
  core::LayoutState probe = state;
  std::size_t cells = 0;
  core::LayOutLines(probe, lines, wrap, [&cells](const core::PlacedCell&) { ++cells; }, divider);
  return cells;
}

}  // namespace

void BuildCells(FreeFormList& freeForms, const PlateScene& plate, const core::PlacedCells& cells) {
  for (const core::PlacedCell& cell : cells) BuildCell(freeForms, plate, cell.Cell, cell.X, cell.Y);
}

TextNotes ConvertText(ConversionState& state, const PlateScene& plate, std::string_view text,
                      const TextOptions& options, std::string& statusLine) {
  TranslatedText translated = TranslateText(text, options);
  const std::vector<core::TranslatedLine>& lines = translated.Translation.Lines;
  // Every model is built from here: a plate beyond the limit is refused before anything of it,
  // with the previous plate left as it was.
  const std::size_t placed =
      CountPlacedCells(state, lines, options.Wrap, translated.Divider.get());
  core::CheckPlateCells(placed);

  ClearFreeForms(state.FreeForms);
  state.Cells.clear();
  plate.Parts->NewConversion();
  // Each cell is built as soon as it is placed, so a part file error stops the layout at the
  // cell that failed.
  core::LayoutNotes layout = core::LayOutLines(
      state, lines, options.Wrap,
      [&](const core::PlacedCell& cell) {
        state.Cells.push_back(cell);
        BuildCell(state.FreeForms, plate, cell.Cell, cell.X, cell.Y);
        if (options.Progress) options.Progress(state.Cells.size(), placed);
      },
      translated.Divider.get());

  const std::int32_t rows = state.CellRows;
  if (plate.Target) {
    plate.Target->Position.SetX(3.0f * static_cast<float>(state.WidestRow));
    plate.Target->Position.SetY(rows > 0 ? -4.0f * static_cast<float>(rows - 1) : 0.0f);
  }
  statusLine = core::ConvertedStatus(state.WidestRow, rows);
  return NotesOf(translated, layout);
}

void ConvertText(ConversionState& state, const PlateScene& plate, std::string_view text,
                 std::string& statusLine) {
  ConvertText(state, plate, text, TextOptions{}, statusLine);
}

}  // namespace veltrane::plate
