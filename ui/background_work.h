// SPDX-License-Identifier: GPL-3.0-or-later
// Long work of the window (a Convert, a Save, a braille table's compile) run on a thread of its
// own, so the window never freezes: the window's own events are held back while it waits, and
// past a delay a progress dialog with Cancel shows how far the work has got.
#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

class QWidget;

namespace veltrane::ui {

// What the work tells the window, and what the window tells it: written by either thread.
struct WorkProgress {
  std::atomic<std::size_t> Done{0};
  std::atomic<std::size_t> Total{0};  // 0: not known yet
  std::atomic<bool> Cancel{false};    // set by the dialog's Cancel; the work stops when it can
};

struct WorkDelays {
  std::chrono::milliseconds DialogAfter{500};
};

// Runs `work` on a new thread and returns when it has ended, rethrowing what it threw. Until
// then the events of the window are kept away from it (input to it is dropped; painting goes
// on), and once the work is older than `delays.DialogAfter` a window-modal progress dialog
// (object name "WorkProgress") titled `title` shows Done of Total with a Cancel button, which
// sets Cancel (`cancellable` false: no Cancel button).
void RunInBackground(QWidget& window, const QString& title, WorkDelays delays, bool cancellable,
                     const std::function<void(WorkProgress&)>& work);

// Runs the window's events as RunInBackground does, with the same dialog (Done of `progress`'s
// Total, busy while Total is 0), until `finished` (asked from the window's thread) is true, or
// until the user presses Cancel: then it returns at once, leaving the work to end on its own.
// Returns whether the work finished.
bool WaitUnlessCancelled(QWidget& window, const QString& title, WorkDelays delays,
                         WorkProgress& progress, const std::function<bool()>& finished);

}  // namespace veltrane::ui
