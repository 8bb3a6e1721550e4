// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace veltrane::ui {

bool InstallInterfaceTranslations(QCoreApplication& application, const QLocale& locale) {
  // The program's own first: without it the window stays English, and Qt's buttons with it, so
  // that a dialog never mixes two languages.
  auto* own = new QTranslator(&application);
  if (!own->load(locale, QStringLiteral("veltrane"), QStringLiteral("_"), QStringLiteral(":/translations"))) {
    delete own;
    return false;
  }
  QCoreApplication::installTranslator(own);
  auto* qt = new QTranslator(&application);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  return true;
}

}  // namespace veltrane::ui
