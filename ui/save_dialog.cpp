// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/save_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include "batch/file_names.h"
#include "formats/braille_files.h"

namespace veltrane::ui {
namespace {

std::string Suffix(const QString& fileName) { return formats::FileSuffix(fileName.toStdString()); }

// Searches the writers of every format, not just those offered for the current plate.
// SettleFileName can so tell a known file type this plate cannot have from a name that merely
// contains a dot.
bool AnyFormatHas(const std::string& suffix) {
  for (const auto* list : {&formats::FileWriters(), &formats::BrailleFileWriters()}) {
    for (const formats::FileWriter& writer : *list) {
      if (writer.Suffix == suffix) return true;
    }
  }
  return false;
}

}  // namespace

// Settles the name and the writer together. With STL chosen, "sign" becomes "sign.stl", and an
// ending no format uses is kept as part of the name, with the suffix added after it. A suffix of
// another offered writer overrides the chosen filter. A known suffix that is not offered gives
// nothing, with the reason in `refusal` unless that is null.
std::optional<SaveChoice> SettleFileName(const QString& typed, const formats::FileWriter& chosen,
                                         const plate::PlateWriters& writers, QString* refusal) {
  const std::string suffix = Suffix(typed);
  if (suffix.empty() || !AnyFormatHas(suffix)) {
    return SaveChoice{typed + QLatin1Char('.') + QString::fromStdString(chosen.Suffix), &chosen};
  }
  // Tested before the search because writers can share a suffix, as the two STL filters do; the
  // search alone would return the first of them even when the user chose the second.
  if (suffix == chosen.Suffix) return SaveChoice{typed, &chosen};
  for (const formats::FileWriter* writer : writers.Offered) {
    if (writer->Suffix == suffix) return SaveChoice{typed, writer};
  }
  if (refusal) {
    QStringList offered;
    for (const formats::FileWriter* writer : writers.Offered) {
      const QString s = QStringLiteral(".%1").arg(QString::fromStdString(writer->Suffix));
      // Writers that share a suffix are named once in the message.
      if (!offered.contains(s)) offered << s;
    }
    *refusal = QCoreApplication::translate("veltrane::ui::SaveDialog",
                                           "This plate cannot be saved as a .%1 file: its files are %2. "
                                           "Choose the solid plate for a 3MF file, or name the file %3.")
                   .arg(QString::fromStdString(suffix), offered.join(QStringLiteral(", ")),
                        offered.join(QCoreApplication::translate("veltrane::ui::SaveDialog", " or ")));
  }
  return std::nullopt;
}

// The table only lets Qt's translation tools find the texts; the lookup uses the writer's own
// filter. A filter missing from the table, or worded differently, is shown untranslated.
QString FilterText(const formats::FileWriter& writer) {
  // The writers' filters (formats/), as veltrane-cli names them in English.
  [[maybe_unused]] static constexpr const char* kFilters[] = {
      QT_TRANSLATE_NOOP("veltrane::ui::SaveDialog", "Stl 3d file (*.stl)"),
      QT_TRANSLATE_NOOP("veltrane::ui::SaveDialog", "Binary STL (*.stl)"),
      QT_TRANSLATE_NOOP("veltrane::ui::SaveDialog", "3MF print-ready (*.3mf)"),
      QT_TRANSLATE_NOOP("veltrane::ui::SaveDialog", "Braille text for embossers (*.brf)"),
      QT_TRANSLATE_NOOP("veltrane::ui::SaveDialog", "Unicode braille (*.txt)"),
  };
  return QCoreApplication::translate("veltrane::ui::SaveDialog", writer.Filter.c_str());
}

// A text of nothing but blanks gives an empty stem, for which SaveDialog proposes no file name.
QString ProposedFileStem(const std::string& text) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return {};
  return QString::fromStdString(batch::FileStem(text));
}

SaveDialog::SaveDialog(QWidget* parent, const QString& title, const plate::PlateWriters& writers,
                       const QString& stem)
    : QFileDialog(parent, title, QDir::currentPath()), m_writers(writers) {
  setObjectName(QStringLiteral("SaveDialog"));
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const formats::FileWriter* writer : writers.Offered) filters << FilterText(*writer);
  setNameFilters(filters);
  // `writers.Offered` must hold at least one writer: the first one gives the initial filter, the
  // default suffix and the suffix of the proposed name.
  const formats::FileWriter& first = *writers.Offered.front();
  selectNameFilter(filters.front());
  // Qt's own check before replacing a file sees the name with the suffix the filter gives.
  setDefaultSuffix(QString::fromStdString(first.Suffix));
  // Keeps the default suffix in step with the filter the user picks, so that a name typed without
  // a suffix is completed for the right format. A filter with no known writer leaves the suffix
  // alone.
  connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
    if (const formats::FileWriter* writer = WriterOfFilter(filter)) {
      setDefaultSuffix(QString::fromStdString(writer->Suffix));
    }
  });
  if (!stem.isEmpty()) selectFile(stem + QLatin1Char('.') + QString::fromStdString(first.Suffix));
}

// Qt can append the application's display name to a window's title when the native window is made.
// The name is therefore cleared just for the first showing and put back directly afterwards, since
// it is shared by the whole application. Later showings find the window already created and change
// nothing.
void SaveDialog::setVisible(bool visible) {
  const QString displayName = QGuiApplication::applicationDisplayName();
  // Without a display name of its own the application's name is given, and nothing appended.
  const bool named = displayName != QCoreApplication::applicationName();
  const bool making = visible && named && !testAttribute(Qt::WA_WState_Created);
  if (making) QGuiApplication::setApplicationDisplayName(QString());
  QFileDialog::setVisible(visible);
  if (making) QGuiApplication::setApplicationDisplayName(displayName);
}

// Compares with the translated texts, as these are what the dialog was given. The added " (" makes
// a shortened filter match only a whole description: "Binary STL" finds "Binary STL (*.stl)", but
// "Binary" does not. Returns null when nothing matches.
const formats::FileWriter* SaveDialog::WriterOfFilter(const QString& filter) const {
  for (const formats::FileWriter* writer : m_writers.Offered) {
    const QString text = FilterText(*writer);
    // Qt gives a filter back whole, or without its pattern where it hides them.
    if (filter == text || text.startsWith(filter + QStringLiteral(" ("))) return writer;
  }
  return nullptr;
}

// Settles the name before QFileDialog accepts it. On a refusal the base accept is not called, so
// the dialog stays open and the user can correct the name.
void SaveDialog::accept() {
  const QStringList files = selectedFiles();
  const formats::FileWriter* chosen = WriterOfFilter(selectedNameFilter());
  // A folder's name opens the folder, as the dialog does with it.
  if (files.isEmpty() || files.first().isEmpty() || !chosen || QFileInfo(files.first()).isDir()) {
    QFileDialog::accept();
    return;
  }
  QString refusal;
  const std::optional<SaveChoice> settled = SettleFileName(files.first(), *chosen, m_writers, &refusal);
  if (!settled) {
    QMessageBox::warning(this, windowTitle(), refusal);
    return;
  }
  // Stored before the base accept. If that leaves the dialog open, the next accept settles the
  // name afresh and replaces the choice.
  m_choice = *settled;
  if (settled->Writer != chosen) selectNameFilter(FilterText(*settled->Writer));
  // The dialog must hold the final name before the base accept, so that its question about
  // replacing a file concerns the file that will be written.
  if (settled->FileName != files.first()) selectFile(settled->FileName);
  QFileDialog::accept();
}

}  // namespace veltrane::ui
