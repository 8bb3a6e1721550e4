// SPDX-License-Identifier: GPL-3.0-or-later
// The window's Model choice, the solid plate and the sign: real widgets, real events, pixels read
// back.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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
#include "plate/sign_plate.h"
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

  // The vertices of the saved mesh at a dot's apex height.
  static std::vector<scene::TAffineVector> ApexesOf(const scene::IndexedMesh& saved, float apex) {
    std::vector<scene::TAffineVector> apexes;
    for (const scene::TAffineVector& v : saved.Vertices) {
      if (v.z == apex) apexes.push_back(v);
    }
    return apexes;
  }

  // Every child of the shown instance (a dot) stands where the saved mesh has an apex.
  static void ExpectDotsAt(const scene::TGLFreeForm& shown, const std::vector<scene::TAffineVector>& apexes) {
    shown.ForEachChild([&](const scene::TGLBaseSceneObject& dot) {
      const scene::TAffineVector at = dot.Position.AsAffineVector();
      const float x = at.x / plate::kPreviewScale, y = at.y / plate::kPreviewScale;
      EXPECT_TRUE(std::any_of(apexes.begin(), apexes.end(), [&](const scene::TAffineVector& a) {
        return std::hypot(a.x - x, a.y - y) <= 0.01f;
      })) << "no dot of the saved model at " << x << ", " << y;
    });
  }

  // Moves the choice `steps` entries down (or up) with the arrow keys, as a keyboard user does
  // once the choice has the focus. (Its pop-up list is left alone: tests share one display, and
  // a pop-up needs a pointer grab that another test's window may hold.)
  void ChooseModel(int steps) {
    for (int k = 0; k < std::abs(steps); ++k) {
      QTest::keyClick(ModelBox(), steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
  }

  // How many of the view's pixels show the plate's orange, lit or in shade.
  int PlatePixels() {
    const QImage shot = Find<PreviewWidget>("GLSceneViewer1")->grabFramebuffer();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        count += c.red() > 120 && c.green() < 200 && c.blue() < 110;
      }
    }
    return count;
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
                                "Solid, classic", "Solid, california", "Solid, australia",
                                "Sign, ada", "Sign, marburg", "Sign, nls", "Sign, classic",
                                "Sign, california", "Sign, australia"}));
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
  const std::vector<scene::TAffineVector> apexes = ApexesOf(expected, apex);
  ASSERT_EQ(apexes.size(), 6u);  // the capital sign, H and i
  ASSERT_EQ(solid.ChildCount(), 6);
  ExpectDotsAt(solid, apexes);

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
                                                  QStringLiteral("Stl 3d file (*.stl)"),
                                                  QStringLiteral("Braille text for embossers (*.brf)"),
                                                  QStringLiteral("Unicode braille (*.txt)")}));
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

// A changed dot size that fits one preset's pitches but not the next one's is reset when that
// preset is chosen, and said; it never stays to refuse every Convert.
TEST_F(SolidWindowTest, ChangedSizeTheNextPresetCannotTakeIsResetAndSaid) {
  Open();
  Type(QStringLiteral("ab"));
  ChooseModel(1);  // ada: dots 2.5 mm apart
  WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("DotDiameter"))->setValue(2.3);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))
                          ->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
  ASSERT_TRUE(m_errors.empty());
  ChooseModel(2);  // nls: dots 2.34 mm apart, which 2.3 mm dots do not fit
  ASSERT_EQ(ModelBox()->currentText(), QStringLiteral("Solid, nls"));
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_TRUE(m_errors[0].text.startsWith(QStringLiteral("Dot diameter 2.3 mm"))) << m_errors[0].text.toStdString();
  EXPECT_TRUE(m_errors[0].text.endsWith(QStringLiteral("The kept dot diameter is reset to 1.44 mm.")))
      << m_errors[0].text.toStdString();
  Click("Image10");
  EXPECT_EQ(m_errors.size(), 1u);
  plate::PlateOptions nls;
  nls.Size = *plate::FindSizePreset("nls");
  EXPECT_EQ(Status().toStdString(),
            "Text converted in 2 cols and 1 rows. " + plate::SolidPlateStatus(ExpectedSolid("ab", nls)));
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

// A status line longer than the window is wide (a hole kept from yesterday, a plate too large
// for the bed) wraps, the bar growing up over the view's bottom so every word is in sight; no
// control moves, and a window wide enough shows it on the one line of a bar as designed.
TEST_F(SolidWindowTest, LongStatusWrapsOverTheViewAndEveryWordIsInSight) {
  QSettings settings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"));
  settings.setValue(QStringLiteral("SolidPlate/HoleDiameter"), 5);
  settings.setValue(QStringLiteral("SolidPlate/BedWidth"), 60);
  settings.setValue(QStringLiteral("SolidPlate/BedDepth"), 20);
  TForm1& form = Open();
  QWidget* bar = Find("Panel4");
  auto* line = Find<QLabel>("Label7");
  const QRect view = Find("GLSceneViewer1")->geometry();
  const QRect shadow = Find("Image8")->geometry();
  ASSERT_EQ(bar->geometry(), QRect(0, 677, 801, 33));
  Type(QStringLiteral("Hello World"));
  ChooseModel(1);
  Click("Image10");
  ASSERT_TRUE(m_errors.empty());
  const QString status = Status();
  ASSERT_TRUE(status.contains(QStringLiteral(" Beyond the ada preset: hole 5 mm.")))
      << status.toStdString();
  ASSERT_TRUE(status.endsWith(QStringLiteral(" larger than the bed (60 x 20 mm).")))
      << status.toStdString();

  // Two lines or more, all of them inside the bar, which stands on the window's bottom edge.
  const int spacing = line->fontMetrics().lineSpacing();
  EXPECT_EQ(bar->geometry().bottom(), form.height() - 1);
  EXPECT_EQ(bar->width(), form.width());
  EXPECT_GE(bar->height(), 33 + spacing);
  EXPECT_TRUE(bar->rect().contains(line->geometry())) << "the text runs out of the bar";
  EXPECT_TRUE(line->wordWrap());
  EXPECT_GE(line->height(), line->heightForWidth(line->width())) << "a line of the text is cut off";
  // The last line is drawn: white text on the bar's orange, as the first.
  const QImage shot = bar->grab().toImage();
  auto whiteIn = [&](int top, int bottom) {
    int white = 0;
    for (int y = std::max(0, top); y < std::min(bottom, shot.height()); ++y) {
      for (int x = 0; x < shot.width(); ++x) white += shot.pixelColor(x, y).lightness() > 240;
    }
    return white;
  };
  const int lastLineTop = line->geometry().bottom() + 1 - spacing;
  EXPECT_GT(whiteIn(line->y(), line->y() + spacing), 50);
  EXPECT_GT(whiteIn(lastLineTop, lastLineTop + spacing), 50);
  EXPECT_EQ(Find("GLSceneViewer1")->geometry(), view);
  EXPECT_EQ(Find("Image8")->geometry(), shadow);

  EXPECT_TRUE(line->toolTip().isEmpty());
  // So narrow that four lines do not hold it: the tooltip does.
  form.resize(250, 710);
  EXPECT_EQ(bar->geometry(), QRect(0, 710 - 33 - 3 * spacing, 250, 33 + 3 * spacing));
  EXPECT_EQ(line->toolTip(), status);

  // Wide enough for the whole text: one line, the bar as designed.
  form.resize(1920, 1080);
  EXPECT_TRUE(line->toolTip().isEmpty());
  EXPECT_EQ(bar->geometry(), QRect(0, 1047, 1920, 33));
  EXPECT_FALSE(line->wordWrap());
  EXPECT_EQ(line->geometry().topLeft(), QPoint(8, 8));
  EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(status));
  // Back at the first size the text wraps again; the tiles' short status fits one line.
  form.resize(801, 710);
  EXPECT_GE(bar->height(), 33 + spacing);
  ChooseModel(-1);
  Click("Image10");
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 10 cols and 2 rows."));
  EXPECT_EQ(bar->geometry(), QRect(0, 677, 801, 33));
  EXPECT_EQ(line->geometry().topLeft(), QPoint(8, 8));
  EXPECT_FALSE(line->wordWrap());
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
    {"LetterHeight", 2, "Letter height 2 mm is less than 3 mm, the least that prints as letters."},
    {"LetterHeight", 52,
     "Letter height 52 mm is more than 51 mm, the most the ADA allows for tactile characters (16 to "
     "51 mm)."},
    {"LetterDepth", 0.5, "Letter depth 0.5 mm is less than 0.8 mm, the least the ADA allows for raised characters."},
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
  const QString group = QString::fromLatin1(c.field).startsWith(QLatin1String("Letter")) ? QStringLiteral("Sign/")
                                                                                        : QStringLiteral("SolidPlate/");
  EXPECT_NE(settings.value(group + c.field).toDouble(), c.value);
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

class KeptValueTest : public SolidWindowTest, public ::testing::WithParamInterface<KeptCase> {
 protected:
  // The settings key: in the solid plate's group unless it names its own.
  static QString Key(const KeptCase& c) {
    const QString key = QString::fromLatin1(c.key);
    return key.contains(QLatin1Char('/')) ? key : QStringLiteral("SolidPlate/") + key;
  }
};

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
    {"Sign/LetterDepth", "0.2",
     "Letter depth 0.2 mm is less than 0.8 mm, the least the ADA allows for raised characters. The "
     "kept letter depth is reset to 0.8 mm."},
};

// A settings file from before the checks (or edited by hand) holds a value that makes no plate:
// it is named once the window is up, reset, and the plate converts.
TEST_P(KeptValueTest, ThatMakesNoPlateIsNamedAtStartAndReset) {
  const KeptCase& c = GetParam();
  {
    QSettings settings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"));
    settings.setValue(QStringLiteral("SolidPlate/Model"), QStringLiteral("ada"));
    settings.setValue(Key(c), QString::fromLatin1(c.value));
  }
  Open();
  QTest::qWait(20);
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text, QString::fromUtf8(c.named));
  EXPECT_NE(QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")).value(Key(c)).toString(),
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
// printer makes, subnormal or beyond the largest is named at start and reset, never built into
// NaN vertices or a solid of many parts (a tiny hole or corner radius is not taken for the
// default 0).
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
  // Not kept: the next start does not name it again.
  EXPECT_NE(QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
                .value(QStringLiteral("SolidPlate/") + QLatin1String(GetParam().Key))
                .toDouble(),
            GetParam().Value);
}

const SettingCase kSettingCases[] = {
    {"Base", 1e-12,
     "Base 1e-12 mm is less than 0.4 mm: a thinner plate does not hold together. The kept base "
     "is reset to 2 mm."},
    {"HoleDiameter", 1e-310,
     "Hole diameter 1e-310 mm is less than 0.05 mm: no printer makes a feature that small. The "
     "kept hole diameter is reset to 0 mm."},
    {"CornerRadius", 1e-12,
     "Corner radius 1e-12 mm is less than 0.05 mm: no printer makes a feature that small. The "
     "kept corner radius is reset to 0 mm."},
    {"Margin", 1e-9,
     "Margin 1e-09 mm is less than 0.05 mm: no printer makes a feature that small. The kept "
     "margin is reset to 4 mm."},
    {"CornerRadius", 1000.0001,
     "Corner radius 1000.0001 mm is more than 1000 mm. The kept corner radius is reset to 0 mm."},
};
INSTANTIATE_TEST_SUITE_P(Window, SolidSettingTest, ::testing::ValuesIn(kSettingCases), [](const auto& p) {
  return std::string(p.param.Key) + (p.param.Value < 1 ? "Tiny" : "Huge");
});

// The sign of "Sign, ada": its letters from the text in capitals, as BuildSign makes them.
plate::Sign ExpectedSign(const char* text, const plate::SignOptions& letters = {}) {
  return plate::BuildSign(test::CellsOf(text), text, {}, letters, plate::OpenSignFont(letters.FontFile));
}

constexpr int kSignAda = 7;  // "Sign, ada", after the tiles and the six solid plates

TEST_F(SolidWindowTest, SignIsShownAsBuiltAndSaveWritesIt) {
  TempDir folder;
  TForm1& form = Open();
  Type(QStringLiteral("Room 101"));
  ChooseModel(1);  // the solid plate of the same braille, to compare
  Click("Image10");
  QTest::qWait(50);
  const int plateShown = PlatePixels();
  // Each is fitted to the view below the braille panel: a plate drawn from farther away covers
  // fewer pixels, by the square of the distance.
  const float plateDistance = CameraDistance();

  ChooseModel(kSignAda - 1);
  ASSERT_EQ(ModelBox()->currentText(), QStringLiteral("Sign, ada"));
  Click("Image10");
  const plate::Sign expected = ExpectedSign("Room 101");
  const plate::SizePreset& ada = plate::SizePresets().front();
  EXPECT_EQ(Status().toStdString(), "Text converted in 10 cols and 2 rows. " + plate::SignStatus(expected));
  // Shown as the solid plate is: the plate with its letters, and a dot standing at each apex of
  // the saved sign.
  ASSERT_EQ(form.State().FreeForms.size(), 1u);
  const scene::TGLFreeForm& shownSign = *form.State().FreeForms.front();
  const float apex = 2.0f + 0.75f, top = 2.0f + 0.8f;
  const std::vector<scene::TAffineVector> apexes = ApexesOf(expected.Mesh, apex);
  ASSERT_EQ(shownSign.ChildCount(), static_cast<int>(apexes.size()));
  ExpectDotsAt(shownSign, apexes);
  // The letters' tops: as much of them as the saved sign has.
  const scene::TAffineVectorList& shownFacets = shownSign.Meshes[0].VertexList;
  double letterTops = 0;
  for (int k = 0; k + 2 < shownFacets.Count(); k += 3) {
    const scene::TAffineVector a = shownFacets[k], b = shownFacets[k + 1], c = shownFacets[k + 2];
    if (std::abs(a.z - top * plate::kPreviewScale) > 1e-4f || a.z != b.z || b.z != c.z) continue;
    letterTops += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  double savedTops = 0;
  for (const auto& t : expected.Mesh.Triangles) {
    const scene::TAffineVector &a = expected.Mesh.Vertices[t[0]], &b = expected.Mesh.Vertices[t[1]],
                               &c = expected.Mesh.Vertices[t[2]];
    if (a.z != top || b.z != top || c.z != top) continue;
    savedTops += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  ASSERT_GT(savedTops, 0);
  EXPECT_NEAR(letterTops / (plate::kPreviewScale * plate::kPreviewScale) / savedTops, 1.0, 1e-3);
  const scene::MeshBounds box = scene::BoundsOf(expected.Mesh);
  EXPECT_EQ(Find("GLSceneViewer1")->accessibleDescription(),
            QStringLiteral("Sign with raised letters \"ROOM 101\" over braille, 12 cells in 2 rows, %1 by %2 by 2.8 mm")
                .arg(QString::number(box.Max.x, 'f', 2), QString::number(box.Max.y, 'f', 2)));
  // Drawn, and larger on screen than the plate of its braille alone: the letters' part of it.
  QTest::qWait(50);
  const float farther = CameraDistance() / plateDistance;
  EXPECT_GT(PlatePixels() * farther * farther, 2.0f * static_cast<float>(plateShown));

  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->nameFilters().first(), QStringLiteral("3MF print-ready (*.3mf)"));
    dialog->selectFile(ToQString(folder / "room"));
    static_cast<QDialog*>(dialog)->accept();
  });
  Click("Image9");
  // One part "Sign", as veltrane-cli writes it.
  EXPECT_TRUE(ReadFile(folder / "room.3mf") ==
              formats::ThreeMfBytes(plate::OnePartJob(std::make_shared<const scene::IndexedMesh>(expected.Mesh),
                                                      plate::PlateMetadata("Room 101", nullptr, &ada.Size), "Sign",
                                                      plate::kPlateMaterial)));
  EXPECT_TRUE(m_errors.empty());
}

TEST_F(SolidWindowTest, SignLettersFromTheDialogReachTheSignAndAreKept) {
  TempDir folder;
  const std::optional<std::string> dejaVu = shapes::FindFontFile("DejaVu Sans");
  ASSERT_TRUE(dejaVu);
  Open();
  Type(QStringLiteral("Room 12"));
  ChooseModel(kSignAda);
  WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("SignPrintText"))->setPlainText(QStringLiteral("ROOM 12\nLAB"));
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("LetterHeight"))->setValue(20);
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("LetterDepth"))->setValue(1.2);
    dialog->findChild<QComboBox*>(QStringLiteral("SignAlign"))->setCurrentIndex(1);
    // The font through its Browse button and the file dialog it opens.
    WhenModal<QFileDialog>([&](QFileDialog* files) {
      files->selectFile(QString::fromStdString(*dejaVu));
      static_cast<QDialog*>(files)->accept();
    });
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SignFontBrowse")), Qt::LeftButton);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("SignFont"))->text(), QString::fromStdString(*dejaVu));
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
  Click("Image10");
  plate::SignOptions letters;
  letters.PrintText = "ROOM 12\nLAB";
  letters.LetterHeight = 20;
  letters.LetterDepth = 1.2;
  letters.Alignment = shapes::Align::Center;
  letters.FontFile = *dejaVu;
  const plate::Sign expected = ExpectedSign("Room 12", letters);
  // Yesterday's print text is no surprise: the status line names it.
  const std::string converted = "Text converted in 10 cols and 1 rows. " + plate::SignStatus(expected) +
                                " Letters: print text \"ROOM 12 / LAB\", 1.2 mm deep, font DejaVuSans.ttf, centred.";
  EXPECT_EQ(Status().toStdString(), converted);
  EXPECT_TRUE(m_errors.empty());

  // A new window starts with the same choices and makes the same sign.
  m_form.reset();
  TForm1& again = Open();
  EXPECT_EQ(ModelBox()->currentText(), QStringLiteral("Sign, ada"));
  Type(QStringLiteral("Room 12"));
  Click("Image10");
  EXPECT_EQ(Status().toStdString(), converted);
  again.SetSaveFileChooser([&] { return ToQString(folder / "lab.stl"); });
  Click("Image9");
  EXPECT_TRUE(ReadFile(folder / "lab.stl") == formats::BinaryStlBytes(test::MeshJob(expected.Mesh)));
}

TEST_F(SolidWindowTest, SignDialogJudgesLettersAndFontsAsTheyAreSet) {
  test::TempDir folder;
  test::WriteFile(folder / "notes.ttf", "not a font");
  Open();
  ChooseModel(kSignAda);
  WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))->button(QDialogButtonBox::Ok);
    auto* height = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("LetterHeight"));
    auto* note = dialog->findChild<QLabel*>(QStringLiteral("LetterHeightNote"));
    // A key tag's letters are built, with a word of warning under the field.
    height->setValue(8);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Letter height 8 mm is below the ADA minimum of 16 mm for tactile characters."));
    height->setValue(16);
    EXPECT_FALSE(note->isVisible());
    // A file that is no font is refused under the font's field.
    WhenModal<QFileDialog>([&](QFileDialog* files) {
      files->selectFile(ToQString(folder / "notes.ttf"));
      static_cast<QDialog*>(files)->accept();
    });
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SignFontBrowse")), Qt::LeftButton);
    auto* message = dialog->findChild<QLabel*>(QStringLiteral("SignFontMessage"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(),
              QStringLiteral("Font file \"%1\" is not a font FreeType can read.").arg(ToQString(folder / "notes.ttf")));
    EXPECT_FALSE(ok->isEnabled());
    dialog->reject();
  });
  QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
  EXPECT_TRUE(m_errors.empty());
}

struct NoSignCase {
  const char* text;
  const char* print;  // the dialog's print text
  const char* message;
};

void PrintTo(const NoSignCase& c, std::ostream* out) { *out << c.text << " / " << c.print; }

class NoSignTest : public SolidWindowTest, public ::testing::WithParamInterface<NoSignCase> {};

const NoSignCase kNoSigns[] = {
    {"Hi", "  ", "There is no print text for the sign: it needs letters to raise above the braille."},
    {"#", "EXIT", "There is nothing to print: the text gives no braille cells."},  // one blank cell
};

TEST_P(NoSignTest, IsRefusedAndThePlateStays) {
  const NoSignCase& c = GetParam();
  TForm1& form = Open();
  Type(QString::fromLatin1(c.text));
  Click("Image10");  // the tiles
  ASSERT_TRUE(m_errors.empty());
  const plate::FreeFormList shown = form.State().FreeForms;
  ChooseModel(kSignAda);
  WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("SignPrintText"))->setPlainText(QString::fromLatin1(c.print));
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text, QString::fromUtf8(c.message));
  EXPECT_EQ(form.State().FreeForms, shown);
}

INSTANTIATE_TEST_SUITE_P(Window, NoSignTest, ::testing::ValuesIn(kNoSigns));

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
