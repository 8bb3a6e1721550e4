// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plate_settings.h"

#include <QCoreApplication>
#include <QSettings>

#include "plate/plate_fit.h"
#include "ui/sign_settings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace veltrane::ui {
namespace {

// Loading and storing meet in this settings group: LoadPlateChoices reads the kept values,
// replaces those that make no plate and reports each replacement, and StorePlateChoices writes
// them back under the same keys. The sign's and the printing's settings are handled by their own
// functions, called once this group is closed. The rest ties each field to its key, its names and
// its place in the options, which also lets an error text be traced to the field it is about.
constexpr char kGroup[] = "SolidPlate";

// A QSettings cannot be copied; returning it like this constructs it directly in the caller's
// variable.
QSettings Settings() { return QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")); }

}  // namespace

// These texts are stored on the user's machine, so changing one would leave the value kept under
// the old key unread. The dialog also names its boxes after them.
const char* FieldKey(PlateField field) {
  switch (field) {
    case PlateField::DotDiameter: return "DotDiameter";
    case PlateField::DotHeight: return "DotHeight";
    case PlateField::DotPitch: return "DotPitch";
    case PlateField::CellPitch: return "CellPitch";
    case PlateField::LinePitch: return "LinePitch";
    case PlateField::Margin: return "Margin";
    case PlateField::Base: return "Base";
    case PlateField::CornerRadius: return "CornerRadius";
    case PlateField::HoleDiameter: return "HoleDiameter";
  }
  // Reached only by a value outside the enumeration. The switch has no default case, so a compiler
  // can warn when a new field is not handled.
  return "";
}

namespace {

// Tells the fields whose default comes from the preset from those whose default is the same for
// every preset. StorePlateChoices treats the two groups differently.
bool IsSize(PlateField field) {
  return field == PlateField::DotDiameter || field == PlateField::DotHeight ||
         field == PlateField::DotPitch || field == PlateField::CellPitch ||
         field == PlateField::LinePitch;
}

// The context has to equal the one in the QT_TRANSLATE_NOOP marks, or the translations collected
// there would not be found here.
QString Tr(const char* text) { return QCoreApplication::translate("veltrane::ui::PlateFields", text); }

// The name inside a sentence: "dot diameter".
QString LowerName(PlateField field) {
  switch (field) {
    case PlateField::DotDiameter: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "dot diameter"));
    case PlateField::DotHeight: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "dot height"));
    case PlateField::DotPitch: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "dot pitch"));
    case PlateField::CellPitch: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "cell pitch"));
    case PlateField::LinePitch: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "line pitch"));
    case PlateField::Margin: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "margin"));
    case PlateField::Base: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "base"));
    case PlateField::CornerRadius: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "corner radius"));
    case PlateField::HoleDiameter: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "hole diameter"));
  }
  return {};
}

QString Mm(double value) { return QString::fromStdString(plate::MmText(value)); }

// Values are kept as text that reads back as the very same double, so a kept value is the
// default only when it equals it: a tiny value such as 1e-310 is not zero.
bool Same(double a, double b) { return a == b; }

}  // namespace

// Returns the English name, not a translated one, because FieldsNamedBy looks for it in the error
// texts. A name that differs from the wording of the plate's checks would no longer be recognised;
// ShownFieldName is the one for display.
const char* FieldName(PlateField field) {
  switch (field) {
    case PlateField::DotDiameter: return QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "Dot diameter");
    case PlateField::DotHeight: return QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "Dot height");
    case PlateField::DotPitch: return QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "Dot pitch");
    case PlateField::CellPitch: return QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "Cell pitch");
    case PlateField::LinePitch: return QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "Line pitch");
    case PlateField::Margin: return QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "Margin");
    case PlateField::Base: return QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "Base");
    case PlateField::CornerRadius: return QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "Corner radius");
    case PlateField::HoleDiameter: return QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "Hole diameter");
  }
  return "";
}

QString ShownFieldName(PlateField field) {
  return QCoreApplication::translate("veltrane::ui::PlateFields", FieldName(field));
}

// The one mapping from a field to its place in the options, used for reading and writing. The
// reference points into `options` and is valid only as long as they are.
double& FieldValue(plate::PlateOptions& options, PlateField field) {
  switch (field) {
    case PlateField::DotDiameter: return options.Size.DotDiameter;
    case PlateField::DotHeight: return options.Size.DotHeight;
    case PlateField::DotPitch: return options.Size.DotPitch;
    case PlateField::CellPitch: return options.Size.CellPitch;
    case PlateField::LinePitch: return options.Size.LinePitch;
    case PlateField::Margin: return options.Margin;
    case PlateField::Base: return options.Base;
    case PlateField::CornerRadius: return options.CornerRadius;
    case PlateField::HoleDiameter: return options.HoleDiameter;
  }
  // There is no value a reference could sensibly name here, so an unknown field throws where the
  // name functions return an empty text.
  throw std::logic_error("no such plate field");
}

double FieldValue(const plate::PlateOptions& options, PlateField field) {
  // The cast lets reading share the switch above. Nothing is written through it, and the result is
  // returned as a copy.
  return FieldValue(const_cast<plate::PlateOptions&>(options), field);
}

// The size fields take the preset's values and the others whatever a new PlateOptions starts with,
// so one function serves as the yardstick for both groups.
double DefaultValue(PlateField field, const plate::BrailleSize& preset) {
  plate::PlateOptions defaults;
  defaults.Size = preset;
  return FieldValue(defaults, field);
}

// Lists the fields a message names, the one it opens with first. For a text like "Corner radius 9
// mm is larger than the margin" the first pass finds the corner radius and the second adds the
// margin, whatever their order in kPlateFields. No field is listed twice.
std::vector<PlateField> FieldsNamedBy(const std::string& message) {
  const QString text = QString::fromStdString(message);
  std::vector<PlateField> named;
  for (const PlateField field : kPlateFields) {
    if (text.startsWith(QString::fromLatin1(FieldName(field)))) named.push_back(field);
  }
  for (const PlateField field : kPlateFields) {
    if (text.contains(QString::fromLatin1(FieldName(field)), Qt::CaseInsensitive) &&
        std::find(named.begin(), named.end(), field) == named.end()) {
      named.push_back(field);
    }
  }
  return named;
}

std::optional<PlateField> FieldNamedBy(const std::string& message,
                                       std::optional<PlateField> edited) {
  const std::vector<PlateField> named = FieldsNamedBy(message);
  // With a message naming the corner radius and the margin, an edit of the margin returns the
  // margin; an edit of the base returns the corner radius, the first one named.
  if (edited && std::find(named.begin(), named.end(), *edited) != named.end()) return edited;
  if (named.empty()) return std::nullopt;
  return named.front();
}

// Works in stages: unreadable numbers go first, then values that make no plate together, then the
// bed, and last the fittings, which need the finished options. `resets` may be null; the values
// are then replaced without a report.
PlateChoices LoadPlateChoices(const plate::SizePreset& preset, QStringList* resets) {
  QSettings settings = Settings();
  settings.beginGroup(QLatin1String(kGroup));
  PlateChoices choices;
  plate::PlateOptions& options = choices.Options;
  options.Size = preset.Size;
  // Puts the default in first, because the message quotes the new value from the options. Removing
  // the key keeps the same refusal from coming back at the next start.
  auto reset = [&](PlateField field, const QString& why) {
    FieldValue(options, field) = DefaultValue(field, preset.Size);
    settings.remove(QLatin1String(FieldKey(field)));
    if (resets) {
      // arg() applies only to the translated sentence and not to `why`, so a percent sign in a
      // kept text cannot be taken for a place to fill.
      resets->push_back(why + Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", " The kept %1 is reset to %2."))
                                  .arg(LowerName(field), Mm(FieldValue(options, field))));
    }
  };

  for (const PlateField field : kPlateFields) {
    const QVariant kept = settings.value(QLatin1String(FieldKey(field)));
    // A missing key is the normal case for a value never changed: the preset's or the plain
    // plate's value stays, and nothing is reported.
    if (!kept.isValid()) continue;
    bool isNumber = false;
    const double value = kept.toDouble(&isNumber);
    // The conversion also accepts "nan" and "inf" as numbers, and neither is a length, so a
    // successful conversion alone is not enough.
    if (!isNumber || !std::isfinite(value)) {
      reset(field, Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "%1 \"%2\" is not a number of millimetres."))
                       .arg(ShownFieldName(field), kept.toString()));
      continue;
    }
    FieldValue(options, field) = value;
  }
  options.CornerCut = settings.value(QStringLiteral("CornerCut"), false).toBool();
  // Anything but "cone", a missing key included, gives the dome.
  options.Shape = settings.value(QStringLiteral("DotShape")).toString() == QLatin1String("cone")
                      ? plate::DotShape::Cone
                      : plate::DotShape::Dome;

  // What makes no plate of any text: the values alone, the corners against the margin. (How
  // large a hole may be depends on the text's rows; Convert says so.)
  for (std::size_t round = 0; round < std::size(kPlateFields); ++round) {
    plate::PlateOptions probe = options;
    // Only the fit check sees the plate without its hole; CheckPlateOptions just below still
    // judges the hole's diameter as it was kept.
    probe.HoleDiameter = 0;
    try {
      plate::CheckPlateOptions(options);
      plate::CheckPlateFits(probe, 1);
      break;
    } catch (const plate::EPlateValue& error) {
      const std::string message = error.what();
      const QString why = QString::fromStdString(message) + QLatin1Char('.');
      // The first value it names that is not at its default yet; all of them when none is.
      std::optional<PlateField> culprit;
      for (const PlateField field : FieldsNamedBy(message)) {
        // A field already at its default is passed over, since resetting it would change nothing
        // and the next round would meet the same error. If the corner radius is at its default and
        // the margin is not, the margin goes.
        if (!Same(FieldValue(options, field), DefaultValue(field, preset.Size))) {
          culprit = field;
          break;
        }
      }
      if (culprit) {
        // Only one value goes per round and the rest are judged again, so a single bad value does
        // not cost the user the others. Each such round brings one more field to its default, so
        // there can be no more of them than fields.
        reset(*culprit, why);
      } else {
        // The message names nothing that can still be reset, so the cause cannot be narrowed down
        // and every changed value goes.
        for (const PlateField each : kPlateFields) {
          if (!Same(FieldValue(options, each), DefaultValue(each, preset.Size))) reset(each, why);
        }
        break;
      }
    }
  }

  // Each entry joins the place to write, the key and the value quoted in the report. A refused
  // side is not assigned; it keeps what the new PlateChoices started with.
  for (auto [side, key, fallback] :
       {std::tuple{&choices.Bed.Width, "BedWidth", sheet::kDefaultBed.Width},
        std::tuple{&choices.Bed.Depth, "BedDepth", sheet::kDefaultBed.Depth}}) {
    const QVariant kept = settings.value(QLatin1String(key));
    if (!kept.isValid()) continue;
    bool isNumber = false;
    const double value = kept.toDouble(&isNumber);
    // Both limits are allowed. No test for finite numbers is needed here, because "nan" fails
    // every comparison and infinity fails the upper or the lower one.
    if (isNumber && value >= kMinBedSide && value <= kMaxBedSide) {
      *side = value;
      continue;
    }
    settings.remove(QLatin1String(key));
    if (resets) {
      resets->push_back(
          Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields",
                               "The printer's bed side \"%1\" is not from %2 to %3. The kept bed side "
                               "is reset to %4."))
              .arg(kept.toString(), Mm(kMinBedSide), Mm(kMaxBedSide), Mm(fallback)));
    }
  }
  settings.endGroup();
  choices.Sign = LoadSignOptions(resets);
  choices.Print = LoadPrintChoices(choices.Options, resets);
  // Screws and magnets the kept plate has no room for go, with the way it stood. (A kept hole is
  // judged at Convert, as above.)
  const plate::PlateOptions& kept = choices.Options;
  // A flat plate without fittings has been judged by the loop above, so the second check is needed
  // only when the printing choices added something.
  if (kept.Screws || kept.Magnets || kept.Orient != plate::Orientation::Flat) {
    try {
      plate::PlateOptions probe = kept;
      probe.HoleDiameter = 0;
      plate::CheckPlateOptions(probe);
      plate::CheckPlateFits(probe, 1);
    } catch (const plate::EPlateValue& error) {
      choices.Options.Orient = plate::Orientation::Flat;
      choices.Options.Screws.reset();
      choices.Options.Magnets.reset();
      // Written back at once, just as refused values lose their keys above, so that the settings
      // agree with what is returned.
      StorePrintChoices(choices.Print, choices.Options);
      if (resets) {
        resets->push_back(QString::fromStdString(error.what()) +
                          Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields",
                                               ". The kept screw holes and magnets are reset, and the plate lies flat.")));
      }
    }
  }
  return choices;
}

void StorePlateChoices(const PlateChoices& choices, const plate::SizePreset& preset) {
  QSettings settings = Settings();
  settings.beginGroup(QLatin1String(kGroup));
  for (const PlateField field : kPlateFields) {
    const double value = FieldValue(choices.Options, field);
    // A size equal to the preset's is removed instead of written, so it follows the preset if
    // another is chosen later. With a preset of 1.5, a diameter of 1.5 leaves no key while 1.6 is
    // kept. The other fields are always written.
    if (IsSize(field) && Same(value, DefaultValue(field, preset.Size))) {
      settings.remove(QLatin1String(FieldKey(field)));
    } else {
      settings.setValue(QLatin1String(FieldKey(field)), value);
    }
  }
  settings.setValue(QStringLiteral("CornerCut"), choices.Options.CornerCut);
  // Kept as a word and not as the enumeration's number, so reordering the shapes does not alter a
  // stored choice. Loading compares with this same "cone".
  settings.setValue(QStringLiteral("DotShape"), choices.Options.Shape == plate::DotShape::Cone
                                                     ? QStringLiteral("cone")
                                                     : QStringLiteral("dome"));
  settings.setValue(QStringLiteral("BedWidth"), choices.Bed.Width);
  settings.setValue(QStringLiteral("BedDepth"), choices.Bed.Depth);
  settings.endGroup();
  StoreSignOptions(choices.Sign);
  StorePrintChoices(choices.Print, choices.Options);
}

// Names what differs from the preset, or returns an empty text when nothing does. A plate with a
// hole, a cut corner and a changed margin lists them in that order.
QString BeyondPresetText(const plate::PlateOptions& options, const plate::SizePreset& preset) {
  QStringList beyond;
  auto item = [&](PlateField field) {
    const QString name =
        field == PlateField::HoleDiameter ? Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "hole")) : LowerName(field);
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "%1 %2")).arg(name, Mm(FieldValue(options, field)));
  };
  auto changed = [&](PlateField field) {
    return !Same(FieldValue(options, field), DefaultValue(field, preset.Size));
  };
  // First what the plate has that a new label might not be meant to have.
  for (const PlateField field : {PlateField::HoleDiameter, PlateField::CornerRadius}) {
    if (changed(field)) beyond << item(field);
  }
  if (options.CornerCut) beyond << Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "corner cut"));
  if (options.Shape == plate::DotShape::Cone) beyond << Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "cone dots"));
  for (const PlateField field : kPlateFields) {
    // The hole and the corner radius were handled first, so they are left out here to avoid naming
    // them twice.
    if (field != PlateField::HoleDiameter && field != PlateField::CornerRadius && changed(field)) {
      beyond << item(field);
    }
  }
  if (beyond.isEmpty()) return {};
  // The name and the list are filled in by one call, so a "%2" in the preset's name is not
  // replaced by the list.
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateFields", "Beyond the %1 preset: %2."))
      .arg(QString::fromStdString(preset.Name), beyond.join(QStringLiteral(", ")));
}

}  // namespace veltrane::ui
