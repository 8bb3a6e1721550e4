// SPDX-License-Identifier: GPL-3.0-or-later
// Braille tables compiled off the window's thread. liblouis compiles a table in one call that
// cannot be stopped, and a large table (a few MiB of rules, within the table files' limits)
// takes minutes; meanwhile the window stays responsive, and the user may stop waiting.
#pragma once

#include <QString>

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "core/translator.h"
#include "ui/background_work.h"

class QWidget;

namespace veltrane::ui {

class TableCompiler {
 public:
  TableCompiler() = default;
  // Waits for a compile still running: liblouis cannot be stopped, nor its thread killed.
  ~TableCompiler();
  TableCompiler(const TableCompiler&) = delete;
  TableCompiler& operator=(const TableCompiler&) = delete;

  // The translator of the table list `name` (translate::MakeTranslator), compiled on a thread
  // of its own while `window` waits as WaitUnlessCancelled lets it (a busy dialog past
  // `delays`, with Cancel). Returns null when the user cancelled: the compile goes on, and what
  // it makes is handed to the next call for the same name, or thrown away by the next call for
  // another. A compile of another name still running is waited for first, in the same way.
  // Throws what MakeTranslator throws. liblouis's calls stay serialised (translate's
  // LouisSession): a compile running keeps every other call into liblouis waiting.
  std::unique_ptr<core::Translator> Compile(QWidget& window, const std::string& name,
                                            WorkDelays delays);

  // Waits, as Compile does, for a compile still running, and throws its result away; false
  // when the user cancelled. True at once when none runs.
  bool WaitForRunning(QWidget& window, WorkDelays delays);

  // Whether a compile runs (or has ended and was not collected yet).
  bool Running() const { return m_job != nullptr; }

 private:
  struct Job {
    std::string Name;
    WorkProgress Progress;  // Total stays 0: a compile tells nothing of how far it has got
    std::atomic<bool> Done{false};
    std::unique_ptr<core::Translator> Result;
    std::exception_ptr Failure;
  };
  // Waits for m_job; false when the user cancelled.
  bool Wait(QWidget& window, WorkDelays delays);
  // The ended job, its thread joined.
  std::unique_ptr<Job> Collect();

  std::unique_ptr<Job> m_job;
  std::thread m_thread;
};

// The title of the progress dialog of a compile.
QString CompilingTitle();

}  // namespace veltrane::ui
