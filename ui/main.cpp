// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: the application, its one window and the event loop.
#include <QApplication>

#include "core/messages.h"
#include "files/pending_files.h"
#include "files/heap_tuning.h"
#include "ui/interface_language.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  veltrane::files::HandleSignalsOfSaves();
  veltrane::files::KeepFreedMemoryForReuse();
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Quorvel"));
  QApplication::setApplicationName(QStringLiteral("Veltrane"));
  QApplication::setApplicationDisplayName(QString::fromUtf8(veltrane::core::kApplicationTitle));
  // The window in the language of the user's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
  veltrane::ui::InstallInterfaceTranslations(app);

  veltrane::ui::TForm1 form1;
  form1.show();
  return QApplication::exec();
}
