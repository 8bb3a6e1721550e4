// SPDX-License-Identifier: GPL-3.0-or-later
// A tiles Convert in the real window runs off the window's thread: past its delay the progress
// dialog counts the cells built, its Cancel stops the build and leaves the plate shown as it
// was, the view's scene never holds a plate half built, and what is left once the conversion
// is over is what a conversion on the window's own thread left.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

#include <chrono>

#include "test_support.h"
#include "ui/preview_widget.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

using namespace std::chrono_literals;

class TilesProgressTest : public WindowTest {
 protected:
  // A window reading its parts from a folder that holds the support tile, and the dot when
  // `dotFileThere`.
  TForm1& OpenWithParts(bool dotFileThere) {
    test::CopyParts(m_parts.Path(), {"braille_support2.stl"});
    if (dotFileThere) test::CopyParts(m_parts.Path(), {"braille_dot.stl"});
    return Open(plate::PartLibrary(m_parts.Path()));
  }

  test::TempDir m_parts;
};

// Nine thousand cells take long enough for the dialog to be up while they are built.
const QString kLongText(9000, QLatin1Char('a'));

TEST_F(TilesProgressTest, DialogCountsTheCellsAndCancelKeepsThePlateShown) {
  TForm1& form = OpenWithParts(true);
  Type(QStringLiteral("ab"));
  Click("Image10");
  ASSERT_EQ(Status(), QStringLiteral("Text converted in 2 cols and 1 rows."));
  const plate::FreeFormList shown = form.State().FreeForms;
  const std::size_t cells = form.State().Cells.size();
  const scene::TAffineVector target = form.Scene().GLSphere1->Position.AsAffineVector();

  form.SetWorkDelays({0ms});
  Edit()->setText(kLongText);
  bool dialogSeen = false;
  WhenModal<QProgressDialog>([&](QProgressDialog* dialog) {
    dialogSeen = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Converting"));
    QPointer<QProgressDialog> alive(dialog);
    // It counts the cells of the plate being built, in a scene of its own: the view's scene
    // still holds the plate shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive && alive->maximum() == 9000; }, 5000));
    EXPECT_EQ(form.State().FreeForms, shown);
    ASSERT_TRUE(alive) << "the conversion ended before Cancel";
    QTest::mouseClick(alive->findChild<QPushButton*>(), Qt::LeftButton);
  });
  Click("Image10");
  EXPECT_TRUE(dialogSeen);
  EXPECT_EQ(Status(), QStringLiteral("Convert was cancelled."));
  EXPECT_EQ(form.State().FreeForms, shown);
  EXPECT_EQ(form.State().Cells.size(), cells);
  const scene::TAffineVector after = form.Scene().GLSphere1->Position.AsAffineVector();
  EXPECT_TRUE(after.x == target.x && after.y == target.y) << "the camera's target moved";
  EXPECT_TRUE(m_errors.empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // Converted to the end, the long plate is shown whole, in the view's scene.
  form.SetWorkDelays({});
  Click("Image10");
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 10 cols and 900 rows."));
  // Each a: its twelve tiles and dot 1.
  ASSERT_EQ(form.State().FreeForms.size(), 9000u * 13);
  for (const scene::TGLFreeForm* instance : form.State().FreeForms) {
    ASSERT_EQ(instance->Parent(), &form.Scene().GLScene1.Objects());
    ASSERT_EQ(instance->Scene(), &form.Scene().GLScene1);
  }
}

// A part file that fails after the first cell stops the conversion there, as before: the error
// is shown, the status line keeps its text, and the scene holds the cells built before it.
TEST_F(TilesProgressTest, PartFileErrorLeavesTheCellsBuiltBeforeIt) {
  TForm1& form = OpenWithParts(false);
  Type(QStringLiteral(" a"));
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(Status(), QStringLiteral("Veltrane started."));
  // The blank cell's twelve tiles, then the a's twelve and its dot, whose file is missing.
  EXPECT_EQ(form.State().FreeForms.size(), 25u);
  for (const scene::TGLFreeForm* instance : form.State().FreeForms) {
    EXPECT_EQ(instance->Parent(), &form.Scene().GLScene1.Objects());
    EXPECT_EQ(instance->Scene(), &form.Scene().GLScene1);
  }
}

// The ordinary quick conversion: its plate is in the view's scene, as a conversion on the
// window's own thread made it.
TEST_F(TilesProgressTest, QuickConversionShowsNoDialog) {
  TForm1& form = OpenWithParts(true);
  Type(QStringLiteral("abcd"));
  Click("Image10");
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 4 cols and 1 rows."));
  ASSERT_EQ(form.State().FreeForms.size(), 4u * 12 + 1 + 2 + 2 + 3);
  for (const scene::TGLFreeForm* instance : form.State().FreeForms) {
    EXPECT_EQ(instance->Scene(), &form.Scene().GLScene1);
  }
  EXPECT_TRUE(m_errors.empty());
}

}  // namespace
}  // namespace veltrane::ui
