// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/text_layout.h"

#include "core/plate_limits.h"

namespace veltrane::plate {

TranslatedText TranslateText(std::string_view text, const TextOptions& options) {
  static const core::BasicTranslator basic;
  const core::Translator& translator = options.Translator ? *options.Translator : basic;
  core::CheckTextBytes(text.size());
  TranslatedText translated;
  translated.Translation = translator.Translate(text, options.Undefined);
  translated.Divider = translator.Divider(translated.Translation);
  if (translated.Divider) {
    // A table mode's plate holds at least the cells of its words: a text far beyond the limit
    // is refused before the layout looks for divisions in it. (The built-in table's count
    // comes from its layout alone, as ever.)
    std::size_t cells = 0;
    for (const core::TranslatedLine& line : translated.Translation.Lines) {
      for (const core::TranslatedCell& cell : line) cells += cell.Space ? 0 : 1;
    }
    core::CheckPlateCells(cells);
  }
  return translated;
}

TextNotes NotesOf(TranslatedText& text, core::LayoutNotes& layout) {
  return {std::move(text.Translation.Undefined), std::move(text.Translation.Blanked),
          std::move(layout.DividedWords)};
}

TextNotes LayOutText(core::LayoutState& state, core::PlacedCells& cells, std::string_view text,
                     const TextOptions& options) {
  TranslatedText translated = TranslateText(text, options);
  cells.clear();
  core::LayoutNotes layout = core::LayOutLines(
      state, translated.Translation.Lines, options.Wrap,
      [&cells](const core::PlacedCell& cell) { cells.push_back(cell); }, translated.Divider.get());
  core::CheckPlateCells(cells.size());
  return NotesOf(translated, layout);
}

}  // namespace veltrane::plate
