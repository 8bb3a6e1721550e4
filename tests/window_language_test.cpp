// SPDX-License-Identifier: GPL-3.0-or-later
// The window in the user's language: with no translation (an English locale, the C locale)
// every text is the one written in the code, byte for byte; in German, French and Spanish the
// controls, tooltips, accessible names and the status line are translated, Qt's own buttons
// with them, and no translated text runs into its neighbour on the fixed header and panel.
#include "window_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include "core/messages.h"
#include "core/translator.h"
#include "files/atomic_file.h"
#include "files/bounded_file.h"
#include "files/errors.h"
#include "plate/plate_fit.h"
#include "plate/plate_options.h"
#include "plate/plate_writers.h"
#include "plate/sign_plate.h"
#include "plate/solid_conversion.h"
#include "plate/solid_plate.h"
#include "preview/jpeg_image.h"
#include "rules/plate_check.h"
#include "rules/sign_rules.h"
#include "sheet/sheet_conversion.h"
#include "translate/errors.h"
#include "ui/event_dispatch.h"
#include "ui/interface_language.h"
#include "ui/plate_options_dialog.h"
#include "ui/picture_button.h"
#include "ui/window_texts.h"

namespace veltrane::ui {
namespace {

// Reads the texts, names and tooltips of the window's controls by object name, and clears the
// application of translators after each test. The translators live in the one application object
// that all tests of the program share, so a test that installs a language must do it before
// Open(), and what it installed must not reach the next test.
class WindowLanguageTest : public WindowTest {
 protected:
  // The window is a member of the fixture and is still alive here, so it sees the translators go.
  // They are found as children of the application object; a translator installed without that
  // parent would escape this loop and stay active.
  void TearDown() override {
    // Back to no translation for the next test.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      // Off the application's list first, then deleted. findChildren() returned a list of its own,
      // so deleting children does not disturb the loop.
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    // This override replaces the base's, so without the call the error presenter, which captures
    // this fixture, and the stored settings would outlive the test.
    WindowTest::TearDown();
  }

  // Like the three readers after it, goes through Find(), which searches the open window: Open()
  // must have run, and the name is the widget's object name, not its text.
  QString Name(const char* object) { return Find(object)->accessibleName(); }
  QString Description(const char* object) { return Find(object)->accessibleDescription(); }
  QString Tip(const char* object) { return Find(object)->toolTip(); }
  // Tries label, button (check boxes count as buttons) and line edit in turn. The text comes back
  // raw, with the mnemonic's ampersand, so ModelLabel reads "&Model:". A widget of another kind,
  // such as a combo box, records a failure and gives an empty string.
  QString Text(const char* object) {
    QWidget* widget = Find(object);
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    ADD_FAILURE() << object << " has no text";
    return {};
  }
  QComboBox* Box(const char* object) { return Find<QComboBox>(object); }
  // The selector's entry for a table file; empty when the table is not installed.
  QString EntryOf(const char* file) {
    // The look-up is by the entry's data, the table's file name, which stays the same in all
    // languages; findData() gives -1 when no entry carries it. Callers take the empty result as
    // "not installed" and leave out their check.
    const int at = Box("BrailleSelector")->findData(QString::fromLatin1(file));
    return at < 0 ? QString() : Box("BrailleSelector")->itemText(at);
  }
  // Needs the focus in the text field with its prompt still selected, as Type() replaces the text
  // with one Backspace. Enter in that field converts, so the status line and the 3D view's
  // description are ready to read on return.
  void ConvertTyped(const QString& text) {
    Type(text);
    QTest::keyClick(Edit(), Qt::Key_Return);
  }
};

// Pins the English texts as literals, so a changed word in the window's code shows here, and then
// checks pictures and status line after a Convert.
TEST_F(WindowLanguageTest, WithoutATranslationEveryTextIsTheCodesOwn) {
  // For these locales the installer must report false and also leave no translator behind: an
  // empty one left as a child of the application would show in the second check.
  for (const QLocale& locale : {QLocale::c(), QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("en_GB"))}) {
    SCOPED_TRACE(locale.name().toStdString());
    EXPECT_FALSE(InstallInterfaceTranslations(*QCoreApplication::instance(), locale));
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
  }
  Open();
  struct Case {
    QString shown;
    const char* expected;
  };
  // The texts are read while this array is built, before the Convert further down. That is why
  // Status() still gives the start message and the 3D view still says that there is no plate.
  const Case cases[] = {
      {Status(), "Veltrane started."},
      {Text("Label6"), "Insert text to be converted to Braille"},
      {Text("Label1"), "Left click and drag to rotate, mouse wheel to zoom"},
      {Text("Label5"), "Text to be converted: Letters (a..z, A..Z), Numbers, Punctuation (, . : ; ! ? ') "},
      {Text("Label8"), "Col length: 10"},
      {Text("Edit4"), "Insert text here and press convert. Why not use it to create a keychain, tag, or even 3D "
                      "printable pages?"},
      {Text("PlateOptionsButton"), "Plate options\u2026"},
      {Text("KeepWordsWhole"), "Keep words whole"},
      {Text("DropUnknown"), "Drop unknown"},
      {Text("OneLabelPerLine"), "One label per line"},
      {Text("BrailleLabel"), "Braille:"},
      {Text("ModelLabel"), "&Model:"},
      {Text("FitViewButton"), "Fit view"},
      {Name("Image10"), "Convert"},
      {Description("Image10"), "Converts the text into a Braille plate. Shortcut: Enter."},
      {Name("Image9"), "Save 3D model"},
      {Tip("Image9"), "Save the plate as a file to print: STL, or 3MF for the solid plate (Ctrl+S)"},
      {Name("Image6"), "How to 3D print"},
      {Tip("Image6"), "Learn how to 3d print this file (F1)"},
      {Name("Image1"), "Exit"},
      {Name("Shape1"), "Column length"},
      {Tip("Shape1"), "Column length: cells per row, 1 to 20 (arrow keys)"},
      {Name("Edit4"), "Text to be converted"},
      {Description("Edit4"), "Letters, numbers and the punctuation , . : ; ! ? ' become Braille cells. Enter converts."},
      {Name("GLSceneViewer1"), "3D view"},
      {Description("GLSceneViewer1"), "No Braille plate yet: convert a text"},
      {Name("BrailleSelector"), "Braille code"},
      {Name("ModelBox"), "Model"},
      {Name("DropUnknown"), "Drop unknown characters"},
      {Name("PlateOptionsButton"), "Plate options"},
      {Box("ModelBox")->itemText(0), "Tiles"},
      {Box("BrailleSelector")->itemText(Box("BrailleSelector")->count() - 1), "Other table\u2026"},
  };
  // Compared as UTF-8 bytes, so the ellipsis must be the single character U+2026 and not three
  // full stops.
  for (const Case& c : cases) EXPECT_EQ(c.shown.toStdString(), c.expected);
  if (!EntryOf("de-g2.ctb").isEmpty()) {
    EXPECT_EQ(EntryOf("de-g2.ctb"), QStringLiteral("German grade 2"));
  }

  // The picture buttons show their pictures as they are.
  for (const auto& [button, picture] : {std::pair{"Image10", "convert"}, {"Image9", "save"}, {"Image6", "print"},
                                        {"Image1", "exit"}}) {
    // The picture on the button must equal the resource decoded afresh, pixel for pixel: without a
    // translation no caption may be drawn over it.
    EXPECT_EQ(Find<PictureBox>(button)->Picture(),
              preview::LoadJpeg(QStringLiteral(":/pictures/%1.jpg").arg(QString::fromLatin1(picture))))
        << button;
  }

  // The status line as the CLI writes it, and the 3D view's description of the plate.
  ConvertTyped(QStringLiteral("hello"));
  // Five small letters make five cells, which fit in one row of the default 10 columns. A capital
  // would add a cell.
  EXPECT_EQ(Status().toStdString(), core::ConvertedStatus(5, 1));
  EXPECT_EQ(Description("GLSceneViewer1"), QStringLiteral("Braille plate, 5 cells in 1 row"));
}

// Calls the window's text functions directly, with no window open, and holds them against the
// functions and constants the command line uses. A wording changed on one side alone fails here.
TEST_F(WindowLanguageTest, TextsSharedWithTheCliAreTheCliBytesWithoutATranslation) {
  EXPECT_EQ(StartedStatus().toStdString(), core::kStartedStatus);
  EXPECT_EQ(SaveCancelledStatus().toStdString(), core::kSaveCancelledStatus);
  EXPECT_EQ(PartFilesNote().toStdString(), plate::kPartFilesNote);
  // A path that is hard to insert: letters beyond ASCII, something that looks like markup, and "%1
  // %2". If the path were put in and arg() then run over the result, these marks would be
  // replaced; they must come out as they went in.
  const QString path = QStringLiteral("Ünïcode <b> %1 %2.stl");
  EXPECT_EQ(SavedStatus(path).toStdString(), core::SavedStatus(path.toStdString()));
  // Labels, plates and beds, in the order SheetStatus() takes them. The rows cover one and several
  // of each, and {2, 5, 2} has labels and plates differ, so swapped arguments would show.
  for (const auto& [labels, plates, beds] :
       {std::tuple<std::size_t, std::size_t, std::size_t>{1, 1, 1}, {3, 3, 1}, {2, 5, 2}, {12, 12, 3}}) {
    EXPECT_EQ(SheetStatusText(labels, plates, beds).toStdString(), sheet::SheetStatus(labels, plates, beds));
  }
  // A status line passes through whole: the sentences the window knows, and those it does not.
  for (const std::string& status :
       {core::ConvertedStatus(3, 1), core::ConvertedStatus(12, 4) + " Solid plate 45.6 x 14.55 x 2.75 mm, 1234 "
                                                                   "facets; plate and raised part apart; "
                                                                   "standing upright on a foot. Beyond the ada "
                                                                   "preset: hole 5 mm.",
        core::ConvertedStatus(8, 2) + " Sign 120.5 x 74.6 x 2.8 mm, 99 facets; letters 16 mm high, stroke "
                                      "2.1 mm, gap 1.25 mm; tilted back 75 degrees on a foot.",
        std::string("Sheet: 3 labels on 1 bed."), std::string("Text converted in many cols.")}) {
    // WindowStatus() has to take a status apart to translate it, so the risk is in putting it
    // together again. The last sentence has "many" where a number belongs and must pass through
    // unchanged too.
    EXPECT_EQ(WindowStatus(status).toStdString(), status);
  }
  // The message goes in without prefix or full stop, and both are added around it.
  EXPECT_EQ(WarningText("the plate is 300 x 20 mm, larger than the bed (250 x 210 mm)"),
            "Warning: the plate is 300 x 20 mm, larger than the bed (250 x 210 mm).");
}

// The plate's own messages, as plate/ words them, for the checks the window translates.
std::vector<std::string> PlateMessages() {
  // Collected by making the checks throw, not written out here, so the test follows the wording in
  // plate/ when it changes.
  std::vector<std::string> messages;
  // Takes the options by value, runs both checks and keeps the text of whichever throws first. If
  // neither throws, a failure is recorded and the list is one message shorter.
  auto refused = [&](plate::PlateOptions options) {
    try {
      plate::CheckPlateOptions(options);
      plate::CheckPlateFits(options, 1);
      ADD_FAILURE() << "a plate option was not refused";
    } catch (const std::exception& error) {
      messages.push_back(error.what());
    }
  };
  // A preset's sizes are the valid starting point. Each case below copies it afresh and spoils a
  // single value, so that the message is about that value and not one left over from the case
  // before.
  plate::PlateOptions options;
  options.Size = plate::SizePresets().front().Size;
  plate::PlateOptions bad = options;
  // NaN makes every less-than and greater-than comparison false, so a range check that asks only
  // whether the value is too small or too large would let it through.
  bad.Size.DotDiameter = std::nan("");
  refused(bad);
  bad = options;
  bad.Margin = -1;
  refused(bad);
  bad = options;
  bad.CornerRadius = 0.01;
  refused(bad);
  bad = options;
  bad.Base = 0.1;
  refused(bad);
  bad = options;
  bad.Size.LinePitch = 2000;
  refused(bad);
  return messages;
}

// Runs one list of messages through WindowMessage() twice, before and after German is installed,
// and then follows a message into the plate options dialog. The order matters: the first loop
// holds only while no translator is installed.
TEST_F(WindowLanguageTest, PlateMessagesAreTranslatedWhereShownAndKeptWithoutATranslation) {
  const std::vector<std::string> messages = PlateMessages();
  ASSERT_FALSE(messages.empty());
  // Written out by hand because it carries two figures. It goes into the list with and without a
  // full stop, since WindowMessage() must recognise both forms.
  const std::string sized = "Corner radius 30 mm is more than the margin allows: at most 4 mm";
  std::vector<QString> english;
  for (const std::string& message : messages) english.push_back(QString::fromStdString(message));
  english.push_back(QString::fromStdString(sized));
  english.push_back(QString::fromStdString(sized) + QLatin1Char('.'));
  english.push_back(QStringLiteral("File not found: parts/a.stl"));  // not the plate's own
  for (const QString& message : english) EXPECT_EQ(WindowMessage(message), message);

  ASSERT_TRUE(InstallInterfaceTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("de_DE"))));
  for (const QString& message : english) {
    const QString shown = WindowMessage(message);
    // WindowMessage() knows the plate's messages; others come back as they went in, in German as
    // well.
    if (message.startsWith(QLatin1String("File not found"))) {
      EXPECT_EQ(shown, message);
    } else {
      // Any change of wording satisfies the first check; the second makes sure that a full stop is
      // neither added nor lost on the way.
      EXPECT_NE(shown, message);
      EXPECT_EQ(shown.endsWith(QLatin1Char('.')), message.endsWith(QLatin1Char('.')));
      // The values stay as the plate gives them.
      const QRegularExpression value(QStringLiteral("[0-9.]+ mm"));
      // Picks out the figures with their unit, so "30 mm" and "4 mm" from the corner radius
      // message, and looks for each in the German text. A decimal comma or a rounded value would
      // fail.
      for (auto it = value.globalMatch(message); it.hasNext();) {
        EXPECT_TRUE(shown.contains(it.next().captured())) << shown.toStdString();
      }
    }
  }
  // The loop proves only that the text changed and kept its figures; this pins one whole sentence
  // with both figures in place.
  EXPECT_EQ(WindowMessage(QString::fromStdString(sized) + QLatin1Char('.')),
            QStringLiteral("Eckenradius 30 mm ist größer, als der Rand erlaubt: höchstens 4 mm."));
  // The values' names are the window's own.
  for (const QString& message : english) {
    // The name at the head of the message is translated along with the sentence around it, so a
    // message about the margin may not keep the English word.
    if (message.startsWith(QLatin1String("Margin"))) {
      EXPECT_TRUE(WindowMessage(message).startsWith(QLatin1String("Rand ")));
    }
  }

  // Beside a field of the plate options dialog, and to a screen reader, the message is the
  // translated one.
  PlateChoices choices;
  // The preset's own sizes again, so that the corner radius set below is the value the message is
  // about.
  choices.Options.Size = plate::SizePresets().front().Size;
  // Built after the German translator is in place, without a main window and without being shown.
  // The function passed in is the dialog's check on the choices; it refuses by throwing, as in the
  // window.
  PlateOptionsDialog dialog(choices, plate::SizePresets().front(),
                            [](const plate::PlateOptions& checked) { plate::CheckPlateFits(checked, 1); },
                            nullptr);
  auto* radius = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("CornerRadius"));
  ASSERT_NE(radius, nullptr);
  // Setting the value is enough to run the check: the message is read in the next statement, with
  // no event loop between.
  radius->setValue(30);
  const QString shown = dialog.findChild<QLabel*>(QStringLiteral("CornerRadiusMessage"))->text();
  // Only the beginning is compared, as the limit that follows depends on the preset's margin.
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Eckenradius 30 mm ist größer, als der Rand erlaubt"))) << shown.toStdString();
  // What stands beside the field is also what a screen reader gets for it, so the two must not
  // drift apart.
  EXPECT_EQ(radius->accessibleDescription(), shown);
}

// The sign-standard check on the status line: the CLI's English without a translation, and
// in German every word of it, the figures as the check measured them.
struct CheckCase {
  // The key FindStandard() takes, not the title shown to the user.
  const char* standard;
  rules::PlateMeasures measures;
  // Both expected texts begin with a space, because the check is appended to a status line that
  // already holds a sentence.
  const char* english;
  const char* german;
};

// Varies the four values the cases need and fixes the dot and line pitch. Letters stays unset,
// which is why the cases built directly from this count 6 rules, against 11 for a sign.
rules::PlateMeasures Dots(double diameter, double height, double cell, rules::Contraction grade) {
  rules::PlateMeasures measures;
  measures.DotDiameter = diameter;
  measures.DotHeight = height;
  measures.DotPitch = 2.5;
  measures.CellPitch = cell;
  measures.LinePitch = 10.2;
  measures.Grade = grade;
  return measures;
}

rules::PlateMeasures SignOf(double height, double stroke) {
  rules::PlateMeasures measures = Dots(1.55, 0.7, 6.5, rules::Contraction::None);
  measures.Letters = rules::LetterMeasures{height, stroke, std::numeric_limits<double>::infinity(), 0.8, 9.5};
  return measures;
}

TEST_F(WindowLanguageTest, TheStandardsCheckIsTheCliEnglishWithoutATranslationAndTranslatedWhole) {
  using rules::Contraction;
  // The first row meets all 6 rules. The second lowers the dot height from 0.7 to 0.4 mm and drops
  // the contraction, so exactly these two are listed, in the order of the rules and separated by a
  // semicolon.
  const CheckCase cases[] = {
      {"ada", Dots(1.55, 0.7, 6.5, Contraction::Full), " Checked against US ADA 2010 \u00a7703: 6 rules, all ok.",
       " Gepr\u00fcft nach US-ADA 2010 \u00a7703: 6 Regeln, alle erf\u00fcllt."},
      {"ada", Dots(1.55, 0.4, 6.5, Contraction::None),
       " Checked against US ADA 2010 \u00a7703: 2 of 6 rules outside: Dot height 0.4 mm; Braille grade uncontracted.",
       " Gepr\u00fcft nach US-ADA 2010 \u00a7703: 2 von 6 Regeln nicht erf\u00fcllt: Punkth\u00f6he 0.4 mm; "
       "Braille-Grad Vollschrift."},
      // Shown to a thousandth: 1.6004 is the most DIN allows; a table that states no grade.
      {"din", Dots(1.6004, 0.6, 7.125, Contraction::Unknown),
       " Checked against DIN 32986 and DIN 32976: 2 of 6 rules outside: Cell pitch 7.125 mm; Braille grade not "
       "stated by the table.",
       " Gepr\u00fcft nach DIN 32986 und DIN 32976: 2 von 6 Regeln nicht erf\u00fcllt: Zellenabstand 7.125 mm; "
       "Braille-Grad von der Tabelle nicht angegeben."},
      // A sign's letters: too low, and a stroke beyond 15 % of that height.
      {"ada", SignOf(12, 2),
       " Checked against US ADA 2010 \u00a7703: 3 of 11 rules outside: Letter height 12 mm; Letter stroke 2 mm; "
       "Braille grade uncontracted.",
       " Gepr\u00fcft nach US-ADA 2010 \u00a7703: 3 von 11 Regeln nicht erf\u00fcllt: Buchstabenh\u00f6he 12 mm; "
       "Strichst\u00e4rke 2 mm; Braille-Grad Vollschrift."},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.english);
    const rules::Standard& standard = *rules::FindStandard(c.standard);
    const rules::CheckReport report = rules::CheckAgainst(standard, c.measures);
    // The text is made from the report, with the measures passed beside it, so the caller must
    // hand over the same measures the report was made from.
    EXPECT_EQ(CheckStatusText(standard, c.measures, report), c.english);
    // The summary is the CLI's own; the rules outside follow it as their lines begin.
    std::string summary = report.Summary;
    // With rules outside, the status line goes on after the summary with a colon and the list, so
    // the summary's last character is dropped before the comparison. When all is well the summary
    // is kept whole.
    if (!report.AllOk()) summary.pop_back();
    // rfind() with position 0 looks at the start only, which makes this a test for a prefix.
    EXPECT_EQ(std::string(c.english).rfind(" " + summary, 0), 0u) << report.Summary;
    for (const rules::RuleVerdict& verdict : report.Verdicts) {
      if (!verdict.Ok) {
        // The part of the verdict's line before ": outside", such as "Dot height 0.4 mm", must
        // stand in the status text. This ties the literals above to the wording of the rules
        // themselves.
        EXPECT_NE(std::string(c.english).find(verdict.Line.substr(0, verdict.Line.find(": outside"))), std::string::npos);
      }
    }
  }
  // Covers all the standards, also those that no case above uses.
  for (const rules::Standard& standard : rules::Standards()) {
    EXPECT_EQ(StandardTitle(standard).toStdString(), standard.Title);
  }

  ASSERT_TRUE(InstallInterfaceTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("de_DE"))));
  for (const CheckCase& c : cases) {
    const rules::Standard& standard = *rules::FindStandard(c.standard);
    // The same measures checked again, now worded in German. The figures keep their decimal point:
    // 0.4 mm, not 0,4 mm.
    EXPECT_EQ(CheckStatusText(standard, c.measures, rules::CheckAgainst(standard, c.measures)), c.german);
  }
  EXPECT_EQ(StandardTitle(*rules::FindStandard("australia")), QStringLiteral("Australien NCC und AS 1428, ABA-Braille"));
}

// The file and save errors in the error box: the CLI's text without a translation; in German
// their kind and fixed words, the file and the system's reason as the C library gives them.
struct FileErrorCase {
  // Names the case in a failure's trace; the message itself comes from the exception.
  const char* what;
  // Must throw, and must do so each time it is called: the test runs it several times, directly
  // and through Dispatch().
  std::function<void()> fail;
  // A std::string and not a literal, because it is put together at run time from the temporary
  // folder's path and the system's own reason.
  std::string german;
};

// Sends each failure down the path a user's action takes: Dispatch() catches it and hands the text
// to the error presenter, which the fixture has set to fill m_errors.
TEST_F(WindowLanguageTest, FileErrorsInTheErrorBoxAreTheCliTextWithoutATranslationAndTranslated) {
  test::TempDir folder;
  // The folder "gone" is never created, so writing there fails with ENOENT on any machine.
  const std::string missing = (folder / "gone" / "plate.stl").string();
  const std::string there = folder.Path().string();
  // The function that would write the content does nothing: the missing folder has to be what
  // fails.
  auto write = [](const std::string& name) { files::WriteFileAtomically(name, [](int) {}); };
  // The reason's wording belongs to the C library, so the expected text asks the same function for
  // it and does not spell it out.
  auto reason = [](int errorNumber) { return std::string(std::strerror(errorNumber)); };
  // A missing folder, a missing part and a folder read as a file are real failures. A read-only
  // file system and a full disk are hard to arrange in a test, so these are thrown from their
  // error number.
  const FileErrorCase cases[] = {
      {"a missing folder", [&] { write(missing); },
       "Ung\u00fcltiger Dateiname: \"" + missing + "\": " + reason(ENOENT) + "."},
      {"a read-only file system",
       [] { throw files::EInOutError::FromErrno(EROFS).At("/mnt/ro/plate.stl"); },
       "Dateizugriff verweigert: \"/mnt/ro/plate.stl\": " + reason(EROFS) + "."},
      {"a full disk", [] { throw files::EInOutError::FromErrno(ENOSPC); }, "Datentr\u00e4ger voll."},
      {"an error of its number", [] { throw files::EInOutError::FromErrno(EPIPE); },
       "E/A-Fehler " + std::to_string(EPIPE) + ": " + reason(EPIPE) + "."},
      {"a part that is not there", [] { files::ReadBoundedFile("no-such-part.stl", 100, "/p/no-such-part.stl"); },
       "Datei nicht gefunden: \"no-such-part.stl\""},  // no full stop after a quote, as in English
      {"a folder read as a file", [&] { files::ReadBoundedFile(there, 100, there); },
       "Die Datei \"" + there + "\" l\u00e4sst sich nicht \u00f6ffnen. " + reason(EISDIR) + "."},
      {"memory", [] { throw std::bad_alloc(); }, "Nicht genug Arbeitsspeicher."},
      // Words of their own stay as they are.
      {"an input/output error worded elsewhere", [] { throw files::EInOutError(5, "Locked by the printer"); },
       "Locked by the printer."},
      {"an error the window does not know", [] { throw std::runtime_error("Something else"); }, "Something else."},
  };
  // Clears the list first, so that the text returned belongs to this call. Dispatch() must report
  // false for an action that threw; if no error box was asked for, the result is empty and the
  // comparison fails.
  auto shown = [this](const std::function<void()>& fail) {
    m_errors.clear();
    EXPECT_FALSE(Dispatch(fail));
    return m_errors.empty() ? std::string() : m_errors.back().text.toStdString();
  };
  // Each failure runs once directly, to get the text the command line would print, and once
  // through Dispatch(), to get the error box's text.
  for (const FileErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string cli;
    try {
      c.fail();
      ADD_FAILURE() << "nothing was thrown";
    } catch (const std::exception& error) {
      cli = core::WithFullStop(files::UserMessage(error));
    }
    EXPECT_EQ(shown(c.fail), cli);
  }
  // The loop compares two texts that are both computed; this one is pinned as a literal. It uses
  // the second case, the read-only file system, by its index, so a case inserted before that one
  // shifts it.
  EXPECT_EQ(shown(cases[1].fail), "File access denied: \"/mnt/ro/plate.stl\": " + reason(EROFS) + ".");

  ASSERT_TRUE(InstallInterfaceTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("de_DE"))));
  for (const FileErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shown(c.fail), c.german);
  }
}

// The braille side's errors in the error box: the CLI's text without a translation; in German
// the sentences around the table's name, the characters and liblouis's reason.
TEST_F(WindowLanguageTest, BrailleErrorsAreTheCliTextWithoutATranslationAndTranslatedAroundTheirNames) {
  using core::CharacterPlace;
  std::vector<CharacterPlace> many;
  for (const auto& [line, column] : {std::pair<std::size_t, std::size_t>{1, 1}, {1, 2}, {2, 5}, {3, 1}, {3, 2}, {3, 3}, {4, 1}}) {
    many.push_back({U'\u20ac', line, column});
  }
  // Eight different letters, U+03B1 to U+03B8. With the euro sign that makes nine characters, one
  // more than the message lists, so it must end by counting one more.
  for (char32_t c = U'\u03b1'; c < U'\u03b1' + 8; ++c) many.push_back({c, 5, 1});
  // The name holds the control byte 0x01, which the message may not show raw. The expected text is
  // made with the same function, so the test does not depend on how the byte is written out.
  const std::string control = core::PrintableText("xx\x01.ctb");
  // Runs parallel to the array of German texts that follows: entry i here belongs to entry i
  // there, so a case must be added to both at the same place.
  const std::function<void()> fails[] = {
      [] { throw core::EUndefinedCharacters("de-g2.ctb", {{U'\u20ac', 1, 1}, {U'\u20ac', 1, 3}, {U'\u00a4', 2, 4}}); },
      [&] { throw core::EUndefinedCharacters("en-ueb-g2.ctb", many); },
      [] { throw translate::EBrailleTable("xx\x01.ctb", "Cannot resolve table 'xx.ctb'"); },
      [] { throw translate::ETableFile("/dev/zero", "/dev/zero is a character device, not a regular file"); },
      [] { throw translate::ETablesMissing("/usr/share/liblouis/tables"); },
      [] { throw translate::EEightDotCell("en-us-comp8.ctb", U'H'); },
  };
  const std::string german[] = {
      "Die Brailletabelle de-g2.ctb kennt kein Braille f\u00fcr \"\u20ac\" (U+20AC) in Zeile 1, Spalten 1 und 3; "
      "\"\u00a4\" (U+00A4) in Zeile 2, Spalte 4.",
      "",  // below, by its parts
      "Die Brailletabelle \"" + control + "\" ist nicht verwendbar: Cannot resolve table 'xx.ctb'",  // no full stop after a quote
      "Die Brailletabelle \"/dev/zero\" ist nicht verwendbar: /dev/zero is a character device, not a regular file.",
      "Die Brailletabellen fehlen: Der Ordner /usr/share/liblouis/tables existiert nicht; installieren Sie "
      "liblouis-data.",
      "Die Brailletabelle en-us-comp8.ctb schreibt \"H\" (U+0048) mit Punkt 7 oder 8, den eine "
      "Sechs-Punkte-Platte nicht tragen kann.",
  };
  auto shown = [this](const std::function<void()>& fail) {
    m_errors.clear();
    EXPECT_FALSE(Dispatch(fail));
    return m_errors.empty() ? std::string() : m_errors.back().text.toStdString();
  };
  // Here the command line's text is the exception's own what(), closed with a full stop where it
  // needs one.
  for (const std::function<void()>& fail : fails) {
    try {
      fail();
    } catch (const std::exception& error) {
      // The failure is thrown a second time inside the handler of the first; the first exception
      // stays alive until the handler ends, so its text can still be read for the comparison.
      EXPECT_EQ(shown(fail), core::WithFullStop(error.what()));
    }
  }
  ASSERT_TRUE(InstallInterfaceTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("de_DE"))));
  for (std::size_t i = 0; i < std::size(fails); ++i) {
    // An empty entry marks the long list of characters, which is checked in pieces after the loop.
    if (!german[i].empty()) {
      EXPECT_EQ(shown(fails[i]), german[i]);
    }
  }
  const std::string listed = shown(fails[1]);
  // The beginning covers the grouping of columns by line, the cut after five places and the first
  // of the Greek letters; what lies between there and the end is left open.
  EXPECT_EQ(listed.rfind("Die Brailletabelle en-ueb-g2.ctb kennt kein Braille f\u00fcr \"\u20ac\" (U+20AC) in Zeile 1, "
                         "Spalten 1 und 2, Zeile 2, Spalte 5 und Zeile 3, Spalten 1 und 2 und 2 weiteren Stellen; "
                         "\"\u03b1\" (U+03B1) in Zeile 5, Spalte 1; ", 0), 0u) << listed;
  // Eight characters are named and the ninth is counted, which also tests the singular form.
  EXPECT_TRUE(listed.ends_with("; und 1 weiteres Zeichen.")) << listed;
}

// The plate's refusals of what it cannot build, in the error box: the CLI's text without a
// translation, in German with the figures as the plate gives them.
TEST_F(WindowLanguageTest, PlateRefusalsAreTheCliTextWithoutATranslationAndTranslated) {
  // Pairs a refusal with its German text, so the two cannot get out of step.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { throw plate::ENoBrailleCells(); }, "Es gibt nichts zu drucken: Der Text ergibt keine Braillezellen."},
      {[] { throw plate::ENoPrintText(); },
       "Das Schild hat keinen Drucktext: Es braucht Buchstaben, die \u00fcber der Braille erhaben stehen."},
      {[] { throw plate::ETooManyShownFacets(3'141'593); },
       "Die Platte hat 3.1 Millionen Facetten, mehr als die 2.5 Millionen, die das Fenster zeigt: Nehmen Sie "
       "weniger Zellen, oder schreiben Sie sie mit veltrane-cli."},
  };
  auto shown = [this](const std::function<void()>& fail) {
    m_errors.clear();
    EXPECT_FALSE(Dispatch(fail));
    return m_errors.empty() ? std::string() : m_errors.back().text.toStdString();
  };
  for (const auto& [fail, german] : cases) {
    try {
      fail();
    } catch (const std::exception& error) {
      EXPECT_EQ(shown(fail), core::WithFullStop(error.what()));
    }
  }
  // Pins the rounding: 3,141,593 facets are shown as 3.1 million, with one decimal.
  EXPECT_EQ(shown(cases[2].first), "The plate has 3.1 million facets, more than the 2.5 million the window shows: take "
                                   "fewer cells, or write it with veltrane-cli.");
  ASSERT_TRUE(InstallInterfaceTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("de_DE"))));
  for (const auto& [fail, german] : cases) EXPECT_EQ(shown(fail), german);
}

// What a language's window shows, as its translation file gives it.
struct LanguageCase {
  // Passed to QLocale to choose the translation, and also the label of the case in test output and
  // in the name of a saved picture.
  const char* locale;
  const char* title;          // Label6
  const char* convert;        // the Convert button's accessible name
  const char* started;        // the status line at start
  const char* converted;      // after "hello" in Basic
  const char* cancel;         // Qt's own Cancel button
  const char* germanGrade2;   // the selector's entry for de-g2.ctb
  const char* englishGrade2;  // for en-ueb-g2.ctb
  const char* solidItem;      // the Model choice's second entry starts so
  const char* adaItem;        // the Check against choice's entry for the ADA
  const char* adaChecked;     // the status line's check of "Hi" in Basic on a solid plate
  const char* noBraille;      // the error box's first sentence for "a\u2603\u2603" in en-ueb-g2.ctb
};

// GoogleTest finds this by the argument's type and uses it to name the case in a failure; without
// it the struct would be printed as raw bytes.
void PrintTo(const LanguageCase& language, std::ostream* out) { *out << language.locale; }

// The instantiations at the end pick the languages by index, so the order German, French, Spanish
// counts. The texts that end in a space are beginnings, compared with startsWith(), and the space
// belongs to them.
const LanguageCase kLanguages[] = {
    {"de_DE", "Text für Braille eingeben", "Umwandeln", "Veltrane gestartet.",
     "Text umgewandelt in 5 Spalten und 1 Zeilen.", "Abbrechen", "Deutsch Kurzschrift",
     "Englisch UEB Kurzschrift", "Massiv, ", "US-ADA 2010 \u00a7703",
     "Gepr\u00fcft nach US-ADA 2010 \u00a7703: 1 von 6 Regeln nicht erf\u00fcllt: Braille-Grad Vollschrift.",
     "Die Brailletabelle en-ueb-g2.ctb kennt kein Braille f\u00fcr \"\u2603\" (U+2603) in Zeile 1, Spalten 2 und 3. "},
    {"fr_FR", "Texte à convertir en braille", "Convertir", "Veltrane a démarré.",
     "Texte converti en 5 colonnes et 1 lignes.", "Annuler", "Allemand abrégé", "Anglais UEB abrégé",
     "Plaque pleine, ", "ADA 2010 (\u00c9tats-Unis) \u00a7703",
     "V\u00e9rifi\u00e9 selon ADA 2010 (\u00c9tats-Unis) \u00a7703 : 1 sur 6 r\u00e8gles hors limites : "
     "Type de braille int\u00e9gral.",
     "La table braille en-ueb-g2.ctb n'a pas de braille pour \"\u2603\" (U+2603) en ligne 1, colonnes 2 et 3. "},
    {"es_ES", "Texto para pasar a braille", "Convertir", "Veltrane iniciado.",
     "Texto convertido en 5 columnas y 1 filas.", "Cancelar", "Alemán estenográfico",
     "Inglés UEB estenográfico", "Placa sólida, ", "ADA 2010 (EE. UU.) \u00a7703",
     "Comprobado seg\u00fan ADA 2010 (EE. UU.) \u00a7703: 1 de 6 reglas no cumplidas: Grado de braille integral.",
     "La tabla braille en-ueb-g2.ctb no tiene braille para \"\u2603\" (U+2603) en l\u00ednea 1, columnas 2 y 3. "},
};

// Joins the readers and the clean-up of translators to a language as the parameter, so each
// language starts from an application without translators.
class WindowInLanguageTest : public WindowLanguageTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(WindowInLanguageTest, ControlsStatusAndAccessibleNamesAreTranslated) {
  const LanguageCase& language = GetParam();
  // Before Open(), so that the window is built with the translator already in place. If nothing
  // could be installed, the rest would only compare English with German, French or Spanish, so the
  // test ends here.
  ASSERT_TRUE(InstallInterfaceTranslations(*QCoreApplication::instance(), QLocale(QString::fromLatin1(language.locale))));
  // Qt's own texts follow: the standard buttons of every dialog.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), language.cancel);
  Open();
  EXPECT_EQ(Text("Label6").toStdString(), language.title);
  EXPECT_EQ(Name("Image10").toStdString(), language.convert);
  EXPECT_EQ(Status().toStdString(), language.started);
  // The tables come from the system and may be missing; the entry is checked only when it is
  // there.
  if (!EntryOf("de-g2.ctb").isEmpty()) {
    EXPECT_EQ(EntryOf("de-g2.ctb").toStdString(), language.germanGrade2);
  }
  if (!EntryOf("en-ueb-g2.ctb").isEmpty()) {
    EXPECT_EQ(EntryOf("en-ueb-g2.ctb").toStdString(), language.englishGrade2);
  }
  // The entry goes on after the translated beginning, so only that beginning is compared.
  EXPECT_TRUE(Box("ModelBox")->itemText(1).startsWith(QString::fromUtf8(language.solidItem)));
  // The tables keep their files and the presets their names: only what is shown changes.
  EXPECT_EQ(Box("BrailleSelector")->itemData(0).toString(), QStringLiteral("basic"));
  // "Tiles" is entry 0, which puts the first size preset at entry 1. Its data must stay the
  // preset's untranslated name, as that is what identifies the choice.
  EXPECT_EQ(Box("ModelBox")->itemData(1).toString().toStdString(), plate::SizePresets().front().Name);

  // Every text a user or a screen reader meets differs from the English one (a text left out of
  // the translation, or not wrapped, would show through): whole, or from its first words on.
  const QString whole[][2] = {
      {Name("ModelBox"), QStringLiteral("Model")},
      {Name("Image1"), QStringLiteral("Exit")},
      {Box("ModelBox")->itemText(0), QStringLiteral("Tiles")},
      {Text("FitViewButton"), QStringLiteral("Fit view")},
      {Name("GLSceneViewer1"), QStringLiteral("3D view")},
  };
  // Short texts are compared whole: a right translation may begin with the very letters of the
  // English word, as Spanish "Modelo" does with "Model", and would fail a test of the beginning.
  for (const auto& [shown, source] : whole) EXPECT_NE(shown, source);
  const QString english[][2] = {
      {Text("Label1"), QStringLiteral("Left click and drag to rotate, mouse wheel to zoom")},
      {Text("Label8"), QStringLiteral("Col length: 10")},
      {Text("Edit4"), QStringLiteral("Insert text here and press convert.")},
      {Text("PlateOptionsButton"), QStringLiteral("Plate options\u2026")},
      {Text("KeepWordsWhole"), QStringLiteral("Keep words whole")},
      {Text("DropUnknown"), QStringLiteral("Drop unknown")},
      {Text("OneLabelPerLine"), QStringLiteral("One label per line")},
      {Name("Image9"), QStringLiteral("Save 3D model")},
      {Description("Image9"), QStringLiteral("Saves the plate")},
      {Tip("Image10"), QStringLiteral("Convert the text into a Braille plate (Enter)")},
      {Name("Image6"), QStringLiteral("How to 3D print")},
      {Name("Shape1"), QStringLiteral("Column length")},
      {Description("Shape1"), QStringLiteral("Cells per row, 1 to 20. Arrow keys change it.")},
      {Name("Edit4"), QStringLiteral("Text to be converted")},
      {Description("Edit4"), QStringLiteral("Letters, numbers")},
      {Description("GLSceneViewer1"), QStringLiteral("No Braille plate yet")},
      {Name("BrailleSelector"), QStringLiteral("Braille code")},
      {Tip("BrailleSelector"), QStringLiteral("Basic is a simplified code")},
      {Description("KeepWordsWhole"), QStringLiteral("Starts a word")},
      {Name("DropUnknown"), QStringLiteral("Drop unknown characters")},
      {Name("PlateOptionsButton"), QStringLiteral("Plate options")},
      {Tip("PlateOptionsButton"), QStringLiteral("The solid plate's dot sizes")},
  };
  for (const auto& [shown, source] : english) {
    // An empty text would pass the next check, as it does not start with the English words either.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.startsWith(source)) << shown.toStdString();
  }

  // The picture buttons' captions are drawn again in the language, their symbols kept.
  for (const auto& [button, picture] : {std::pair{"Image10", "convert"}, {"Image9", "save"}, {"Image6", "print"},
                                        {"Image1", "exit"}}) {
    SCOPED_TRACE(button);
    // Both pictures are brought to one pixel format, as images in different formats would not
    // compare equal.
    const QImage shown = Find<PictureBox>(button)->Picture().convertToFormat(QImage::Format_RGB32);
    const QImage original =
        preview::LoadJpeg(QStringLiteral(":/pictures/%1.jpg").arg(QString::fromLatin1(picture))).convertToFormat(QImage::Format_RGB32);
    // The regions below are cut from both pictures at the same coordinates, which makes sense only
    // for equal sizes.
    ASSERT_EQ(shown.size(), original.size());
    // The square at the left holds the symbol and must come through the redrawing pixel for pixel.
    EXPECT_EQ(shown.copy(0, 0, 32, 32), original.copy(0, 0, 32, 32));
    // The rest of the top 32 rows, from column 34 to the right edge. Columns 32 and 33, between
    // symbol and caption, are left out of both comparisons.
    const QRect caption(34, 0, shown.width() - 34, 32);
    EXPECT_NE(shown.copy(caption), original.copy(caption));
    // Its words in the faces' orange: strongly red, little blue.
    int orange = 0;
    // bottom() and right() of a QRect are the last row and column inside it, here row 31, so the
    // loops run up to and including them without leaving the picture.
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
      for (int x = caption.left(); x <= caption.right(); ++x) {
        const QColor pixel = shown.pixelColor(x, y);
        // Limits and not one exact colour, since the smoothed edges of letters blend with the
        // background.
        if (pixel.red() > 200 && pixel.blue() < 80) ++orange;
      }
    }
    // A differing caption area could also be a blank one; this many orange pixels means that words
    // were drawn.
    EXPECT_GT(orange, 40);
  }

  ConvertTyped(QStringLiteral("hello"));
  EXPECT_EQ(Status().toStdString(), language.converted);
  // Tells only that the English beginning is gone; the wording in the language is not pinned here.
  EXPECT_FALSE(Description("GLSceneViewer1").startsWith(QStringLiteral("Braille plate,")));
  EXPECT_FALSE(Find<QLabel>("ReadsAsLabel")->text().startsWith(QStringLiteral("Reads as")));
}

// The standard is chosen by its translated title and the check after a Convert is in the
// language on the status line.
TEST_P(WindowInLanguageTest, TheStandardsCheckIsChosenAndReportedInTheLanguage) {
  const LanguageCase& language = GetParam();
  ASSERT_TRUE(InstallInterfaceTranslations(*QCoreApplication::instance(), QLocale(QString::fromLatin1(language.locale))));
  Open();
  // Typed first, while the text field still has the focus and its prompt is selected, as Type()
  // demands.
  Type(QStringLiteral("Hi"));
  QTest::keyClick(Box("ModelBox"), Qt::Key_Down);  // the solid plate
  bool shown = false;
  // Has to be set up before the click on the options button: the dialog runs its own event loop
  // inside that click, and this action, started by a timer in that loop, is what closes it. The
  // locals it captures live until then, because the click returns only afterwards.
  WhenModal<PlateOptionsDialog>([&](PlateOptionsDialog* dialog) {
    shown = true;
    auto* standard = dialog->findChild<QComboBox*>(QStringLiteral("CheckStandard"));
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->itemText(1).toStdString(), language.adaItem);
    EXPECT_EQ(standard->itemData(1).toString(), QStringLiteral("ada"));
    // Home first makes the start the same whatever entry was current; one step down is then the
    // ADA, at index 1.
    QTest::keyClick(standard, Qt::Key_Home);
    QTest::keyClick(standard, Qt::Key_Down);
    ASSERT_EQ(standard->currentIndex(), 1);
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("Buttons"));
    // Accepting ends the dialog's event loop, and the click that opened it returns to the test.
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  // Does not come back until the action above has closed the dialog.
  QTest::mouseClick(Find("PlateOptionsButton"), Qt::LeftButton);
  ASSERT_TRUE(shown) << "the options button opened no dialog";
  Click("Image10");
  const QString status = Status();
  // The plate's sentence with its sizes comes first, so the check is looked for at the end. "Hi"
  // in Basic is uncontracted, which is the one rule of six reported as outside.
  EXPECT_TRUE(status.endsWith(QString::fromUtf8(language.adaChecked))) << status.toStdString();
  // Guards against the English sentence standing in the line beside the translated one.
  EXPECT_EQ(status.indexOf(QStringLiteral("Checked against")), -1) << status.toStdString();
}

// A character the table has no braille for stops the Convert with an error box in the language,
// its hint with it.
TEST_P(WindowInLanguageTest, TheTablesMissingCharactersAreNamedInTheLanguage) {
  const LanguageCase& language = GetParam();
  ASSERT_TRUE(InstallInterfaceTranslations(*QCoreApplication::instance(), QLocale(QString::fromLatin1(language.locale))));
  Open();
  QComboBox* selector = Box("BrailleSelector");
  // The entry's position depends on which tables are installed, so it is looked up by file name
  // and then reached with that many steps down.
  const int table = selector->findData(QStringLiteral("en-ueb-g2.ctb"));
  if (table < 0) GTEST_SKIP() << "en-ueb-g2.ctb is not installed";
  // The keys go to the selector itself, whatever has the focus, and choose as a user does: unlike
  // setCurrentIndex(), they also make the combo box send its activated signal.
  QTest::keyClick(selector, Qt::Key_Home);
  for (int k = 0; k < table; ++k) QTest::keyClick(selector, Qt::Key_Down);
  // Confirms that the keys arrived at the entry; otherwise the error below would be about another
  // table.
  ASSERT_EQ(selector->currentIndex(), table);
  // The "a" is in column 1 and the two snowmen in columns 2 and 3, so the message names the
  // character once with both columns.
  Type(QStringLiteral("a\u2603\u2603"));
  Click("Image10");
  // Exactly one error box for the two characters; the check also protects the access to the first
  // entry below.
  ASSERT_EQ(m_errors.size(), 1u);
  const QString shown = m_errors[0].text;
  // A hint follows this first sentence, so only the beginning is compared.
  EXPECT_TRUE(shown.startsWith(QString::fromUtf8(language.noBraille))) << shown.toStdString();
  // The hint refers to the check box, and must not do so by its English caption.
  EXPECT_EQ(shown.indexOf(QStringLiteral("Drop unknown")), -1) << shown.toStdString();
}

TEST_P(WindowInLanguageTest, TranslatedTextsFitBesideTheirNeighbours) {
  ASSERT_TRUE(InstallInterfaceTranslations(*QCoreApplication::instance(),
                                           QLocale(QString::fromLatin1(GetParam().locale))));
  Open();
  // Positions are relative to the widget's parent, so two of them compare meaningfully only within
  // one parent. right() is the last pixel inside: a widget at 100 that is 50 wide gives 149, and a
  // neighbour starting at 150 touches it without overlapping.
  auto right = [this](const char* name) { return Find(name)->geometry().right(); };
  auto left = [this](const char* name) { return Find(name)->geometry().left(); };
  // The header bar: the title, the braille mode, its two check boxes, then the model choice.
  EXPECT_LT(right("Label6"), left("BrailleLabel"));
  EXPECT_LT(right("BrailleLabel"), left("BrailleSelector"));
  for (const char* box : {"KeepWordsWhole", "DropUnknown"}) {
    // Compared with the model choice as a whole, so neither check box may reach under it, however
    // long its caption is.
    EXPECT_LT(right(box), left("ModelControls")) << box;
  }
  // The labels and buttons show their whole text.
  for (const char* name : {"ModelLabel", "PlateOptionsButton", "KeepWordsWhole", "DropUnknown", "OneLabelPerLine",
                           "FitViewButton"}) {
    // The size hint is worked out from the text in the current font; a widget narrower than that
    // would cut its caption off.
    EXPECT_GE(Find(name)->width(), Find(name)->sizeHint().width()) << name;
  }
  // The help line ends before "One label per line", the column length inside the panel.
  EXPECT_LT(right("Label5"), left("OneLabelPerLine"));
  // The label's position counts from the panel's left edge, so its right end is held against the
  // panel's width and not against a position in the window.
  EXPECT_LE(right("Label8"), Find("Panel1")->width());
  // VELTRANE_SHOT_DIR=folder keeps a picture of the window after a Convert, one a language.
  if (qEnvironmentVariableIsSet("VELTRANE_SHOT_DIR")) {
    // Off unless the variable is set, and last in the test, since the Convert changes the window
    // that was measured above. The picture for German is named window-de_DE.png.
    ConvertTyped(QStringLiteral("Room 101"));
    m_form->grab().save(qEnvironmentVariable("VELTRANE_SHOT_DIR") + QStringLiteral("/window-%1.png")
                                                                      .arg(QString::fromLatin1(GetParam().locale)));
  }
}

// One instantiation for each language, so that its name stands in the test names and a filter can
// run a single language. A new entry in kLanguages is not run until it gets a line here.
INSTANTIATE_TEST_SUITE_P(German, WindowInLanguageTest, ::testing::Values(kLanguages[0]));
INSTANTIATE_TEST_SUITE_P(French, WindowInLanguageTest, ::testing::Values(kLanguages[1]));
INSTANTIATE_TEST_SUITE_P(Spanish, WindowInLanguageTest, ::testing::Values(kLanguages[2]));

}  // namespace
}  // namespace veltrane::ui

// RunWindowTests() creates the QApplication before the tests run; it is the instance to which the
// tests above add their translators.
int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
