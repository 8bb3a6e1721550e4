// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_texts.h"

#include <QRegularExpression>

#include <string_view>

#include "core/messages.h"
#include "plate/plate_writers.h"

namespace veltrane::ui {
namespace {

constexpr char kContext[] = "veltrane::ui::WindowTexts";

QString Tr(const char* text) { return QCoreApplication::translate(kContext, text); }

// The source texts are the CLI's own, checked here so that they cannot drift apart.
constexpr char kStarted[] = QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Veltrane started.");
constexpr char kSaveCancelled[] =
    QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Save file was cancelled");
constexpr char kPartFiles[] = QT_TRANSLATE_NOOP(
    "veltrane::ui::WindowTexts",
    "STL keeps no colours: the plate and the raised part are two files that line up when loaded "
    "together (load the second as a part of the first).");
static_assert(std::string_view(kStarted) == core::kStartedStatus);
static_assert(std::string_view(kSaveCancelled) == core::kSaveCancelledStatus);
static_assert(std::string_view(kPartFiles) == plate::kPartFilesNote);

// One sentence of a status line at `at`: when `pattern` matches there, its translation with the
// captured parts for %1, %2, ... and `at` moved past it.
bool TranslateAt(const QString& status, qsizetype& at, const QString& pattern, const QString& translated,
                 QString& out) {
  const QRegularExpression expression(pattern);
  const QRegularExpressionMatch match =
      expression.match(status, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
  if (!match.hasMatch()) return false;
  QString text = translated;
  for (int i = 1; i <= expression.captureCount(); ++i) text = text.arg(match.captured(i));
  out += text;
  at = match.capturedEnd();
  return true;
}

// The ways a solid plate or a sign is built, after its size: "; plate and raised part apart".
void TranslateWays(const QString& status, qsizetype& at, QString& out) {
  for (bool more = true; more;) {
    more = TranslateAt(status, at, QStringLiteral("; plate and raised part apart"),
                       Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "; plate and raised part apart")), out) ||
           TranslateAt(status, at, QStringLiteral("; standing upright on a foot"),
                       Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "; standing upright on a foot")), out) ||
           TranslateAt(status, at, QStringLiteral("; tilted back 75 degrees on a foot"),
                       Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "; tilted back 75 degrees on a foot")),
                       out);
  }
}

const QString kSize = QStringLiteral("([0-9.]+ x [0-9.]+ x [0-9.]+) mm, ([0-9]+) facets");
const QString kMm = QStringLiteral("([0-9.e+-]+ mm)");

}  // namespace

QString StartedStatus() { return Tr(kStarted); }

QString SaveCancelledStatus() { return Tr(kSaveCancelled); }

QString SavedStatus(const QString& path) {
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "File : %1 saved successfully.")).arg(path);
}

QString PartFilesNote() { return Tr(kPartFiles); }

QString SheetStatusText(std::size_t labels, std::size_t plates, std::size_t beds) {
  const QString labelCount = labels == 1 ? Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "1 label"))
                                         : Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 labels")).arg(labels);
  const QString plateCount = plates == 1 ? Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "1 plate"))
                                         : Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 plates")).arg(plates);
  const QString bedCount = beds == 1 ? Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "1 bed"))
                                     : Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 beds")).arg(beds);
  if (plates != labels) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Sheet: %1, %2 on %3."))
        .arg(labelCount, plateCount, bedCount);
  }
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Sheet: %1 on %2.")).arg(labelCount, bedCount);
}

std::string WarningText(const std::string& warning) {
  const QString text = QString::fromStdString(warning);
  QString shown;
  qsizetype at = 0;
  if (!TranslateAt(text, at, QStringLiteral("the plate is (.+), larger than the bed \\((.+)\\)$"),
                   Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "the plate is %1, larger than the bed (%2)")),
                   shown)) {
    shown = text;
  }
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Warning: %1.")).arg(shown).toStdString();
}

QString WindowStatus(const std::string& status) {
  const QString text = QString::fromStdString(status);
  QString out;
  qsizetype at = 0;
  if (!TranslateAt(text, at, QStringLiteral("Text converted in ([0-9]+) cols and ([0-9]+) rows\\."),
                   Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Text converted in %1 cols and %2 rows.")),
                   out)) {
    return text;
  }
  if (TranslateAt(text, at, QStringLiteral(" Solid plate ") + kSize,
                  Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", " Solid plate %1 mm, %2 facets")), out)) {
    TranslateWays(text, at, out);
  } else if (TranslateAt(text, at, QStringLiteral(" Sign ") + kSize + QStringLiteral("; letters ") + kMm +
                                       QStringLiteral(" high, stroke ") + kMm,
                         Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts",
                                              " Sign %1 mm, %2 facets; letters %3 high, stroke %4")),
                         out)) {
    TranslateAt(text, at, QStringLiteral(", gap ") + kMm,
                Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", ", gap %1")), out);
    TranslateWays(text, at, out);
  }
  return out + text.mid(at);
}

}  // namespace veltrane::ui
