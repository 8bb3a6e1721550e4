// SPDX-License-Identifier: GPL-3.0-or-later
// The main window at start, its controls and the column-length slider, and Exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include <map>
#include <ostream>
#include <string>

#include "ui/preview_widget.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

// --- start ------------------------------------------------------------------------------------

TEST_F(WindowTest, StartsWithItsTitleSizeStatusAndSelectedPrompt) {
  TForm1& form = Open();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Veltrane by Quorvel"));
  EXPECT_EQ(form.size(), QSize(801, 710));
  EXPECT_EQ(Status(), QStringLiteral("Veltrane started."));
  EXPECT_EQ(Find<QLabel>("Label8")->text(), QStringLiteral("Col length: 10"));
  EXPECT_EQ(form.State().ColLength, 10);
  EXPECT_TRUE(form.State().FreeForms.empty());
  EXPECT_EQ(Knob()->x(), 748);

  ASSERT_TRUE(EditHasFocus());
  EXPECT_EQ(Edit()->selectedText(), Edit()->text());
  EXPECT_EQ(Edit()->text(),
            QStringLiteral("Insert text here and press convert. Why not use it to create a "
                           "keychain, tag, or even 3D printable pages?"));
  // The whole prompt is selected at this point, so the first key replaces it. With the caret
  // merely placed in the field, the text would be the prompt with the new letters added.
  QTest::keyClicks(Edit(), QStringLiteral("Hi"));
  EXPECT_EQ(Edit()->text(), QStringLiteral("Hi"));
}

TEST_F(WindowTest, OnlyTheControlsInReadingOrderTakeTheTabKey) {
  Open();
  // Whether a click gives the focus as well: the pictures, the knob, the view and the braille
  // mode's controls keep it where it was, so the window used with the mouse behaves as it
  // always has.
  const std::map<QString, bool> stops{
      {"BrailleSelector", false}, {"KeepWordsWhole", false}, {"DropUnknown", false},
      {"OneLabelPerLine", false},
      {"ModelBox", true},
      {"PlateOptionsButton", true}, {"Edit4", true},         {"Shape1", false},
      {"Image10", false},          {"Image9", false},        {"Image6", false},
      {"Image1", false},           {"BrailleText", true},    {"ReadsAs", true},
      {"GLSceneViewer1", false}};
  // This walks every widget below the window, unnamed ones included. Being listed in stops means
  // the widget must accept Tab, and its value says whether a click gives focus too. A new control
  // that takes Tab therefore fails here until it gets an entry.
  for (QWidget* widget : m_form->findChildren<QWidget*>()) {
    // A widget is not its own ancestor, so this skips the field's inner widgets while the field
    // itself is still checked.
    if (Edit()->isAncestorOf(widget)) continue;
    const auto stop = stops.find(widget->objectName());
    EXPECT_EQ(static_cast<bool>(widget->focusPolicy() & Qt::TabFocus), stop != stops.end())
        << widget->objectName().toStdString();
    if (stop != stops.end()) {
      EXPECT_EQ(static_cast<bool>(widget->focusPolicy() & Qt::ClickFocus), stop->second)
          << widget->objectName().toStdString();
    }
  }
}

TEST_F(WindowTest, ClickInTheFieldPlacesTheCaretWithoutSelecting) {
  Open();
  // The prompt starts out fully selected, so the empty selection below shows that the click
  // cleared it. The click goes to the window at the field's position, near the middle of its 23
  // pixel height.
  QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(Edit(), QPoint(40, 11)));
  EXPECT_TRUE(EditHasFocus());
  EXPECT_TRUE(Edit()->selectedText().isEmpty());
}

// One expected control, found by object name. The place is relative to the parent: Edit4 at y 32
// inside Panel1, which sits at y 48, appears at y 80 in the window.
struct ControlCase {
  const char* name;
  const char* parent;
  QRect place;         // a null size: a label, sized to its text
  int fontPixelSize;   // 0: no font of its own
  const char* text;    // labels only
};

// The layout at the designed size of 801 x 710, used both right after start and after a resize
// back to that size. Shape1 stands at 748 because the column length starts at 10: 728, the left
// end of Shape2, plus two pixels for each column.
const ControlCase kControls[] = {
    {"Image7", "Form1", {0, 40, 800, 8}, 0, nullptr},
    {"Image8", "Form1", {0, 664, 800, 8}, 0, nullptr},
    {"Label1", "Form1", {8, 168, 0, 0}, 13, "Left click and drag to rotate, mouse wheel to zoom"},
    {"GLSceneViewer1", "Form1", {0, 184, 800, 480}, 0, nullptr},
    {"Panel1", "Form1", {0, 48, 801, 113}, 0, nullptr},
    {"Label5", "Panel1", {8, 8, 0, 0}, 13,
     "Text to be converted: Letters (a..z, A..Z), Numbers, Punctuation (, . : ; ! ? ') "},
    {"Image10", "Panel1", {8, 72, 128, 32}, 0, nullptr},
    {"Image9", "Panel1", {152, 72, 160, 32}, 0, nullptr},
    {"Label8", "Panel1", {712, 8, 0, 0}, 13, "Col length: 10"},
    {"Image1", "Panel1", {664, 72, 128, 32}, 0, nullptr},
    {"Image6", "Panel1", {328, 72, 178, 32}, 0, nullptr},
    {"PlateOptionsButton", "Panel1", {522, 72, 126, 32}, 13, nullptr},  // in the free room
    {"Shape2", "Panel1", {728, 56, 57, 2}, 0, nullptr},
    {"Shape1", "Panel1", {748, 49, 15, 15}, 0, nullptr},
    {"Panel3", "Panel1", {8, 56, 689, 2}, 0, nullptr},
    {"Edit4", "Panel1", {8, 32, 697, 23}, 15, nullptr},
    {"Panel2", "Form1", {0, 0, 800, 41}, 0, nullptr},
    {"Label6", "Panel2", {8, 8, 0, 0}, 16, "Insert text to be converted to Braille"},
    {"Panel4", "Form1", {0, 677, 801, 33}, 0, nullptr},
    {"Label7", "Panel4", {8, 8, 0, 0}, 15, "Veltrane started."},
};

// One window for the whole table: every control in its parent, at its place, in its font.
TEST_F(WindowTest, ControlsSitInTheirParentsAtTheirPlaces) {
  Open();
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = Find(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent));
    EXPECT_EQ(widget->pos(), c.place.topLeft());
    if (c.place.width() > 0) {
      EXPECT_EQ(widget->size(), c.place.size());
    } else {
      EXPECT_EQ(widget->size(), widget->sizeHint()) << "labels size to their text";
    }
    if (c.fontPixelSize > 0) {
      EXPECT_EQ(widget->font().pixelSize(), c.fontPixelSize);
      EXPECT_EQ(widget->font().family(), QStringLiteral("Roboto"));
    }
    if (c.text) {
      // The cast gives null for anything but a QLabel, so a row may carry text only if its control
      // is one.
      EXPECT_EQ(qobject_cast<QLabel*>(widget)->text(), QString::fromUtf8(c.text));
    }
  }
}

TEST_F(WindowTest, SmallerWindowCutsItsControlsOffAndOnlyTheStatusBarFollows) {
  TForm1& form = Open();
  // The status bar keeps its height of 33 and sits on the bottom edge, at 300 - 33 = 267, and
  // takes the window's width. The controls above it keep their designed geometry, even where it
  // reaches past the window.
  form.resize(400, 300);  // smaller than its contents: they stay put, cut off
  EXPECT_EQ(Find("Panel4")->geometry(), QRect(0, 267, 400, 33));
  EXPECT_EQ(Find("Panel1")->geometry(), QRect(0, 48, 801, 113));
  EXPECT_EQ(Find("GLSceneViewer1")->geometry(), QRect(0, 184, 800, 480));
  EXPECT_EQ(Find("Shape1")->pos(), QPoint(748, 49));
}

// At 1920 x 1080 the window is 1119 pixels wider and 370 higher than designed.
const ControlCase kGrownControls[] = {
    {"Panel2", "Form1", {0, 0, 1919, 41}, 0, nullptr},
    {"Image7", "Form1", {0, 40, 1919, 8}, 0, nullptr},
    {"ModelControls", "Panel2", {1723, 9, 194, 23}, 0, nullptr},
    {"Panel1", "Form1", {0, 48, 1920, 113}, 0, nullptr},
    {"Label5", "Panel1", {8, 8, 0, 0}, 0, nullptr},
    {"Edit4", "Panel1", {8, 32, 1816, 23}, 0, nullptr},
    {"Panel3", "Panel1", {8, 56, 1808, 2}, 0, nullptr},
    {"Label8", "Panel1", {1831, 8, 0, 0}, 0, nullptr},
    {"Shape2", "Panel1", {1847, 56, 57, 2}, 0, nullptr},
    {"Shape1", "Panel1", {1867, 49, 15, 15}, 0, nullptr},
    {"Image10", "Panel1", {8, 72, 128, 32}, 0, nullptr},
    {"Image9", "Panel1", {152, 72, 160, 32}, 0, nullptr},
    {"Image6", "Panel1", {328, 72, 178, 32}, 0, nullptr},
    {"PlateOptionsButton", "Panel1", {522, 72, 126, 32}, 0, nullptr},
    {"Image1", "Panel1", {1783, 72, 128, 32}, 0, nullptr},
    {"Label1", "Form1", {8, 168, 0, 0}, 0, nullptr},
    {"GLSceneViewer1", "Form1", {0, 184, 1919, 850}, 0, nullptr},
    {"Image8", "Form1", {0, 1034, 1919, 8}, 0, nullptr},
    {"Panel4", "Form1", {0, 1047, 1920, 33}, 0, nullptr},
};

// Checks parent, position and size for the rows from begin up to but not including end. Fonts and
// texts are not compared, so a table used only here can leave them 0 and null. A row without a
// width gets no size check.
void ExpectPlaces(const ControlCase* begin, const ControlCase* end,
                  const std::function<QWidget*(const char*)>& find) {
  for (const ControlCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    QWidget* widget = find(c->name);
    // A fatal assertion leaves just this function: the remaining rows are skipped, but the calling
    // test goes on.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c->parent));
    EXPECT_EQ(widget->pos(), c->place.topLeft());
    if (c->place.width() > 0) {
      EXPECT_EQ(widget->size(), c->place.size());
    }
  }
}

TEST_F(WindowTest, LargerWindowGivesItsRoomToTheViewAndKeepsTheSliderAndExitRight) {
  TForm1& form = Open();
  auto find = [this](const char* name) { return Find(name); };
  // The growth of 1119 by 370 goes into widths, heights or positions. Edit4 widens from 697 to
  // 1816, the view grows from 800 x 480 to 1919 x 850, and Image1 keeps its size but moves from
  // 664 to 1783.
  form.resize(1920, 1080);
  ExpectPlaces(std::begin(kGrownControls), std::end(kGrownControls), find);
  auto* view = Find<PreviewWidget>("GLSceneViewer1");
  // The framebuffer is measured in device pixels, so this equality with the widget's size holds at
  // a scale factor of 1.
  EXPECT_EQ(view->grabFramebuffer().size(), QSize(1919, 850));

  // Read back: the view's cream reaches the far corner, the bars span the width.
  const QImage shot = form.grab().toImage();
  EXPECT_EQ(shot.pixelColor(1900, 1020), QColor(255, 248, 225)) << "view";
  EXPECT_EQ(shot.pixelColor(1500, 20), QColor(255, 193, 7)) << "header bar";
  EXPECT_EQ(shot.pixelColor(1900, 1070), QColor(255, 111, 0)) << "status bar";
  EXPECT_EQ(shot.pixelColor(1000, 48 + 57), QColor(255, 193, 7)) << "underline of the text field";
  EXPECT_EQ(shot.pixelColor(1867 + 7, 48 + 49 + 7), QColor(255, 193, 7)) << "knob";
  // The logo (300 x 71 pixels, centred 160 and 40 pixels in from the corner at the designed
  // size) keeps to the view's bottom-right corner, gone from the middle of the view.
  const QImage frame = view->grabFramebuffer();
  // Counts the pixels of an area that are darker than a lightness of 100; each comparison adds 0
  // or 1. QRect's bottom and right are the last row and column inside it, hence the inclusive
  // loops.
  auto darkIn = [&](QRect area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) dark += frame.pixelColor(x, y).lightness() < 100;
    }
    return dark;
  };
  // The logo's left edge is 160 + 150 = 310 pixels in from the right, and its top about 75 up from
  // the bottom. The same offsets in the designed 800 x 480 view give 490 and 405, the area that
  // must now be empty.
  EXPECT_GT(darkIn(QRect(1919 - 310, 850 - 75, 300, 71)), 500) << "no logo by the corner";
  EXPECT_EQ(darkIn(QRect(490, 405, 300, 71)), 0) << "the logo stayed where it was";

  // The slider works where it now is, over its whole travel.
  DragKnob(-300);
  // The drag stops at the track's left end. The offset there is 0, yet the column length does not
  // fall below 1.
  EXPECT_EQ(Knob()->x(), 1847);
  EXPECT_EQ(form.State().ColLength, 1);
  DragKnob(300);
  // The travel is still 40 pixels, 1847 to 1887, because the track moved with the window's edge
  // without growing.
  EXPECT_EQ(Knob()->x(), 1887);
  EXPECT_EQ(form.State().ColLength, 20);
  // Home goes to the place of column length 1, which is 1847 + 2, and not to the track's end that
  // a drag can reach.
  QTest::keyClick(Knob(), Qt::Key_Home);
  EXPECT_EQ(Knob()->x(), 1849);
  // Each key press moves one column, or two pixels, so nine of them lead from 1 to 10. The knob
  // has to be back at 10 before the resize below, since kControls expects it at 748.
  for (int k = 0; k < 9; ++k) QTest::keyClick(Knob(), Qt::Key_Right);
  EXPECT_EQ(Knob()->x(), 1867);

  // Back at the designed size every control is where it was designed.
  form.resize(801, 710);
  ExpectPlaces(std::begin(kControls), std::end(kControls), find);
}

TEST_F(WindowTest, ColumnLengthIsKeptForTheNextStart) {
  Open();
  DragKnob(8);
  ASSERT_EQ(m_form->State().ColLength, 14);
  // Destroying the window ends its session, so the next Open has to take the length from the
  // stored setting. References to the old window are dead from here on.
  m_form.reset();
  TForm1& form = Open();
  EXPECT_EQ(form.State().ColLength, 14);
  EXPECT_EQ(Knob()->x(), 756);
  EXPECT_EQ(Find<QLabel>("Label8")->text(), QStringLiteral("Col length: 14"));
  // A kept value no slider can show is left alone: the designed 10.
  for (const char* kept : {"0", "21", "-3", "twelve"}) {
    SCOPED_TRACE(kept);
    // The old window must be gone before the value is written, and the write must come before
    // Open, which reads it. The temporary QSettings is destroyed at the end of its statement and
    // so passes its change on to the storage.
    m_form.reset();
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
        .setValue(QStringLiteral("ColLength"), QString::fromLatin1(kept));
    TForm1& again = Open();
    EXPECT_EQ(again.State().ColLength, 10);
    EXPECT_EQ(Knob()->x(), 748);
  }
}

TEST_F(WindowTest, ShowsItsColoursAndShadows) {
  Open();
  const QImage shot = m_form->grab().toImage();
  // Points are in window coordinates, so sums such as 48 + 57 add Panel1's top to a place inside
  // it. Row 57 is the second row of the two pixel underline, and 48 + 49 + 7 is the middle row of
  // the knob.
  auto at = [&](int x, int y) { return shot.pixelColor(x, y); };
  EXPECT_EQ(at(600, 20), QColor(255, 193, 7)) << "header bar";
  EXPECT_EQ(at(790, 700), QColor(255, 111, 0)) << "status bar";
  EXPECT_EQ(at(300, 48 + 57), QColor(255, 193, 7)) << "underline of the text field";
  EXPECT_EQ(at(600, 48 + 60), QColor(255, 255, 255)) << "main panel";
  EXPECT_EQ(at(748 + 7, 48 + 49 + 7), QColor(255, 193, 7)) << "knob";
  EXPECT_EQ(at(600, 175), QColor(255, 255, 255)) << "window";
  // The header bar covers the shadow's first row; the one under the view shows all of it.
  const int shadow[8] = {163, 202, 225, 239, 252, 254, 255, 255};
  for (int row = 0; row < 8; ++row) {
    EXPECT_NEAR(at(400, 664 + row).red(), shadow[row], 2) << "row " << row;
    // Panel2 is 41 pixels high and ends on row 40, where the upper shadow begins, so that row
    // shows the bar's colour and is checked separately below.
    if (row > 0) {
      EXPECT_NEAR(at(400, 40 + row).red(), shadow[row], 2) << "row " << row;
    }
  }
  EXPECT_EQ(at(400, 40), QColor(255, 193, 7));
}

TEST_F(WindowTest, HowToPrintPictureExplainsItselfInItsTooltip) {
  Open();
  EXPECT_EQ(Find("Image6")->toolTip(), QStringLiteral("Learn how to 3d print this file (F1)"));
  EXPECT_TRUE(Find("Image1")->toolTip().isEmpty());
}

// --- the column-length slider -----------------------------------------------------------------

struct KnobCase {
  int jump;        // pointer movement in one step while the left button is held
  int left;        // the knob's place afterwards
  int colLength;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its messages,
// so it has to stay in the namespace of KnobCase.
void PrintTo(const KnobCase& c, std::ostream* out) { *out << "jump " << c.jump; }

class KnobTest : public WindowTest, public ::testing::WithParamInterface<KnobCase> {};

// The place is 748 plus the jump, held within 728 to 768. The length is the distance from 728
// halved, rounded down and at least 1: 729 gives 0 and so 1, 732 gives 2, and 767 gives 39 / 2 =
// 19.
const KnobCase kKnobCases[] = {
    {0, 748, 10},  {2, 750, 11},   {-19, 729, 1},  {-17, 731, 1}, {-16, 732, 2},
    {19, 767, 19}, {20, 768, 20}, {45, 768, 20},  {-20, 728, 1}, {-300, 728, 1},
};

TEST_P(KnobTest, DragMovesTheKnobWithinTheTrackAndSetsTheColumnLength) {
  const KnobCase& c = GetParam();
  TForm1& form = Open();
  const QPoint grip = InWindow(Knob(), QPoint(7, 7));
  MoveTo(grip);  // passing over the knob reads its place
  EXPECT_EQ(form.State().ColLength, 10);
  Press(grip);
  MoveTo(grip + QPoint(c.jump, 0));
  Release(grip + QPoint(c.jump, 0));

  EXPECT_EQ(Knob()->x(), c.left);
  EXPECT_EQ(Knob()->y(), 49);
  EXPECT_EQ(form.State().ColLength, c.colLength);
  EXPECT_EQ(Find<QLabel>("Label8")->text(), QStringLiteral("Col length: %1").arg(c.colLength));
}

INSTANTIATE_TEST_SUITE_P(Window, KnobTest, ::testing::ValuesIn(kKnobCases));

TEST_F(WindowTest, SteadyDragMovesTheKnobHalfTheWayAndGoesOnOutsideIt) {
  TForm1& form = Open();
  const QPoint grip = InWindow(Knob(), QPoint(7, 7));
  MoveTo(grip);
  Press(grip);
  // The pointer's last place is kept in the knob's own coordinates, which shift when the knob
  // moves. After a step that moves it, the next one pixel step reads the same place and moves
  // nothing, so 20 steps carry the knob 10 pixels.
  for (int step = 1; step <= 20; ++step) MoveTo(grip + QPoint(step, 0));
  // By now the pointer has left the knob (15 pixels wide): the press keeps it with the knob.
  EXPECT_FALSE(Knob()->geometry().contains(Knob()->parentWidget()->mapFrom(
      m_form.get(), grip + QPoint(20, 0))));
  Release(grip + QPoint(20, 0));
  EXPECT_EQ(Knob()->x(), 758);
  EXPECT_EQ(form.State().ColLength, 15);
  EXPECT_EQ(Find<QLabel>("Label8")->text(), QStringLiteral("Col length: 15"));
}

TEST_F(WindowTest, RightButtonDragNeverMovesTheKnob) {
  TForm1& form = Open();
  const QPoint grip = InWindow(Knob(), QPoint(3, 7));
  MoveTo(grip);
  Press(grip, Qt::RightButton);
  MoveTo(grip + QPoint(9, 0));
  Release(grip + QPoint(9, 0), Qt::RightButton);
  EXPECT_EQ(Knob()->x(), 748);
  EXPECT_EQ(form.State().ColLength, 10);
  // Moves with the right button are still recorded, in the knob's coordinates: 3 + 9 = 12, as the
  // knob itself stayed put.
  EXPECT_EQ(form.PrevKnobX(), 12);

  // The next left drag starts from where the pointer last was over the knob.
  Press(grip + QPoint(9, 0));
  MoveTo(grip + QPoint(10, 0));
  Release(grip + QPoint(10, 0));
  // One pixel from the recorded 12 to 13. Measured from the first grip at 3, the knob would have
  // jumped ten pixels to 758.
  EXPECT_EQ(Knob()->x(), 749);
}

TEST_F(WindowTest, ColumnLengthFromTheKnobShapesTheNextConversion) {
  Open();
  // The knob stops at 728 instead of going to 708, which gives one column, so the two letters take
  // two rows.
  DragKnob(-40);
  Type(QStringLiteral("ab"));
  Click("Image10");
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 1 cols and 2 rows."));
}

// --- Exit -------------------------------------------------------------------------------------

TEST_F(WindowTest, ExitDestroysThePlateAndClosesTheWindow) {
  TForm1& form = Open();
  Type(QStringLiteral("Hi"));
  Click("Image10");
  ASSERT_EQ(form.State().FreeForms.size(), 42u);
  Click("Image1");
  EXPECT_TRUE(form.State().FreeForms.empty());
  // Exit removes the converted text's objects from the scene as well as from the list, and six
  // other objects stay. The window is closed but not deleted, which is why form can still be read
  // here.
  EXPECT_EQ(form.Scene().GLScene1.Objects().ChildCount(), 6);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(WindowTest, ExitRightAfterStartClosesAtOnce) {
  TForm1& form = Open();
  // Nothing has been converted yet, so Exit has to cope with an empty FreeForms list.
  Click("Image1");
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(m_errors.empty());
}

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
