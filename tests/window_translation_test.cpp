// SPDX-License-Identifier: GPL-3.0-or-later
// The braille mode on the header bar through real clicks: the selector, "Other table…", the
// check box, Convert with a table, the settings across a restart.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <stdlib.h>

#include "child_process.h"
#include "core/braille_text.h"
#include "ui/table_chooser.h"
#include "test_support.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

constexpr char kBasicHelp[] =
    "Text to be converted: Letters (a..z, A..Z), Numbers, Punctuation (, . : ; ! ? ') ";

class TranslationTest : public WindowTest {
 protected:
  QComboBox* Selector() { return Find<QComboBox>("BrailleSelector"); }
  QCheckBox* KeepWords() { return Find<QCheckBox>("KeepWordsWhole"); }
  QCheckBox* DropUnknown() { return Find<QCheckBox>("DropUnknown"); }
  void ClickBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  QString Help() { return Find<QLabel>("Label5")->text(); }

  // Opens the selector's list with the pointer and clicks the entry `text` in it. (These tests
  // run alone: another window taking the activation would close the list.)
  void Choose(const QString& text) {
    QComboBox* box = Selector();
    const int row = box->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    QAbstractItemView* list = box->view();
    int chosen = -1;
    const QMetaObject::Connection spy =
        QObject::connect(box, &QComboBox::activated, [&chosen](int index) { chosen = index; });
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Centre(box));
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    const QRect entry = list->visualRect(box->model()->index(row, 0));
    // The list takes no release as a choice until the pointer has rested on an entry: a press
    // that opened it and is released at once must not choose.
    QTest::mouseMove(list->viewport(), entry.center());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
    QObject::disconnect(spy);
    ASSERT_EQ(chosen, row) << "the entry could not be clicked";
    ASSERT_FALSE(list->isVisible());
  }

  // The rows of the plate built by the last Convert.
  std::vector<std::string> PlateRows() { return core::UnicodeBrailleRows(m_form->State().Cells); }

  void Restart() {
    m_form.reset();
    Open();
  }
};

TEST_F(TranslationTest, StartsInBasicBesideTheTitleWithoutMovingIt) {
  Open();
  EXPECT_EQ(Selector()->currentText(), QStringLiteral("Basic"));
  EXPECT_EQ(Selector()->itemText(0), QStringLiteral("Basic"));
  EXPECT_EQ(Selector()->itemText(Selector()->count() - 1), QStringLiteral("Other table\u2026"));
  EXPECT_GE(Selector()->findText(QStringLiteral("English UEB grade 2")), 1);
  EXPECT_GE(Selector()->findText(QStringLiteral("German grade 2")), 1);
  EXPECT_EQ(Selector()->findText(QStringLiteral("English UEB grade 2")), 2);
  EXPECT_FALSE(KeepWords()->isChecked());
  EXPECT_EQ(Help(), QString::fromUtf8(kBasicHelp));

  EXPECT_FALSE(DropUnknown()->isChecked());
  EXPECT_FALSE(DropUnknown()->isEnabled()) << "Basic leaves out what it has no cells for";
  EXPECT_TRUE(Selector()->toolTip().startsWith(QStringLiteral("Basic is a simplified code")));

  // On the header bar, right of its title, in the window's font (the check boxes, one above the
  // other, in a smaller one), inside the bar.
  QWidget* title = Find("Label6");
  for (QWidget* control : {Find("BrailleLabel"), static_cast<QWidget*>(Selector()),
                           static_cast<QWidget*>(KeepWords()), static_cast<QWidget*>(DropUnknown())}) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_EQ(control->parentWidget()->objectName(), QStringLiteral("Panel2"));
    EXPECT_GT(control->x(), title->geometry().right());
    EXPECT_TRUE(QRect(0, 0, 800, 41).contains(control->geometry()));
    EXPECT_EQ(control->font().family(), QStringLiteral("Roboto"));
    EXPECT_EQ(control->font().pixelSize(), qobject_cast<QCheckBox*>(control) ? 11 : 13);
  }
  // None overlaps another, and the check boxes show their whole texts.
  EXPECT_LT(Find("BrailleLabel")->geometry().right(), Selector()->x());
  for (QCheckBox* box : {KeepWords(), DropUnknown()}) {
    EXPECT_LT(Selector()->geometry().right(), box->x());
    EXPECT_LT(box->geometry().right(), Find("ModelControls")->x());
    EXPECT_GE(box->width(), box->sizeHint().width());
  }
  EXPECT_LT(KeepWords()->geometry().bottom(), DropUnknown()->y());

  // Drawn: dark text pixels in the check box's label, the bar's amber around the controls.
  const QImage shot = m_form->grab().toImage();
  const QRect box = KeepWords()->geometry();
  int dark = 0;
  for (int x = box.left(); x <= box.right(); ++x) {
    for (int y = box.top(); y <= box.bottom(); ++y) dark += qGray(shot.pixel(x, y)) < 90;
  }
  EXPECT_GT(dark, 40);
  EXPECT_EQ(shot.pixelColor(DropUnknown()->geometry().right() + 3, 30), QColor(255, 193, 7));
  EXPECT_EQ(shot.pixelColor(Selector()->x() - 4, 3), QColor(255, 193, 7));
}

// UEB grade 2 (capital sign ⠠, "world" ⠸⠺, numeric indicator ⠼ with d b), ten cells a row.
TEST_F(TranslationTest, ConvertUsesTheChosenTable) {
  TForm1& form = Open();
  Type(QStringLiteral("Hello World 42"));
  Choose(QStringLiteral("English UEB grade 2"));
  EXPECT_EQ(Selector()->currentText(), QStringLiteral("English UEB grade 2"));
  EXPECT_EQ(Help(), QStringLiteral("Text to be converted: Any text: English, UEB grade 2"));
  EXPECT_EQ(Edit()->accessibleDescription(),
            QStringLiteral("Any text: English, UEB grade 2. Enter converts."));
  EXPECT_TRUE(KeepWords()->isChecked()) << "a table keeps words whole unless told otherwise";
  Click("Image10");
  EXPECT_TRUE(m_errors.empty());
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 10 cols and 2 rows."));
  // The space where the row breaks leaves no blank at the next row's start.
  EXPECT_EQ(PlateRows(), (std::vector<std::string>{"⠠⠓⠑⠇⠇⠕⠀⠠⠸⠺", "⠼⠙⠃"}));
  // Twelve tiles a cell and one part per raised dot: 13 cells, 32 dots.
  EXPECT_EQ(form.State().FreeForms.size(), 13u * 12u + 32u);
  EXPECT_EQ(form.Scene().GLSphere1->Position.X(), 30.0f);
  EXPECT_EQ(form.Scene().GLSphere1->Position.Y(), -4.0f);

  // Back to Basic: the built-in table again, capital and number signs of its own, cell by cell.
  Choose(QStringLiteral("Basic"));
  EXPECT_FALSE(KeepWords()->isChecked());
  EXPECT_EQ(Help(), QString::fromUtf8(kBasicHelp));
  EXPECT_EQ(Edit()->accessibleDescription(),
            QStringLiteral("Letters, numbers and the punctuation , . : ; ! ? ' become Braille "
                           "cells. Enter converts."));
  Click("Image10");
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 10 cols and 2 rows."));
  EXPECT_EQ(PlateRows(), (std::vector<std::string>{"⠠⠓⠑⠇⠇⠕⠀⠠⠺⠕", "⠗⠇⠙⠀⠼⠙⠼⠃"}));
}

// UEB grade 2: "abcd" ⠁⠃⠉⠙ and "information" ⠔⠿⠍⠁⠰⠝ ("in" ⠔, "for" ⠿, "tion" ⠰⠝): eleven
// cells with the space, ten to a row. Whole words move "information" to the next row; cell by
// cell it is divided where both halves keep their cells, with the hyphen ⠤.
TEST_F(TranslationTest, KeepWordsWholeFollowsTheModeUntilTheUserClicksIt) {
  Open();
  Type(QStringLiteral("abcd information"));
  Choose(QStringLiteral("English UEB grade 2"));
  ASSERT_TRUE(KeepWords()->isChecked());
  Click("Image10");
  EXPECT_EQ(PlateRows(), (std::vector<std::string>{"⠁⠃⠉⠙", "⠔⠿⠍⠁⠰⠝"}));
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 6 cols and 2 rows."));

  ClickBox(KeepWords());
  ASSERT_FALSE(KeepWords()->isChecked());
  EXPECT_TRUE(EditHasFocus()) << "the text field keeps the keyboard";
  Click("Image10");
  EXPECT_EQ(PlateRows(), (std::vector<std::string>{"⠁⠃⠉⠙⠀⠔⠿⠍⠤", "⠁⠰⠝"}));
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 9 cols and 2 rows. Divided between rows: "
                                     "\"information\""));

  // The user's choice stays, for every mode and after a restart.
  Choose(QStringLiteral("Basic"));
  Choose(QStringLiteral("English UEB grade 2"));
  EXPECT_FALSE(KeepWords()->isChecked());
  Restart();
  EXPECT_FALSE(KeepWords()->isChecked());
}

// With the keyboard alone: Shift+Tab from the text field reaches the check box and the
// selector on the header bar; Space and the arrow keys work them.
TEST_F(TranslationTest, KeyboardReachesAndWorksBothControls) {
  TForm1& form = Open();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  auto key = [this](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Window(), k, modifiers);
  };
  ASSERT_TRUE(EditHasFocus());
  for (int i = 0; i < 2; ++i) key(Qt::Key_Tab, Qt::ShiftModifier);  // past the model choice
  auto* perLine = Find<QCheckBox>("OneLabelPerLine");
  ASSERT_EQ(QApplication::focusWidget(), perLine);
  key(Qt::Key_Space);
  EXPECT_TRUE(perLine->isChecked());
  EXPECT_EQ(QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
                .value(QStringLiteral("OneLabelPerLine")),
            true);
  key(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), KeepWords());
  key(Qt::Key_Space);
  EXPECT_TRUE(KeepWords()->isChecked());
  key(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), Selector());
  key(Qt::Key_Down);
  EXPECT_EQ(Selector()->currentText(), QStringLiteral("English UEB grade 1"));
  EXPECT_EQ(Help(), QStringLiteral("Text to be converted: Any text: English, UEB grade 1"));
  EXPECT_EQ(QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
                .value(QStringLiteral("BrailleTable")),
            QStringLiteral("en-ueb-g1.ctb"));
}

TEST_F(TranslationTest, ChoicesPersistAcrossARestart) {
  Open();
  Choose(QStringLiteral("German grade 2"));
  ASSERT_TRUE(KeepWords()->isChecked()) << "on by default for a table";
  ClickBox(KeepWords());
  Restart();
  EXPECT_EQ(Selector()->currentText(), QStringLiteral("German grade 2"));
  EXPECT_FALSE(KeepWords()->isChecked());
  EXPECT_EQ(Help(), QStringLiteral("Text to be converted: Any text: German, grade 2"));
  EXPECT_EQ(Edit()->accessibleDescription(),
            QStringLiteral("Any text: German, grade 2. Enter converts."));
  // German writes no capital sign.
  Type(QStringLiteral("Hallo"));
  Click("Image10");
  EXPECT_EQ(PlateRows().at(0).rfind("⠓", 0), 0u);

  Choose(QStringLiteral("Basic"));
  ClickBox(KeepWords());
  Restart();
  EXPECT_EQ(Selector()->currentText(), QStringLiteral("Basic"));
  EXPECT_TRUE(KeepWords()->isChecked());
  EXPECT_EQ(Help(), QString::fromUtf8(kBasicHelp));
}

// The selector and "Other table…" offer exactly what veltrane-cli --list-tables prints, in its
// order and with its names; the tables that write dot 7 or 8 come last there, marked, and the
// window does not offer them. Every entry of the selector shows its whole name.
TEST_F(TranslationTest, OffersWhatListTablesPrintsInItsOrderAndNames) {
  const test::CliOutcome listed = test::RunCli({"--list-tables"});
  ASSERT_EQ(listed.Status, 0) << listed.Err;
  struct Line {
    QString File, Name, Dots;
  };
  std::vector<Line> lines;
  for (const QString& line : QString::fromStdString(listed.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 5) << line.toStdString();
    lines.push_back({fields[0], fields[3], fields[4]});
  }
  Open();
  const int popular = Selector()->count() - 1;  // the last entry is "Other table…"
  ASSERT_GE(static_cast<int>(lines.size()), popular);
  for (int i = 0; i < popular; ++i) {
    SCOPED_TRACE(lines[i].File.toStdString());
    EXPECT_EQ(Selector()->itemData(i).toString(), lines[i].File);
    EXPECT_EQ(Selector()->itemText(i), lines[i].Name);
    EXPECT_EQ(lines[i].Dots, QStringLiteral("6-dot"));
  }
  EXPECT_EQ(lines[0].Name, QStringLiteral("Basic"));
  EXPECT_EQ(lines[2].Name, QStringLiteral("English UEB grade 2"));
  // Wide enough for its longest entry: none is cut off.
  EXPECT_GE(Selector()->width(), Selector()->sizeHint().width());

  std::vector<QString> offered;  // what "Other table…" lists, "name (file)"
  std::vector<QString> sixDot, eightDot;
  for (const Line& line : lines) {
    if (line.File == QStringLiteral("basic")) continue;
    (line.Dots == QStringLiteral("8-dot") ? eightDot : sixDot)
        .push_back(line.Name + QStringLiteral(" (") + line.File + QStringLiteral(")"));
  }
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.Dots == QStringLiteral("6-dot") && b.Dots == QStringLiteral("8-dot");
  })) << "the tables that write dot 7 or 8 come last";
  EXPECT_FALSE(eightDot.empty());
  for (const char* file : {"es-g1.ctb", "it-it-comp6.utb", "nl-NL-g0.utb", "cs-g1.ctb", "en-us-g2.ctb"}) {
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [file](const Line& line) { return line.File == QLatin1String(file); }))
        << file;
  }
  WhenModal<TableChooserDialog>([&offered](TableChooserDialog* dialog) {
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("TableList"));
    for (int i = 0; i < list->count(); ++i) offered.push_back(list->item(i)->text());
    dialog->reject();
  });
  Choose(QStringLiteral("Other table\u2026"));
  EXPECT_EQ(offered, sixDot);
}

TEST_F(TranslationTest, OtherTableSearchesTheInstalledTables) {
  Open();
  WhenModal<TableChooserDialog>([](TableChooserDialog* dialog) {
    // Whatever fails below, the dialog closes, so the test goes on.
    struct Closer {
      QDialog* d;
      ~Closer() {
        if (d->isVisible()) d->reject();
      }
    } closer{dialog};
    auto* filter = dialog->findChild<QLineEdit*>(QStringLiteral("TableFilter"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("TableList"));
    QTest::keyClicks(filter, QStringLiteral("SWEDISH"));
    QListWidgetItem* wanted = nullptr;
    int shown = 0;
    for (int i = 0; i < list->count(); ++i) {
      QListWidgetItem* item = list->item(i);
      if (item->isHidden()) continue;
      ++shown;
      EXPECT_TRUE(item->text().startsWith(QStringLiteral("Swedish"))) << item->text().toStdString();
      if (item->text() == QStringLiteral("Swedish contracted braille (sv-g2.ctb)")) wanted = item;
    }
    EXPECT_GE(shown, 2);
    ASSERT_NE(wanted, nullptr);
    list->scrollToItem(wanted);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(wanted).center());
    EXPECT_EQ(list->currentItem(), wanted);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible()) << "OK chooses the table";
  });
  Choose(QStringLiteral("Other table\u2026"));
  EXPECT_EQ(Selector()->currentText(), QStringLiteral("Swedish contracted braille"));
  EXPECT_EQ(Help(), QStringLiteral("Text to be converted: Any text: Swedish contracted braille"));

  // Cancelled: the choice before stays.
  WhenModal<TableChooserDialog>([](TableChooserDialog* dialog) {
    // Whatever fails below, the dialog closes, so the test goes on.
    struct Closer {
      QDialog* d;
      ~Closer() {
        if (d->isVisible()) d->reject();
      }
    } closer{dialog}; dialog->reject(); });
  Choose(QStringLiteral("Other table\u2026"));
  EXPECT_EQ(Selector()->currentText(), QStringLiteral("Swedish contracted braille"));

  Restart();
  EXPECT_EQ(Selector()->currentText(), QStringLiteral("Swedish contracted braille"));
  EXPECT_EQ(QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
                .value(QStringLiteral("BrailleTable")),
            QStringLiteral("sv-g2.ctb"));
}

// A character the table does not define stops Convert with an error box that names it and its
// place, and the plate before stays; "Drop unknown" leaves it out and the status names it.
TEST_F(TranslationTest, UndefinedCharactersStopConvertUnlessDropped) {
  TForm1& form = Open();
  Type(QStringLiteral("ab"));
  Choose(QStringLiteral("English UEB grade 2"));
  Click("Image10");
  ASSERT_TRUE(m_errors.empty());
  const std::size_t parts = form.State().FreeForms.size();

  QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
  Type(QStringLiteral("a\u2603\u2603"));
  const QString status = Status();
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text,
            QStringLiteral("The braille table en-ueb-g2.ctb has no braille for \"\u2603\" (U+2603) "
                           "at line 1, columns 2 and 3. Check \"Drop unknown\" beside the Braille "
                           "selector to leave them out."));
  EXPECT_EQ(Status(), status);
  EXPECT_EQ(form.State().FreeForms.size(), parts);

  ASSERT_TRUE(DropUnknown()->isEnabled());
  ClickBox(DropUnknown());
  ASSERT_TRUE(DropUnknown()->isChecked());
  Click("Image10");
  EXPECT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(PlateRows(), (std::vector<std::string>{"⠁"}));
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 1 cols and 1 rows. Left out, not in the "
                                     "braille table en-ueb-g2.ctb: \"\u2603\" (U+2603) at line 1, "
                                     "columns 2 and 3."));
  Restart();
  EXPECT_TRUE(DropUnknown()->isChecked());
}

struct BadTableCase {
  const char* Name;
  const char* Table;
  const char* Typed;
  const char* Error;
};

void PrintTo(const BadTableCase& c, std::ostream* out) { *out << c.Name; }

class BadTableTest : public TranslationTest, public testing::WithParamInterface<BadTableCase> {};

// A table from the settings that cannot be used, or one that writes dot 7: the error box, and
// the plate and status of the Convert before stay.
TEST_P(BadTableTest, ShowsTheErrorAndKeepsThePlate) {
  QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
      .setValue(QStringLiteral("BrailleTable"), QString::fromLatin1(GetParam().Table));
  TForm1& form = Open();
  const QString entry = Selector()->currentText();
  Type(QString::fromUtf8(GetParam().Typed));
  Choose(QStringLiteral("Basic"));
  Click("Image10");
  const std::size_t parts = form.State().FreeForms.size();
  ASSERT_GT(parts, 0u);

  Choose(entry);
  const QString status = Status();  // the plate is out of date since the choice
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text, QString::fromUtf8(GetParam().Error));
  EXPECT_EQ(Status(), status);
  EXPECT_EQ(form.State().FreeForms.size(), parts);
  Click("Image10");
  EXPECT_EQ(m_errors.size(), 2u) << "each Convert reports it again";
}

const BadTableCase kBadTables[] = {
    {"Unknown", "xx-none.ctb", "a",
     "The braille table \"xx-none.ctb\" cannot be used: Cannot resolve table 'xx-none.ctb'"},
    {"EightDot", "en-us-comp8.ctb", "Hi",
     "The braille table en-us-comp8.ctb writes \"H\" (U+0048) with dot 7 or 8, which a six-dot "
     "plate cannot hold."},
    // An escape sequence in the settings file is shown, not obeyed or cut short.
    {"ControlBytes", "\x1B[31mxx\x07.ctb", "a",
     "The braille table \"\\x1B[31mxx\\x07.ctb\" cannot be used: Cannot resolve table "
     "'\\x1B[31mxx\\x07.ctb'"},
};
INSTANTIATE_TEST_SUITE_P(Window, BadTableTest, testing::ValuesIn(kBadTables),
                         [](const auto& p) { return std::string(p.param.Name); });

// A table file liblouis must not read, kept in the settings: refused at start (a device or a
// self-including table would crash the window on Convert, a FIFO freeze it at every start), the
// mode back to Basic and saved so, the plate converted in Basic.
struct RefusedAtStartCase {
  const char* Name;
  std::string Table;   // "@" stands for the test's folder
  const char* Reason;  // likewise
};

void PrintTo(const RefusedAtStartCase& c, std::ostream* out) { *out << c.Name; }

class RefusedAtStartTest : public TranslationTest,
                           public testing::WithParamInterface<RefusedAtStartCase> {};

TEST_P(RefusedAtStartTest, ShowsWhyAndFallsBackToBasic) {
  test::TempDir dir;
  test::WriteFile(dir / "self.ctb", "include self.ctb\n");
  ASSERT_EQ(::mkfifo((dir / "fifo.ctb").c_str(), 0644), 0);
  auto expand = [&dir](std::string text) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) {
      text.replace(at, 1, dir.Path().string());
    }
    return QString::fromStdString(text);
  };
  QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
      .setValue(QStringLiteral("BrailleTable"), expand(GetParam().Table));
  Open();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !m_errors.empty(); }));
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text, expand(GetParam().Reason));
  EXPECT_EQ(Selector()->currentText(), QStringLiteral("Basic"));
  EXPECT_EQ(Help(), QString::fromUtf8(kBasicHelp));
  EXPECT_EQ(QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
                .value(QStringLiteral("BrailleTable")),
            QStringLiteral("basic"));
  Type(QStringLiteral("Hi"));
  Click("Image10");
  EXPECT_EQ(PlateRows(), (std::vector<std::string>{"⠠⠓⠊"}));
  EXPECT_EQ(m_errors.size(), 1u);
}

const RefusedAtStartCase kRefusedAtStart[] = {
    {"Device", "/dev/zero",
     "The braille table \"/dev/zero\" cannot be used: /dev/zero is a character device, not a "
     "regular file. The braille mode is back to Basic."},
    {"Fifo", "@/fifo.ctb",
     "The braille table \"@/fifo.ctb\" cannot be used: @/fifo.ctb is a FIFO, not a regular file. "
     "The braille mode is back to Basic."},
    {"IncludesItself", "@/self.ctb",
     "The braille table \"@/self.ctb\" cannot be used: @/self.ctb:1: the table includes itself. "
     "The braille mode is back to Basic."},
    {"ZeroByte", std::string("en-ueb-g2.ctb\0\x1B", 15),
     "The braille table \"en-ueb-g2.ctb\\x00\\x1B\" cannot be used: the name holds a zero "
     "byte. The braille mode is back to Basic."},
};
INSTANTIATE_TEST_SUITE_P(Window, RefusedAtStartTest, testing::ValuesIn(kRefusedAtStart),
                         [](const auto& p) { return std::string(p.param.Name); });

// A large table is compiled off the window's thread: its busy dialog shows, Cancel ends the
// Convert at once and gives the window back while liblouis goes on, and the next Convert takes
// the table it compiled.
TEST_F(TranslationTest, LargeTableCompilesOffTheWindowsThread) {
  test::TempDir dir;
  // One rule said twelve thousand times: a valid table well within the table files' limits,
  // which liblouis takes long to compile (its time grows with the square of the rules).
  std::string rules = "include latinLetterDef6Dots.uti\n";
  for (int k = 0; k < 12000; ++k) rules += "always abc 123\n";
  test::WriteFile(dir / "large.ctb", rules);
  QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
      .setValue(QStringLiteral("BrailleTable"), QString::fromStdString((dir / "large.ctb").string()));
  TForm1& form = Open();
  ASSERT_TRUE(m_errors.empty()) << m_errors.front().text.toStdString();
  Type(QStringLiteral("abcd"));
  form.SetWorkDelays({std::chrono::milliseconds(0)});
  bool dialogSeen = false;
  WhenModal<QProgressDialog>([&](QProgressDialog* dialog) {
    dialogSeen = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Compiling the braille table"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
  });
  Click("Image10");
  EXPECT_TRUE(dialogSeen);
  EXPECT_EQ(Status(), QStringLiteral("Convert was cancelled."));
  EXPECT_TRUE(form.State().Cells.empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The window is the user's again while liblouis compiles: the text field takes keys.
  QTest::keyClick(Edit(), Qt::Key_End);
  QTest::keyClicks(Edit(), QStringLiteral("d"));
  EXPECT_EQ(Edit()->text(), QStringLiteral("abcdd"));

  form.SetWorkDelays({});
  Click("Image10");  // waits for the same compile, however far it has got
  EXPECT_TRUE(m_errors.empty()) << m_errors.front().text.toStdString();
  // The table's own rule: "abc" as the one cell of dots 1, 2 and 3, then d (dots 1-4-5) twice.
  EXPECT_EQ(PlateRows(), (std::vector<std::string>{"⠇⠙⠙"}));
}

// "Other table…" lists the tables of LOUIS_TABLEPATH, passing over a FIFO there (liblouis would
// wait on it for ever); a listed table that includes itself is refused when chosen, and the
// choice before stays.
TEST_F(TranslationTest, OtherTableRefusesATableThatIncludesItself) {
  test::TempDir dir;
  test::WriteFile(dir / "loop.ctb",
                  "#+language:xx\n#-display-name: Looping table\ninclude loop.ctb\n");
  ASSERT_EQ(::mkfifo((dir / "fifo.ctb").c_str(), 0644), 0);
  const std::string path = dir.Path().string() + "," + VELTRANE_LOUIS_TABLES_DIR;
  ASSERT_EQ(::setenv("LOUIS_TABLEPATH", path.c_str(), 1), 0);
  struct Unset {
    ~Unset() { ::unsetenv("LOUIS_TABLEPATH"); }
  } unset;
  Open();
  WhenModal<TableChooserDialog>([](TableChooserDialog* dialog) {
    struct Closer {
      QDialog* d;
      ~Closer() {
        if (d->isVisible()) d->reject();
      }
    } closer{dialog};
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("TableFilter")),
                     QStringLiteral("looping"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("TableList"));
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Looping table (loop.ctb)"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  Choose(QStringLiteral("Other table\u2026"));
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text, QString::fromStdString("The braille table \"loop.ctb\" cannot be "
                                                     "used: " + (dir / "loop.ctb").string() +
                                                     ":3: the table includes itself."));
  EXPECT_EQ(Selector()->currentText(), QStringLiteral("Basic"));
  EXPECT_EQ(QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
                .value(QStringLiteral("BrailleTable"), QStringLiteral("none")),
            QStringLiteral("none"));
}

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
