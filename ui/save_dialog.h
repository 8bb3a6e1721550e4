// SPDX-License-Identifier: GPL-3.0-or-later
// The Save dialog: the plate's file formats (plate/plate_writers.h) as its filters, with their
// patterns, and a file name proposed from the plate's text. The chosen filter decides the
// format; the file name it is saved as always has that format's suffix.
#pragma once

#include <QFileDialog>
#include <QString>

#include <optional>

#include "formats/file_writers.h"
#include "plate/plate_writers.h"

namespace veltrane::ui {

// A file name and the writer it is saved with.
struct SaveChoice {
  QString FileName;
  const formats::FileWriter* Writer = nullptr;
};

// What a typed name becomes with `chosen` the writer of the chosen filter, among `writers`:
// - no suffix, or one that no file format has ("Room 1.5"): the chosen writer's suffix appended;
// - the chosen writer's suffix: as it is;
// - the suffix of another offered writer (".stl" with 3MF chosen): that writer, the first
//   offered with the suffix; the filter follows the name;
// - the suffix of a format the plate is not saved in (".3mf" for the tiles plate): refused, and
//   `refusal` says why; the result is empty then.
std::optional<SaveChoice> SettleFileName(const QString& typed, const formats::FileWriter& chosen,
                                         const plate::PlateWriters& writers, QString* refusal);

// The writer's filter ("3MF print-ready (*.3mf)") in the window's language.
QString FilterText(const formats::FileWriter& writer);

// A file name stem from the plate's text (batch::FileStem): "Room 101" for "Room 101".
QString ProposedFileStem(const std::string& text);

class SaveDialog : public QFileDialog {
 public:
  // Starts in the process's current folder with the first offered writer's filter chosen and
  // `stem` with its suffix as the file name (none for an empty stem).
  SaveDialog(QWidget* parent, const QString& title, const plate::PlateWriters& writers, const QString& stem);

  // After exec() returned Accepted: the file and its writer.
  const SaveChoice& Choice() const { return m_choice; }

  // The window system integration appends the application's display name to the title of each
  // native window it makes ("title — name") unless the title already ends with it; this
  // dialog's native window is made without the name, so its title stands as it was set.
  void setVisible(bool visible) override;

  // Settles the typed name with the chosen filter (SettleFileName) before the dialog asks about
  // replacing a file and closes; a refused name keeps the dialog open after a message.
  void accept() override;

 private:
  const formats::FileWriter* WriterOfFilter(const QString& filter) const;

  const plate::PlateWriters& m_writers;
  SaveChoice m_choice;
};

}  // namespace veltrane::ui
