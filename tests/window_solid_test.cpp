// SPDX-License-Identifier: GPL-3.0-or-later
// The window's Model choice and the solid plate: real widgets, real events, pixels read back.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <ostream>
#include <vector>

#include "core/placed_cells.h"
#include "formats/binary_stl.h"
#include "plate/print_jobs.h"
#include "formats/three_mf.h"
#include "plate/solid_conversion.h"
#include "plate/solid_plate.h"
#include "ui/model_controls.h"
#include "ui/plate_options_dialog.h"
#include "ui/preview_widget.h"
#include "window_fixture.h"
#include "walk_text.h"
#include "job_support.h"

namespace veltrane::ui {
namespace {

using test::ReadFile;
using test::TempDir;

scene::IndexedMesh ExpectedSolid(const char* text, plate::PlateOptions options = {}) {
  core::LayoutState state;
  core::PlacedCells cells;
  test::WalkText(state, text, cells);
  return plate::BuildSolidPlate(cells, options);
}

class SolidWindowTest : public WindowTest {
 protected:
  QComboBox* ModelBox() { return Find<QComboBox>("ModelBox"); }

  // Moves the choice `steps` entries down (or up) with the arrow keys, as a keyboard user does
  // once the choice has the focus. (Its pop-up list is left alone: tests share one display, and
  // a pop-up needs a pointer grab that another test's window may hold.)
  void ChooseModel(int steps) {
    for (int k = 0; k < std::abs(steps); ++k) {
      QTest::keyClick(ModelBox(), steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
  }

  // The view's pixels that are not background: their bounding box.
  QRect PlateOnScreen() {
    auto* view = Find<PreviewWidget>("GLSceneViewer1");
    const QImage shot = view->grabFramebuffer();
    QRect box;
    for (int y = 0; y < shot.height(); y += 2) {
      for (int x = 0; x < shot.width(); x += 2) {
        const QColor c = shot.pixelColor(x, y);
        // The support material's orange, lit or in shade; the background is a pale cream.
        if (c.red() > 120 && c.green() < 200 && c.blue() < 110) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }
};

TEST_F(SolidWindowTest, ModelChoiceStartsOnTilesInTheHeaderBar) {
  Open();
  QWidget* controls = Find("ModelControls");
  EXPECT_EQ(controls->parentWidget(), Find("Panel2"));
  EXPECT_EQ(controls->geometry(), QRect(604, 9, 194, 23));
  // Clear of the title, inside the bar.
  EXPECT_GT(controls->x(), Find("Label6")->geometry().right());
  EXPECT_LE(controls->geometry().bottom(), Find("Panel2")->height() - 1);
  EXPECT_EQ(ModelBox()->currentText(), QStringLiteral("Tiles"));
  QStringList items;
  for (int k = 0; k < ModelBox()->count(); ++k) items << ModelBox()->itemText(k);
  EXPECT_EQ(items, (QStringList{"Tiles", "Solid, ada", "Solid, marburg", "Solid, nls",
                                "Solid, classic", "Solid, california", "Solid, australia"}));
  EXPECT_EQ(ModelBox()->accessibleName(), QStringLiteral("Model"));
}

TEST_F(SolidWindowTest, ChoosingTheSolidPlateShowsItsBaseAndDotsFramedAsTheTiles) {
  TForm1& form = Open();
  Type(QStringLiteral("Hi"));
  Click("Image10");
  ASSERT_EQ(form.State().FreeForms.size(), 42u);
  QTest::qWait(50);
  const QRect tiles = PlateOnScreen();

  ChooseModel(1);  // Solid plate, ada
  Click("Image10");
  const scene::IndexedMesh expected = ExpectedSolid("Hi");
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 3 cols and 1 rows. ") +
                          QString::fromStdString(plate::SolidPlateStatus(expected)));
  // One part instance, the base, with a child instance for each dot of the saved plate, each
  // standing where the saved plate's dot has its apex.
  ASSERT_EQ(form.State().FreeForms.size(), 1u);
  const scene::TGLFreeForm& solid = *form.State().FreeForms.front();
  ASSERT_EQ(solid.Meshes.Count(), 1);
  EXPECT_EQ(form.Scene().GLScene1.Objects().ChildCount(), 6 + 1);
  const float apex = 2.0f + 0.75f;  // the base and the ada dot's height
  std::vector<scene::TAffineVector> apexes;
  for (const scene::TAffineVector& v : expected.Vertices) {
    if (v.z == apex) apexes.push_back(v);
  }
  ASSERT_EQ(apexes.size(), 6u);  // the capital sign, H and i
  ASSERT_EQ(solid.ChildCount(), 6);
  solid.ForEachChild([&](const scene::TGLBaseSceneObject& dot) {
    const scene::TAffineVector at = dot.Position.AsAffineVector();
    const float x = at.x / plate::kPreviewScale, y = at.y / plate::kPreviewScale;
    EXPECT_TRUE(std::any_of(apexes.begin(), apexes.end(), [&](const scene::TAffineVector& a) {
      return std::hypot(a.x - x, a.y - y) <= 0.01f;
    })) << "no dot of the saved plate at " << x << ", " << y;
  });

  QTest::qWait(50);
  const QRect shown = PlateOnScreen();
  ASSERT_FALSE(shown.isEmpty()) << "the solid is not drawn";
  // Framed as the tiles are: about the same place and size on screen.
  EXPECT_NEAR(shown.center().x(), tiles.center().x(), 40);
  EXPECT_NEAR(shown.center().y(), tiles.center().y(), 40);
  EXPECT_NEAR(shown.width(), tiles.width(), tiles.width() * 0.35);
}

TEST_F(SolidWindowTest, SaveOffersThePrintReadyFormatsAndWritesTheShownSolid) {
  TempDir folder;
  TForm1& form = Open();
  Type(QStringLiteral("Hi"));
  ChooseModel(2);  // Solid plate, marburg; nothing converted yet, so nothing converts
  EXPECT_TRUE(form.State().FreeForms.empty());
  Click("Image10");
  plate::PlateOptions marburg;
  marburg.Size = *plate::FindSizePreset("marburg");
  const scene::IndexedMesh expected = ExpectedSolid("Hi", marburg);

  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->nameFilters(), (QStringList{QStringLiteral("3MF print-ready (*.3mf)"),
                                                  QStringLiteral("Binary STL (*.stl)"),
                                                  QStringLiteral("Stl 3d file (*.stl)")}));
    EXPECT_EQ(dialog->nameFilters().first(), QStringLiteral("3MF print-ready (*.3mf)"));
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("3mf"));
    dialog->selectFile(ToQString(folder / "plate"));
    static_cast<QDialog*>(dialog)->accept();
  });
  Click("Image9");
  EXPECT_TRUE(ReadFile(folder / "plate.3mf") ==
              formats::ThreeMfBytes(plate::SolidPlateJob(std::make_shared<const scene::IndexedMesh>(expected),
                                                         plate::PlateMetadata("Hi", nullptr, &marburg.Size))));
  EXPECT_EQ(Status(), QStringLiteral("File : %1 saved successfully.").arg(ToQString(folder / "plate.3mf")));

  form.SetSaveFileChooser([&] { return ToQString(folder / "plate.stl"); });
  Click("Image9");
  EXPECT_TRUE(ReadFile(folder / "plate.stl") == formats::BinaryStlBytes(test::MeshJob(expected)));

  // Back to the tiles: Save converts first and writes the tiles' ASCII STL again.
  ChooseModel(-2);
  ASSERT_EQ(ModelBox()->currentText(), QStringLiteral("Tiles"));
  Click("Image9");
  EXPECT_EQ(form.State().FreeForms.size(), 42u);
  EXPECT_EQ(ReadFile(folder / "plate.stl").rfind("solid braille\r\n", 0), 0u);
}

TEST_F(SolidWindowTest, PlateOptionsDialogChangesThePlateAndEveryChoiceIsKept) {
  TForm1& form = Open();
  Type(QStringLiteral("a"));
  ChooseModel(1);
  Click("Image10");
  bool shown = false;
  WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
    shown = true;
    // Typed keys reach a dialog's field only once the dialog is the active window, which tests
    // sharing a display cannot wait for; the value is set, the boxes are clicked.
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("Hole"))->setValue(5);
    QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("CornerCut")), Qt::LeftButton);
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
  ASSERT_TRUE(shown) << "the options button opened no dialog";
  EXPECT_TRUE(m_errors.empty()) << m_errors.front().text.toStdString();
  Click("Image10");
  plate::PlateOptions options;
  options.HoleDiameter = 5;
  options.CornerCut = true;
  const scene::IndexedMesh expected = ExpectedSolid("a", options);
  // What goes beyond the preset is named, so a hole kept from yesterday is no surprise.
  const std::string converted = "Text converted in 1 cols and 1 rows. " +
                                plate::SolidPlateStatus(expected) +
                                " Beyond the ada preset: hole 5 mm, corner cut.";
  EXPECT_EQ(Status().toStdString(), converted);
  ASSERT_EQ(form.State().FreeForms.size(), 1u);

  // A new window starts with the same choices.
  m_form.reset();
  Open();
  EXPECT_EQ(ModelBox()->currentText(), QStringLiteral("Solid, ada"));
  Type(QStringLiteral("a"));
  Click("Image10");
  EXPECT_EQ(Status().toStdString(), converted);
}

TEST_F(SolidWindowTest, ChangedDotSizesAreKeptPerPresetAndResetToThePresetsOwn) {
  Open();
  Type(QStringLiteral("ab"));
  ChooseModel(2);  // marburg
  WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
    auto* diameter = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("DotDiameter"));
    EXPECT_DOUBLE_EQ(diameter->value(), 1.6);  // the preset's
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("DotDiameterPreset"))->text(),
              QStringLiteral("marburg: 1.6 mm"));
    EXPECT_DOUBLE_EQ(dialog->findChild<QDoubleSpinBox*>(QStringLiteral("LinePitch"))->value(), 10);
    diameter->setValue(1.8);
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("Margin"))->setValue(5);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))
                          ->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
  Click("Image10");
  plate::PlateOptions options;
  options.Size = *plate::FindSizePreset("marburg");
  options.Size.DotDiameter = 1.8;
  options.Margin = 5;
  EXPECT_EQ(Status().toStdString(),
            "Text converted in 2 cols and 1 rows. " +
                plate::SolidPlateStatus(ExpectedSolid("ab", options)) +
                " Beyond the marburg preset: dot diameter 1.8 mm, margin 5 mm.");

  // Reset to preset: the preset's sizes and a plain plate; the bed stays.
  WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("BedWidth"))->setValue(180);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ResetToPreset")),
                      Qt::LeftButton);
    EXPECT_DOUBLE_EQ(dialog->findChild<QDoubleSpinBox*>(QStringLiteral("DotDiameter"))->value(), 1.6);
    EXPECT_DOUBLE_EQ(dialog->findChild<QDoubleSpinBox*>(QStringLiteral("Margin"))->value(), 4);
    EXPECT_DOUBLE_EQ(dialog->findChild<QDoubleSpinBox*>(QStringLiteral("BedWidth"))->value(), 180);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))
                          ->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
  Click("Image10");
  options = {};
  options.Size = *plate::FindSizePreset("marburg");
  EXPECT_EQ(Status().toStdString(),
            "Text converted in 2 cols and 1 rows. " +
                plate::SolidPlateStatus(ExpectedSolid("ab", options)));
  EXPECT_TRUE(m_errors.empty());
}

TEST_F(SolidWindowTest, PlateLargerThanTheBedIsWarnedOfWithBothSizes) {
  Open();
  Type(QStringLiteral("Hello World"));
  ChooseModel(1);
  WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("BedWidth"))->setValue(60);
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("BedDepth"))->setValue(20);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))
                          ->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
  Click("Image10");  // 10 cells in 2 rows: 80.45 x 24.65 mm
  EXPECT_TRUE(Status().endsWith(QStringLiteral(
      " Warning: the plate is 80.45 x 24.65 mm, larger than the bed (60 x 20 mm).")))
      << Status().toStdString();
  EXPECT_TRUE(m_errors.empty());
}

struct RefusedCase {
  const char* field;  // the dialog's field
  double value;
  const char* message;  // under the field
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.field << " " << c.value; }

class RefusedValueTest : public SolidWindowTest,
                         public ::testing::WithParamInterface<RefusedCase> {};

// For "ab" (two cells in one row) in the ada size, margin 4 mm: the corners have the margin
// less half the least gap between dot centres, 4 + 0.775 - 1.25 = 3.525 mm; a hole has the
// plate's height, 2 x 2.5 + 1.55 + 2 x 4 = 14.55 mm, less a rim of 1 mm above and below.
const RefusedCase kRefused[] = {
    {"Hole", 30, "Hole diameter 30 mm is too large for this plate: at most 12.55 mm."},
    {"CornerRadius", 30, "Corner radius 30 mm is more than the margin allows: at most 3.525 mm."},
    {"DotHeight", 0.9,
     "Dot height 0.9 mm is more than the dot's radius 0.775 mm: a dome cannot be that high; take "
     "the cone."},
};

// The value is refused in the dialog, beside its field, before it can be kept: OK does nothing
// while it stands, and the plate, the status and the settings stay as they were, so the next
// Convert (and the next start) still makes the plate.
TEST_P(RefusedValueTest, IsSaidBesideItsFieldAndNeverKept) {
  const RefusedCase& c = GetParam();
  TForm1& form = Open();
  Type(QStringLiteral("ab"));
  ChooseModel(1);
  Click("Image10");
  const QString status = Status();
  const scene::TGLFreeForm* shown = form.State().FreeForms.front();
  bool stayed = false;
  WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
    dialog->findChild<QDoubleSpinBox*>(QString::fromLatin1(c.field))->setValue(c.value);
    auto* message = dialog->findChild<QLabel*>(QString::fromLatin1(c.field) + "Message");
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QString::fromUtf8(c.message));
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))
                          ->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::keyClick(dialog, Qt::Key_Return);
    stayed = dialog->isVisible();
    dialog->reject();
  });
  QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
  EXPECT_TRUE(stayed) << "OK closed the dialog with a refused value";
  EXPECT_TRUE(m_errors.empty());
  EXPECT_EQ(Status(), status);
  EXPECT_EQ(form.State().FreeForms.front(), shown);
  QSettings settings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"));
  EXPECT_NE(settings.value(QStringLiteral("SolidPlate/") + c.field).toDouble(), c.value);
  Click("Image10");
  EXPECT_TRUE(m_errors.empty());
  EXPECT_EQ(Status(), status);
}

INSTANTIATE_TEST_SUITE_P(Window, RefusedValueTest, ::testing::ValuesIn(kRefused));

struct KeptCase {
  const char* key;
  const char* value;
  const char* named;  // the error box at start
};

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.key << "=" << c.value; }

class KeptValueTest : public SolidWindowTest, public ::testing::WithParamInterface<KeptCase> {};

const KeptCase kKept[] = {
    {"CornerRadius", "30",
     "Corner radius 30 mm is more than the margin allows: at most 3.525 mm. The kept corner "
     "radius is reset to 0 mm."},
    {"DotHeight", "0.9",
     "Dot height 0.9 mm is more than the dot's radius 0.775 mm: a dome cannot be that high; take "
     "the cone. The kept dot height is reset to 0.75 mm."},
    {"Margin", "wide", "Margin \"wide\" is not a number of millimetres. The kept margin is reset to 4 mm."},
    {"BedWidth", "3",
     "The printer's bed side \"3\" is not from 10 mm to 10000 mm. The kept bed side is reset to "
     "250 mm."},
};

// A settings file from before the checks (or edited by hand) holds a value that makes no plate:
// it is named once the window is up, reset, and the plate converts.
TEST_P(KeptValueTest, ThatMakesNoPlateIsNamedAtStartAndReset) {
  const KeptCase& c = GetParam();
  {
    QSettings settings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"));
    settings.setValue(QStringLiteral("SolidPlate/Model"), QStringLiteral("ada"));
    settings.setValue(QStringLiteral("SolidPlate/") + c.key, QString::fromLatin1(c.value));
  }
  Open();
  QTest::qWait(20);
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text, QString::fromUtf8(c.named));
  EXPECT_NE(QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
                .value(QStringLiteral("SolidPlate/") + c.key)
                .toString(),
            QString::fromLatin1(c.value));
  Type(QStringLiteral("ab"));
  Click("Image10");
  EXPECT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(Status().toStdString(),
            "Text converted in 2 cols and 1 rows. " + plate::SolidPlateStatus(ExpectedSolid("ab")));
}

INSTANTIATE_TEST_SUITE_P(Window, KeptValueTest, ::testing::ValuesIn(kKept));

TEST_F(SolidWindowTest, AnEmptyTextHasNothingToPrint) {
  Open();
  Type(QString());
  ChooseModel(1);
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text, QStringLiteral("There is nothing to print: the text gives no braille cells."));
}

// The window shows a model of at most kMaxShownFacets facets, which keeps it within 2 GB of
// memory (10,000 cells of six dots once took 6.6 GB). A solid plate is shown as its base and its
// dots, one mesh drawn at every dot's place: one of far more facets than that is shown, and the
// window's memory stays well within the bound (the refusal of a model shown whole is
// plate_test's).
TEST_F(SolidWindowTest, PlateWithMoreFacetsThanTheWindowShowsWholeIsShownAsItsBaseAndDots) {
  TForm1& form = Open();
  Type(QStringLiteral("ab"));
  ChooseModel(1);
  Click("Image10");
  ASSERT_EQ(form.State().FreeForms.size(), 1u);
  const auto resident = [] {  // kB
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    }
    return 0LL;
  };
  const long long before = resident();
  const std::string text(5000, 'q');
  Edit()->setText(QString::fromStdString(text));
  auto* view = Find<PreviewWidget>("GLSceneViewer1");
  const int paints = view->PaintCount();
  Click("Image10");
  const std::size_t facets = ExpectedSolid(text.c_str()).Triangles.size();
  ASSERT_GT(facets, plate::kMaxShownFacets);
  EXPECT_TRUE(m_errors.empty()) << m_errors.front().text.toStdString();
  ASSERT_EQ(form.State().FreeForms.size(), 1u);
  EXPECT_EQ(form.State().FreeForms.front()->ChildCount(), 5000 * 5);  // q: dots 1 to 5
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->PaintCount() > paints; }, 20000));
  EXPECT_LT(resident() - before, 1024LL * 1024) << "kB more after the plate was shown";
}

// Plate values from a settings file are checked as the command line's are: a size finer than a
// printer makes, subnormal or beyond the largest is named (at start, where the window resets
// it, or at Convert), never built into NaN vertices or a solid of many parts.
struct SettingCase {
  const char* Key;
  double Value;
  const char* Error;
};

void PrintTo(const SettingCase& c, std::ostream* out) { *out << c.Key << "=" << c.Value; }

class SolidSettingTest : public SolidWindowTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SolidSettingTest, IsRefusedWithItsMessage) {
  QSettings settings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"));
  settings.setValue(QStringLiteral("SolidPlate/") + QLatin1String(GetParam().Key), GetParam().Value);
  settings.sync();
  Open();
  Type(QStringLiteral("ab"));
  ChooseModel(1);
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text, QString::fromUtf8(GetParam().Error));
}

const SettingCase kSettingCases[] = {
    {"Base", 1e-12,
     "Base 1e-12 mm is less than 0.4 mm: a thinner plate does not hold together. The kept base "
     "is reset to 2 mm."},
    {"HoleDiameter", 1e-310,
     "Hole diameter 1e-310 mm is less than 0.05 mm: no printer makes a feature that small."},
    {"Margin", 1e-9,
     "Margin 1e-09 mm is less than 0.05 mm: no printer makes a feature that small. The kept "
     "margin is reset to 4 mm."},
    {"CornerRadius", 1000.0001,
     "Corner radius 1000.0001 mm is more than 1000 mm. The kept corner radius is reset to 0 mm."},
};
INSTANTIATE_TEST_SUITE_P(Window, SolidSettingTest, ::testing::ValuesIn(kSettingCases),
                         [](const auto& p) { return std::string(p.param.Key); });

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
