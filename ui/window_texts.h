// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the window shares with veltrane-cli, in the window's language. The CLI prints them
// in English from core/, plate/ and sheet/, read by scripts; the window translates them here, at
// its edge, so the CLI's bytes never change. Without a translation (an English locale, or none)
// each function returns exactly the CLI's text.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <string>
#include <vector>

#include "rules/plate_check.h"
#include "rules/sign_rules.h"

namespace veltrane::ui {

// "Veltrane started." (core::kStartedStatus)
QString StartedStatus();
// "Save file was cancelled" (core::kSaveCancelledStatus)
QString SaveCancelledStatus();
// "File : <path> saved successfully." (core::SavedStatus)
QString SavedStatus(const QString& path);
// The note after a Save that wrote a plate and its raised part as two STL files
// (plate::kPartFilesNote).
QString PartFilesNote();
// "Sheet: 3 labels, 4 plates on 1 bed." (sheet::SheetStatus)
QString SheetStatusText(std::size_t labels, std::size_t plates, std::size_t beds);
// " Warning: <warning>." as the status line adds a warning, the warning translated when it is
// one the window knows (the plate larger than the bed).
std::string WarningText(const std::string& warning);
// " Warning: the files ... of an earlier sheet of more beds are left as they were: ..." of
// `left` (sheet::LeftBedFiles, not empty), as sheet::LeftBedFilesText says it.
QString LeftBedFilesWarning(const std::vector<std::string>& left);

// A status line built by a conversion, with the sentences the window knows translated: the
// first, "Text converted in 3 cols and 1 rows." (core::ConvertedStatus), and the solid
// plate's "Solid plate ..." and the sign's "Sign ..." sizes. Other sentences stay as they are.
QString WindowStatus(const std::string& status);

// An error or a check's message from the plate's checks ("Corner radius 30 mm is more than the
// margin allows: at most 4 mm", with or without its full stop) in the window's language; any
// other message as it is.
QString WindowMessage(const QString& message);

// A standard's title as the window shows it ("DIN 32986 and DIN 32976").
QString StandardTitle(const rules::Standard& standard);

// What the status line adds after a Convert checked against `standard`: " " and the report's
// summary, and when rules are outside, the beginnings of their lines after it (" Checked against
// US ADA 2010 §703: 1 of 6 rules outside: Braille grade uncontracted."). Built from the report's
// figures, so that it is translated whole; without a translation it is the CLI's English.
std::string CheckStatusText(const rules::Standard& standard, const rules::PlateMeasures& measures,
                            const rules::CheckReport& report);

}  // namespace veltrane::ui
