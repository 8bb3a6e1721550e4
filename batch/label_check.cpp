// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/label_check.h"

#include <algorithm>

#include "core/plate_limits.h"
#include "core/unicode_text.h"

namespace veltrane::batch {
namespace {

bool IsUtf8(std::string_view text) {
  // DecodeUtf8 turns each faulty sequence into U+FFFD; a text holding U+FFFD itself keeps its
  // bytes EF BF BD, which a re-encoding gives back.
  std::string again;
  for (const char32_t ch : core::DecodeUtf8(text)) core::AppendUtf8(again, ch);
  return again == text;
}

bool IsBlankText(std::string_view text) {
  // all_of is true for an empty range, so an empty text counts as blank too.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// Names each character once, in the order of first appearance, however often it occurs in the
// text.
std::string UndefinedReason(const std::string& table,
                            const std::vector<core::CharacterPlace>& places) {
  std::u32string characters;
  for (const core::CharacterPlace& place : places) {
    if (characters.find(place.Character) == std::u32string::npos) characters += place.Character;
  }
  constexpr std::size_t kShown = 8;
  std::string text = "not in the braille table " + table + ": ";
  for (std::size_t i = 0; i < characters.size() && i < kShown; ++i) {
    if (i > 0) text += ", ";
    text += core::CharacterName(characters[i]);
  }
  // With 11 different characters, 8 are named and the text ends in " and 3 more".
  if (characters.size() > kShown) {
    text += " and " + std::to_string(characters.size() - kShown) + " more";
  }
  return text;
}

}  // namespace

// Returns nullopt on success. The checks run from cheap to costly: size, encoding and blankness
// are settled before the translator sees the text. Whenever a reason comes back, `out.Cells` is
// empty.
std::optional<std::string> LayOutLabel(const Label& label, const LabelLayout& layout,
                                       LaidOutLabel& out) {
  out = {};
  if (label.Text.size() > core::kMaxTextBytes) {
    return "the text is " + std::to_string(label.Text.size()) + " bytes, more than the limit of " +
           std::to_string(core::kMaxTextBytes);
  }
  if (!IsUtf8(label.Text)) return "the text is not UTF-8 (save the file as UTF-8)";
  if (IsBlankText(label.Text)) return "the text is empty";
  // Told to leave them out, a table mode names what it does not define instead of stopping.
  const core::Translation translation =
      layout.Translator->Translate(label.Text, core::UndefinedCharacters::LeaveOut);
  // A translator that does not refuse undefined characters skips this block, so whatever it lists
  // in Undefined neither fails the label nor shows up in Dropped.
  if (layout.Translator->RefusesUndefined() && !translation.Undefined.empty()) {
    if (layout.Undefined == core::UndefinedCharacters::Refuse) {
      return UndefinedReason(layout.Translator->Name(), translation.Undefined);
    }
    out.Dropped = UndefinedReason(layout.Translator->Name(), translation.Undefined);
  }
  // Counted on the translation, before the layout, so that a text over the limit never fills
  // `out.Cells`.
  std::size_t cells = 0;
  for (const core::TranslatedLine& line : translation.Lines) cells += line.size();
  if (cells > core::kMaxPlateCells) {
    return std::to_string(cells) + " cells, more than a plate holds (" +
           std::to_string(core::kMaxPlateCells) + ")";
  }
  // Held aside during the layout and put back only at the end, so that a text without a raised dot
  // leaves `out` wholly empty.
  const std::string dropped = std::move(out.Dropped);
  core::LayoutState state;
  state.ColLength = layout.Cols;
  // Kept in a local because LayOutLines gets only the raw pointer, and what it points to must live
  // until that call returns.
  const auto divider = layout.Translator->Divider(translation);
  core::LayOutLines(
      state, translation.Lines, layout.Wrap,
      [&out](const core::PlacedCell& cell) { out.Cells.push_back(cell); }, divider.get());
  // Also true when the layout placed no cell at all, not just when each placed cell is blank.
  if (std::none_of(out.Cells.begin(), out.Cells.end(),
                   [](const core::PlacedCell& cell) { return cell.DotBits() != 0; })) {
    out = {};
    return "the text gives no braille";
  }
  // The layout call above updates `state`, so these sizes can be read only after it.
  out.Cols = state.WidestRow;
  out.Rows = state.CellRows;
  out.Dropped = dropped;
  return std::nullopt;
}

std::string LabelTitle(const Label& label) {
  constexpr std::size_t kMostShown = 40;
  // Both branches become a view into `label`, so no temporary string is made that `source` could
  // outlive.
  std::string_view source = label.Name.empty() ? std::string_view(label.Text) : label.Name;
  source = source.substr(0, source.find('\n'));
  // Decoded before the cut, so that the limit counts characters, not bytes, and none is split. 40
  // characters are shown whole; 41 give the first 40 and an ellipsis.
  const std::u32string characters = core::DecodeUtf8(source);
  std::string title = "\"";
  for (std::size_t i = 0; i < characters.size() && i < kMostShown; ++i) {
    core::AppendUtf8(title, characters[i]);
  }
  if (characters.size() > kMostShown) title += "\u2026";
  return title + "\"";
}

}  // namespace veltrane::batch
