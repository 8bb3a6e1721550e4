// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_chooser.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "translate/translators.h"
#include "ui/modal_dialog.h"

namespace veltrane::ui {

TableChooserDialog::TableChooserDialog(const std::vector<translate::OfferedTable>& tables,
                                       const QString& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TableChooser"));
  setWindowTitle(tr("Braille table"));
  auto* layout = new QVBoxLayout(this);
  m_filter = new QLineEdit(this);
  m_filter->setObjectName(QStringLiteral("TableFilter"));
  m_filter->setPlaceholderText(tr("Search: language, name or file"));
  m_filter->setClearButtonEnabled(true);
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("TableList"));
  for (const translate::OfferedTable& table : tables) {
    const QString file = QString::fromStdString(table.File);
    auto* item = new QListWidgetItem(
        QString::fromStdString(table.Name) + QStringLiteral(" (") + file + QStringLiteral(")"),
        m_list);
    // The file is what SelectedTable returns. The language, under the next role, is not shown but
    // can be searched for.
    item->setData(Qt::UserRole, file);
    item->setData(Qt::UserRole + 1, QString::fromStdString(table.Language));
    if (file == current) m_list->setCurrentItem(item);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(m_filter);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  resize(460, 420);

  // Connected before okEnabled is connected to the same signal: slots run in the order of
  // connection, so OK is judged on the list already filtered.
  connect(m_filter, &QLineEdit::textChanged, this, &TableChooserDialog::Filter);
  connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto okEnabled = [this, buttons] {
    const QListWidgetItem* item = m_list->currentItem();
    buttons->button(QDialogButtonBox::Ok)->setEnabled(item && !item->isHidden());
  };
  connect(m_list, &QListWidget::currentItemChanged, this, okEnabled);
  connect(m_filter, &QLineEdit::textChanged, this, okEnabled);
  // `current` was selected before the signals were connected, so the button's first state has to
  // be set by hand.
  okEnabled();
  m_filter->setFocus();
}

// Each word may match anywhere in the name, file or language, in any order: "2 germ" finds "German
// grade 2". An empty filter yields no words, and so shows the whole list.
void TableChooserDialog::Filter(const QString& text) {
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QListWidgetItem* firstShown = nullptr;
  for (int i = 0; i < m_list->count(); ++i) {
    QListWidgetItem* item = m_list->item(i);
    const QString line = item->text() + QLatin1Char(' ') + item->data(Qt::UserRole + 1).toString();
    bool shown = true;
    for (const QString& word : words) shown = shown && line.contains(word, Qt::CaseInsensitive);
    item->setHidden(!shown);
    if (shown && !firstShown) firstShown = item;
  }
  // A selection that is still visible is kept; otherwise it moves to the first match. With no
  // match firstShown is null, which clears the selection and so disables OK.
  if (!m_list->currentItem() || m_list->currentItem()->isHidden()) m_list->setCurrentItem(firstShown);
}

// A hidden entry can still be the list's current item, so it is counted as no selection.
std::optional<QString> TableChooserDialog::SelectedTable() const {
  const QListWidgetItem* item = m_list->currentItem();
  if (!item || item->isHidden()) return std::nullopt;
  return item->data(Qt::UserRole).toString();
}

std::optional<QString> ChooseInstalledTable(QWidget* parent, const QString& current) {
  std::vector<translate::OfferedTable> tables;
  {
    // Found once a run, some tables compiled to see their cells: the pointer says so.
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    // Restores the pointer at the end of this block, before the dialog opens, and also when
    // OfferedTables throws; the override cursors are a stack, so each set needs its restore.
    struct Restore {
      ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    for (translate::OfferedTable& table : translate::OfferedTables()) {
      if (table.File != translate::kBasicName && !table.EightDot) tables.push_back(std::move(table));
    }
  }
  TableChooserDialog dialog(tables, current, parent);
  if (ExecModal(dialog) != QDialog::Accepted) return std::nullopt;
  // Can still be nothing after OK, when no visible entry is selected.
  return dialog.SelectedTable();
}

}  // namespace veltrane::ui
