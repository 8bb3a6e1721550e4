// SPDX-License-Identifier: GPL-3.0-or-later
// The window printing a plate in two colours, standing and mounted, and checking it against a
// sign standard: the plate options dialog's printing section clicked as a user does, the
// preview's colours read back from its pixels, the files it saves read back.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <string>

#include "plate/plate_model.h"
#include "ui/model_controls.h"
#include "ui/plate_options_dialog.h"
#include "ui/preview_widget.h"
#include "ui/print_section.h"
#include "walk_text.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

class PrintWindowTest : public WindowTest {
 protected:
  // Solid plate, ada, then the dialog: `edit` changes it, OK closes it.
  void EditPrinting(const std::function<void(PlateOptionsDialog*)>& edit) {
    bool shown = false;
    WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
      shown = true;
      edit(dialog);
      auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"));
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
    ASSERT_TRUE(shown) << "the options button opened no dialog";
  }

  template <typename T>
  static T* In(QWidget* dialog, const char* name) {
    T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Chooses item `index` of a combo box with the keyboard's Home and Down keys.
  static void Choose(QComboBox* box, int index) {
    QTest::keyClick(box, Qt::Key_Home);
    for (int k = 0; k < index; ++k) QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), index);
  }

  // The view's pixels near `colour` in hue, lit or in shade.
  int PixelsLike(const QColor& colour) {
    const QImage shot = Find<PreviewWidget>("GLSceneViewer1")->grabFramebuffer();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.saturation() < 80 || c.value() < 60) continue;
        const int hue = std::abs(c.hsvHue() - colour.hsvHue());
        count += std::min(hue, 360 - hue) < 12;
      }
    }
    return count;
  }

  void ChooseSolid() { QTest::keyClick(Find<QComboBox>("ModelBox"), Qt::Key_Down); }
};

// Two colours: their buttons choose them, the preview shows them, a 3MF holds them, an STL is
// two files.
TEST_F(PrintWindowTest, TwoColoursAreChosenShownAndSaved) {
  TForm1& form = Open();
  Type(QStringLiteral("Hello"));
  ChooseSolid();
  EditPrinting([&](PlateOptionsDialog* dialog) {
    auto* section = In<PrintSection>(dialog, "PrintSection");
    int asked = 0;
    section->SetColourChooser([&](const job::Colour&, const QString& title) -> std::optional<job::Colour> {
      ++asked;
      if (title == QLatin1String("Plate")) return job::Colour{20, 40, 160, 255};  // a blue
      return job::Colour{0, 200, 80, 255};                                       // a green
    });
    auto* plate = In<QPushButton>(dialog, "PlateColour");
    EXPECT_FALSE(plate->isEnabled());  // one colour: nothing to choose
    QTest::mouseClick(In<QCheckBox>(dialog, "TwoColours"), Qt::LeftButton);
    ASSERT_TRUE(plate->isEnabled());
    QTest::mouseClick(plate, Qt::LeftButton);
    QTest::mouseClick(In<QPushButton>(dialog, "RaisedColour"), Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(plate->text(), QStringLiteral("Plate: #1428A0"));
    // What a screen reader hears of the buttons.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(In<QPushButton>(dialog, "RaisedColour"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Raised colour"));
    EXPECT_EQ(button->text(QAccessible::Description), QStringLiteral("#00C850, press to choose another"));
  });
  ASSERT_TRUE(m_errors.empty()) << m_errors.front().text.toStdString();
  Click("Image10");
  EXPECT_NE(Status().indexOf(QStringLiteral("; plate and raised part apart.")), -1) << Status().toStdString();
  EXPECT_NE(Status().indexOf(QStringLiteral("Two colours: the plate #1428A0, the raised part #00C850; change "
                                            "filament at the first layer above 2 mm")),
            -1)
      << Status().toStdString();
  QTest::qWait(50);
  // The plate in blue, its dots in green; none of the one-colour plate's orange.
  EXPECT_GT(PixelsLike(QColor(20, 40, 160)), 2000);
  EXPECT_GT(PixelsLike(QColor(0, 200, 80)), 100);
  EXPECT_EQ(PixelsLike(QColor(243, 168, 45)), 0);

  test::TempDir folder;
  form.SetSaveFileChooser([&] { return ToQString(folder / "hello.3mf"); });
  Click("Image9");
  EXPECT_TRUE(std::filesystem::exists(folder / "hello.3mf"));
  const std::string package = test::ReadFile(folder / "hello.3mf");
  EXPECT_NE(package.find("Metadata/Prusa_Slicer_custom_gcode_per_print_z.xml"), std::string::npos);
  form.SetSaveFileChooser([&] { return ToQString(folder / "hello.stl"); });
  Click("Image9");
  EXPECT_TRUE(std::filesystem::exists(folder / "hello-plate.stl"));
  EXPECT_TRUE(std::filesystem::exists(folder / "hello-raised.stl"));
  EXPECT_FALSE(std::filesystem::exists(folder / "hello.stl"));
  EXPECT_NE(Status().indexOf(QStringLiteral("STL keeps no colours")), -1) << Status().toStdString();
}

// A sign in two colours is shown in them: the plate in the plate's colour, its raised letters
// with the dots in the raised part's; nothing in the one-colour orange.
TEST_F(PrintWindowTest, SignInTwoColoursShowsItsLettersInTheRaisedColour) {
  Open();
  Type(QStringLiteral("HI"));
  auto* models = Find<QComboBox>("ModelBox");
  while (!models->currentText().startsWith(QLatin1String("Sign")) && models->currentIndex() < models->count() - 1) {
    QTest::keyClick(models, Qt::Key_Down);
  }
  ASSERT_TRUE(models->currentText().startsWith(QLatin1String("Sign"))) << models->currentText().toStdString();
  EditPrinting([&](PlateOptionsDialog* dialog) {
    In<PrintSection>(dialog, "PrintSection")
        ->SetColourChooser([](const job::Colour&, const QString& title) -> std::optional<job::Colour> {
          if (title == QLatin1String("Plate")) return job::Colour{20, 40, 160, 255};  // a blue
          return job::Colour{0, 200, 80, 255};                                       // a green
        });
    QTest::mouseClick(In<QCheckBox>(dialog, "TwoColours"), Qt::LeftButton);
    QTest::mouseClick(In<QPushButton>(dialog, "PlateColour"), Qt::LeftButton);
    QTest::mouseClick(In<QPushButton>(dialog, "RaisedColour"), Qt::LeftButton);
  });
  ASSERT_TRUE(m_errors.empty()) << m_errors.front().text.toStdString();
  Click("Image10");
  ASSERT_NE(Status().indexOf(QStringLiteral("; plate and raised part apart.")), -1) << Status().toStdString();
  QTest::qWait(50);
  // The letters H and I, 16 mm high, cover far more of the view than the dots of "HI" alone.
  EXPECT_GT(PixelsLike(QColor(20, 40, 160)), 2000);
  EXPECT_GT(PixelsLike(QColor(0, 200, 80)), 1500);
  EXPECT_EQ(PixelsLike(QColor(243, 168, 45)), 0);
}

// Standing takes rounded cones; magnets need their base, said under the dialog, OK refused
// until the base holds them; the choices are kept for the next window.
TEST_F(PrintWindowTest, StandingAndMountingAreCheckedAsTheyAreChosenAndKept) {
  Open();
  Type(QStringLiteral("Hi"));
  ChooseSolid();
  EditPrinting([&](PlateOptionsDialog* dialog) {
    auto* shape = In<QComboBox>(dialog, "DotShape");
    EXPECT_EQ(shape->currentIndex(), 0);  // domes, lying flat
    Choose(In<QComboBox>(dialog, "Orientation"), 1);
    EXPECT_EQ(shape->currentIndex(), 1) << "a standing plate takes rounded cones";
    Choose(In<QComboBox>(dialog, "ScrewHoles"), 1);
    QTest::mouseClick(In<QCheckBox>(dialog, "Magnets"), Qt::LeftButton);
    auto* ok = In<QDialogButtonBox>(dialog, "Buttons")->button(QDialogButtonBox::Ok);
    auto* message = In<QLabel>(dialog, "BaseMessage");  // the message names the base
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("Magnets 6 x 2 mm need a base of at least 3 mm: their pockets are "
                                              "2.2 mm deep and leave 0.8 mm of plate above them."));
    In<QDoubleSpinBox>(dialog, "Base")->setValue(3);
    EXPECT_TRUE(ok->isEnabled()) << message->text().toStdString();
    Choose(In<QComboBox>(dialog, "CheckStandard"), 1);
  });
  ASSERT_TRUE(m_errors.empty()) << m_errors.front().text.toStdString();
  Click("Image10");
  const QString status = Status();
  EXPECT_NE(status.indexOf(QStringLiteral("; standing upright on a foot.")), -1) << status.toStdString();
  EXPECT_NE(status.indexOf(QStringLiteral("Printing: upright on a foot, screw holes M3, magnets 6 x 2 mm.")), -1)
      << status.toStdString();
  // Basic braille is not the ADA's grade 2.
  EXPECT_NE(status.indexOf(QStringLiteral("Checked against US ADA 2010 \u00a7703: 1 of 6 rules outside: "
                                          "Braille grade uncontracted.")),
            -1)
      << status.toStdString();

  m_form.reset();
  Open();
  Type(QStringLiteral("Hi"));
  Click("Image10");
  EXPECT_EQ(Status(), status);
  EditPrinting([&](PlateOptionsDialog* dialog) {
    EXPECT_EQ(In<QComboBox>(dialog, "Orientation")->currentIndex(), 1);
    EXPECT_EQ(In<QComboBox>(dialog, "ScrewHoles")->currentIndex(), 1);
    EXPECT_TRUE(In<QCheckBox>(dialog, "Magnets")->isChecked());
    EXPECT_EQ(In<QComboBox>(dialog, "DotShape")->currentIndex(), 1);
  });
}

// A kept setting the plate cannot use is named at start and reset, the plate lying flat.
TEST_F(PrintWindowTest, AKeptMountingThePlateHasNoRoomForIsReset) {
  QSettings settings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"));
  settings.setValue(QStringLiteral("Printing/Orientation"), QStringLiteral("upright"));
  settings.setValue(QStringLiteral("Printing/Magnets"), QStringLiteral("6x2"));
  settings.setValue(QStringLiteral("Printing/PlateColour"), QStringLiteral("ultraviolet"));
  settings.sync();
  Open();
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_NE(m_errors[0].text.indexOf(QStringLiteral("The plate's colour \"ultraviolet\" is not known. It is reset.")),
            -1)
      << m_errors[0].text.toStdString();
  EXPECT_NE(m_errors[0].text.indexOf(QStringLiteral("Magnets 6 x 2 mm need a base of at least 3 mm")), -1);
  EXPECT_NE(m_errors[0].text.indexOf(QStringLiteral("The kept screw holes and magnets are reset, and the plate "
                                                    "lies flat.")),
            -1);
  QSettings after(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"));
  EXPECT_EQ(after.value(QStringLiteral("Printing/Orientation")).toString(), QStringLiteral("flat"));
  EXPECT_EQ(after.value(QStringLiteral("Printing/Magnets")).toString(), QString());
}

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
