// SPDX-License-Identifier: GPL-3.0-or-later
// The Save dialog driven by keys as a user drives it: the chosen filter decides the format and
// the suffix, a typed suffix that disagrees is taken or refused, the name proposed from the
// text, the filters with their patterns; and the CLI's formats are the window's.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "formats/binary_stl.h"
#include "formats/braille_files.h"
#include "formats/file_writers.h"
#include "plate/plate_writers.h"
#include "ui/save_dialog.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

using test::ReadFile;
using test::TempDir;

class SaveTest : public WindowTest {
 protected:
  // A plate of `text` converted in a new window: the tiles, or the solid plate (Model: Solid,
  // ada). The last window's model choice, which the settings keep, is forgotten.
  void Convert(const QString& text, bool solid) {
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")).clear();
    Open();
    Type(text);
    if (solid) QTest::keyClick(Find<QComboBox>("ModelBox"), Qt::Key_Down);
    Click("Image10");
  }

  static QComboBox* Filters(QFileDialog* dialog) { return dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); }
  static QLineEdit* Name(QFileDialog* dialog) { return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

  // In `folder` (where the user went), types `name` over the proposed one and presses Enter.
  static void TypeName(QFileDialog* dialog, const TempDir& folder, const QString& name) {
    dialog->setDirectory(ToQString(folder.Path()));
    QLineEdit* edit = Name(dialog);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, name);
    // The completion list that typing may open is closed first, as a user's Escape does.
    if (QCompleter* completer = edit->completer(); completer && completer->popup()->isVisible()) {
      QTest::keyClick(completer->popup(), Qt::Key_Escape);
    }
    QTest::keyClick(edit, Qt::Key_Return);
  }
};

bool IsZip(const std::string& bytes) { return bytes.rfind("PK\x03\x04", 0) == 0; }

// "3MF print-ready" chosen, a name typed without a suffix: a 3MF file with the 3MF suffix, also
// after the filter was changed and changed back.
TEST_F(SaveTest, TheChosenFilterDecidesTheFormatAndTheSuffixOfANameWithout) {
  TempDir folder;
  Convert(QStringLiteral("Room 101"), true);
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    QComboBox* filters = Filters(dialog);
    ASSERT_NE(filters, nullptr);
    QTest::keyClick(filters, Qt::Key_Down);  // Binary STL
    QTest::keyClick(filters, Qt::Key_Up);    // 3MF print-ready again
    ASSERT_EQ(filters->currentText(), QStringLiteral("3MF print-ready (*.3mf)"));
    TypeName(dialog, folder, QStringLiteral("room101"));
  });
  Click("Image9");
  const std::string saved = ReadFile(folder / "room101.3mf");
  EXPECT_TRUE(IsZip(saved)) << "not a 3MF package";
  EXPECT_FALSE(std::filesystem::exists(folder / "room101.stl"));
  EXPECT_EQ(Status(), QStringLiteral("File : %1 saved successfully.").arg(ToQString(folder / "room101.3mf")));
}

// The dialog opens with the plate's text as the file's name and every filter's pattern shown.
TEST_F(SaveTest, ProposesTheTextAsTheNameAndShowsEachFiltersPattern) {
  struct Case {
    bool Solid;
    QString Name;
    QStringList Filters;
  };
  const QString brf = QStringLiteral("Braille text for embossers (*.brf)");
  const QString unicode = QStringLiteral("Unicode braille (*.txt)");
  const Case cases[] = {
      {true, QStringLiteral("Room 101.3mf"),
       {QStringLiteral("3MF print-ready (*.3mf)"), QStringLiteral("Binary STL (*.stl)"),
        QStringLiteral("Stl 3d file (*.stl)"), brf, unicode}},
      {false, QStringLiteral("Room 101.stl"), {QStringLiteral("Stl 3d file (*.stl)"), brf, unicode}},
  };
  for (const Case& c : cases) {
    Convert(QStringLiteral("Room 101"), c.Solid);
    QString proposed;
    QStringList shown;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      proposed = Name(dialog)->text();
      for (int k = 0; k < Filters(dialog)->count(); ++k) shown << Filters(dialog)->itemText(k);
      dialog->reject();
    });
    Click("Image9");
    EXPECT_EQ(proposed, c.Name);
    EXPECT_EQ(shown, c.Filters);
  }
}

// A typed suffix of another format the plate is saved in is taken, and the filter follows it;
// one of a format it is not saved in is refused with a message, and the dialog stays open.
TEST_F(SaveTest, ATypedSuffixThatDisagreesIsTakenOrRefusedNeverOverridden) {
  TempDir folder;
  Convert(QStringLiteral("Hi"), true);
  QString filterAfter;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    TypeName(dialog, folder, QStringLiteral("plate.stl"));  // 3MF chosen
    filterAfter = dialog->selectedNameFilter();
  });
  Click("Image9");
  EXPECT_EQ(filterAfter, QStringLiteral("Binary STL (*.stl)"));
  const std::string stl = ReadFile(folder / "plate.stl");
  EXPECT_FALSE(IsZip(stl));
  EXPECT_EQ(stl.rfind(formats::kBinaryStlHeader, 0), 0u);

  Convert(QStringLiteral("Hi"), false);  // the tiles: ASCII STL alone
  QString refusal;
  bool stayedOpen = false;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      refusal = box->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    TypeName(dialog, folder, QStringLiteral("tiles.3mf"));
    stayedOpen = dialog->isVisible();
    TypeName(dialog, folder, QStringLiteral("tiles"));
  });
  Click("Image9");
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(refusal, QStringLiteral("This plate cannot be saved as a .3mf file: its files are .stl, .brf, .txt. "
                                    "Choose the solid plate for a 3MF file, or name the file .stl or .brf or .txt."));
  EXPECT_FALSE(std::filesystem::exists(folder / "tiles.3mf"));
  EXPECT_EQ(ReadFile(folder / "tiles.stl").rfind("solid braille\r\n", 0), 0u);
}

TEST(SettleFileName, NamesGetTheirFormatsSuffixOrChooseTheFormat) {
  const plate::PlateWriters& solid = plate::WritersFor(true);
  const formats::FileWriter& threeMf = *formats::FindFileWriter("3mf");
  const formats::FileWriter& binary = *formats::FindFileWriter("binary");
  struct Case {
    const char* Typed;
    const formats::FileWriter* Chosen;
    const char* Name;  // nullptr: refused
    const char* Writer;
  };
  const Case cases[] = {
      {"/d/room101", &threeMf, "/d/room101.3mf", "3mf"},
      {"/d/room101", &binary, "/d/room101.stl", "binary"},
      {"/d/Room 1.5", &threeMf, "/d/Room 1.5.3mf", "3mf"},  // not a format's suffix: kept, and the format's added
      {"/d/room.3MF", &threeMf, "/d/room.3MF", "3mf"},
      {"/d/room.stl", &threeMf, "/d/room.stl", "binary"},   // the first offered STL writer
      {"/d/room.3mf", &binary, "/d/room.3mf", "3mf"},
      {"/d.stl/room", &threeMf, "/d.stl/room.3mf", "3mf"},  // a folder's dot is no suffix
  };
  for (const Case& c : cases) {
    const std::optional<SaveChoice> settled = SettleFileName(QString::fromUtf8(c.Typed), *c.Chosen, solid, nullptr);
    ASSERT_TRUE(settled) << c.Typed;
    EXPECT_EQ(settled->FileName, QString::fromUtf8(c.Name));
    EXPECT_EQ(settled->Writer->Name, c.Writer) << c.Typed;
  }
  QString refusal;
  EXPECT_FALSE(SettleFileName(QStringLiteral("/d/tiles.3mf"), *formats::FindFileWriter("ascii"),
                              plate::WritersFor(false), &refusal));
  EXPECT_FALSE(refusal.isEmpty());
}

// Whether veltrane-cli takes `words` (after the program's name) for a plate of "Hi".
bool CliAccepts(std::vector<std::string> words) {
  words.insert(words.begin(), "veltrane-cli");
  words.insert(words.end(), {"-o", "/dev/null", "Hi"});
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  cli::CliOptions options;
  testing::internal::CaptureStderr();
  const std::optional<int> exit = cli::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
  testing::internal::GetCapturedStderr();
  return !exit;
}

// Every format the CLI takes for a plate (--format for the model, --braille-format for its
// rows) is one its Save dialog offers, and the reverse.
TEST_F(SaveTest, TheCliTakesTheFormatsTheWindowOffers) {
  for (const bool solid : {false, true}) {
    Convert(QStringLiteral("Hi"), solid);
    QStringList offered;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      offered = dialog->nameFilters();
      dialog->reject();
    });
    Click("Image9");
    const std::vector<std::string> model = solid ? std::vector<std::string>{"--solid"} : std::vector<std::string>{};
    struct Format {
      const formats::FileWriter* Writer;
      std::vector<std::string> Words;
    };
    std::vector<Format> all;
    for (const formats::FileWriter& writer : formats::FileWriters()) {
      std::vector<std::string> words = model;
      words.insert(words.end(), {"--format", writer.Name});
      all.push_back({&writer, words});
    }
    for (const formats::FileWriter& writer : formats::BrailleFileWriters()) {
      all.push_back({&writer, {"--braille", "--braille-format", writer.Name}});
    }
    for (const Format& format : all) {
      EXPECT_EQ(CliAccepts(format.Words), offered.contains(QString::fromStdString(format.Writer->Filter)))
          << format.Writer->Name << (solid ? " for the solid plate" : " for the tiles");
    }
    for (const QString& filter : offered) {
      bool taken = false;
      for (const Format& format : all) {
        taken = taken || (QString::fromStdString(format.Writer->Filter) == filter && CliAccepts(format.Words));
      }
      EXPECT_TRUE(taken) << filter.toStdString();
    }
  }
}

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
