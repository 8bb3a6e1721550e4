// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sign_settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include <cmath>

#include "plate/plate_options.h"

namespace veltrane::ui {
namespace {

constexpr char kGroup[] = "Sign";

QSettings Settings() { return QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")); }

QString Mm(double value) { return QString::fromStdString(plate::MmText(value)); }

// The context must match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
// translation and returns the English text.
QString Tr(const char* text) { return QCoreApplication::translate("veltrane::ui::SignChoices", text); }

}  // namespace

// Reads the kept options, with defaults for what is absent. A letter height or depth that cannot
// be used is removed from the settings and, if resets is given, reported there in a sentence for
// the user.
plate::SignOptions LoadSignOptions(QStringList* resets) {
  QSettings settings = Settings();
  settings.beginGroup(QLatin1String(kGroup));
  const plate::SignOptions defaults;
  plate::SignOptions options;
  options.PrintText = settings.value(QStringLiteral("PrintText")).toString().toStdString();
  options.FontFile = settings.value(QStringLiteral("Font")).toString().toStdString();
  // Any value but "center", a missing one included, means left.
  options.Alignment = settings.value(QStringLiteral("Align")).toString() == QLatin1String("center")
                          ? shapes::Align::Center
                          : shapes::Align::Left;
  struct Kept {
    const char* Key;
    QString Name;       // as a sentence begins with it
    QString LowerName;  // inside a sentence
    double plate::SignOptions::*Value;
  };
  for (const Kept& kept : {Kept{"LetterHeight", Tr(QT_TRANSLATE_NOOP("veltrane::ui::SignChoices", "Letter height")),
                                Tr(QT_TRANSLATE_NOOP("veltrane::ui::SignChoices", "letter height")),
                                &plate::SignOptions::LetterHeight},
                           Kept{"LetterDepth", Tr(QT_TRANSLATE_NOOP("veltrane::ui::SignChoices", "Letter depth")),
                                Tr(QT_TRANSLATE_NOOP("veltrane::ui::SignChoices", "letter depth")),
                                &plate::SignOptions::LetterDepth}}) {
    const QVariant stored = settings.value(QLatin1String(kept.Key));
    // A key that was never stored is no error: the default stands and nothing is reported.
    if (!stored.isValid()) continue;
    bool isNumber = false;
    const double value = stored.toDouble(&isNumber);
    // The check works on whole options, so the value is tried in a copy. The depth is thus checked
    // together with the height accepted just before it, and a refused value never reaches options.
    plate::SignOptions probe = options;
    probe.*kept.Value = value;
    QString why;
    // The text "inf" converts to a double without an error, so the finite check is needed as well.
    if (!isNumber || !std::isfinite(value)) {
      why = Tr(QT_TRANSLATE_NOOP("veltrane::ui::SignChoices", "%1 \"%2\" is not a number of millimetres."))
                .arg(kept.Name, stored.toString());
    } else {
      try {
        plate::CheckSignOptions(probe);
        options.*kept.Value = value;
        continue;
      } catch (const plate::EPlateValue& error) {
        why = QString::fromStdString(error.what()) + QLatin1Char('.');
      }
    }
    // Removed at once, so the same message does not come back at the next load.
    settings.remove(QLatin1String(kept.Key));
    if (resets) {
      // For a stored height of "abc" the message reads: Letter height "abc" is not a number of
      // millimetres. The kept letter height is reset to the default, given in millimetres.
      resets->push_back(why + Tr(QT_TRANSLATE_NOOP("veltrane::ui::SignChoices", " The kept %1 is reset to %2."))
                                  .arg(kept.LowerName, Mm(defaults.*kept.Value)));
    }
  }
  settings.endGroup();
  return options;
}

// Writes the keys that LoadSignOptions reads, defaults included, without checking the values; that
// happens on loading.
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

// Lists only the choices that differ from the defaults, and gives an empty string when there are
// none. The letter height is not among them. Centred text of "Room" and "101" on two lines gives:
// Letters: print text "Room / 101", centred.
QString SignChoicesText(const plate::SignOptions& options) {
  const plate::SignOptions defaults;
  QStringList beyond;
  if (!options.PrintText.empty()) {
    QString letters = QString::fromStdString(options.PrintText);
    letters.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    beyond << Tr(QT_TRANSLATE_NOOP("veltrane::ui::SignChoices", "print text \"%1\"")).arg(letters);
  }
  if (options.LetterDepth != defaults.LetterDepth) beyond << Tr(QT_TRANSLATE_NOOP("veltrane::ui::SignChoices", "%1 deep")).arg(Mm(options.LetterDepth));
  if (!options.FontFile.empty()) {
    // Only the file name is shown, without its folders.
    beyond << Tr(QT_TRANSLATE_NOOP("veltrane::ui::SignChoices", "font %1")).arg(QFileInfo(QString::fromStdString(options.FontFile)).fileName());
  }
  if (options.Alignment == shapes::Align::Center) beyond << Tr(QT_TRANSLATE_NOOP("veltrane::ui::SignChoices", "centred"));
  if (beyond.isEmpty()) return {};
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::SignChoices", "Letters: %1.")).arg(beyond.join(QStringLiteral(", ")));
}

}  // namespace veltrane::ui
