// SPDX-License-Identifier: GPL-3.0-or-later
// The braille panel over the top of the 3D view: every row large enough to read, scrolling for
// long plates, selectable and copyable, what the rows read as, nothing stale after a Convert
// that failed, and none of the window's controls moved.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <string>

#include "ui/preview_widget.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

// Unicode braille for cells given as their raised dot numbers ("" for a blank cell).
QString Braille(std::initializer_list<const char*> cells) {
  QString text;
  for (const char* dots : cells) {
    char16_t code = 0x2800;
    for (const char* d = dots; *d; ++d) code |= static_cast<char16_t>(1u << (*d - '1'));
    text += QChar(code);
  }
  return text;
}

class BraillePanelTest : public WindowTest {
 protected:
  QWidget* Panel() { return Find("BraillePanel"); }
  QPlainTextEdit* Rows() { return Find<QPlainTextEdit>("BrailleText"); }
  QString ReadsAs() { return Find<QLabel>("ReadsAs")->text(); }

  // The rows of dark pixels of the panel's first line: the dots of its cells.
  std::pair<int, int> FirstLineDots() {
    const QImage shot = Rows()->viewport()->grab().toImage();
    const int line = QFontMetrics(Rows()->font()).lineSpacing();
    int top = -1, bottom = -1;
    for (int y = 0; y < std::min(shot.height(), line + 8); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (qGray(shot.pixel(x, y)) < 128) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
      }
    }
    return {top, bottom};
  }
};

TEST_F(BraillePanelTest, ShowsEveryRowLargeOverTheViewAndMovesNoControl) {
  TForm1& form = Open();
  EXPECT_FALSE(Panel()->isVisible()) << "the window at start is as it always was";
  Type(QStringLiteral("Hello World 42"));
  Click("Image10");
  ASSERT_EQ(Status(), QStringLiteral("Text converted in 10 cols and 2 rows."));

  // The built-in table: a capital sign before H and W, a number sign before each digit.
  const QString rows = Braille({"6", "125", "15", "123", "123", "135", "", "6", "2456", "135"}) +
                       "\n" + Braille({"1235", "123", "145", "", "3456", "145", "3456", "12"});
  EXPECT_EQ(Rows()->toPlainText(), rows);
  // Row by row, as a reader reads it: "World" is divided between the rows.
  EXPECT_EQ(ReadsAs(), QStringLiteral("Hello Wo / rld 42"));

  // A strip along the top of the view, both rows in sight; the view and the controls stay.
  EXPECT_TRUE(Panel()->isVisible());
  EXPECT_EQ(Panel()->geometry().topLeft(), QPoint(0, 184));
  EXPECT_EQ(Panel()->width(), 800);
  EXPECT_LE(Panel()->height(), 112);
  EXPECT_FALSE(Rows()->verticalScrollBar()->isVisible());
  EXPECT_EQ(Find("GLSceneViewer1")->geometry(), QRect(0, 184, 800, 480));
  EXPECT_EQ(Find<PreviewWidget>("GLSceneViewer1")->grabFramebuffer().size(), QSize(800, 480));
  EXPECT_EQ(Find("Image10")->geometry(), QRect(8, 72, 128, 32));
  EXPECT_EQ(Find("Label1")->pos(), QPoint(8, 168));
  EXPECT_EQ(Find("Panel4")->geometry(), QRect(0, 677, 801, 33));
  EXPECT_EQ(form.size(), QSize(801, 710));

  // Read back: a cell's dots (⠇ has dots 1 to 3) span at least 20 pixels on screen.
  const auto [top, bottom] = FirstLineDots();
  ASSERT_GE(top, 0) << "no braille drawn";
  EXPECT_GE(bottom - top + 1, 20);
}

TEST_F(BraillePanelTest, LongPlateScrollsAndALargerWindowShowsMoreRows) {
  TForm1& form = Open();
  Type(QStringLiteral("abcdefghij klmnopqrst uvwxyz abcdefghij klmnopqrst uvwxyz"));
  Click("Image10");
  ASSERT_EQ(Rows()->document()->blockCount(), 6);
  EXPECT_TRUE(Rows()->verticalScrollBar()->isVisible()) << "six rows scroll at the designed size";
  const int line = QFontMetrics(Rows()->font()).lineSpacing();
  EXPECT_LT(Rows()->viewport()->height(), 3 * line);

  form.resize(1920, 1080);
  EXPECT_EQ(Panel()->width(), 1919);
  EXPECT_GE(Rows()->viewport()->height(), 5 * line) << "the panel takes some of the room";
  EXPECT_LT(Panel()->height(), Find("GLSceneViewer1")->height() / 2) << "the view keeps the most";
  form.resize(801, 710);
  EXPECT_EQ(Panel()->width(), 800);
  EXPECT_LE(Panel()->height(), 112);
}

// A long plate's reading wraps: as many of its lines as the panel has room for once two rows
// are in sight, each whole; where some are left out, the tooltip holds the whole reading.
TEST_F(BraillePanelTest, LongReadingWrapsIntoTheRoomAndItsTooltipHoldsItWhole) {
  TForm1& form = Open();
  Type(QStringLiteral("Dear reader, this is a longer page of braille that runs over many rows "
                      "of ten cells, so that what it reads as is longer than the window is wide, "
                      "more than twice as long, which takes a good many more words than one "
                      "would think, and so it goes on for a while."));
  Click("Image10");
  auto* reading = Find<QLabel>("ReadsAs");
  const int line = reading->fontMetrics().lineSpacing();
  ASSERT_GT(reading->fontMetrics().horizontalAdvance(ReadsAs()), 2 * reading->width());
  // The designed size has room for two rows and one line: the rest is in the tooltip.
  EXPECT_LE(Panel()->height(), 112);
  EXPECT_GE(Rows()->viewport()->height(), 2 * QFontMetrics(Rows()->font()).lineSpacing() - 8);
  EXPECT_LT(reading->height(), 2 * line);
  EXPECT_EQ(reading->toolTip(), ReadsAs());

  // Taller, every line of it is in sight under the rows, inside the panel, and no tooltip.
  form.resize(1000, 900);
  EXPECT_GE(reading->height(), reading->heightForWidth(reading->width()));
  EXPECT_GE(reading->height(), 2 * line);
  EXPECT_TRUE(Panel()->rect().contains(reading->geometry())) << "the reading runs out of the panel";
  EXPECT_GE(reading->y(), Rows()->geometry().bottom());
  EXPECT_TRUE(reading->toolTip().isEmpty());
  // Its last line is drawn.
  const QImage shot = reading->grab().toImage();
  int dark = 0;
  for (int y = shot.height() - line; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 128;
  }
  EXPECT_GT(dark, 20);
  EXPECT_EQ(Find("GLSceneViewer1")->y(), 184);
}

TEST_F(BraillePanelTest, RowsAreReadOnlySelectableAndCopyable) {
  Open();
  Type(QStringLiteral("ab cd"));
  Click("Image10");
  QPlainTextEdit* rows = Rows();
  const QString shown = rows->toPlainText();
  rows->setFocus(Qt::TabFocusReason);
  QTest::keyClick(rows, Qt::Key_X);
  QTest::keyClick(rows, Qt::Key_Backspace);
  EXPECT_EQ(rows->toPlainText(), shown) << "typing changed the rows";
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(rows, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Braille({"1", "12", "", "14", "145"}));
}

TEST_F(BraillePanelTest, ContractedBrailleReadsAsTheTextThroughLiblouis) {
  QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
      .setValue(QStringLiteral("BrailleTable"), QStringLiteral("en-ueb-g2.ctb"));
  Open();
  Type(QStringLiteral("Room 101"));
  Click("Image10");
  // UEB: the capital indicator, "room" spelled out, the numeric indicator before 1 0 1 (a j a).
  EXPECT_EQ(Rows()->toPlainText(),
            Braille({"6", "1235", "135", "135", "134", "", "3456", "1", "245", "1"}));
  EXPECT_EQ(ReadsAs(), QStringLiteral("Room 101"));
}

// The panel hides the view's top: a plate fitted after a Convert lies below it, and the Fit view
// button stays in sight and pressable.
TEST_F(BraillePanelTest, FittedPlateAndTheFitButtonStayClearOfThePanel) {
  TForm1& form = Open();
  form.Scene().GLHUDSprite1->TextureResource = QStringLiteral(":/no/logo.jpg");
  form.Scene().GLHUDSprite1->StructureChanged();
  auto* view = Find<PreviewWidget>("GLSceneViewer1");
  DragKnob(40);  // 20 cells to a row
  Edit()->setText(QString(400, QLatin1Char('w')));  // 20 rows: the plate is fitted, not seen whole
  const int paints = view->PaintCount();
  Click("Image10");
  ASSERT_TRUE(m_errors.empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->PaintCount() > paints; }, 20000));
  const int covered = Panel()->height();
  const QImage shot = view->grabFramebuffer();
  QRect plate;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (shot.pixel(x, y) != qRgb(255, 248, 225)) plate |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(plate.isEmpty());
  EXPECT_GT(plate.top(), covered) << "the plate's top is under the panel";
  EXPECT_LT(plate.bottom(), shot.height() - 1);
  EXPECT_GT(plate.height(), (shot.height() - covered) / 2) << "fitted to the room left";
  QWidget* fit = Find("FitViewButton");
  EXPECT_GE(fit->y(), covered);
  EXPECT_EQ(form.childAt(fit->mapTo(&form, fit->rect().center())), fit) << "the button is hidden";
}

// liblouis reads some tables' cells back wrongly (German grade 2 reads "Zucker" back as
// "zwurd7"): a reading that does not translate to the plate's cells again is marked uncertain.
TEST_F(BraillePanelTest, AReadingThatDoesNotGiveTheCellsAgainIsMarkedUncertain) {
  QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
      .setValue(QStringLiteral("BrailleTable"), QStringLiteral("de-g2.ctb"));
  Open();
  Type(QStringLiteral("Zucker"));
  Click("Image10");
  ASSERT_TRUE(m_errors.empty());
  EXPECT_TRUE(ReadsAs().endsWith(QStringLiteral(
      " (uncertain: translated again, these words do not give the plate's cells)")))
      << ReadsAs().toStdString();
}

// A Convert that fails leaves no braille in sight that would pass for the new text's.
TEST_F(BraillePanelTest, ShowsNothingStaleAfterAConvertThatFailed) {
  Open();
  Type(QStringLiteral("ab"));
  QTest::keyClick(Find<QComboBox>("ModelBox"), Qt::Key_Down);  // the solid plate
  Click("Image10");
  ASSERT_EQ(Rows()->toPlainText(), Braille({"1", "12"}));
  QTest::keyClick(Edit(), Qt::Key_Backspace);
  QTest::keyClick(Edit(), Qt::Key_Backspace);  // no text: nothing to print
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_TRUE(Panel()->isVisible());
  EXPECT_EQ(Rows()->toPlainText(), QString());
  EXPECT_EQ(ReadsAs(),
            QStringLiteral("The last Convert stopped on an error: the plate shown is from before it."));
  Type(QStringLiteral("c"));
  Click("Image10");
  EXPECT_EQ(Rows()->toPlainText(), Braille({"14"}));
  EXPECT_EQ(ReadsAs(), QStringLiteral("c"));
}

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
