// SPDX-License-Identifier: GPL-3.0-or-later
// The braille mode on the window's header bar: the "Braille:" selector, the "Keep words whole"
// and "Drop unknown" check boxes, the settings they persist in, and the translator they stand
// for; and, at the end of the help line, the "One label per line" check box.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/translator.h"
#include "plate/conversion_state.h"
#include "plate/text_layout.h"
#include "ui/background_work.h"
#include "ui/table_compiler.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace veltrane::ui {

class TranslationControls : public QObject {
  Q_OBJECT

 public:
  // Picks a table among the installed ones: its file name, or nothing when the user cancelled.
  using TableChooser = std::function<std::optional<QString>()>;

  // Puts the controls on `header` (the amber bar) right of its title, so that no other control
  // moves, and keeps `helpLabel` (the line above the text field) saying what the mode accepts.
  // Reads the settings "BrailleTable" (a table list, "basic" when absent), "KeepWordsWhole"
  // (when absent, on for a table and off for Basic, following the mode until the user clicks
  // the check box), "DropUnknownCharacters" (off when absent) and "OneLabelPerLine" (off).
  TranslationControls(QWidget* header, QLabel* helpLabel, QObject* parent = nullptr);
  ~TranslationControls() override;

  // What the error box adds to the error of characters the table does not define.
  static QString DropUnknownHint();

  // The chosen mode for a conversion: the translator, the wrap, and whether characters the table
  // does not define are left out (Drop unknown) or refused. The table is compiled on the first
  // conversion after it was chosen, off the window's thread (TableCompiler, its dialog past the
  // work delays): nothing when the user cancelled the wait. A table liblouis cannot use throws
  // (translate::EBrailleTable), and the choice stays so the next Convert reports it again.
  std::optional<plate::TextOptions> Options();
  // When the wait for a compile shows its progress dialog (tests).
  void SetWorkDelays(WorkDelays delays) { m_delays = delays; }
  // Whether each line of the text is a label of a sheet.
  bool OneLabelPerLine() const;
  // The chosen table list ("basic" for the built-in table).
  std::string TableName() const;
  // What the chosen mode accepts, as a sentence for assistive technology: "Letters, numbers and
  // the punctuation , . : ; ! ? ' become Braille cells." or "Any text: English, UEB grade 2."
  QString Accepts() const;
  // What the status line adds after a conversion's counts: for a table, the characters left out
  // and the words divided between rows, each a sentence after a space; nothing for Basic, whose
  // status line stays as it always was.
  std::string NotesStatus(const plate::TextNotes& notes) const;

 signals:
  // The user chose another mode, or changed how it keeps words.
  void ModeChanged();

 public:

  // Replaces the searchable list dialog of "Other table…" (tests); empty restores it.
  void SetTableChooser(TableChooser chooser) { m_chooser = std::move(chooser); }

  QComboBox* Selector() const { return m_selector; }
  QCheckBox* KeepWordsWhole() const { return m_keepWords; }
  QCheckBox* DropUnknown() const { return m_dropUnknown; }
  QCheckBox* LabelPerLine() const { return m_labelPerLine; }

 private:
  void Fill();
  // The entry for `table`, added before "Other table…" when it is not there yet.
  int EntryFor(const QString& table);
  void Chosen(int index);
  void UpdateHelp();
  QString ModeWords() const;  // "English, UEB grade 2"

  QLabel* m_label = nullptr;
  QComboBox* m_selector = nullptr;
  QCheckBox* m_keepWords = nullptr;
  QCheckBox* m_dropUnknown = nullptr;
  QCheckBox* m_labelPerLine = nullptr;
  QLabel* m_help = nullptr;
  int m_current = 0;  // the entry chosen last, to go back to when "Other table…" is cancelled
  TableChooser m_chooser;
  WorkDelays m_delays;
  // Its compile still running keeps liblouis's other calls waiting: "Other table…" waits for it
  // first, as a Convert does.
  TableCompiler m_compiler;
  std::unique_ptr<core::Translator> m_translator;  // of the chosen table, once compiled
};

}  // namespace veltrane::ui
