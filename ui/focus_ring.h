// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a control shows its focus ring: only when the focus came from the keyboard, so the
// window looks the same as ever when it is used with the pointer.
#pragma once

#include <Qt>

class QFocusEvent;
class QWidget;

namespace veltrane::ui {

class FocusRing {
 public:
  // Call from the control's focusInEvent and focusOutEvent; both repaint the control.
  void FocusIn(QWidget& control, const QFocusEvent& event);
  void FocusOut(QWidget& control, const QFocusEvent& event);

  // The control has the focus, and it came from the keyboard (Tab, Shift+Tab, a shortcut), or
  // it came back from a dialog or another window to a control that showed the ring before.
  bool Shown(const QWidget& control) const;

 private:
  bool m_fromKeyboard = false;
};

}  // namespace veltrane::ui
