// SPDX-License-Identifier: GPL-3.0-or-later
// The window's actions through real clicks: Convert, Save 3D model, How to 3D print, the wheel.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "core/messages.h"
#include "core/plate_limits.h"
#include "formats/ascii_stl.h"
#include "test_support.h"
#include "window_fixture.h"
#include "job_support.h"

namespace veltrane::ui {
namespace {

using test::DataDir;
using test::ReadFile;
using test::TempDir;

// --- Convert ----------------------------------------------------------------------------------

struct ConvertCase {
  const char* typed;  // UTF-8
  const char* status;
};

void PrintTo(const ConvertCase& c, std::ostream* out) {
  *out << '"';
  for (const QChar ch : QString::fromUtf8(c.typed)) {
    if (ch.unicode() < 128) {
      *out << ch.toLatin1();
    } else {
      *out << "\\u" << QString::number(ch.unicode(), 16).toStdString();
    }
  }
  *out << '"';
}

class ConvertTest : public WindowTest, public ::testing::WithParamInterface<ConvertCase> {};

const ConvertCase kConvertCases[] = {
    {"Hi", "Text converted in 3 cols and 1 rows."},
    {"", "Text converted in 0 cols and 0 rows."},
    {"2024", "Text converted in 8 cols and 1 rows."},
    {"Hello World", "Text converted in 10 cols and 2 rows."},
    {"[]^_{}~", "Text converted in 0 cols and 0 rows."},
    // Characters beyond ASCII place nothing; a lossy 8-bit conversion would turn € into '?'.
    {"a\xe2\x82\xac\xc3\xa9", "Text converted in 1 cols and 1 rows."},
};

TEST_P(ConvertTest, StatusReportsThePlateOfTheTypedText) {
  Open();
  Type(QString::fromUtf8(GetParam().typed));
  Click("Image10");
  EXPECT_EQ(Status(), QString::fromUtf8(GetParam().status));
  QLabel* status = Find<QLabel>("Label7");
  EXPECT_EQ(status->size(), status->sizeHint()) << "the status line sizes to its text";
  EXPECT_TRUE(m_errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Window, ConvertTest, ::testing::ValuesIn(kConvertCases));

TEST_F(WindowTest, ConvertBuildsThePlateInTheViewsScene) {
  TForm1& form = Open();
  Type(QStringLiteral("Hi"));
  Click("Image10");
  // Capital sign (one dot), h (three), i (two), twelve tiles each.
  ASSERT_EQ(form.State().FreeForms.size(), 42u);
  EXPECT_EQ(form.State().FreeForms.front()->Parent(), &form.Scene().GLScene1.Objects());
  EXPECT_EQ(form.Scene().GLSphere1->Position.X(), 9.0f);
  EXPECT_EQ(form.Scene().GLSphere1->Position.Y(), 0.0f);

  Click("Image10");  // the same text again: the old plate goes first
  EXPECT_EQ(form.State().FreeForms.size(), 42u);
  EXPECT_EQ(form.Scene().GLScene1.Objects().ChildCount(), 6 + 42);
}

TEST_F(WindowTest, ClickNeedsPressAndReleaseOfTheLeftButtonOverThePicture) {
  TForm1& form = Open();
  Type(QStringLiteral("Hi"));
  QWidget* convert = Find("Image10");
  // Released elsewhere: no click.
  Press(Centre(convert));
  MoveTo(Centre(convert) + QPoint(0, 60));
  Release(Centre(convert) + QPoint(0, 60));
  // The right button: no click.
  QTest::mouseClick(Window(), Qt::RightButton, {}, Centre(convert));
  EXPECT_EQ(Status(), QStringLiteral("Veltrane started."));
  EXPECT_TRUE(form.State().FreeForms.empty());

  Click("Image10");
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 3 cols and 1 rows."));
}

TEST_F(WindowTest, MissingPartFileShowsTheErrorKeepsTheStatusAndTheWindowGoesOn) {
  TempDir parts;
  test::CopyParts(parts.Path(), {"braille_support2.stl"});
  Open(plate::PartLibrary(parts.Path()));
  Type(QStringLiteral("a"));
  Click("Image10");

  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].caption, QStringLiteral("Veltrane by Quorvel"));
  EXPECT_EQ(m_errors[0].text,
            QStringLiteral("File not found: \"%1\"").arg(ToQString(parts / "braille_dot.stl")));
  EXPECT_EQ(Status(), QStringLiteral("Veltrane started."));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

  test::CopyParts(parts.Path(), {"braille_dot.stl"});
  Click("Image10");
  EXPECT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 1 cols and 1 rows."));
}

// A plate whose conversion stopped on an error lacks its dots: Save refuses it, writes nothing and
// keeps the status line; a Convert that comes through makes it savable again.
TEST_F(WindowTest, SaveRefusesThePlateOfAFailedConvert) {
  TempDir parts, folder;
  test::CopyParts(parts.Path(), {"braille_support2.stl"});
  TForm1& form = Open(plate::PartLibrary(parts.Path()));
  const auto target = folder / "plate.stl";
  form.SetSaveFileChooser([&] { return std::optional<QString>(ToQString(target)); });
  Type(QStringLiteral("a"));
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  // The view's description tells of the half-built plate on show; the braille panel shows no
  // braille as if it were the plate's, and says why.
  const auto* brailleText = form.findChild<QPlainTextEdit*>(QStringLiteral("BrailleText"));
  const auto* readsAs = form.findChild<QLabel*>(QStringLiteral("ReadsAs"));
  const auto* view = form.findChild<QWidget*>(QStringLiteral("GLSceneViewer1"));
  ASSERT_TRUE(brailleText && readsAs && view);
  EXPECT_TRUE(brailleText->isVisible());
  EXPECT_EQ(brailleText->toPlainText(), QString());
  EXPECT_EQ(readsAs->text(),
            QStringLiteral("The last Convert stopped on an error: the plate shown is incomplete."));
  EXPECT_EQ(view->accessibleDescription(),
            QStringLiteral("Braille plate, 1 cell in 1 row, incomplete: its conversion stopped on "
                           "an error"));

  Click("Image9");
  ASSERT_EQ(m_errors.size(), 2u);
  EXPECT_EQ(m_errors[1].text, QStringLiteral("The plate is incomplete: its conversion stopped on "
                                             "an error. Convert again before saving."));
  EXPECT_EQ(Status(), QStringLiteral("Veltrane started."));
  EXPECT_FALSE(std::filesystem::exists(target));

  test::CopyParts(parts.Path(), {"braille_dot.stl"});
  Click("Image10");
  EXPECT_EQ(view->accessibleDescription(), QStringLiteral("Braille plate, 1 cell in 1 row"));
  EXPECT_EQ(brailleText->toPlainText(), QString(QChar(0x2801)));
  EXPECT_EQ(readsAs->text(), QStringLiteral("a"));
  Click("Image9");
  EXPECT_EQ(m_errors.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(target));
}

// A dot file that exists but cannot serve: one error box per Convert, with the file and the
// reason, and the status line as it was; mended, the next Convert goes through.
TEST_F(WindowTest, UnusablePartFileShowsTheReasonOncePerConvert) {
  TempDir parts;
  test::CopyParts(parts.Path(), {"braille_support2.stl"});
  const auto dot = parts / "braille_dot.stl";
  Open(plate::PartLibrary(parts.Path()));
  Type(QStringLiteral("abc"));
  const struct {
    std::function<void()> make;
    QString reason;
  } cases[] = {
      {[&] { test::WriteFile(dot, ""); }, QStringLiteral("holds no triangle")},
      {[&] { test::WriteFile(dot, "solid dot\nfacet normal 0 0 1\nouter loop\nendloop\n"); },
       QStringLiteral("is not a valid mesh: Invalid Vertex")},
      {[&] {
         std::filesystem::remove(dot);
         ASSERT_EQ(::mkfifo(dot.c_str(), 0600), 0);
       },
       QStringLiteral("is not a regular file")},
  };
  std::size_t shown = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason.toStdString());
    c.make();
    Click("Image10");
    ASSERT_EQ(m_errors.size(), ++shown);
    EXPECT_EQ(m_errors.back().text,
              QStringLiteral("Part file \"%1\" %2.").arg(ToQString(dot), c.reason));
    EXPECT_EQ(Status(), QStringLiteral("Veltrane started."));
  }
  std::filesystem::remove(dot);
  test::CopyParts(parts.Path(), {"braille_dot.stl"});
  Click("Image10");
  EXPECT_EQ(m_errors.size(), shown);
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 3 cols and 1 rows."));
}

TEST_F(WindowTest, PartsFolderSettingNamesTheOnlyFolderForParts) {
  TempDir empty;
  QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
      .setValue(QStringLiteral("PartsFolder"), ToQString(empty.Path()));
  Open(std::nullopt);
  Type(QStringLiteral("a"));
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text, QStringLiteral("File not found: \"%1\"")
                                  .arg(ToQString(empty / "braille_support2.stl")));
}

// --- Text limits ------------------------------------------------------------------------------

constexpr int kMostCells = static_cast<int>(core::kMaxPlateCells);

struct PasteCase {
  const char* name;
  int pasted;  // characters on the clipboard
  int kept;    // characters the field keeps
};

void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }

class PasteTest : public WindowTest, public ::testing::WithParamInterface<PasteCase> {};

// Ctrl+V over the selected prompt: the field keeps the beginning of the paste, as much as a plate
// can take, and says so on the status line when it had to cut.
TEST_P(PasteTest, FieldKeepsWhatAPlateCanTakeAndSaysWhenItCuts) {
  const PasteCase& c = GetParam();
  QString pasted;
  for (int i = 0; i < c.pasted; ++i) pasted += QChar(u'a' + i % 26);
  Open();
  QGuiApplication::clipboard()->setText(pasted);
  QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Edit()->text(), pasted.left(c.kept));
  EXPECT_EQ(Status(), c.kept < c.pasted
                          ? QStringLiteral("Text cut to its first %1 characters: a plate holds at "
                                           "most %1 cells.").arg(kMostCells)
                          : QStringLiteral("Veltrane started."));
}

const PasteCase kPasteCases[] = {
    {"BelowTheLimit", kMostCells - 1, kMostCells - 1},
    {"AtTheLimit", kMostCells, kMostCells},
    {"OneMore", kMostCells + 1, kMostCells},
    {"BeyondTheFieldsOldLimit", 40000, kMostCells},
};
INSTANTIATE_TEST_SUITE_P(Window, PasteTest, ::testing::ValuesIn(kPasteCases),
                         [](const auto& c) { return std::string(c.param.name); });

// A text that fits in the field but not on a plate (each capital takes two cells) is refused by
// Convert in the error box; the plate and the status line of the conversion before stay.
TEST_F(WindowTest, ConvertRefusesATextBeyondThePlateLimit) {
  TForm1& form = Open();
  Type(QStringLiteral("Hi"));
  Click("Image10");
  const std::size_t instances = form.State().FreeForms.size();
  QGuiApplication::clipboard()->setText(QString(kMostCells / 2, u'A') + u'a');
  Edit()->selectAll();
  QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Edit()->text().size(), kMostCells / 2 + 1);
  const QString status = Status();  // the plate is out of date since the paste
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text, QStringLiteral("Text too long: %1 cells, a plate holds at most %2 "
                                             "cells.").arg(kMostCells + 1).arg(kMostCells));
  EXPECT_EQ(form.State().FreeForms.size(), instances);
  EXPECT_EQ(Status(), status);
}

// A Convert refused before building anything keeps the previous plate whole on show; Save,
// which converts the text as it now is, meets the same refusal and writes nothing. With the
// text back, Save writes that plate.
TEST_F(WindowTest, PlateKeptByARefusedConvertIsNotSavedForAnotherText) {
  TempDir folder;
  TForm1& form = Open();
  form.SetSaveFileChooser([&] { return std::optional<QString>(ToQString(folder / "hi.stl")); });
  Type(QStringLiteral("Hi"));
  Click("Image10");
  const std::string hi = formats::AsciiStlText(test::TilesJob(form.State().FreeForms));
  QGuiApplication::clipboard()->setText(QString(kMostCells / 2, u'A') + u'a');
  Edit()->selectAll();
  QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
  Click("Image10");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(formats::AsciiStlText(test::TilesJob(form.State().FreeForms)), hi);
  Click("Image9");
  ASSERT_EQ(m_errors.size(), 2u);
  EXPECT_EQ(m_errors[1].text, m_errors[0].text);
  EXPECT_FALSE(std::filesystem::exists(folder / "hi.stl"));

  Edit()->selectAll();
  QTest::keyClicks(Edit(), QStringLiteral("Hi"));
  Click("Image9");
  EXPECT_EQ(m_errors.size(), 2u);
  EXPECT_EQ(ReadFile(folder / "hi.stl"), hi);
}

// --- Save 3D model ----------------------------------------------------------------------------

struct SaveCase {
  const char* label;
  const char* fileName;  // UTF-8
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.label; }

class SaveTest : public WindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTest, WritesThePlateAndReportsThePath) {
  TempDir folder;
  const std::filesystem::path file = folder / GetParam().fileName;
  TForm1& form = Open();
  form.SetSaveFileChooser([&] { return std::optional<QString>(QString::fromUtf8(file.c_str())); });
  Type(QStringLiteral("Hi"));
  Click("Image10");
  Click("Image9");

  EXPECT_TRUE(m_errors.empty());
  const std::string bytes = ReadFile(file);
  EXPECT_EQ(bytes, formats::AsciiStlText(test::TilesJob(form.State().FreeForms)));
  EXPECT_EQ(bytes.substr(0, 15), "solid braille\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 18), "\r\nendsolid braille");
  EXPECT_EQ(Status(), QString::fromUtf8("File : ") + QString::fromUtf8(file.c_str()) +
                          QString::fromUtf8(" saved successfully."));
}

INSTANTIATE_TEST_SUITE_P(Window, SaveTest,
                         ::testing::Values(SaveCase{"ascii name", "hi.stl"},
                                           SaveCase{"utf-8 name",
                                                    "Plaque \xc3\xa9t\xc3\xa9 \xe2\x82\xac.stl"}));

TEST_F(WindowTest, SaveBeforeAnyConvertWritesTheEmptySolid) {
  TempDir folder;
  TForm1& form = Open();
  form.SetSaveFileChooser([&] { return std::optional<QString>(ToQString(folder / "empty.stl")); });
  Click("Image9");
  EXPECT_EQ(ReadFile(folder / "empty.stl"), std::string("solid braille\r\nendsolid braille"));
}

TEST_F(WindowTest, CancelledSaveWritesNothing) {
  TempDir folder;
  TForm1& form = Open();
  form.SetSaveFileChooser([] { return std::optional<QString>(); });
  Type(QStringLiteral("Hi"));
  Click("Image10");
  Click("Image9");
  EXPECT_EQ(Status(), QStringLiteral("Save file was cancelled"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  EXPECT_EQ(form.State().FreeForms.size(), 42u);  // the plate stays
}

TEST_F(WindowTest, SaveIntoAMissingFolderShowsTheErrorAndKeepsTheStatus) {
  TempDir folder;
  TForm1& form = Open();
  form.SetSaveFileChooser([&] { return std::optional<QString>(ToQString(folder / "gone" / "x.stl")); });
  Type(QStringLiteral("Hi"));
  Click("Image10");
  Click("Image9");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].caption, QStringLiteral("Veltrane by Quorvel"));
  EXPECT_EQ(m_errors[0].text, QStringLiteral("Invalid filename: \"%1\": No such file or directory.")
                                  .arg(ToQString(folder / "gone" / "x.stl")));
  EXPECT_EQ(Status(), QStringLiteral("Text converted in 3 cols and 1 rows."));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// A failure with no text of the program's own shows the file and the system's text beside its
// number.
TEST_F(WindowTest, SaveThroughAClosedDescriptorShowsTheSystemsText) {
  TForm1& form = Open();
  form.SetSaveFileChooser([] { return std::optional<QString>(QStringLiteral("/proc/self/fd/987")); });
  Click("Image9");
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(m_errors[0].text, QStringLiteral("I/O error 9: \"/proc/self/fd/987\": Bad file descriptor."));
  EXPECT_EQ(Status(), QStringLiteral("Veltrane started."));
}

// The real save dialog, driven from inside its own event loop.
TEST_F(WindowTest, SaveDialogOffersStlFilesInTheCurrentFolderAndAddsTheSuffix) {
  TempDir folder;
  Open();
  const QString cwdBefore = QDir::currentPath();
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save your braille 3d model to Ascii STL file"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // The tiles' STL first and chosen; then the plate's braille as text.
    EXPECT_EQ(dialog->nameFilters(), (QStringList{QStringLiteral("Stl 3d file (*.stl)"),
                                                  QStringLiteral("Braille text for embossers (*.brf)"),
                                                  QStringLiteral("Unicode braille (*.txt)")}));
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("stl"));
    EXPECT_EQ(dialog->directory().absolutePath(), QDir::currentPath());
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    dialog->selectFile(ToQString(folder / "plate"));
    static_cast<QDialog*>(dialog)->accept();
  });
  Click("Image9");
  const std::filesystem::path saved = folder / "plate.stl";
  EXPECT_EQ(ReadFile(saved), std::string("solid braille\r\nendsolid braille"));
  EXPECT_EQ(Status(), QStringLiteral("File : %1 saved successfully.").arg(ToQString(saved)));
  EXPECT_EQ(QDir::currentPath(), cwdBefore);
}

// The title the window manager is given for `window` (_NET_WM_NAME), read from the display.
QString X11Title(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return QStringLiteral("(not on X11)");
  xcb_connection_t* connection = x11->connection();
  auto atom = [&](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
  };
  const xcb_atom_t name = atom("_NET_WM_NAME"), utf8 = atom("UTF8_STRING");
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), name, utf8, 0,
                       1024),
      nullptr);
  QString title;
  if (reply) {
    title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                              xcb_get_property_value_length(reply));
  }
  std::free(reply);
  return title;
}

// The program names itself by its title; windows other than the main one must not carry it.
TEST_F(WindowTest, SaveDialogTitleOnTheDisplayIsItsOwnAlone) {
  QGuiApplication::setApplicationDisplayName(QString::fromUtf8(core::kApplicationTitle));
  TForm1& form = Open();
  EXPECT_EQ(X11Title(form), QStringLiteral("Veltrane by Quorvel"));
  QString shownTitle;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    shownTitle = X11Title(*dialog);
    dialog->reject();
  });
  Click("Image9");
  EXPECT_EQ(shownTitle, QStringLiteral("Save your braille 3d model to Ascii STL file"));
  EXPECT_EQ(Status(), QString::fromUtf8(core::kSaveCancelledStatus));
}

struct OverwriteCase {
  QMessageBox::StandardButton answer;
  bool replaced;
};

void PrintTo(const OverwriteCase& c, std::ostream* out) {
  *out << (c.replaced ? "replace" : "keep");
}

class OverwriteTest : public WindowTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, SaveDialogAsksBeforeReplacingAFile) {
  TempDir folder;
  const std::filesystem::path file = folder / "old.stl";
  test::WriteFile(file, "keep me");
  Open();
  bool asked = false;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    WhenModal<QMessageBox>([&](QMessageBox* question) {
      asked = true;
      question->button(GetParam().answer)->click();
    });
    dialog->selectFile(ToQString(file));
    static_cast<QDialog*>(dialog)->accept();  // asks, and on "No" stays open
    if (dialog->isVisible()) dialog->reject();
  });
  Click("Image9");
  EXPECT_TRUE(asked);
  if (GetParam().replaced) {
    EXPECT_EQ(ReadFile(file), std::string("solid braille\r\nendsolid braille"));
    EXPECT_EQ(Status(), QStringLiteral("File : %1 saved successfully.").arg(ToQString(file)));
  } else {
    EXPECT_EQ(ReadFile(file), "keep me");
    EXPECT_EQ(Status(), QStringLiteral("Save file was cancelled"));
  }
}

INSTANTIATE_TEST_SUITE_P(Window, OverwriteTest,
                         ::testing::Values(OverwriteCase{QMessageBox::Yes, true},
                                           OverwriteCase{QMessageBox::No, false}));

// --- How to 3D print --------------------------------------------------------------------------

struct AddressCase {
  const char* setting;
  const char* opened;  // nullptr: the guide that comes with the program
  const char* error;   // nullptr: none
};

void PrintTo(const AddressCase& c, std::ostream* out) { *out << '"' << c.setting << '"'; }

class HowToPrintTest : public WindowTest, public ::testing::WithParamInterface<AddressCase> {};

const AddressCase kAddressCases[] = {
    {"https://example.org/3d-printing", "https://example.org/3d-printing", nullptr},
    {"http://example.org/print?x=1", "http://example.org/print?x=1", nullptr},
    {"file:///usr/share/doc/print.html", "file:///usr/share/doc/print.html", nullptr},
    {"/usr/share/doc/print.html", "file:///usr/share/doc/print.html", nullptr},
    {"javascript:alert(1)", nullptr,
     "The address of the page on 3D printing, \"javascript:alert(1)\", is refused: only http, "
     "https and file addresses are opened; the guide that comes with the program is opened "
     "instead."},
    {"ftp://example.org/print", nullptr,
     "The address of the page on 3D printing, \"ftp://example.org/print\", is refused: only "
     "http, https and file addresses are opened; the guide that comes with the program is opened "
     "instead."},
    {"data:text/html,<b>\x1B</b>", nullptr,
     "The address of the page on 3D printing, \"data:text/html,<b>\\x1B</b>\", is refused: "
     "only http, https and file addresses are opened; the guide that comes with the program is "
     "opened instead."},
    {"", nullptr,
     "The address of the page on 3D printing, \"\", is refused: only http, https and file "
     "addresses are opened; the guide that comes with the program is opened instead."},
};

// Only web and file addresses reach the desktop; any other is refused with a message, and the
// guide that comes with the program opens in its place.
TEST_P(HowToPrintTest, HandsOnlyWebAndFileAddressesToTheDesktop) {
  QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"))
      .setValue(QStringLiteral("HowToPrintAddress"), QString::fromUtf8(GetParam().setting));
  Open();
  Click("Image6");
  ASSERT_EQ(m_opened.size(), 1u);
  if (GetParam().opened) {
    EXPECT_EQ(m_opened[0].toString(), QString::fromUtf8(GetParam().opened));
  } else {
    const std::filesystem::path page =
        std::filesystem::path(VELTRANE_BINARY_DIR) / "data" / "how_to_print.html";
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(ToQString(std::filesystem::canonical(page))));
  }
  if (GetParam().error) {
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_EQ(m_errors[0].text, QString::fromUtf8(GetParam().error));
  } else {
    EXPECT_TRUE(m_errors.empty());
  }
  EXPECT_EQ(Status(), QStringLiteral("Veltrane started."));
}

INSTANTIATE_TEST_SUITE_P(Window, HowToPrintTest, ::testing::ValuesIn(kAddressCases));

// A desktop without a program for the address: the user is given the address to open by hand,
// and the status line stays as it was.
// Without a browser on the desktop the guide opens in a window of the program's own (Qt's text
// browser), the address no program took named above it; no error box.
TEST_F(WindowTest, HowToPrintWithoutABrowserShowsTheGuideInAWindowOfItsOwn) {
  struct Case {
    const char* setting;  // nullptr: none, the guide that comes with the program
    const char* note;     // above the guide
  } cases[] = {
      {"https://example.org/print",
       "No web browser could open \"https://example.org/print\"; here is the guide that comes "
       "with Veltrane."},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "default");
    QSettings settings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane"));
    settings.remove(QStringLiteral("HowToPrintAddress"));
    if (c.setting) settings.setValue(QStringLiteral("HowToPrintAddress"), QString::fromUtf8(c.setting));
    settings.sync();
    m_desktopOpens = false;
    m_opened.clear();
    Open();
    Click("Image6");
    EXPECT_EQ(m_opened.size(), 1u) << "the desktop was asked first";
    EXPECT_TRUE(m_errors.empty()) << m_errors.front().text.toStdString();
    auto* window = m_form->findChild<QDialog*>(QStringLiteral("GuideWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("How to 3D print"));
    auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("GuideBrowser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("How to 3D print your Braille plate - Veltrane"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Choose the braille size")));
    auto* note = window->findChild<QLabel*>(QStringLiteral("GuideNote"));
    EXPECT_EQ(note->isVisible() ? note->text() : QString(), QString::fromUtf8(c.note));
    EXPECT_EQ(Status(), QStringLiteral("Veltrane started."));
    m_form.reset();
  }
}

TEST_F(WindowTest, HowToPrintOpensTheProgramsOwnPageByDefault) {
  Open();
  Click("Image6");
  const std::filesystem::path page =
      std::filesystem::path(VELTRANE_BINARY_DIR) / "data" / "how_to_print.html";
  ASSERT_TRUE(std::filesystem::is_regular_file(page));
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(ToQString(std::filesystem::canonical(page))));
}

// --- the wheel --------------------------------------------------------------------------------

struct WheelCase {
  const char* over;  // the control under the pointer
  int delta;
  float factor;      // of the camera's distance to its target
};

void PrintTo(const WheelCase& c, std::ostream* out) { *out << c.over << " " << c.delta; }

class WheelTest : public WindowTest, public ::testing::WithParamInterface<WheelCase> {};

const WheelCase kWheelCases[] = {
    {"GLSceneViewer1", 120, 1.02f},
    {"GLSceneViewer1", -120, 1.0f / 1.02f},
    {"GLSceneViewer1", 60, 1.00995049f},
    {"Edit4", 120, 1.02f},
    {"Label7", 120, 1.02f},          // two parents up to the window
    {"Image10", -120, 1.0f / 1.02f},
    {"Panel1", 240, 1.0404f},
    {"Form1", 120, 1.02f},
};

TEST_P(WheelTest, OneNotchMovesTheCameraOneStepWhereverThePointerIs) {
  const WheelCase& c = GetParam();
  Open();
  QWidget* over = std::string(c.over) == "Form1" ? m_form.get() : Find(c.over);
  const QPoint at = over == m_form.get() ? QPoint(600, 175)
                    : std::string(c.over) == "Panel1" ? InWindow(over, QPoint(600, 108))
                                                      : Centre(over);
  ASSERT_EQ(m_form->childAt(at) ? m_form->childAt(at) : m_form.get(), over);
  ASSERT_TRUE(EditHasFocus());

  const float before = CameraDistance();
  Wheel(at, c.delta);
  EXPECT_NEAR(CameraDistance() / before, c.factor, 2e-6f);
  Wheel(at, c.delta);
  EXPECT_NEAR(CameraDistance() / before, c.factor * c.factor, 4e-6f);
  EXPECT_TRUE(m_errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Window, WheelTest, ::testing::ValuesIn(kWheelCases));

}  // namespace
}  // namespace veltrane::ui
