// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sign_settings.h"

#include <QFileInfo>
#include <QSettings>

#include <cmath>

#include "plate/plate_options.h"

namespace veltrane::ui {
namespace {

constexpr char kGroup[] = "Sign";

QSettings Settings() { return QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")); }

QString Mm(double value) { return QString::fromStdString(plate::MmText(value)); }

}  // namespace

plate::SignOptions LoadSignOptions(QStringList* resets) {
  QSettings settings = Settings();
  settings.beginGroup(QLatin1String(kGroup));
  const plate::SignOptions defaults;
  plate::SignOptions options;
  options.PrintText = settings.value(QStringLiteral("PrintText")).toString().toStdString();
  options.FontFile = settings.value(QStringLiteral("Font")).toString().toStdString();
  options.Alignment = settings.value(QStringLiteral("Align")).toString() == QLatin1String("center")
                          ? shapes::Align::Center
                          : shapes::Align::Left;
  struct Kept {
    const char* Key;
    const char* Name;
    double plate::SignOptions::*Value;
  };
  for (const Kept kept : {Kept{"LetterHeight", "Letter height", &plate::SignOptions::LetterHeight},
                          Kept{"LetterDepth", "Letter depth", &plate::SignOptions::LetterDepth}}) {
    const QVariant stored = settings.value(QLatin1String(kept.Key));
    if (!stored.isValid()) continue;
    bool isNumber = false;
    const double value = stored.toDouble(&isNumber);
    plate::SignOptions probe = options;
    probe.*kept.Value = value;
    QString why;
    if (!isNumber || !std::isfinite(value)) {
      why = QStringLiteral("%1 \"%2\" is not a number of millimetres.")
                .arg(QString::fromLatin1(kept.Name), stored.toString());
    } else {
      try {
        plate::CheckSignOptions(probe);
        options.*kept.Value = value;
        continue;
      } catch (const plate::EPlateValue& error) {
        why = QString::fromStdString(error.what()) + QLatin1Char('.');
      }
    }
    settings.remove(QLatin1String(kept.Key));
    if (resets) {
      resets->push_back(why + QStringLiteral(" The kept %1 is reset to %2.")
                                  .arg(QString::fromLatin1(kept.Name).toLower(), Mm(defaults.*kept.Value)));
    }
  }
  settings.endGroup();
  return options;
}

void StoreSignOptions(const plate::SignOptions& options) {
  QSettings settings = Settings();
  settings.beginGroup(QLatin1String(kGroup));
  settings.setValue(QStringLiteral("PrintText"), QString::fromStdString(options.PrintText));
  settings.setValue(QStringLiteral("LetterHeight"), options.LetterHeight);
  settings.setValue(QStringLiteral("LetterDepth"), options.LetterDepth);
  settings.setValue(QStringLiteral("Font"), QString::fromStdString(options.FontFile));
  settings.setValue(QStringLiteral("Align"), options.Alignment == shapes::Align::Center ? QStringLiteral("center")
                                                                                       : QStringLiteral("left"));
  settings.endGroup();
}

QString SignChoicesText(const plate::SignOptions& options) {
  const plate::SignOptions defaults;
  QStringList beyond;
  if (!options.PrintText.empty()) {
    QString letters = QString::fromStdString(options.PrintText);
    letters.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    beyond << QStringLiteral("print text \"%1\"").arg(letters);
  }
  if (options.LetterDepth != defaults.LetterDepth) beyond << QStringLiteral("%1 deep").arg(Mm(options.LetterDepth));
  if (!options.FontFile.empty()) {
    beyond << QStringLiteral("font %1").arg(QFileInfo(QString::fromStdString(options.FontFile)).fileName());
  }
  if (options.Alignment == shapes::Align::Center) beyond << QStringLiteral("centred");
  if (beyond.isEmpty()) return {};
  return QStringLiteral("Letters: %1.").arg(beyond.join(QStringLiteral(", ")));
}

}  // namespace veltrane::ui
