// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/event_dispatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <exception>

#include "core/messages.h"
#include "ui/error_texts.h"
#include "ui/modal_dialog.h"

namespace veltrane::ui {
namespace {

// Runs a handler and turns whatever it throws into a message for the user. Dispatch builds the
// text and ShowError hands it to the presenter kept here, or to a message box when that is empty.
// The static is shared by SetErrorPresenter and ShowError.
ErrorPresenter& Presenter() {
  static ErrorPresenter presenter;
  return presenter;
}

void ShowError(const QString& text) {
  const QString caption = QString::fromUtf8(core::kApplicationTitle);
  if (Presenter()) {
    Presenter()(caption, text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, OwnerWindow());
  box.setObjectName(QStringLiteral("ErrorBox"));
  // Screen readers announce the box by its name: what it is, then its text; its caption stays
  // the program's title.
  box.setAccessibleName(QCoreApplication::translate("veltrane::ui::ErrorBox", "Error"));
  ExecModal(box);
}

}  // namespace

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

bool Dispatch(const std::function<void()>& handler) {
  QString message;
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    // The text is copied out here because the exception may not outlive its catch block.
    message = ErrorMessage(error);
  } catch (...) {
    message = QCoreApplication::translate("veltrane::ui::ErrorBox", "Unknown error");
  }
  // Comes before the box: a widget still holding the grab would receive the mouse events meant for
  // the OK button.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  ShowError(QString::fromStdString(core::WithFullStop(message.toStdString())));
  return false;
}

}  // namespace veltrane::ui
