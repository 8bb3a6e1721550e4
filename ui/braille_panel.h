// SPDX-License-Identifier: GPL-3.0-or-later
// The braille panel: a strip along the top of the 3D view with every row of the plate in
// Unicode braille, large enough to read on screen (a cell's dots span at least 20 pixels),
// scrolling for long plates, selectable and copyable and read-only to assistive technology;
// under it the "Reads as:" line, the rows read back by the braille mode, so a sighted maker can
// check contractions.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "core/braille_cell.h"
#include "core/placed_cells.h"

class QLabel;

namespace veltrane::ui {

// The rows themselves: read-only text, one plate row a line. Assistive technology gets an
// interface of its own for it (accessibility.cpp): read-only text, never editable text.
class BrailleTextView : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit BrailleTextView(QWidget* parent);

  // The height of `rows` lines with the frame and margins.
  int HeightFor(int rows) const;
  int LineHeight() const;
};

class BraillePanel : public QWidget {
  Q_OBJECT

 public:
  explicit BraillePanel(QWidget* parent);

  // Shows `rows` (one string of Unicode braille a row) and `readsAs`, what they read as.
  void ShowRows(const QStringList& rows, const QString& readsAs);
  // No braille, and `why` in place of what it reads as: after a Convert that failed.
  void ShowNothing(const QString& why);

  // Fits the panel to `width` and at most `most` pixels and returns its height: up to two rows
  // first (at least one; the rest scroll), then as many lines of the wrapped reading as it
  // needs and the room gives, then more rows. A reading cut short has the whole in its tooltip.
  int FitWithin(int width, int most);

  BrailleTextView* Text() const { return m_text; }
  QLabel* ReadsAs() const { return m_readsAs; }

 private:
  QLabel* m_label;
  BrailleTextView* m_text;
  QLabel* m_readsAsLabel;
  QLabel* m_readsAs;
  int m_rows = 0;
};

// The plate's rows as Unicode braille, one string a row; none for a plate without cells.
QStringList BrailleRows(const core::PlacedCells& cells);
// The plate's cells row by row, each row in reading order (an empty row for an empty line).
std::vector<std::vector<core::BrailleCell>> RowsOfCells(const core::PlacedCells& cells);

// The smallest font of the braille patterns in which a full cell's dots, drawn, span at least
// `cellHeight` pixels: a font made for braille where one is installed, else `base`'s family,
// whose fallback finds the patterns in any font that has them.
QFont BrailleFont(const QFont& base, int cellHeight);
// How many pixel rows the dots of a full cell (⠿) darken, drawn in `font` black on white.
int DrawnDotsHeight(const QFont& font);

}  // namespace veltrane::ui
