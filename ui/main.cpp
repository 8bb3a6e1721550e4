// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: the application, its one window and the event loop.
#include <signal.h>

#include <QApplication>

#include "core/messages.h"
#include "files/pending_files.h"
#include "preview/heap_tuning.h"
#include "ui/main_window.h"

namespace {

// A signal that ends the program takes the hidden file of a save in progress with it, then ends
// the program as it would have without this handler.
extern "C" void EndBySignal(int signalNumber) {
  veltrane::files::RemovePendingFiles();
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);  // delivered when the handler returns
}

// For SIGINT, SIGTERM, SIGHUP and SIGQUIT; one the program was started ignoring (nohup) stays
// ignored. SIGXFSZ is ignored: a file beyond the size limit (ulimit -f) fails its write with
// EFBIG, which the save reports as an error naming the file, instead of ending the program
// with no message of its own.
void HandleEndingSignals() {
  ::signal(SIGXFSZ, SIG_IGN);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction current {};
    if (::sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction handler {};
    handler.sa_handler = EndBySignal;
    sigfillset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &handler, nullptr);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  HandleEndingSignals();
  veltrane::preview::KeepFreedMemoryForReuse();
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Quorvel"));
  QApplication::setApplicationName(QStringLiteral("Veltrane"));
  QApplication::setApplicationDisplayName(QString::fromUtf8(veltrane::core::kApplicationTitle));

  veltrane::ui::TForm1 form1;
  form1.show();
  return QApplication::exec();
}
