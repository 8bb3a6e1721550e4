// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/focus_ring.h"

#include <QFocusEvent>
#include <QWidget>

namespace veltrane::ui {
namespace {

// Focus that leaves or returns with the window keeps the ring as it was.
bool WindowChange(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

void FocusRing::FocusIn(QWidget& control, const QFocusEvent& event) {
  const Qt::FocusReason reason = event.reason();
  if (!WindowChange(reason)) {
    m_fromKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                     reason == Qt::ShortcutFocusReason;
  }
  control.update();
}

void FocusRing::FocusOut(QWidget& control, const QFocusEvent& event) {
  if (!WindowChange(event.reason())) m_fromKeyboard = false;
  control.update();
}

bool FocusRing::Shown(const QWidget& control) const {
  return m_fromKeyboard && control.hasFocus();
}

}  // namespace veltrane::ui
