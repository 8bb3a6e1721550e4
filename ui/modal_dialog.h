// SPDX-License-Identifier: GPL-3.0-or-later
// Modal dialogs that give the keyboard back to the window they were opened over.
#pragma once

class QDialog;
class QWidget;

namespace veltrane::ui {

// Runs `dialog` modally (QDialog::exec) and returns its result. Then the window it was opened
// over (its parent's window) is made the active window again, so the focus is back where it was
// and the window's shortcuts work: without a window manager that does so, a closed dialog
// leaves no window with the keyboard.
int ExecModal(QDialog& dialog);

// The window an error or a dialog belongs over: the active window, else the window of the
// focus widget, else the first visible program window; nullptr when none is shown.
QWidget* OwnerWindow();

}  // namespace veltrane::ui
