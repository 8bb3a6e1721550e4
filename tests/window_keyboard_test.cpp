// SPDX-License-Identifier: GPL-3.0-or-later
// The window with the keyboard alone, through real key events: the Tab order, the picture
// buttons' Space and Enter, the shortcuts, the slider's keys, the focus ring that only keyboard
// focus shows, and a whole Convert and Save with the real save dialog. The window must be the
// active one for focus to move, so these tests run on a display of their own
// (run_on_own_display.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include <cmath>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "test_support.h"
#include "ui/plate_options_dialog.h"
#include "ui/preview_widget.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

using test::ReadFile;
using test::TempDir;

class KeyboardTest : public WindowTest {
 protected:
  TForm1& OpenActive() {
    TForm1& form = Open();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    return form;
  }

  QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
  }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Window(), static_cast<Qt::Key>(key), modifiers);
  }

  // The names the focus visits, one Tab (or Shift+Tab) at a time.
  std::vector<std::string> Walk(int steps, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    std::vector<std::string> names;
    for (int i = 0; i < steps; ++i) {
      Key(Qt::Key_Tab, modifiers);
      names.push_back(FocusName().toStdString());
    }
    return names;
  }

  // Tabs from the text field to `name`, as a keyboard user gets there.
  void TabTo(const char* name) {
    for (int i = 0; i < 12 && FocusName() != QLatin1String(name); ++i) Key(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), QLatin1String(name));
  }

  // Makes `window` the active window once it is shown, as a window manager would.
  static void ActivateWhenShown(QWidget* window) {
    for (int i = 0; i < 250 && !window->isActiveWindow(); ++i) {
      if (window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed()) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window, 200);  // the loop asks again
      } else {
        QTest::qWait(20);
      }
    }
  }

  QImage Shot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

// --- Tab order --------------------------------------------------------------------------------

TEST_F(KeyboardTest, TabRunsThroughTheControlsInReadingOrderAndBack) {
  OpenActive();
  ASSERT_EQ(FocusName(), QStringLiteral("Edit4"));
  // Before the first Convert the braille text line is not there yet.
  EXPECT_EQ(Walk(12), (std::vector<std::string>{"Shape1", "Image10", "Image9", "Image6",
                                               "PlateOptionsButton", "Image1", "GLSceneViewer1",
                                               "BrailleSelector", "KeepWordsWhole",
                                               "OneLabelPerLine", "ModelBox", "Edit4"}));

  Key(Qt::Key_Return);  // converts, and the braille panel appears
  ASSERT_TRUE(Status().startsWith(QStringLiteral("Text converted")));
  const std::vector<std::string> forward{
      "Shape1",      "Image10", "Image9",         "Image6",          "PlateOptionsButton",
      "Image1",      "BrailleText", "ReadsAs",    "GLSceneViewer1",  "BrailleSelector",
      "KeepWordsWhole", "OneLabelPerLine", "ModelBox", "Edit4"};
  EXPECT_EQ(Walk(14), forward);
  std::vector<std::string> backward(forward.rbegin() + 1, forward.rend());
  backward.push_back("Edit4");
  EXPECT_EQ(Walk(14, Qt::ShiftModifier), backward);
}

TEST_F(KeyboardTest, PointerClicksLeaveTheFocusInTheTextField) {
  TForm1& form = OpenActive();
  form.SetSaveFileChooser([] { return std::optional<QString>(); });
  Click("Image10");
  Click("Image9");
  QTest::mouseClick(Window(), Qt::LeftButton, {}, Centre(Find("GLSceneViewer1")));
  Press(Centre(Knob()));
  Release(Centre(Knob()));
  EXPECT_EQ(FocusName(), QStringLiteral("Edit4"));
}

// --- keys that act ----------------------------------------------------------------------------

enum class Outcome { Converted, SaveAsked, PageOpened, Closed, OptionsShown };

struct KeyCase {
  const char* focus;  // where Tab has brought the focus first
  int key;
  Qt::KeyboardModifiers modifiers;
  Outcome outcome;
  const char* label;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.label; }

class KeyActionTest : public KeyboardTest, public ::testing::WithParamInterface<KeyCase> {};

const KeyCase kKeyCases[] = {
    {"Edit4", Qt::Key_Return, Qt::NoModifier, Outcome::Converted, "Enter in the text field"},
    {"Edit4", Qt::Key_Enter, Qt::KeypadModifier, Outcome::Converted, "keypad Enter in the text"},
    {"Image10", Qt::Key_Space, Qt::NoModifier, Outcome::Converted, "Space on Convert"},
    {"Image10", Qt::Key_Return, Qt::NoModifier, Outcome::Converted, "Enter on Convert"},
    {"Image9", Qt::Key_Space, Qt::NoModifier, Outcome::SaveAsked, "Space on Save"},
    {"Image9", Qt::Key_Return, Qt::NoModifier, Outcome::SaveAsked, "Enter on Save"},
    {"Image6", Qt::Key_Space, Qt::NoModifier, Outcome::PageOpened, "Space on How to print"},
    {"Image1", Qt::Key_Return, Qt::NoModifier, Outcome::Closed, "Enter on Exit"},
    {"Image1", Qt::Key_Space, Qt::NoModifier, Outcome::Closed, "Space on Exit"},
    {"PlateOptionsButton", Qt::Key_Return, Qt::NoModifier, Outcome::OptionsShown,
     "Enter on Plate options"},
    {"PlateOptionsButton", Qt::Key_Enter, Qt::KeypadModifier, Outcome::OptionsShown,
     "keypad Enter on Plate options"},
    {"PlateOptionsButton", Qt::Key_Space, Qt::NoModifier, Outcome::OptionsShown,
     "Space on Plate options"},
    {"Edit4", Qt::Key_S, Qt::ControlModifier, Outcome::SaveAsked, "Ctrl+S in the text field"},
    {"Image6", Qt::Key_S, Qt::ControlModifier, Outcome::SaveAsked, "Ctrl+S on a button"},
    {"Edit4", Qt::Key_F1, Qt::NoModifier, Outcome::PageOpened, "F1 in the text field"},
    {"Shape1", Qt::Key_F1, Qt::NoModifier, Outcome::PageOpened, "F1 on the slider"},
};

TEST_P(KeyActionTest, KeyDoesWhatTheClickDoes) {
  const KeyCase& c = GetParam();
  TForm1& form = OpenActive();
  int asked = 0;
  form.SetSaveFileChooser([&] {
    ++asked;
    return std::optional<QString>();
  });
  Type(QStringLiteral("Hi"));
  TabTo(c.focus);
  int optionsShown = 0;
  if (c.outcome == Outcome::OptionsShown) {
    WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
      ++optionsShown;
      dialog->reject();
    });
  }
  Key(c.key, c.modifiers);

  EXPECT_EQ(optionsShown, c.outcome == Outcome::OptionsShown ? 1 : 0);
  EXPECT_EQ(form.State().FreeForms.empty(), c.outcome != Outcome::Converted);
  EXPECT_EQ(asked, c.outcome == Outcome::SaveAsked ? 1 : 0);
  EXPECT_EQ(m_opened.size(), c.outcome == Outcome::PageOpened ? 1u : 0u);
  EXPECT_EQ(form.isVisible(), c.outcome != Outcome::Closed);
  if (c.outcome == Outcome::Converted) {
    EXPECT_EQ(Status(), QStringLiteral("Text converted in 3 cols and 1 rows."));
  }
  EXPECT_TRUE(m_errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Window, KeyActionTest, ::testing::ValuesIn(kKeyCases));

TEST_F(KeyboardTest, HeldSpacePressesOnceOnRelease) {
  TForm1& form = OpenActive();
  int asked = 0;
  form.SetSaveFileChooser([&] {
    ++asked;
    return std::optional<QString>();
  });
  TabTo("Image9");
  QTest::keyPress(Window(), Qt::Key_Space);
  EXPECT_EQ(asked, 0) << "nothing before the release";
  QTest::keyRelease(Window(), Qt::Key_Space);
  EXPECT_EQ(asked, 1);
  Key(Qt::Key_Tab);  // a press that ends with the focus elsewhere presses nothing
  TabTo("Image9");
  QTest::keyPress(Window(), Qt::Key_Space);
  Key(Qt::Key_Tab);
  QTest::keyRelease(Window(), Qt::Key_Space);
  EXPECT_EQ(asked, 1);
}

// The view, reached with Tab, turns the camera with the arrow keys and moves it nearer and away
// with + and -, and draws again each time.
TEST_F(KeyboardTest, ViewKeysOrbitAndZoomTheCamera) {
  TForm1& form = OpenActive();
  TabTo("GLSceneViewer1");
  scene::TGLCamera& camera = *form.Scene().GLCamera1;
  const auto distance = [&] {
    const scene::TAffineVector c = camera.Position.AsAffineVector();
    const scene::TAffineVector t = camera.TargetPosition();
    return std::hypot(c.x - t.x, c.y - t.y, c.z - t.z);
  };
  const auto* view = Find<PreviewWidget>("GLSceneViewer1");
  for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
    SCOPED_TRACE(key);
    const scene::TAffineVector before = camera.Position.AsAffineVector();
    const float away = distance();
    const int paints = view->PaintCount();
    Key(key);
    const scene::TAffineVector after = camera.Position.AsAffineVector();
    EXPECT_GT(std::hypot(after.x - before.x, after.y - before.y, after.z - before.z), 1.0f);
    EXPECT_NEAR(distance(), away, 1e-3f * away) << "an orbit keeps the distance";
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->PaintCount() > paints; }, 2000));
  }
  // Left then Right, Up then Down: back where it started.
  const scene::TAffineVector start = camera.Position.AsAffineVector();
  Key(Qt::Key_Left);
  Key(Qt::Key_Right);
  const scene::TAffineVector back = camera.Position.AsAffineVector();
  EXPECT_NEAR(back.x, start.x, 1e-3f);
  EXPECT_NEAR(back.z, start.z, 1e-3f);

  const float away = distance();
  Key(Qt::Key_Plus);
  EXPECT_LT(distance(), 0.95f * away);
  Key(Qt::Key_Minus);
  EXPECT_NEAR(distance(), away, 1e-3f * away);
  EXPECT_EQ(FocusName(), QLatin1String("GLSceneViewer1")) << "the keys moved the focus";
}

TEST_F(KeyboardTest, ShortcutsAreShownInTheTooltips) {
  OpenActive();
  EXPECT_TRUE(Find("Edit4")->toolTip().contains(QStringLiteral("Enter")));
  EXPECT_TRUE(Find("Shape1")->toolTip().contains(QStringLiteral("arrow keys")));
  EXPECT_TRUE(Find("Image10")->toolTip().contains(QStringLiteral("(Enter)")));
  EXPECT_TRUE(Find("Image9")->toolTip().contains(QStringLiteral("(Ctrl+S)")));
  EXPECT_EQ(Find("Image6")->toolTip(), QStringLiteral("Learn how to 3d print this file (F1)"));
}

// --- the slider -------------------------------------------------------------------------------

struct SliderKeyCase {
  int key;
  int presses;
  int colLength;
  int knobLeft;  // the place that means that column length: 728 + 2 x colLength
};

void PrintTo(const SliderKeyCase& c, std::ostream* out) {
  *out << QKeySequence(c.key).toString().toStdString() << " x" << c.presses;
}

class SliderKeyTest : public KeyboardTest, public ::testing::WithParamInterface<SliderKeyCase> {};

const SliderKeyCase kSliderKeys[] = {
    {Qt::Key_Right, 1, 11, 750},    {Qt::Key_Up, 2, 12, 752},      {Qt::Key_Left, 1, 9, 746},
    {Qt::Key_Down, 3, 7, 742},      {Qt::Key_PageUp, 1, 15, 758},  {Qt::Key_PageDown, 1, 5, 738},
    {Qt::Key_Home, 1, 1, 730},      {Qt::Key_End, 1, 20, 768},     {Qt::Key_Left, 12, 1, 730},
    {Qt::Key_Right, 15, 20, 768},   {Qt::Key_PageUp, 3, 20, 768},
};

TEST_P(SliderKeyTest, ArrowKeysSetTheColumnLengthAndMoveTheKnob) {
  const SliderKeyCase& c = GetParam();
  TForm1& form = OpenActive();
  TabTo("Shape1");
  for (int i = 0; i < c.presses; ++i) Key(c.key);
  EXPECT_EQ(form.State().ColLength, c.colLength);
  EXPECT_EQ(Knob()->x(), c.knobLeft);
  EXPECT_EQ(Find<QLabel>("Label8")->text(), QStringLiteral("Col length: %1").arg(c.colLength));
  EXPECT_EQ(FocusName(), QStringLiteral("Shape1")) << "the arrows do not move the focus";
}

INSTANTIATE_TEST_SUITE_P(Window, SliderKeyTest, ::testing::ValuesIn(kSliderKeys));

TEST_F(KeyboardTest, SliderKeysAfterADragStepFromTheDraggedValue) {
  TForm1& form = OpenActive();
  DragKnob(-17);  // to 731: column length 1
  ASSERT_EQ(form.State().ColLength, 1);
  TabTo("Shape1");
  Key(Qt::Key_Right);
  EXPECT_EQ(form.State().ColLength, 2);
  EXPECT_EQ(Knob()->x(), 732);
}

// --- the focus ring ---------------------------------------------------------------------------

// Each picture button and the knob look exactly as before when used with the pointer, show a
// dark ring at their edge while they hold the keyboard's focus, and lose it with the focus.
TEST_F(KeyboardTest, FocusRingShowsOnlyWithKeyboardFocus) {
  TForm1& form = OpenActive();
  form.SetSaveFileChooser([] { return std::optional<QString>(); });
  const QColor ink(0x26, 0x32, 0x38);
  for (const char* name : {"Shape1", "Image10", "Image9", "Image6", "Image1"}) {
    SCOPED_TRACE(name);
    QWidget* control = Find(name);
    const QImage plain = Shot(control);
    if (std::string(name) != "Image1" && std::string(name) != "Shape1") {
      Click(name);  // Exit would close, the knob takes drags, not clicks
      EXPECT_EQ(Shot(control), plain) << "a click leaves no ring";
    }
    TabTo(name);
    const QImage ringed = Shot(control);
    EXPECT_NE(ringed, plain);
    if (std::string(name) == "Shape1") {
      EXPECT_EQ(ringed.pixelColor(0, 7), QColor(Qt::black)) << "dotted square round the knob";
    } else {
      for (const QPoint at : {QPoint(1, 1), QPoint(control->width() - 2, control->height() - 2),
                              QPoint(control->width() / 2, 1)}) {
        EXPECT_EQ(ringed.pixelColor(at), ink) << at.x() << "," << at.y();
      }
    }
    Key(Qt::Key_Tab);
    EXPECT_EQ(Shot(control), plain) << "the ring goes with the focus";
    // Back round to the text field for the next control.
    TabTo("Edit4");
  }
}

TEST_F(KeyboardTest, RingStaysWhenTheFocusComesBackFromTheSaveDialog) {
  TForm1& form = OpenActive();
  form.SetSaveFileChooser({});  // the real dialog
  QWidget* save = Find("Image9");
  TabTo("Image9");
  const QImage ringed = Shot(save);
  WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  Key(Qt::Key_Space);
  EXPECT_EQ(Status(), QStringLiteral("Save file was cancelled"));
  EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(FocusName(), QStringLiteral("Image9"));
  EXPECT_EQ(Shot(save), ringed);
}

// --- the keyboard back after a dialog ---------------------------------------------------------

// The save dialog and the error box each take the keyboard, as a window manager gives it to a
// new window; once they close, the main window has it again, and Ctrl+S typed on the keyboard
// (sent to whichever window has the focus) reaches it.
TEST_F(KeyboardTest, KeyboardIsBackInTheWindowAfterTheSaveDialogAndTheErrorBox) {
  TForm1& form = OpenActive();
  SetErrorPresenter({});  // the real error box
  auto keyboardBack = [&] {
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == Window(); }, 3000);
  };
  int asked = 0;
  auto countingChooser = [&] {
    ++asked;
    return std::optional<QString>();
  };

  form.SetSaveFileChooser({});
  bool dialogShown = false;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    ActivateWhenShown(dialog);
    dialogShown = dialog->isActiveWindow();
    dialog->reject();
  });
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(dialogShown) << "the save dialog never had the keyboard";
  EXPECT_TRUE(keyboardBack()) << "after the save dialog";
  EXPECT_EQ(FocusName(), QStringLiteral("Edit4"));
  form.SetSaveFileChooser(countingChooser);
  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(asked, 1);

  // An error: the solid plate of no text.
  QTest::keyClick(Find<QComboBox>("ModelBox"), Qt::Key_Down);
  Type(QString());
  QString boxName;
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    ActivateWhenShown(box);
    boxName = box->accessibleName();
    QTest::keyClick(box, Qt::Key_Return);
  });
  Key(Qt::Key_Return);
  EXPECT_EQ(boxName, QStringLiteral("Error"));
  EXPECT_TRUE(keyboardBack()) << "after the error box";
  EXPECT_EQ(FocusName(), QStringLiteral("Edit4"));
  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(asked, 2);
}

// --- a whole session without the pointer ------------------------------------------------------

// Type, Enter, Tab to Save, Space, type the path into the save dialog, Enter: the file holds
// the same plate as veltrane-cli writes for the text.
TEST_F(KeyboardTest, ConvertAndSaveWithTheKeyboardWritesTheCommandLinesPlate) {
  TempDir folder;
  const std::filesystem::path file = folder / "keys.stl";
  OpenActive();
  Type(QStringLiteral("Dot 42!?"));
  Key(Qt::Key_Return);
  ASSERT_EQ(Status(), QStringLiteral("Text converted in 10 cols and 2 rows."));
  TabTo("Image9");

  bool typed = false;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    // What a window manager does for a new dialog; Xvfb has none. The dialog is modal before
    // its window is up, so wait for that first.
    ActivateWhenShown(dialog);
    QWidget* field = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit*>(field)) {
      ADD_FAILURE() << "the dialog does not start in its name field: "
                    << (field ? field->metaObject()->className() : "none") << " "
                    << (field ? field->objectName().toStdString() : "") << " active "
                    << dialog->isActiveWindow();
      dialog->reject();
      return;
    }
    QTest::keyClicks(field, ToQString(file));
    typed = true;
    // The first Enter may only take the name completer's choice; the next one saves.
    for (int i = 0; i < 3 && dialog->isVisible(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QApplication::processEvents();
    }
    if (dialog->isVisible()) {
      ADD_FAILURE() << "Enter did not accept the save dialog";
      dialog->reject();
    }
  });
  Key(Qt::Key_Space);
  ASSERT_TRUE(typed);
  ASSERT_EQ(Status(), QStringLiteral("File : %1 saved successfully.").arg(ToQString(file)));

  const std::filesystem::path cliFile = folder / "cli.stl";
  const std::string command = std::string(VELTRANE_CLI) + " --quiet --parts '" +
                              test::DataDir().string() + "' 'Dot 42!?' -o '" + cliFile.string() +
                              "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string saved = ReadFile(file);
  EXPECT_FALSE(saved.empty());
  EXPECT_TRUE(saved == ReadFile(cliFile)) << "the window's file differs from the CLI's";
}

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
