// SPDX-License-Identifier: GPL-3.0-or-later
// The message of an error caught at the window's edge, in the window's language: the file and
// save errors from their kind and their parts (the file, the system's reason as the C library
// gives it), the braille side's around the table's name, the characters and liblouis's reason,
// the plate's checks as window_texts translates them. Without a translation (an
// English locale, or none) it is exactly files::UserMessage, the CLI's text.
#pragma once

#include <QString>

#include <exception>

namespace veltrane::ui {

// The message before its closing full stop, as the error box shows it.
QString ErrorMessage(const std::exception& error);

}  // namespace veltrane::ui
