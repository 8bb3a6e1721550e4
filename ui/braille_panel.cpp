// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/braille_panel.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QtMath>
#include <QTextDocument>

#include <algorithm>
#include <string>

#include "core/braille_text.h"

namespace veltrane::ui {
namespace {

constexpr int kLeastCellHeight = 20;   // pixels from a cell's top dots to its bottom dots
constexpr QMargins kMargins(8, 4, 8, 4);
constexpr int kSpacing = 2;
constexpr int kColumnSpacing = 8;  // between the labels and what they label
constexpr int kDarkGray = 128;  // a pixel darker than this is part of a dot
const QColor kWhite(255, 255, 255);
const QColor kGray(128, 128, 128);

QFont LabelFont() {
  QFont font(QStringLiteral("Roboto"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  return font;
}

QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(LabelFont());
  // These labels also show text handed in from outside; as plain text, a "<" in it is shown and
  // not taken as markup.
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

QStringList BrailleRows(const core::PlacedCells& cells) {
  QStringList rows;
  for (const std::string& row : core::UnicodeBrailleRows(cells)) rows << QString::fromStdString(row);
  return rows;
}

std::vector<std::vector<core::BrailleCell>> RowsOfCells(const core::PlacedCells& cells) {
  std::vector<std::vector<core::BrailleCell>> rows;
  for (const core::PlacedCell& cell : cells) {
    // A negative row would turn into a huge index in the cast below.
    if (cell.Row < 0) continue;
    const auto row = static_cast<std::size_t>(cell.Row);
    // Growing to the row's own index leaves empty rows for the gaps: cells in rows 0 and 2 only
    // give three rows, the middle one empty.
    if (rows.size() <= row) rows.resize(row + 1);
    rows[row].push_back(cell.Cell);
  }
  return rows;
}

int DrawnDotsHeight(const QFont& font) {
  // A full cell drawn as the panel draws it, black on white: the rows its dots darken.
  const QString fullCell(QChar(0x283F));
  const QFontMetrics metrics(font);
  // The 4 spare pixels, with the drawing offset by 2, leave a border so that soft glyph edges are
  // not cut off.
  QImage image(metrics.horizontalAdvance(fullCell) + 4, metrics.height() + 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // drawText() takes the baseline, so the ascent is added to bring the top of the line to pixel 2.
  painter.drawText(2, 2 + metrics.ascent(), fullCell);
  painter.end();
  int top = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // One dark pixel is enough for a row to count. The first such row fixes `top`, and each
      // later one moves `bottom`, so the gaps between dots are included: rows 5 to 24 give a
      // height of 20.
      if (qGray(image.pixel(x, y)) < kDarkGray) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  return top < 0 ? 0 : bottom - top + 1;
}

QFont BrailleFont(const QFont& base, int cellHeight) {
  QFont font = base;
  // A font made for braille; else one of the common fonts that hold the patterns, whose line
  // spacing is then the lines' (a fallback font's glyphs go into the lines of the first).
  QStringList families;
  for (const QString& family : QFontDatabase::families()) {
    if (family.contains(QLatin1String("Braille"), Qt::CaseInsensitive)) families << family;
  }
  families << QStringLiteral("DejaVu Sans") << QStringLiteral("Noto Sans Symbols2");
  for (const QString& family : families) {
    // Asks whether the family itself holds the full cell. The first that does wins, so braille
    // fonts go before the two common ones; if none does, the base font's family stays.
    if (QFontMetrics(QFont(family)).inFontUcs4(0x283F)) {
      font.setFamilies({family});
      break;
    }
  }
  // Sizes are tried one pixel at a time, since what counts is the drawn dots and not the nominal
  // size. For a height of 20 these are 20 to 159; a font that draws no dots measures 0 each time,
  // and the upper limit then ends the search at 159.
  for (int size = cellHeight; size < 8 * cellHeight; ++size) {
    font.setPixelSize(size);
    if (DrawnDotsHeight(font) >= cellHeight) break;
  }
  return font;
}

BrailleTextView::BrailleTextView(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("BrailleText"));
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // One plate row has to stay one line, because HeightFor() counts rows as lines; a long row
  // scrolls sideways instead.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFrameShape(QFrame::NoFrame);
  setFont(BrailleFont(font(), kLeastCellHeight));
  // Tab moves on to the next control and is not kept by the text box.
  setTabChangesFocus(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, kWhite);
  palette.setColor(QPalette::Text, Qt::black);
  setPalette(palette);
}

int BrailleTextView::LineHeight() const {
  // As the document lays its lines out, which may be more than the font's line spacing.
  const QTextBlock first = document()->firstBlock();
  const int laidOut = qCeil(blockBoundingRect(first).height());
  return std::max(laidOut, QFontMetrics(font()).lineSpacing());
}

int BrailleTextView::HeightFor(int rows) const {
  const int margins = qCeil(2 * document()->documentMargin());
  // No rows still take the height of one. With lines of 30 pixels, a document margin of 4 and no
  // frame, two rows need 60 + 8 + 0 + 2 = 70.
  return std::max(rows, 1) * LineHeight() + margins + 2 * frameWidth() + 2;
}

BraillePanel::BraillePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BraillePanel"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kWhite);
  setPalette(palette);

  m_label = MakeLabel(tr("&Braille:"), "BrailleLabel", this, kGray);
  m_text = new BrailleTextView(this);
  m_label->setBuddy(m_text);
  m_readsAsLabel = MakeLabel(tr("Reads as:"), "ReadsAsLabel", this, kGray);
  m_readsAs = MakeLabel(QString(), "ReadsAs", this, Qt::black);
  m_readsAs->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_readsAs->setFocusPolicy(Qt::StrongFocus);  // reached with Tab, to select and copy
  m_readsAs->setWordWrap(true);  // a long plate's reading takes the lines the panel has room for
  m_readsAsLabel->setBuddy(m_readsAs);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(kMargins);
  grid->setHorizontalSpacing(kColumnSpacing);
  grid->setVerticalSpacing(kSpacing);
  grid->addWidget(m_label, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(m_text, 0, 1);
  grid->addWidget(m_readsAsLabel, 1, 0, Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(m_readsAs, 1, 1);
  grid->setColumnStretch(1, 1);
  // Gives both texts a fixed height from the start: one line of reading and one row of braille,
  // the least this method ever sets.
  FitWithin(0, 0);
}

void BraillePanel::ShowRows(const QStringList& rows, const QString& readsAs) {
  // Only the count is stored here; the heights stay as they were until the next FitWithin(), which
  // has to follow for the panel to suit the new rows.
  m_rows = static_cast<int>(rows.size());
  m_text->setPlainText(rows.join(QLatin1Char('\n')));
  // Puts the caret, and with it the view, at the first row.
  m_text->moveCursor(QTextCursor::Start);
  m_readsAs->setText(readsAs);
}

void BraillePanel::ShowNothing(const QString& why) {
  m_rows = 0;
  m_text->clear();
  m_readsAs->setText(why);
}

// Shares out the height in three steps. Say a text line is 16 pixels, the whole reading 48, n rows
// need 30n + 10, there are 5 rows and `most` is 130. Two rows are reserved (70), the reading grows
// to its 3 lines as 10 + 48 + 70 = 128 still fits, and a third row would make 158, so the result
// is 2 rows and 128 pixels.
int BraillePanel::FitWithin(int width, int most) {
  // The reading wraps in the second column, beside the labels.
  const int column = width - kMargins.left() - kMargins.right() - kColumnSpacing -
                     std::max(m_label->sizeHint().width(), m_readsAsLabel->sizeHint().width());
  const int forWidth = m_readsAs->heightForWidth(std::max(column, 1));
  const int wrapped = forWidth >= 0 ? forWidth : m_readsAs->sizeHint().height();  // no text yet
  const int line = m_readsAs->fontMetrics().lineSpacing();
  // Rounded to the nearest whole line: a height of 47 with lines of 16 gives (47 + 8) / 16 = 3.
  const int needed = std::max(1, (wrapped + line / 2) / line);
  const int chrome = kMargins.top() + kMargins.bottom() + kSpacing;
  // A reading that fits gets its exact height; a shortened one gets whole lines, so no line is cut
  // through.
  auto readingHeight = [&](int lines) { return lines >= needed ? wrapped : lines * line; };
  const int firstRows = std::clamp(m_rows, 1, 2);
  int lines = 1;
  while (lines < needed &&
         chrome + readingHeight(lines + 1) + m_text->HeightFor(firstRows) <= most) {
    ++lines;
  }
  const int reading = readingHeight(lines);
  // Starts from all the rows and drops one at a time until they fit. One row and one line are kept
  // even when they exceed `most`, so the returned height can be larger than `most`.
  int rows = std::max(m_rows, 1);
  while (rows > 1 && chrome + reading + m_text->HeightFor(rows) > most) --rows;
  m_readsAs->setFixedHeight(reading);
  // An empty tooltip also clears the one left from an earlier, narrower fit.
  m_readsAs->setToolTip(lines < needed ? m_readsAs->text() : QString());
  m_text->setFixedHeight(m_text->HeightFor(rows));
  return chrome + reading + m_text->HeightFor(rows);
}

}  // namespace veltrane::ui
