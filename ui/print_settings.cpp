// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print_settings.h"

#include <QCoreApplication>
#include <QSettings>

#include "job/colour_names.h"
#include "plate/mounting.h"

namespace veltrane::ui {
namespace {

constexpr char kGroup[] = "Printing";

// QSettings can be neither copied nor moved. Returning the temporary directly builds it in the
// caller's variable.
QSettings Settings() { return QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")); }

// The context must equal the one in the QT_TRANSLATE_NOOP marks below, or the translations are not
// found.
QString Tr(const char* text) { return QCoreApplication::translate("veltrane::ui::PrintChoices", text); }

}  // namespace

// PlateColour and RaisedColour hold values even for a one-colour plate, so callers should ask here
// rather than read the fields.
std::optional<plate::PlateColours> PrintChoices::Colours() const {
  if (!TwoColours) return std::nullopt;
  return plate::PlateColours{PlateColour, RaisedColour};
}

const rules::Standard* PrintChoices::Standard() const {
  return CheckStandard.empty() ? nullptr : rules::FindStandard(CheckStandard);
}

// Each text value goes through `kept`, whose `read` returns false for a text it cannot take. A key
// that was never stored leaves the caller's `options` or the defaults of PrintChoices as they are.
// `resets` may be null; bad values are then removed without a report.
PrintChoices LoadPrintChoices(plate::PlateOptions& options, QStringList* resets) {
  QSettings settings = Settings();
  settings.beginGroup(QLatin1String(kGroup));
  PrintChoices choices;
  // A kept text `read` cannot take is removed and reported as `what`.
  auto kept = [&](const char* key, const QString& what, auto read) {
    // An invalid variant means the key is absent, which is normal on a first run and not reported
    // as a reset.
    const QVariant stored = settings.value(QLatin1String(key));
    if (!stored.isValid()) return;
    const std::string text = stored.toString().toStdString();
    if (read(text)) return;
    settings.remove(QLatin1String(key));
    // Both texts are put in by one arg call, so a percent sign and digit inside the stored text
    // are not taken for a placeholder.
    if (resets) resets->push_back(Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "%1 \"%2\" is not known. It is reset.")).arg(what, stored.toString()));
  };
  kept("Orientation", Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "The way a plate is printed")), [&](const std::string& text) {
    const std::optional<plate::Orientation> orient = plate::FindOrientation(text);
    if (orient) options.Orient = *orient;
    return orient.has_value();
  });
  kept("ScrewHoles", Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "The screw")), [&](const std::string& text) {
    // Empty is what StorePrintChoices writes for a plate without screws, so it counts as read and
    // is not reset. The magnets follow the same rule.
    if (text.empty()) return true;
    options.Screws = plate::FindScrewSize(text);
    return options.Screws.has_value();
  });
  kept("Magnets", Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "The magnets' size")), [&](const std::string& text) {
    if (text.empty()) return true;
    options.Magnets = plate::ParseMagnetSize(text);
    return options.Magnets.has_value();
  });
  kept("PlateColour", Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "The plate's colour")), [&](const std::string& text) {
    const std::optional<job::Colour> colour = job::ParseColour(text);
    if (colour) choices.PlateColour = *colour;
    return colour.has_value();
  });
  kept("RaisedColour", Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "The raised part's colour")), [&](const std::string& text) {
    const std::optional<job::Colour> colour = job::ParseColour(text);
    if (colour) choices.RaisedColour = *colour;
    return colour.has_value();
  });
  kept("CheckStandard", Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "The sign standard")), [&](const std::string& text) {
    // The name is looked up only to test it; the choice keeps the name, and Standard() finds the
    // standard again when asked.
    if (!text.empty() && !rules::FindStandard(text)) return false;
    choices.CheckStandard = text;
    return true;
  });
  // Read without `kept`, because toBool turns whatever is stored into true or false and cannot
  // fail. RaisedApart is set from it here, so the plate options and the choices agree.
  choices.TwoColours = settings.value(QStringLiteral("TwoColours"), false).toBool();
  options.RaisedApart = choices.TwoColours;
  settings.endGroup();
  return choices;
}

// Every key is written, also for choices that are off, so that an earlier value does not come
// back: without screws, a stored "M3" is replaced by an empty text.
void StorePrintChoices(const PrintChoices& choices, const plate::PlateOptions& options) {
  QSettings settings = Settings();
  settings.beginGroup(QLatin1String(kGroup));
  settings.setValue(QStringLiteral("Orientation"), QString::fromStdString(plate::OrientationName(options.Orient)));
  // A screw of a diameter is kept as that diameter, which FindScrewSize reads back.
  QString screw;
  if (options.Screws) {
    screw = QString::fromStdString(options.Screws->Name);
    // The unit is three characters with its space: "3.5 mm" is stored as "3.5", while "M3" has no
    // such ending and is stored whole.
    if (screw.endsWith(QLatin1String(" mm"))) screw.chop(3);
  }
  settings.setValue(QStringLiteral("ScrewHoles"), screw);
  // A magnet of diameter 6 and height 2 is stored as "6x2", the text ParseMagnetSize is given on
  // loading. Plain %1 and %2 write the numbers with a decimal point in every locale.
  settings.setValue(QStringLiteral("Magnets"),
                    options.Magnets ? QStringLiteral("%1x%2").arg(options.Magnets->Diameter).arg(options.Magnets->Height)
                                    : QString());
  settings.setValue(QStringLiteral("TwoColours"), choices.TwoColours);
  settings.setValue(QStringLiteral("PlateColour"), QString::fromStdString(job::ColourText(choices.PlateColour)));
  settings.setValue(QStringLiteral("RaisedColour"), QString::fromStdString(job::ColourText(choices.RaisedColour)));
  settings.setValue(QStringLiteral("CheckStandard"), QString::fromStdString(choices.CheckStandard));
  settings.endGroup();
}

// Collects one phrase for each setting that differs from a plain flat plate and joins them with
// commas. Flat adds no phrase, so a flat plate without screws or magnets gives an empty text, even
// when it has two colours.
QString PrintChoicesText(const plate::PlateOptions& options) {
  QStringList items;
  if (options.Orient == plate::Orientation::Upright) items << Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "upright on a foot"));
  if (options.Orient == plate::Orientation::Tilted) items << Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "tilted back 75 degrees on a foot"));
  if (options.Screws) items << Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "screw holes %1")).arg(QString::fromStdString(options.Screws->Name));
  if (options.Magnets) items << Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "magnets %1")).arg(QString::fromStdString(plate::MagnetText(*options.Magnets)));
  if (items.isEmpty()) return {};
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PrintChoices", "Printing: %1.")).arg(items.join(QStringLiteral(", ")));
}

}  // namespace veltrane::ui
