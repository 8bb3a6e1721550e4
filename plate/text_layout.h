// SPDX-License-Identifier: GPL-3.0-or-later
// A text translated and laid out as every Convert action does it, and what the user should be
// told of it beside the plate.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/layout.h"
#include "core/placed_cells.h"
#include "core/translator.h"
#include "plate/conversion_state.h"

namespace veltrane::plate {

// What a conversion tells the user beside the plate.
struct TextNotes {
  std::vector<core::CharacterPlace> LeftOut;  // characters without cells, left out
  std::vector<core::CharacterPlace> Blanked;  // Basic: characters written as a blank cell
  std::vector<std::string> Divided;           // words and numbers divided between rows
};

// A text translated for a conversion, with the divider its layout takes (null for Basic).
struct TranslatedText {
  core::Translation Translation;
  std::unique_ptr<core::LineDivider> Divider;
};

// Translates `text` with the options' translator (the built-in table when none) and what it
// does with undefined characters. Throws core::ETextTooLong for a text of more than
// core::kMaxTextBytes bytes (before translating) and, in a table mode, for one whose words
// alone hold more than core::kMaxPlateCells cells; the translator's errors pass out.
TranslatedText TranslateText(std::string_view text, const TextOptions& options);

// The notes of a conversion of `text` whose layout gave `layout`.
TextNotes NotesOf(TranslatedText& text, core::LayoutNotes& layout);

// Translates `text` and lays its cells out into `cells` (emptied first) with `state`'s column
// length, building nothing. Errors as TranslateText's, and core::ETextTooLong when the layout
// places more than core::kMaxPlateCells cells.
TextNotes LayOutText(core::LayoutState& state, core::PlacedCells& cells, std::string_view text,
                     const TextOptions& options);

}  // namespace veltrane::plate
