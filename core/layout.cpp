// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/layout.h"

#include <algorithm>
#include <optional>

namespace veltrane::core {
namespace {

void NewRow(LayoutState& state) {
  state.CurCol = 0;
  --state.CurRow;
  ++state.RowCount;
}

// Hands `cell` to `place` at the current place, then advances by one cell; a full row moves on
// to the next at once.
void PlaceCell(LayoutState& state, const BrailleCell& cell, const CellSink& place) {
  state.Cell = cell;
  place({state.Cell, -state.CurRow, state.CurCol, 6.0f * static_cast<float>(state.CurCol),
         8.0f * static_cast<float>(state.CurRow)});
  ++state.CurCol;
  if (state.CurRow == 0) ++state.ColCount;
  state.WidestRow = std::max(state.WidestRow, state.CurCol);
  state.CellRows = 1 - state.CurRow;
  if (state.CurCol >= state.ColLength) NewRow(state);
}

void PlaceRange(LayoutState& state, const TranslatedLine& line, std::size_t from,
                std::size_t to, const CellSink& place) {
  for (std::size_t i = from; i < to; ++i) PlaceCell(state, line[i].Cell, place);
}

// The built-in table's word wrap.
void LayOutWords(LayoutState& state, const TranslatedLine& line, const CellSink& place) {
  const std::size_t n = line.size();
  const auto rowLength = static_cast<std::size_t>(std::max(state.ColLength, 1));
  std::size_t i = 0;
  bool first = true;
  while (i < n) {
    const std::size_t spaceStart = i;
    while (i < n && line[i].Space) ++i;
    const std::size_t wordStart = i;
    while (i < n && !line[i].Space) ++i;
    const std::size_t spaces = wordStart - spaceStart;
    const std::size_t word = i - wordStart;
    const auto col = static_cast<std::size_t>(state.CurCol);

    if (first) {
      // Spaces a line starts with are the writer's indent.
      PlaceRange(state, line, spaceStart, wordStart, place);
      first = false;
      if (word == 0) continue;
      const auto indent = static_cast<std::size_t>(state.CurCol);
      if (indent > 0 && indent + word > rowLength) NewRow(state);
    } else if (word == 0) {
      // Spaces at the line's end, as far as the row holds them.
      if (col > 0) PlaceRange(state, line, spaceStart, spaceStart + std::min(spaces, rowLength - col), place);
      continue;
    } else if (col > 0 && col + spaces + word <= rowLength) {
      PlaceRange(state, line, spaceStart, wordStart, place);
    } else if (col > 0) {
      NewRow(state);
    }
    // A word longer than a row goes on cell by cell over the next rows.
    PlaceRange(state, line, wordStart, i, place);
  }
}

// A table mode's line: rows break between words, or inside a word only where the divider
// allows it, with the division's marks.
class RowBreaker {
 public:
  RowBreaker(LayoutState& state, const TranslatedLine& line, std::size_t lineIndex,
             WrapMode wrap, const LineDivider& divider, const CellSink& place, LayoutNotes& notes)
      : m_state(state), m_line(line), m_lineIndex(lineIndex), m_wrap(wrap), m_divider(divider),
        m_place(place), m_notes(notes) {}

  void Run() {
    const std::size_t n = m_line.size();
    std::size_t i = 0;
    bool first = true;
    while (i < n) {
      const std::size_t spaceStart = i;
      while (i < n && m_line[i].Space) ++i;
      const std::size_t wordStart = i;
      while (i < n && !m_line[i].Space) ++i;
      const std::size_t spaces = wordStart - spaceStart;
      if (i == wordStart) {
        // Spaces at the line's end, as far as the row holds them; a line of spaces is empty.
        if (!first && Col() > 0) Place(spaceStart, spaceStart + std::min(spaces, Room()));
        break;
      }
      // An indent, or the spaces between two words, only where the word starts after them.
      if ((first || Col() > 0) && spaces > 0) {
        if (spaces < Room() && StartsWithin(wordStart, i, Room() - spaces)) {
          Place(spaceStart, wordStart);
        } else if (Col() > 0) {
          NewRow(m_state);
        }
      }
      first = false;
      PlaceWord(wordStart, i);
    }
  }

 private:
  std::size_t RowLength() const { return static_cast<std::size_t>(std::max(m_state.ColLength, 1)); }
  std::size_t Col() const { return static_cast<std::size_t>(m_state.CurCol); }
  std::size_t Room() const { return RowLength() - std::min(Col(), RowLength()); }

  void Place(std::size_t from, std::size_t to) { PlaceRange(m_state, m_line, from, to, m_place); }
  void PlaceMarks(const std::vector<BrailleCell>& cells) {
    for (const BrailleCell& cell : cells) PlaceCell(m_state, cell, m_place);
  }

  // Whether the word [begin, end) starts in `room` cells: whole, or in cell wrap with a first
  // part before a division.
  bool StartsWithin(std::size_t begin, std::size_t end, std::size_t room) const {
    if (end - begin <= room) return true;
    return m_wrap == WrapMode::Cells && Choose(begin, end, begin, room, false).has_value();
  }

  // The division that ends the row with cells [from, At) in `room` cells: in word wrap the best
  // kind that fits, latest first; in cell wrap the latest that fits, the last resorts (rank 3
  // and worse, best first) only when `lastResorts` and nothing else does.
  std::optional<Division> Choose(std::size_t begin, std::size_t end, std::size_t from,
                                 std::size_t room, bool lastResorts) const {
    if (room == 0) return std::nullopt;
    const std::vector<Division> divisions =
        m_divider.Divisions(m_lineIndex, begin, end, from, room);
    constexpr int kLastResort = 3;
    const Division* best = nullptr;
    auto better = [this](const Division& a, const Division& b) {
      const int ra = DivisionRank(a.Kind), rb = DivisionRank(b.Kind);
      if (m_wrap == WrapMode::Words && ra != rb) return ra < rb;
      if (m_wrap == WrapMode::Cells && (ra >= kLastResort || rb >= kLastResort) && ra != rb) {
        return ra < rb;
      }
      return a.At > b.At;
    };
    for (const Division& division : divisions) {
      if (!lastResorts && DivisionRank(division.Kind) >= kLastResort) continue;
      if (!best || better(division, *best)) best = &division;
    }
    if (!best) return std::nullopt;
    return *best;
  }

  void NoteDivided(std::size_t begin, std::size_t end) {
    if (m_noted == begin) return;
    m_noted = begin;
    m_notes.DividedWords.push_back(m_divider.WordText(m_lineIndex, begin, end));
  }

  void PlaceWord(std::size_t begin, std::size_t end) {
    std::size_t from = begin;
    std::vector<BrailleCell> lead;  // the cells a continued row starts with
    for (;;) {
      if (lead.size() + (end - from) <= Room()) {
        PlaceMarks(lead);
        Place(from, end);
        return;
      }
      if (m_wrap == WrapMode::Words && Col() > 0 && from == begin) {
        NewRow(m_state);  // a word longer than a row starts on a row of its own
        continue;
      }
      const std::size_t room = Room() > lead.size() ? Room() - lead.size() : 0;
      // In cell wrap a word is divided after the cells of a row before it only where the
      // division is a good one; a last resort only where nothing else can start it.
      const bool rowStart = Col() == 0 || from > begin;
      const std::optional<Division> division = Choose(begin, end, from, room, rowStart);
      if (!division && Col() > 0 && from == begin) {
        NewRow(m_state);  // cell wrap: the word starts the next row
        continue;
      }
      NoteDivided(begin, end);
      if (!division) {
        // Nothing divides the word within a row: it goes on cell by cell.
        PlaceMarks(lead);
        lead.clear();
        const std::size_t take = std::min(end - from, Room());
        Place(from, from + take);
        from += take;
        if (Col() > 0) NewRow(m_state);
        continue;
      }
      PlaceMarks(lead);
      Place(from, division->At);
      PlaceMarks(division->RowEnd);
      if (Col() > 0) NewRow(m_state);
      from = division->At + division->Skip;
      lead = division->RowStart;
    }
  }

  LayoutState& m_state;
  const TranslatedLine& m_line;
  std::size_t m_lineIndex;
  WrapMode m_wrap;
  const LineDivider& m_divider;
  const CellSink& m_place;
  LayoutNotes& m_notes;
  std::size_t m_noted = static_cast<std::size_t>(-1);  // the word last named as divided
};

}  // namespace

int DivisionRank(DivisionKind kind) {
  switch (kind) {
    case DivisionKind::AtHyphen:
    case DivisionKind::AfterSeparator:
    case DivisionKind::AtNumericSpace:
      return 0;
    case DivisionKind::Syllable:
      return 1;
    case DivisionKind::BetweenDigits:
    case DivisionKind::BetweenLetters:
      return 2;
    case DivisionKind::Anywhere:
      return 3;
    case DivisionKind::Forced:
      break;
  }
  return 4;
}

LayoutNotes LayOutLines(LayoutState& state, const std::vector<TranslatedLine>& lines,
                        WrapMode wrap, const CellSink& place, const LineDivider* divider) {
  state.ColCount = 0;
  state.RowCount = 0;
  state.CurRow = 0;
  state.CurCol = 0;
  state.WidestRow = 0;
  state.CellRows = 0;

  LayoutNotes notes;
  bool previousPlacedCells = true;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // A line starts a row of its own, unless the last one just filled its row and moved on.
    if (l > 0 && (state.CurCol > 0 || !previousPlacedCells)) NewRow(state);
    const std::int32_t rowBefore = state.CurRow, colBefore = state.CurCol;
    if (divider) {
      RowBreaker(state, lines[l], l, wrap, *divider, place, notes).Run();
    } else if (wrap == WrapMode::Words) {
      LayOutWords(state, lines[l], place);
    } else {
      PlaceRange(state, lines[l], 0, lines[l].size(), place);
    }
    previousPlacedCells = state.CurRow != rowBefore || state.CurCol != colBefore;
  }
  return notes;
}

}  // namespace veltrane::core
