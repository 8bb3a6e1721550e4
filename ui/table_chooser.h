// SPDX-License-Identifier: GPL-3.0-or-later
// "Other table…": a searchable list of the installed liblouis tables by display name.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

#include "translate/offered_tables.h"

class QLineEdit;
class QListWidget;

namespace veltrane::ui {

class TableChooserDialog : public QDialog {
  Q_OBJECT

 public:
  // Lists `tables` ("name (file)") in their order, `current` selected when it is among them.
  TableChooserDialog(const std::vector<translate::OfferedTable>& tables, const QString& current,
                     QWidget* parent = nullptr);

  // The file of the selected table, or nothing.
  std::optional<QString> SelectedTable() const;

 private:
  // Shows only the tables whose line holds every word of the filter (case-insensitively).
  void Filter(const QString& text);

  QLineEdit* m_filter = nullptr;
  QListWidget* m_list = nullptr;
};

// Runs the dialog over the tables the program offers (translate::OfferedTables, without Basic and
// without the tables that write dot 7 or 8, which a six-dot plate cannot hold); the chosen file,
// or nothing when cancelled. An error listing the tables passes out.
std::optional<QString> ChooseInstalledTable(QWidget* parent, const QString& current);

}  // namespace veltrane::ui
