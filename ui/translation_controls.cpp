// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/translation_controls.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QSettings>
#include <QSignalBlocker>
#include <QAbstractItemView>
#include <QTimer>

#include <stdexcept>

#include "core/messages.h"
#include "translate/offered_tables.h"
#include "translate/errors.h"
#include "translate/table_files.h"
#include "translate/translators.h"
#include "ui/error_texts.h"
#include "ui/event_dispatch.h"
#include "ui/table_chooser.h"

namespace veltrane::ui {

namespace {

// The window's settings (see TForm1).
constexpr char kSettingsOrganisation[] = "Quorvel";
constexpr char kSettingsApplication[] = "Veltrane";
constexpr char kTableKey[] = "BrailleTable";
constexpr char kKeepWordsKey[] = "KeepWordsWhole";
constexpr char kDropUnknownKey[] = "DropUnknownCharacters";
constexpr char kLabelPerLineKey[] = "OneLabelPerLine";

constexpr char kContext[] = "veltrane::ui::TranslationControls";
constexpr char kOtherLabel[] = QT_TRANSLATE_NOOP("veltrane::ui::TranslationControls", "Other table\u2026");
constexpr char kHelpStart[] = QT_TRANSLATE_NOOP("veltrane::ui::TranslationControls", "Text to be converted: ");
constexpr char kBasicHelp[] = QT_TRANSLATE_NOOP("veltrane::ui::TranslationControls",
                                                "Letters (a..z, A..Z), Numbers, Punctuation (, . : ; ! ? ') ");

// The names and help words of the popular tables (translate::PopularTables), in the window's
// language: the selector shows them translated, veltrane-cli --list-tables in English.
constexpr char kTablesContext[] = "veltrane::ui::BrailleTables";
[[maybe_unused]] constexpr const char* kTableTexts[] = {
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "English UEB grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "English, UEB grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "English UEB grade 2"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "English, UEB grade 2"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "German grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "German, grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "German grade 2"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "German, grade 2"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "French grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "French, uncontracted"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "French grade 2"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "French, contracted"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Spanish grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Spanish, grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Spanish grade 2"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Spanish, grade 2"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Italian grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Italian, uncontracted"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Dutch grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Dutch, uncontracted"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Portuguese grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Portuguese, grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Danish grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Danish, uncontracted"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Norwegian grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Norwegian, uncontracted"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Czech grade 1"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "Czech, uncontracted"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "English EBAE grade 2 (US, before UEB)"),
    QT_TRANSLATE_NOOP("veltrane::ui::BrailleTables", "English, EBAE grade 2"),
};

QString Tr(const char* text) { return QCoreApplication::translate(kContext, text); }
QString TableText(const std::string& text) {
  return QCoreApplication::translate(kTablesContext, text.c_str());
}

// Where the controls sit on the header bar (800 x 41): between its title (to x 284) and the
// model choice (from x 604); the two check boxes one above the other, in a smaller font.
constexpr QPoint kLabelPlace(290, 12);
constexpr QRect kSelectorPlace(334, 8, 148, 25);
constexpr QPoint kKeepWordsPlace(487, 1);
constexpr QPoint kDropUnknownPlace(487, 21);
constexpr int kCheckBoxHeight = 19;
constexpr int kCheckBoxFontSize = 11;
// "One label per line" at the right end of the help line (its parent's row y 8), before the
// column-length label (from x 712).
constexpr int kLabelPerLineRight = 704;
constexpr int kLabelPerLineTop = 7;

QFont RobotoFont(int pixelSize) {
  QFont font(QStringLiteral("Roboto"));
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::Normal);
  font.setPixelSize(pixelSize);
  return font;
}

QSettings WindowSettings() {
  return QSettings(QString::fromLatin1(kSettingsOrganisation),
                   QString::fromLatin1(kSettingsApplication));
}

// The words the help line gives an entry: "English, UEB grade 2"; the entry's own text when
// it has none (a table from the full list).
constexpr int kHelpRole = Qt::UserRole + 1;

bool IsOther(const QComboBox* selector, int index) { return index == selector->count() - 1; }

// Throws translate::ETableFile for a table whose files liblouis must not read (a device, a FIFO,
// a file too large, includes in a loop). A table that is not found is left to Convert to
// report, as a table that may yet be installed.
void CheckTableFiles(const QString& table) {
  try {
    translate::CheckTableFiles(table.toStdString());
  } catch (const translate::ETableFile&) {
    throw;
  } catch (const std::exception&) {
  }
}

}  // namespace

TranslationControls::TranslationControls(QWidget* header, QLabel* helpLabel, QObject* parent)
    : QObject(parent), m_help(helpLabel) {
  const QFont font = RobotoFont(13);
  m_label = new QLabel(tr("Braille:"), header);
  m_label->setObjectName(QStringLiteral("BrailleLabel"));
  m_label->setFont(font);
  m_label->move(kLabelPlace);
  m_label->adjustSize();

  m_selector = new QComboBox(header);
  m_selector->setObjectName(QStringLiteral("BrailleSelector"));
  m_selector->setFont(font);
  m_selector->setGeometry(kSelectorPlace);
  // The Tab key reaches it; a click opens the list and leaves the focus in the text field.
  m_selector->setFocusPolicy(Qt::TabFocus);
  m_selector->setAccessibleName(tr("Braille code"));
  m_selector->setAccessibleDescription(
      tr("How the text becomes braille: Basic, the built-in table, or a liblouis "
         "table. Up and Down choose."));
  m_selector->setToolTip(
      tr("Basic is a simplified code (a number sign before each digit, no letter sign "
         "after digits, no contractions): signs that braille readers read should use "
         "a UEB or national table."));
  // Its list is a popup window of its own, focused when it opens; Tab never reaches it.
  m_selector->view()->setFocusPolicy(Qt::ClickFocus);
  m_label->setBuddy(m_selector);

  const QFont small = RobotoFont(kCheckBoxFontSize);
  m_keepWords = new QCheckBox(tr("Keep words whole"), header);
  m_keepWords->setObjectName(QStringLiteral("KeepWordsWhole"));
  m_keepWords->setFont(small);
  m_keepWords->setFocusPolicy(Qt::TabFocus);
  m_keepWords->setAccessibleDescription(
      tr("Starts a word that does not fit in the rest of a row on the next row, and "
         "divides only a word longer than a row. On by default for a liblouis "
         "table."));
  m_keepWords->setGeometry(QRect(kKeepWordsPlace,
                                 QSize(m_keepWords->sizeHint().width(), kCheckBoxHeight)));
  m_keepWords->setToolTip(tr("Start a word that does not fit on the next row"));

  m_dropUnknown = new QCheckBox(tr("Drop unknown"), header);
  m_dropUnknown->setObjectName(QStringLiteral("DropUnknown"));
  m_dropUnknown->setFont(small);
  m_dropUnknown->setFocusPolicy(Qt::TabFocus);
  m_dropUnknown->setAccessibleName(tr("Drop unknown characters"));
  m_dropUnknown->setAccessibleDescription(
      tr("Leaves out the characters the braille table does not define, and names "
         "them on the status line. Off, they stop Convert with an error naming "
         "each."));
  m_dropUnknown->setToolTip(
      tr("Leave out characters the braille table does not define, instead of "
         "stopping with an error"));
  m_dropUnknown->setGeometry(QRect(kDropUnknownPlace,
                                   QSize(m_dropUnknown->sizeHint().width(), kCheckBoxHeight)));

  // Beside the help line, on its panel: the header bar has no room left.
  QWidget* helpPanel = helpLabel->parentWidget();
  m_labelPerLine = new QCheckBox(tr("One label per line"), helpPanel);
  m_labelPerLine->setObjectName(QStringLiteral("OneLabelPerLine"));
  m_labelPerLine->setFont(small);
  m_labelPerLine->setFocusPolicy(Qt::TabFocus);
  m_labelPerLine->setAccessibleDescription(
      tr("Makes each line of the text a label of its own, all of them placed on the "
         "printer's bed as one sheet of solid plates or signs, as the Model says. Shift+Enter "
         "starts a new line."));
  m_labelPerLine->setToolTip(tr("Each line of the text a label, all on one sheet"));
  const int perLineWidth = m_labelPerLine->sizeHint().width();
  m_labelPerLine->setGeometry(kLabelPerLineRight - perLineWidth, kLabelPerLineTop, perLineWidth,
                              kCheckBoxHeight);

  Fill();
  // The list is as wide as its longest entry, wider than the closed box.
  m_selector->view()->setMinimumWidth(m_selector->view()->sizeHintForColumn(0) + 24);
  QSettings settings = WindowSettings();
  QString saved = settings.value(QLatin1String(kTableKey)).toString();
  if (!saved.isEmpty() && saved != QLatin1String(translate::kBasicName)) {
    try {
      CheckTableFiles(saved);
    } catch (const translate::ETableFile& error) {
      // Kept, it would fail again at every start: the mode goes back to Basic, and the error
      // is shown once the window is up.
      saved.clear();
      settings.setValue(QLatin1String(kTableKey), QString::fromLatin1(translate::kBasicName));
      const std::runtime_error shown(ErrorMessage(error).toStdString() +
                                     tr(". The braille mode is back to Basic").toStdString());
      QTimer::singleShot(0, this, [shown] { Dispatch([&shown] { throw shown; }); });
    }
  }
  if (!saved.isEmpty()) {
    saved = QString::fromStdString(translate::CompletedTableList(saved.toStdString()));
  }
  m_current = saved.isEmpty() ? 0 : EntryFor(saved);
  m_selector->setCurrentIndex(m_current);
  m_keepWords->setChecked(settings.value(QLatin1String(kKeepWordsKey), m_current != 0).toBool());
  m_dropUnknown->setChecked(settings.value(QLatin1String(kDropUnknownKey), false).toBool());
  m_labelPerLine->setChecked(settings.value(QLatin1String(kLabelPerLineKey), false).toBool());
  UpdateHelp();

  connect(m_selector, &QComboBox::activated, this,
          [this](int index) { Dispatch([&] { Chosen(index); }); });
  // Only the user's own choice is kept; until there is one, the wrap follows the mode.
  connect(m_keepWords, &QCheckBox::clicked, this, [](bool checked) {
    WindowSettings().setValue(QLatin1String(kKeepWordsKey), checked);
  });
  connect(m_keepWords, &QCheckBox::toggled, this, [this] { emit ModeChanged(); });
  connect(m_dropUnknown, &QCheckBox::toggled, this, [this](bool checked) {
    WindowSettings().setValue(QLatin1String(kDropUnknownKey), checked);
    emit ModeChanged();
  });
  connect(m_labelPerLine, &QCheckBox::toggled, this, [this](bool checked) {
    WindowSettings().setValue(QLatin1String(kLabelPerLineKey), checked);
    emit ModeChanged();
  });
}

TranslationControls::~TranslationControls() = default;

QString TranslationControls::DropUnknownHint() {
  return tr("Check \"Drop unknown\" beside the Braille selector to leave them out");
}

bool TranslationControls::OneLabelPerLine() const { return m_labelPerLine->isChecked(); }

void TranslationControls::Fill() {
  // Basic and the popular tables, as every list of braille modes begins.
  for (const translate::OfferedTable& table : translate::PopularTables()) {
    m_selector->addItem(TableText(table.Name), QString::fromStdString(table.File));
    m_selector->setItemData(m_selector->count() - 1, TableText(table.Help), kHelpRole);
  }
  m_selector->addItem(Tr(kOtherLabel), QString());
}

int TranslationControls::EntryFor(const QString& table) {
  const int found = m_selector->findData(table);
  if (found >= 0 && !IsOther(m_selector, found)) return found;
  QString label = table;
  try {
    label = TableText(translate::OfferedName(table.toStdString()));
  } catch (const std::exception&) {
    // Without the tables the entry shows the table's name; Convert reports what is wrong.
  }
  const int at = m_selector->count() - 1;
  m_selector->insertItem(at, label, table);
  return at;
}

void TranslationControls::Chosen(int index) {
  if (IsOther(m_selector, index)) {
    m_selector->setCurrentIndex(m_current);  // until a table is chosen
    // The list and the names of the tables come from liblouis, which a compile keeps busy.
    if (!m_compiler.WaitForRunning(*m_selector->window(), m_delays)) return;
    const std::optional<QString> table =
        m_chooser ? m_chooser()
                  : ChooseInstalledTable(m_selector->window(), QString::fromStdString(TableName()));
    if (!table || table->isEmpty()) return;
    CheckTableFiles(*table);
    index = EntryFor(*table);
  } else if (index > 0) {
    try {
      CheckTableFiles(m_selector->itemData(index).toString());
    } catch (const std::exception&) {
      m_selector->setCurrentIndex(m_current);
      throw;
    }
  }
  m_selector->setCurrentIndex(index);
  m_current = index;
  QSettings settings = WindowSettings();
  settings.setValue(QLatin1String(kTableKey), m_selector->itemData(index).toString());
  UpdateHelp();
  // A table keeps words whole unless the user said otherwise; Basic fills rows cell by cell.
  if (!settings.contains(QLatin1String(kKeepWordsKey))) {
    const QSignalBlocker quiet(m_keepWords);
    m_keepWords->setChecked(m_current != 0);
  }
  emit ModeChanged();
}

std::string TranslationControls::TableName() const {
  return m_selector->itemData(m_current).toString().toStdString();
}

std::optional<plate::TextOptions> TranslationControls::Options() {
  const std::string name = TableName();
  if (!m_translator || m_translator->Name() != name) {
    m_translator.reset();
    if (name == translate::kBasicName) {
      m_translator = translate::MakeTranslator(name);
    } else {
      m_translator = m_compiler.Compile(*m_selector->window(), name, m_delays);
      if (!m_translator) return std::nullopt;
    }
  }
  plate::TextOptions options;
  options.Translator = m_translator.get();
  options.Wrap = m_keepWords->isChecked() ? core::WrapMode::Words : core::WrapMode::Cells;
  options.Undefined = m_dropUnknown->isChecked() ? core::UndefinedCharacters::LeaveOut
                                                 : core::UndefinedCharacters::Refuse;
  return options;
}

std::string TranslationControls::NotesStatus(const plate::TextNotes& notes) const {
  if (TableName() == translate::kBasicName) return {};
  std::string text;
  if (!notes.LeftOut.empty()) {
    text += " " + core::WithFullStop(core::LeftOutWarning(TableName(), notes.LeftOut));
  }
  if (!notes.Divided.empty()) text += " " + core::WithFullStop(core::DividedWarning(notes.Divided));
  return text;
}

QString TranslationControls::ModeWords() const {
  const QString help = m_selector->itemData(m_current, kHelpRole).toString();
  return help.isEmpty() ? m_selector->itemText(m_current) : help;
}

QString TranslationControls::Accepts() const {
  if (m_current == 0) {
    return tr("Letters, numbers and the punctuation , . : ; ! ? ' become Braille "
              "cells.");
  }
  return tr("Any text: %1.").arg(ModeWords());
}

void TranslationControls::UpdateHelp() {
  // Basic leaves out what it has no cells for, whatever the check box says.
  m_dropUnknown->setEnabled(m_current != 0);
  QString text = Tr(kHelpStart);
  if (m_current == 0) {
    text += Tr(kBasicHelp);
  } else {
    text += tr("Any text: %1").arg(ModeWords());
    // The help line ends before the check box at its end.
    const int room = m_labelPerLine->x() - 8 - m_help->x();
    text = QFontMetrics(m_help->font()).elidedText(text, Qt::ElideRight, room);
  }
  m_help->setText(text);
  m_help->adjustSize();
}

}  // namespace veltrane::ui
