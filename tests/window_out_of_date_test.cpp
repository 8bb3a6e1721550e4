// SPDX-License-Identifier: GPL-3.0-or-later
// The plate shown never disagrees with the controls in silence: a change after a Convert marks
// it out of date, and Save converts first, so the file is the plate of the controls as they are.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "test_support.h"
#include "ui/plate_options_dialog.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

using test::ReadFile;
using test::TempDir;

// Runs one scenario over a table of control changes: convert, save, apply one change, then compare
// the status line, the view's accessible description and the bytes of three saved files. Each
// table row carries a callable that takes the fixture and works the controls through its helpers.
// Two further tests cover the edges: changes made before any Convert, and a Save whose conversion
// fails.
const QString kOutOfDate = QStringLiteral(
    "The plate shown is out of date: Convert shows the changes, and Save converts first.");

// Declared ahead because the two types need each other: a case's callable takes the fixture, and
// the fixture takes the case as its parameter.
class OutOfDateTest;

struct ChangeCase {
  const char* name;
  bool solid;  // the case starts on the solid plate
  std::function<void(OutOfDateTest&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

// The table's callables are not members, so the helpers they use are made public here.
class OutOfDateTest : public WindowTest, public ::testing::WithParamInterface<ChangeCase> {
 public:
  using WindowTest::DragKnob;
  using WindowTest::Edit;
  using WindowTest::Find;

  // Saves through the save dialog's stand-in into `path` and returns the bytes written.
  std::string SaveTo(const std::filesystem::path& path) {
    // `path` is captured by copy: the chooser stays set on the form after this returns, while the
    // caller's path is a temporary.
    m_form->SetSaveFileChooser([path] { return std::optional<QString>(ToQString(path)); });
    Click("Image9");
    return ReadFile(path);
  }

  void ChangeOptionsInTheDialog() {
    // The handler is set up before the click that opens the dialog, and closes it with OK so the
    // new margin is taken.
    WhenModal<PlateOptionsDialog>([](PlateOptionsDialog* dialog) {
      dialog->findChild<QDoubleSpinBox*>(QStringLiteral("Margin"))->setValue(6);
      QTest::mouseClick(dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))
                            ->button(QDialogButtonBox::Ok),
                        Qt::LeftButton);
    });
    QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
  }
};

const ChangeCase kChanges[] = {
    {"slider", false, [](OutOfDateTest& t) { t.DragKnob(-16); }},
    {"text", false, [](OutOfDateTest& t) { QTest::keyClick(t.Edit(), Qt::Key_X); }},
    {"braille", false,
     [](OutOfDateTest& t) {
       QTest::keyClick(t.Find<QComboBox>("BrailleSelector"), Qt::Key_Down);
     }},
    {"keep words whole", false,
     [](OutOfDateTest& t) { QTest::mouseClick(t.Find("KeepWordsWhole"), Qt::LeftButton); }},
    {"model", false,
     [](OutOfDateTest& t) { QTest::keyClick(t.Find<QComboBox>("ModelBox"), Qt::Key_Down); }},
    {"plate options", true, [](OutOfDateTest& t) { t.ChangeOptionsInTheDialog(); }},
};

TEST_P(OutOfDateTest, ChangeAfterConvertIsSaidAndSaveWritesThePlateOfTheControls) {
  TempDir folder;
  Open();
  Type(QStringLiteral("ab cdefgh 12 ij"));
  // One Down moves from the tiles to the solid plate. The "model" case starts on the tiles and
  // makes this same keystroke as its change.
  if (GetParam().solid) QTest::keyClick(Find<QComboBox>("ModelBox"), Qt::Key_Down);
  Click("Image10");
  const std::string before = SaveTo(folder / "before.stl");
  // An empty first file would make the last comparison with `before` pass for nothing.
  ASSERT_FALSE(before.empty());
  QWidget* view = Find("GLSceneViewer1");
  // Read while the plate is up to date, so the check after the change proves the notice is
  // appended to this text.
  const QString description = view->accessibleDescription();

  GetParam().change(*this);
  ASSERT_TRUE(m_errors.empty()) << m_errors.front().text.toStdString();
  EXPECT_EQ(Status(), kOutOfDate);
  EXPECT_EQ(view->accessibleDescription(), description + QStringLiteral(", out of date: press Convert"));

  // Save converts first: the file is what Convert then Save gives, not the plate shown before.
  const std::string saved = SaveTo(folder / "saved.stl");
  EXPECT_EQ(Status(), QStringLiteral("File : %1 saved successfully.")
                          .arg(ToQString(folder / "saved.stl")));
  EXPECT_FALSE(view->accessibleDescription().contains(QStringLiteral("out of date")));
  // Nothing changed since the save, so this Convert gives the reference plate. Equal bytes show
  // that Save used the current controls; the difference from `before` shows that the change really
  // altered the plate.
  Click("Image10");
  EXPECT_TRUE(saved == SaveTo(folder / "converted.stl"));
  EXPECT_FALSE(saved == before);
  EXPECT_TRUE(m_errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Window, OutOfDateTest, ::testing::ValuesIn(kChanges),
                         [](const auto& test) {
                           std::string name = test.param.name;
                           // Test names may not hold spaces: "keep words whole" becomes
                           // "keep_words_whole".
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

// With no plate converted yet there is nothing to be out of date, so the start message stays.
TEST_F(WindowTest, ChangesBeforeTheFirstConvertLeaveTheStatusAlone) {
  Open();
  Type(QStringLiteral("ab"));
  DragKnob(4);
  EXPECT_EQ(Status(), QStringLiteral("Veltrane started."));
}

TEST_F(WindowTest, SaveOfAnOutOfDatePlateThatNoLongerConvertsWritesNothing) {
  TempDir folder;
  TForm1& form = Open();
  // Set only if the chooser runs, which shows that the conversion comes before the question for a
  // file name.
  bool asked = false;
  form.SetSaveFileChooser([&] {
    asked = true;
    return std::optional<QString>(ToQString(folder / "plate.stl"));
  });
  Type(QStringLiteral("ab"));
  QTest::keyClick(Find<QComboBox>("ModelBox"), Qt::Key_Down);  // the solid plate
  Click("Image10");
  QTest::keyClick(Edit(), Qt::Key_Backspace);
  QTest::keyClick(Edit(), Qt::Key_Backspace);  // no text: a solid plate of nothing
  Click("Image9");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text,
            QStringLiteral("There is nothing to print: the text gives no braille cells."));
  EXPECT_FALSE(asked) << "the save dialog came up for a plate that did not convert";
  EXPECT_FALSE(std::filesystem::exists(folder / "plate.stl"));
  // The failed conversion replaced nothing, so the notice stays.
  EXPECT_EQ(Status(), kOutOfDate);
}

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
