// SPDX-License-Identifier: GPL-3.0-or-later
// One label per line in the window: each line of the text a label, the sheet of their plates
// shown on the bed's outline, the status line's counts; and long work off the window's thread
// with its progress dialog and Cancel. Real widgets, real events, pixels read back.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "child_process.h"
#include "lib3mf_support.h"
#include "sheet/sheet_scene.h"
#include "ui/background_work.h"
#include "ui/preview_widget.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

using namespace std::chrono_literals;

class SheetWindowTest : public WindowTest {
 protected:
  // Types the lines, each after the first begun with Shift+Enter as a user starts a new line.
  void TypeLines(const QStringList& lines) {
    ASSERT_TRUE(EditHasFocus());
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    for (int k = 0; k < lines.size(); ++k) {
      if (k > 0) QTest::keyClick(Edit(), Qt::Key_Return, Qt::ShiftModifier);
      QTest::keyClicks(Edit(), lines[k]);
    }
    ASSERT_EQ(Edit()->text(), lines.join(QLatin1Char('\n')));
  }

  // Chooses the first entry of the Model box that begins with `model` ("Solid", "Sign"), key by
  // key as a user does.
  void ChooseModel(const QString& model) {
    auto* box = Find<QComboBox>("ModelBox");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    while (!box->currentText().startsWith(model) && box->currentIndex() < box->count() - 1) {
      QTest::keyClick(box, Qt::Key_Down);
    }
    ASSERT_TRUE(box->currentText().startsWith(model)) << box->currentText().toStdString();
    // Back in the text field with its text selected, to be typed over.
    Edit()->setFocus();
    Edit()->selectAll();
  }

  // The bounding boxes of the view's pixels in the plate's orange and in any colour that is not
  // the pale background.
  struct Drawn {
    QRect Plates, Anything;
  };
  Drawn OnScreen() {
    auto* view = Find<PreviewWidget>("GLSceneViewer1");
    const QImage shot = view->grabFramebuffer();
    if (qEnvironmentVariableIsSet("VELTRANE_SHOT")) shot.save(qEnvironmentVariable("VELTRANE_SHOT"));
    const QColor background = shot.pixelColor(2, 2);
    Drawn drawn;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        // The plate's orange, lit or in shade (the outline's greys have red, green and blue
        // close together).
        if (c.red() > 120 && c.red() - c.blue() > 80 && c.green() < 200) {
          drawn.Plates |= QRect(x, y, 1, 1);
        }
        if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                std::abs(c.blue() - background.blue()) > 60) {
          drawn.Anything |= QRect(x, y, 1, 1);
        }
      }
    }
    return drawn;
  }
};

TEST_F(SheetWindowTest, EachLineIsALabelOnTheBedShownWithItsOutline) {
  Open();
  ChooseModel(QStringLiteral("Solid"));
  Click("OneLabelPerLine");
  ASSERT_TRUE(Find<QCheckBox>("OneLabelPerLine")->isChecked());
  TypeLines({"Room 1", "Room 2", "Kitchen"});
  Click("Image10");
  EXPECT_EQ(Status(), "Sheet: 3 labels on 1 bed.");
  EXPECT_TRUE(m_errors.empty());
  // The bed's outline and the three plates.
  EXPECT_EQ(m_form->State().FreeForms.size(), 4u);
  // The braille panel reads the labels in turn, a row each (the built-in table: capital sign ⠠,
  // r ⠗, o ⠕, m ⠍, number sign ⠼ before each digit, 1 ⠁, 2 ⠃).
  EXPECT_TRUE(Find<QPlainTextEdit>("BrailleText")->toPlainText().startsWith(
      QString::fromUtf8("⠠⠗⠕⠕⠍⠀⠼⠁\n⠠⠗⠕⠕⠍⠀⠼⠃\n")))
      << Find<QPlainTextEdit>("BrailleText")->toPlainText().toStdString();

  m_form->Scene().GLScene1.NotifyChange();
  QTest::qWait(50);
  const Drawn drawn = OnScreen();
  ASSERT_FALSE(drawn.Plates.isEmpty());
  // The outline frames the plates: the drawing reaches beyond them on every side.
  EXPECT_LT(drawn.Anything.left(), drawn.Plates.left());
  EXPECT_GT(drawn.Anything.right(), drawn.Plates.right());
  EXPECT_LT(drawn.Anything.top(), drawn.Plates.top());
  EXPECT_GT(drawn.Anything.bottom(), drawn.Plates.bottom());

  // The choice is kept; off again, the text is one plate of three rows.
  Click("OneLabelPerLine");
  Click("Image10");
  EXPECT_EQ(Status().toStdString().rfind("Text converted in", 0), 0u) << Status().toStdString();
}

TEST_F(SheetWindowTest, LinesThatCannotBeLabelsAreNamed) {
  Open();
  ChooseModel(QStringLiteral("Solid"));
  Click("OneLabelPerLine");
  Edit()->setText(QString::fromUtf8("Room 1\n\xC3\xA9\nRoom 3"));
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text.toStdString(), "Line 2: the text gives no braille.");
}

TEST_F(SheetWindowTest, ManyLabelsFillMoreBeds) {
  Open();
  ChooseModel(QStringLiteral("Solid"));
  Click("OneLabelPerLine");
  QStringList lines;
  for (int k = 100; k < 125; ++k) lines << QStringLiteral("Room %1").arg(k);
  Edit()->setText(lines.join(QLatin1Char('\n')));
  Click("Image10");
  // The built-in table's "Room 100": 12 cells in rows of 10, a plate 80.45 x 24.65 mm at the
  // ada size: 2 across a 250 mm bed, 7 shelves of 24.65 + 5 in 210 mm: 14 to a bed.
  EXPECT_EQ(Status(), "Sheet: 25 labels on 2 beds.");
  EXPECT_EQ(m_form->State().FreeForms.size(), 27u);

  // Save writes a 3MF file for each bed, or the labels' braille, each label on a page of its own.
  test::TempDir folder;
  m_form->SetSaveFileChooser([&] { return ToQString(folder / "rooms.3mf"); });
  Click("Image9");
  EXPECT_TRUE(std::filesystem::exists(folder / "rooms.3mf"));
  EXPECT_TRUE(std::filesystem::exists(folder / "rooms-2.3mf"));
  EXPECT_FALSE(std::filesystem::exists(folder / "rooms-3.3mf"));
  EXPECT_EQ(Status(), QStringLiteral("Sheet saved on 2 beds: %1 to %2.")
                          .arg(ToQString(folder / "rooms.3mf"), ToQString(folder / "rooms-2.3mf")));
  // A file an earlier sheet of more beds left beside it is said, and left as it was.
  test::WriteFile(folder / "rooms-3.3mf", "older");
  Click("Image9");
  EXPECT_EQ(Status(), QStringLiteral("Sheet saved on 2 beds: %1 to %2. Warning: the file \"%3\" of an earlier "
                                     "sheet of more beds is left as it was: it is not part of this sheet.")
                          .arg(ToQString(folder / "rooms.3mf"), ToQString(folder / "rooms-2.3mf"),
                               ToQString(folder / "rooms-3.3mf")));
  EXPECT_EQ(test::ReadFile(folder / "rooms-3.3mf"), "older");
  m_form->SetSaveFileChooser([&] { return ToQString(folder / "rooms.brf"); });
  Click("Image9");
  // The built-in table: capital sign ",", r o o m, the number sign "#" before each digit, 1 "A",
  // 0 "J"; twelve cells in rows of ten.
  EXPECT_TRUE(test::ReadFile(folder / "rooms.brf")
                  .starts_with(",ROOM #A#J\r\n#J\r\n\f,ROOM #A#J\r\n#A\r\n\f"));
}

// The Sign model makes a sheet of signs, each raising its own line: the signs veltrane-cli
// --batch --sign makes of the same lines, placed where it places them.
TEST_F(SheetWindowTest, SignModelMakesTheSheetOfSignsTheCliMakes) {
#ifndef VELTRANE_HAVE_LIB3MF
  GTEST_SKIP() << "lib3mf is not installed";
#else
  Open();
  ChooseModel(QStringLiteral("Sign"));
  Click("OneLabelPerLine");
  TypeLines({"Room 1", "Office"});
  Click("Image10");
  ASSERT_TRUE(m_errors.empty()) << m_errors.front().text.toStdString();
  EXPECT_EQ(Status(), "Sheet: 2 labels on 1 bed.");
  test::TempDir folder;
  m_form->SetSaveFileChooser([&] { return ToQString(folder / "window.3mf"); });
  Click("Image9");
  test::WriteFile(folder / "signs.txt", "Room 1\nOffice\n");
  const test::CliOutcome cli = test::RunCli(
      {"--batch", (folder / "signs.txt").string(), "--sign", "-o", (folder / "cli.3mf").string()});
  ASSERT_EQ(cli.Status, 0) << cli.Err;

  const test::Read3mf window = test::ReadPackage(test::ReadFile(folder / "window.3mf"));
  const test::Read3mf made = test::ReadPackage(test::ReadFile(folder / "cli.3mf"));
  ASSERT_TRUE(window.Read);
  ASSERT_TRUE(made.Read);
  ASSERT_EQ(window.Objects.size(), 2u);
  ASSERT_EQ(made.Objects.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(window.Objects[k].Name, made.Objects[k].Name);
    EXPECT_EQ(window.Objects[k].Mesh.Triangles, made.Objects[k].Mesh.Triangles) << k;
    ASSERT_EQ(window.Objects[k].Mesh.Vertices.size(), made.Objects[k].Mesh.Vertices.size()) << k;
    for (std::size_t v = 0; v < made.Objects[k].Mesh.Vertices.size(); ++v) {
      const scene::TAffineVector a = window.Objects[k].Mesh.Vertices[v], b = made.Objects[k].Mesh.Vertices[v];
      ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "object " << k << " vertex " << v;
    }
  }
  ASSERT_EQ(window.Items.size(), made.Items.size());
  for (std::size_t k = 0; k < made.Items.size(); ++k) EXPECT_EQ(window.Items[k].Transform, made.Items[k].Transform);
  // A sign raises capitals: it is far taller than the solid plate of the same braille.
  EXPECT_GT(scene::BoundsOf(window.Objects[1].Mesh).Max.y - scene::BoundsOf(window.Objects[1].Mesh).Min.y, 30.0f);
#endif
}

// The tiles model makes no sheet, as veltrane-cli --batch makes none: the error says what to
// choose, and the plate shown stays.
TEST_F(SheetWindowTest, TilesModelMakesNoSheet) {
  TForm1& form = Open();
  Type(QStringLiteral("ab"));
  Click("Image10");
  const std::size_t instances = form.State().FreeForms.size();
  ASSERT_GT(instances, 0u);
  Click("OneLabelPerLine");
  Edit()->setText(QStringLiteral("Room 1\nRoom 2"));
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text.toStdString(),
            "One label per line makes a sheet of solid plates or signs, not of tiles: choose a Solid or "
            "Sign model.");
  EXPECT_EQ(form.State().FreeForms.size(), instances);
}

// The Save dialog offers the plate's braille as text; the filter chosen gives the suffix.
TEST_F(SheetWindowTest, SaveWritesBrailleForEmbossersAndUnicodeBraille) {
  Open();
  Type(QStringLiteral("Room 101"));
  Click("Image10");
  test::TempDir folder;
  const auto saveAs = [&](int filterSteps, const char* name) {
    WhenModal<QFileDialog>([&, filterSteps, name](QFileDialog* dialog) {
      EXPECT_EQ(dialog->nameFilters(),
                (QStringList{QStringLiteral("Stl 3d file (*.stl)"),
                             QStringLiteral("Braille text for embossers (*.brf)"),
                             QStringLiteral("Unicode braille (*.txt)")}));
      auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_NE(types, nullptr);
      types->setFocus();
      for (int k = 0; k < filterSteps; ++k) QTest::keyClick(types, Qt::Key_Down);
      auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(fileName, nullptr);
      fileName->setText(ToQString(folder / name));
      QTest::keyClick(fileName, Qt::Key_Return);
    });
    Click("Image9");
  };
  // The built-in table, ten cells to a row: capital sign dot 6 ",", r o o m "ROOM", the space,
  // the number sign 3456 "#" before each digit, 1 and 0 as a and j.
  saveAs(1, "room");
  EXPECT_EQ(test::ReadFile(folder / "room.brf"), ",ROOM #A#J\r\n#A\r\n");
  EXPECT_EQ(Status(), QStringLiteral("File : %1 saved successfully.").arg(ToQString(folder / "room.brf")));
  saveAs(2, "room");
  EXPECT_EQ(test::ReadFile(folder / "room.txt"), "⠠⠗⠕⠕⠍⠀⠼⠁⠼⠚\n⠼⠁\n");
}

// A Convert of the solid plate is built off the window's thread: with the progress dialog at
// once, Cancel leaves the plate shown as it was.
TEST_F(SheetWindowTest, CancelledSolidConvertKeepsThePlateShown) {
  TForm1& form = Open();
  auto* model = Find<QComboBox>("ModelBox");
  model->setFocus();
  QTest::keyClick(model, Qt::Key_Down);  // the solid plate
  ASSERT_TRUE(model->currentText().startsWith(QStringLiteral("Solid")));
  Edit()->setText(QStringLiteral("ab"));
  Click("Image10");
  ASSERT_TRUE(Status().startsWith(QStringLiteral("Text converted in 2 cols")));
  const std::size_t cells = form.State().Cells.size();

  // Nine thousand cells take long enough for the dialog to be up while they are built.
  form.SetWorkDelays({0ms});
  Edit()->setText(QString(9000, QLatin1Char('a')));
  bool dialogSeen = false;
  WhenModal<QProgressDialog>([&](QProgressDialog* dialog) {
    dialogSeen = true;
    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
  });
  Click("Image10");
  EXPECT_TRUE(dialogSeen);
  EXPECT_EQ(Status(), QStringLiteral("Convert was cancelled."));
  EXPECT_EQ(form.State().Cells.size(), cells);
  EXPECT_TRUE(m_errors.empty());
}

// The progress dialog of long work: shown past its delay, its Cancel tells the work to stop,
// the window takes no input meanwhile, and the work's error passes out.
TEST_F(SheetWindowTest, LongWorkShowsItsProgressAndCancelStopsIt) {
  Open();
  const QString before = Edit()->text();
  std::atomic<bool> sawCancel{false};
  bool dialogSeen = false;
  WhenModal<QProgressDialog>([&](QProgressDialog* dialog) {
    dialogSeen = true;
    EXPECT_EQ(dialog->objectName(), "WorkProgress");
    EXPECT_EQ(dialog->labelText(), "Building");
    // Typing into the window goes nowhere while the work runs.
    QTest::keyClicks(Edit(), "xyz");
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  RunInBackground(*m_form, QStringLiteral("Building"), {0ms}, true, [&](WorkProgress& progress) {
    progress.Total = 10;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!progress.Cancel && std::chrono::steady_clock::now() < end) {
      progress.Done = 3;
      std::this_thread::sleep_for(5ms);
    }
    sawCancel = progress.Cancel.load();
  });
  EXPECT_TRUE(dialogSeen);
  EXPECT_TRUE(sawCancel);
  EXPECT_EQ(Edit()->text(), before);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // Quick work shows no dialog; an error of the work passes out.
  EXPECT_THROW(RunInBackground(*m_form, QStringLiteral("Failing"), {500ms}, false,
                               [](WorkProgress&) { throw std::runtime_error("broken"); }),
               std::runtime_error);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
