// SPDX-License-Identifier: GPL-3.0-or-later
// The solid plate's options as the window keeps them between runs (QSettings "Quorvel"/"Veltrane",
// group "SolidPlate"): the preset's dot sizes and pitches with those the user changed, the
// plate's values, the dot shape and the printer's bed; and the names the plate's checks give
// each value.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

#include "plate/plate_options.h"
#include "plate/sign_options.h"
#include "sheet/bed_packing.h"
#include "ui/print_settings.h"

namespace veltrane::ui {

// What the plate options dialog edits.
struct PlateChoices {
  plate::PlateOptions Options;  // the preset's size with the user's changes, the plate's values
  sheet::Footprint Bed = sheet::kDefaultBed;  // the printer's bed
  plate::SignOptions Sign;  // a sign's letters (ui/sign_settings.h keeps them)
  PrintChoices Print;       // colours and the check (ui/print_settings.h keeps them with the mounting)
};

// The least and the most a side of the bed may be, in millimetres.
inline constexpr double kMinBedSide = 10.0;
inline constexpr double kMaxBedSide = 10000.0;

// The values of the dialog that the plate's checks name.
enum class PlateField {
  DotDiameter,
  DotHeight,
  DotPitch,
  CellPitch,
  LinePitch,
  Margin,
  Base,
  CornerRadius,
  HoleDiameter,
};
inline constexpr PlateField kPlateFields[] = {
    PlateField::DotDiameter, PlateField::DotHeight,    PlateField::DotPitch,
    PlateField::CellPitch,   PlateField::LinePitch,    PlateField::Margin,
    PlateField::Base,        PlateField::CornerRadius, PlateField::HoleDiameter};

// The value's name as the plate's messages begin with it ("Dot diameter", "Corner radius"), and
// as the window shows it, in the window's language.
const char* FieldName(PlateField field);
QString ShownFieldName(PlateField field);
// The settings key it is kept under ("DotDiameter", "CornerRadius").
const char* FieldKey(PlateField field);
double& FieldValue(plate::PlateOptions& options, PlateField field);
double FieldValue(const plate::PlateOptions& options, PlateField field);
// The value a plate of `preset` has without changes: the preset's sizes, then the plate's
// defaults (margin 4 mm, base 2 mm, square corners, no hole).
double DefaultValue(PlateField field, const plate::BrailleSize& preset);

// The value a message of the plate's checks is about: `edited` when the message names it (a
// dot pitch that leaves no room for the dots is the pitch's fault when the pitch was typed),
// else the value the message begins with, else any value it names; nothing when it names none.
std::optional<PlateField> FieldNamedBy(const std::string& message,
                                       std::optional<PlateField> edited = std::nullopt);
// Every value the message names, the one it begins with first.
std::vector<PlateField> FieldsNamedBy(const std::string& message);

// The kept choices for `preset`: the preset's sizes where none were changed, and the sign's
// letters (LoadSignOptions). A kept value that
// no plate can be made with (an old or edited settings file: not a number, refused by the
// plate's checks, a bed out of its range) is reset to its default in the settings, and each
// reset is described in `resets`, one sentence each.
PlateChoices LoadPlateChoices(const plate::SizePreset& preset, QStringList* resets);

// Keeps `choices`; a size equal to the preset's is kept as "the preset's", so a later preset
// brings its own. The sign's letters are kept too.
void StorePlateChoices(const PlateChoices& choices, const plate::SizePreset& preset);

// The options in effect beyond what `preset` and the plate's defaults give, for the status line:
// "Beyond the ada preset: hole 5 mm, corner cut, dot diameter 1.7 mm."; empty when there are
// none.
QString BeyondPresetText(const plate::PlateOptions& options, const plate::SizePreset& preset);

}  // namespace veltrane::ui
