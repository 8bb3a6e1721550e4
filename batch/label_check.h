// SPDX-License-Identifier: GPL-3.0-or-later
// The check of every label of a batch before anything of it is built or written: its text
// translated and laid out, and the reasons a label cannot become a plate.
#pragma once

#include <optional>
#include <string>

#include "batch/label_list.h"
#include "core/placed_cells.h"
#include "core/layout.h"
#include "core/translator.h"

namespace veltrane::batch {

// How every label of a batch becomes cells. Nothing here is owned.
struct LabelLayout {
  const core::Translator* Translator = nullptr;  // the run's table (not null)
  core::WrapMode Wrap = core::WrapMode::Cells;
  int Cols = 10;  // cells per row, 1 to 20
  // Refuse: a character the table does not define makes the label bad; LeaveOut: it is left
  // out, and named in LaidOutLabel::Dropped.
  core::UndefinedCharacters Undefined = core::UndefinedCharacters::Refuse;
};

// A label's cells, as the single-label conversion lays them out.
struct LaidOutLabel {
  core::PlacedCells Cells;
  std::int32_t Cols = 0;  // the widest row's cells
  std::int32_t Rows = 0;  // rows from the first to the last that holds a cell
  // With LabelLayout::Undefined LeaveOut: the characters left out ("not in the braille table
  // ...: "☃" (U+2603)"); empty when none was.
  std::string Dropped;
};

// Translates and lays out `label.Text` into `out`, or returns why the label cannot become a
// plate: its text is not UTF-8, is empty or blank, is longer than a text may be, holds
// characters the table has no braille for (each named, as CharacterName names them), gives more
// cells than a plate may hold, or gives no raised dot. A translator's own error passes out.
std::optional<std::string> LayOutLabel(const Label& label, const LabelLayout& layout,
                                       LaidOutLabel& out);

// The label as messages name it: its name when it has one, else its text's first line, quoted
// and at most 40 characters ("Room 101", "A very long label that goes on and…").
std::string LabelTitle(const Label& label);

}  // namespace veltrane::batch
