// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_compiler.h"

#include <QCoreApplication>
#include <QWidget>

#include "translate/translators.h"

namespace veltrane::ui {

QString CompilingTitle() {
  return QCoreApplication::translate("veltrane::ui::TableCompiler", "Compiling the braille table");
}

// Destroying a std::thread that is still joinable ends the program, and the thread writes to the
// job that m_job owns, so it must finish before the members go.
TableCompiler::~TableCompiler() {
  if (m_thread.joinable()) m_thread.join();
}

std::unique_ptr<core::Translator> TableCompiler::Compile(QWidget& window, const std::string& name,
                                                         WorkDelays delays) {
  // A job left by a cancelled call is reused when the name matches; another name's job is waited
  // for and dropped first.
  if (m_job && m_job->Name != name && !WaitForRunning(window, delays)) return nullptr;
  if (!m_job) {
    m_job = std::make_unique<Job>();
    m_job->Name = name;
    Job* job = m_job.get();
    m_thread = std::thread([job] {
      // An exception leaving a thread's function would end the program, so it is carried in
      // Failure and thrown again on the caller's thread.
      try {
        std::unique_ptr<core::Translator> translator = translate::MakeTranslator(job->Name);
        // Its facts (language, contraction) are read here too, from the table's files.
        translator->Language();
        job->Result = std::move(translator);
      } catch (...) {
        job->Failure = std::current_exception();
      }
      // Set last, so that whoever sees it true finds Result or Failure already written.
      job->Done = true;
    });
  }
  if (!Wait(window, delays)) return nullptr;
  // Collected before the rethrow, so a failed job does not linger and the next call compiles
  // afresh.
  const std::unique_ptr<Job> done = Collect();
  if (done->Failure) std::rethrow_exception(done->Failure);
  return std::move(done->Result);
}

bool TableCompiler::WaitForRunning(QWidget& window, WorkDelays delays) {
  if (!m_job) return true;
  if (!Wait(window, delays)) return false;
  Collect();  // no longer wanted
  return true;
}

bool TableCompiler::Wait(QWidget& window, WorkDelays delays) {
  Job& job = *m_job;
  job.Progress.Cancel = false;  // a Cancel of an earlier wait
  return WaitUnlessCancelled(window, CompilingTitle(), delays, job.Progress,
                             [&job] { return job.Done.load(); });
}

std::unique_ptr<TableCompiler::Job> TableCompiler::Collect() {
  m_thread.join();
  return std::move(m_job);
}

}  // namespace veltrane::ui
