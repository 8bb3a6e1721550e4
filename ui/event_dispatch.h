// SPDX-License-Identifier: GPL-3.0-or-later
// The window's event dispatch: every handler of the window runs inside Dispatch, so no error
// crosses the Qt event loop.
#pragma once

#include <QString>

#include <functional>

namespace veltrane::ui {

// Runs `handler`. An error it raises ends it there: the mouse grab is released and the error's
// message (with the full stop rule) is shown in a modal error box captioned with the program's
// title and named "Error" for assistive technology; then the window goes on, with the keyboard
// back in it. Returns false when the handler failed.
bool Dispatch(const std::function<void()>& handler);

// Shows an error to the user. The default is a modal QMessageBox (error icon, OK button); tests
// replace it to see what would be shown.
using ErrorPresenter = std::function<void(const QString& caption, const QString& text)>;
void SetErrorPresenter(ErrorPresenter presenter);  // an empty function restores the default

}  // namespace veltrane::ui
