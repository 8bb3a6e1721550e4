// SPDX-License-Identifier: GPL-3.0-or-later
// The plate options dialog typed into key by key, as a user does: each value is judged as it is
// typed, what is wrong is said under the field it is about, and OK and Enter are refused while
// a value is. Typed keys reach a field only in the active window, so these tests run on a
// display of their own (run_on_own_display.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <ostream>

#include "plate/plate_fit.h"
#include "ui/plate_options_dialog.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

struct TypedCase {
  const char* label;
  const char* field;
  const char* typed;    // replaces the field's text; empty: the text is only cleared
  const char* message;  // under the field; empty: none, and OK is enabled
  // Enter leaves the dialog open. (Over a text that is no number, Enter puts the field's last
  // value back, as every spin box does, and that value is accepted.)
  bool refusedOnEnter;
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.label; }

// The ada preset's values: dots 1.55 mm across and 0.75 mm high, 2.5 / 7.6 / 10.1 mm apart.
const TypedCase kTyped[] = {
    {"dot pitch the dots do not fit", "DotPitch", "1.6",
     "Dot diameter 1.55 mm does not fit the dot pitch 1.6 mm: the dots would touch or overlap; "
     "they need 0.1 mm between them.",
     true},
    {"cell pitch too small", "CellPitch", "4",
     "Cell pitch 4 mm leaves no room between cells for dots of 1.55 mm at a dot pitch of 2.5 mm: "
     "the dots would touch or overlap; they need 0.1 mm between them.",
     true},
    {"dome higher than its radius", "DotHeight", "0.8",
     "Dot height 0.8 mm is more than the dot's radius 0.775 mm: a dome cannot be that high; take "
     "the cone.",
     true},
    {"no margin", "Margin", "0", "Margin must be more than zero, not 0 mm.", true},
    {"cleared field", "Base", "", "Type a number of millimetres.", false},
    {"corners the margin cannot hold", "CornerRadius", "30",
     "Corner radius 30 mm is more than the margin allows: at most 3.525 mm.", true},
    {"hole a two-row plate cannot hold", "Hole", "23",
     "Hole diameter 23 mm is too large for this plate: at most 22.65 mm.", true},
    {"hole a two-row plate holds", "Hole", "22.6", "", false},
    {"a larger dot that still fits", "DotDiameter", "2.3", "", false},
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plate::PlateOptions options;
    const plate::SizePreset& ada = plate::SizePresets().front();
    options.Size = ada.Size;
    // Checked against a plate of two rows, as the window checks against the plate it shows.
    PlateChoices choices;  // on the default bed
    choices.Options = options;
    m_dialog = std::make_unique<PlateOptionsDialog>(
        choices, ada,
        [](const plate::PlateOptions& o) { plate::CheckPlateFits(o, 2); }, nullptr);
    m_dialog->show();
    m_dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
  }

  QDoubleSpinBox* Box(const char* name) {
    return m_dialog->findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
  }
  QPushButton* Ok() {
    return m_dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))
        ->button(QDialogButtonBox::Ok);
  }

  // Replaces the field's text by `typed`, key by key.
  void TypeInto(QDoubleSpinBox* box, const QString& typed) {
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, typed);
  }

  std::unique_ptr<PlateOptionsDialog> m_dialog;
};

class TypedValueTest : public DialogTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValueTest, IsJudgedAsItIsTypedUnderItsField) {
  const TypedCase& c = GetParam();
  QDoubleSpinBox* box = Box(c.field);
  ASSERT_NE(box, nullptr);
  TypeInto(box, QString::fromUtf8(c.typed));
  auto* message = m_dialog->findChild<QLabel*>(QString::fromLatin1(c.field) + "Message");
  ASSERT_NE(message, nullptr);
  const QString expected = QString::fromUtf8(c.message);
  EXPECT_EQ(message->isVisible() ? message->text() : QString(), expected);
  EXPECT_EQ(box->accessibleDescription(), expected);
  EXPECT_EQ(Ok()->isEnabled(), expected.isEmpty());
  // No other field speaks of it.
  for (QLabel* other : m_dialog->findChildren<QLabel*>()) {
    if (other != message && other->objectName().endsWith(QLatin1String("Message"))) {
      EXPECT_FALSE(other->isVisible()) << other->objectName().toStdString();
    }
  }

  const double before = box->value();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(m_dialog->isVisible(), c.refusedOnEnter);
  if (!expected.isEmpty() && !c.refusedOnEnter) {
    EXPECT_DOUBLE_EQ(box->value(), before) << "the last value, not the refused text";
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialog, TypedValueTest, ::testing::ValuesIn(kTyped));

// Mended, a refused value lets the dialog go; the values typed are what it hands back.
TEST_F(DialogTest, MendedValueIsAcceptedAndHandedBack) {
  TypeInto(Box("DotPitch"), QStringLiteral("1.6"));
  ASSERT_FALSE(Ok()->isEnabled());
  TypeInto(Box("DotPitch"), QStringLiteral("2.6"));
  EXPECT_TRUE(Ok()->isEnabled());
  TypeInto(Box("BedWidth"), QStringLiteral("180"));
  QTest::mouseClick(Ok(), Qt::LeftButton);
  EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
  const PlateChoices choices = m_dialog->Choices();
  EXPECT_DOUBLE_EQ(choices.Options.Size.DotPitch, 2.6);
  EXPECT_DOUBLE_EQ(choices.Options.Size.DotDiameter, 1.55);
  EXPECT_DOUBLE_EQ(choices.Bed.Width, 180);
  EXPECT_DOUBLE_EQ(choices.Bed.Depth, 210);
}

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
