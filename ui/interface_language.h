// SPDX-License-Identifier: GPL-3.0-or-later
// The window's language: its own texts from the Qt Linguist translations built into the program
// (ui/translations/veltrane_<language>.ts, served as :/translations/veltrane_<language>.qm), and
// Qt's own texts (the standard dialogs' buttons) from Qt's translations, both chosen by the
// locale's interface languages. English, or a language with no translation, installs nothing:
// every text stays as it is written in the code.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace veltrane::ui {

// Installs the translators for `locale` into `application`, which owns them. Call before the
// window is made. Returns whether a translation of the program's own texts was installed.
bool InstallInterfaceTranslations(QCoreApplication& application, const QLocale& locale = QLocale());

}  // namespace veltrane::ui
