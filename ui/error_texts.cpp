// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/error_texts.h"

#include <QCoreApplication>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "files/errors.h"
#include "ui/window_texts.h"

namespace veltrane::ui {
namespace {

constexpr char kContext[] = "veltrane::ui::ErrorTexts";

QString Tr(const char* text) { return QCoreApplication::translate(kContext, text); }

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The program's own text of an input/output error, from its number; empty when what() is not
// the text that number has (an error made elsewhere with words of its own).
QString InOutText(const files::EInOutError& error) {
  struct Known {
    int Code;
    const char* English;
  };
  static const Known kKnown[] = {
      {2, QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "File not found")},
      {3, QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "Invalid filename")},
      {4, QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "Too many open files")},
      {5, QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "File access denied")},
      {101, QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "Disk full")},
  };
  const std::string what = error.what();
  for (const Known& known : kKnown) {
    if (known.Code == error.Code() && what == known.English) return Tr(known.English);
  }
  if (what == "I/O error " + std::to_string(error.Code())) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "I/O error %1")).arg(error.Code());
  }
  return {};
}

}  // namespace

QString ErrorMessage(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "Out of memory"));
  }
  if (const auto* io = dynamic_cast<const files::EInOutError*>(&error)) {
    const QString text = InOutText(*io);
    if (!text.isEmpty()) {
      // The system's reason stays as the C library words it.
      if (io->HasPath() && io->ErrorNumber() != 0) {
        return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "%1: \"%2\": %3"))
            .arg(text, FromUtf8(io->Path()), QString::fromLocal8Bit(std::strerror(io->ErrorNumber())));
      }
      if (!io->SystemText().empty()) {
        return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "%1: %2")).arg(text, FromUtf8(io->SystemText()));
      }
      return text;
    }
  }
  if (const auto* missing = dynamic_cast<const files::EFileNotFound*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "File not found: \"%1\"")).arg(FromUtf8(missing->FileName()));
  }
  if (const auto* open = dynamic_cast<const files::EFOpenError*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "Cannot open file \"%1\". %2"))
        .arg(FromUtf8(open->FullPath()), QString::fromLocal8Bit(std::strerror(open->ErrorNumber())));
  }
  return WindowMessage(FromUtf8(files::UserMessage(error)));
}

}  // namespace veltrane::ui
