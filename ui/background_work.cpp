// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/background_work.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <memory>
#include <thread>

namespace veltrane::ui {
namespace {

// Drops the input meant for the window (not for the progress dialog) while work runs.
class InputHold : public QObject {
 public:
  // The filter sits on the application, so it sees an event before the widget it is meant for.
  // `dialog` is kept by reference because the dialog is made only later, so the pointer passed in
  // must outlive this object.
  InputHold(QWidget& window, const QPointer<QProgressDialog>& dialog)
      : m_window(window), m_dialog(dialog) {
    qApp->installEventFilter(this);
  }
  ~InputHold() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride: {
        // Events for objects that are not widgets, such as a native QWindow, pass through; the
        // widget they are then delivered to is judged here in turn.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        if (m_dialog && (widget == m_dialog || m_dialog->isAncestorOf(widget))) return false;
        // Returning true ends the event here. The last test widens the hold to the whole top-level
        // window, which matters when `m_window` is itself only a part of one; other top-level
        // windows keep their input.
        return widget == &m_window || m_window.isAncestorOf(widget) ||
               widget->window() == m_window.window();
      }
      default:
        return false;
    }
  }

 private:
  QWidget& m_window;
  const QPointer<QProgressDialog>& m_dialog;
};

}  // namespace

namespace {

// The window's events, its input held and the dialog shown past its delay, until `finished()`
// or, with `leaveOnCancel`, until Cancel. Returns whether the work finished.
bool Wait(QWidget& window, const QString& title, WorkDelays delays, bool cancellable,
          WorkProgress& progress, const std::function<bool()>& finished, bool leaveOnCancel) {
  // Declared before `hold`, which keeps a reference to it, so it is also destroyed after it. It
  // stays null until the delay has passed.
  QPointer<QProgressDialog> dialog;
  InputHold hold(window, dialog);
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  QTimer tick;
  bool done = finished();
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    // Asked before Cancel, so work that ends in the same tick as the press still counts as
    // finished.
    if (finished()) {
      done = true;
      loop.quit();
      return;
    }
    if (leaveOnCancel && progress.Cancel) {
      loop.quit();
      return;
    }
    if (!dialog && clock.elapsed() >= delays.DialogAfter.count()) {
      dialog = new QProgressDialog(title, cancellable ? QCoreApplication::translate("veltrane::ui::WorkProgress", "Cancel") : QString(), 0, 0,
                                   &window);
      dialog->setObjectName(QStringLiteral("WorkProgress"));
      dialog->setWindowTitle(title);
      dialog->setWindowModality(Qt::WindowModal);
      dialog->setMinimumDuration(0);
      // Without these two, the dialog would reset and hide itself once Done reached Total,
      // although `finished()` may not yet be true.
      dialog->setAutoClose(false);
      dialog->setAutoReset(false);
      if (!cancellable) dialog->setCancelButton(nullptr);
      QObject::connect(dialog, &QProgressDialog::canceled, dialog,
                       [&progress] { progress.Cancel = true; });
      dialog->show();
    }
    if (dialog) {
      // Read once, so the maximum and the cap on Done come from the same number even when the
      // worker changes Total in between.
      const std::size_t total = progress.Total;
      dialog->setMaximum(static_cast<int>(std::min<std::size_t>(total, 1 << 30)));
      dialog->setValue(static_cast<int>(std::min<std::size_t>(progress.Done, total)));
      if (progress.Cancel) dialog->setLabelText(QCoreApplication::translate("veltrane::ui::WorkProgress", "Cancelling\u2026"));
    }
  });
  tick.start(20);
  // Work that had already finished before the timer started skips the loop, and so never shows a
  // dialog.
  if (!done) loop.exec();
  tick.stop();
  delete dialog.data();
  return done;
}

}  // namespace

void RunInBackground(QWidget& window, const QString& title, WorkDelays delays, bool cancellable,
                     const std::function<void(WorkProgress&)>& work) {
  WorkProgress progress;
  std::atomic<bool> finished{false};
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work(progress);
    } catch (...) {
      // An exception leaving a thread's function would end the process, so it is carried over to
      // the calling thread.
      failure = std::current_exception();
    }
    // Set last, after `failure` is stored, on the normal path and after an exception alike;
    // otherwise the wait would never end.
    finished = true;
  });
  // Cancel only raises the flag here and the wait goes on, because the worker still uses this
  // function's locals. The join comes before `failure` is read and before those locals go away.
  Wait(window, title, delays, cancellable, progress, [&finished] { return finished.load(); }, false);
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

bool WaitUnlessCancelled(QWidget& window, const QString& title, WorkDelays delays,
                         WorkProgress& progress, const std::function<bool()>& finished) {
  // The work may still be running when this returns false, so the caller has to keep `progress`,
  // and whatever else the work uses, alive until it ends.
  return Wait(window, title, delays, true, progress, finished, true);
}

}  // namespace veltrane::ui
