// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/modal_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace veltrane::ui {

int ExecModal(QDialog& dialog) {
  const QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  const int result = dialog.exec();
  // The window keeps its focus widget while inactive: activating it gives the focus back there.
  if (owner && owner->isVisible()) owner->activateWindow();
  return result;
}

QWidget* OwnerWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (QWidget* focus = QApplication::focusWidget()) return focus->window();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->windowType() == Qt::Window) return top;
  }
  return nullptr;
}

}  // namespace veltrane::ui
