// SPDX-License-Identifier: GPL-3.0-or-later
// The check of a built plate or sign against a standard's rules: what the model measures, and
// one line for each rule with the measured value and "ok" or "outside".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plate/plate_options.h"
#include "plate/sign_options.h"
#include "plate/sign_plate.h"
#include "rules/sign_rules.h"

namespace veltrane::rules {

// How far the braille is contracted, as a liblouis table's "contraction" metadata says.
enum class Contraction { Unknown, None, Partial, Full };

// "no", "partial", "full" (liblouis's words); anything else is Unknown.
Contraction ContractionOf(std::string_view metadata);

// The raised letters of a sign, in millimetres.
struct LetterMeasures {
  double Height = 0;           // of the I's ink
  double Stroke = 0;           // the I's width half way up
  double Spacing = 0;          // the least gap between neighbours of a word; infinity when none
  double Relief = 0;           // above the plate's top
  double BrailleDistance = 0;  // from the lowest ink down to the top dots' feet
};

// What a plate measures, in millimetres.
struct PlateMeasures {
  double DotDiameter = 0, DotHeight = 0;
  double DotPitch = 0, CellPitch = 0, LinePitch = 0;
  std::optional<LetterMeasures> Letters;  // a sign's; none for a plate of braille alone
  Contraction Grade = Contraction::Unknown;
};

// The dots as they are built for `options` (the foot ring's diameter and the apex's height of
// the dot mesh) and the pitches they are laid out at.
PlateMeasures MeasurePlate(const plate::PlateOptions& options, Contraction grade);

// The same for a sign, with the figures of its letters: the I's height and stroke and the least
// gap as BuildSign measured them on the set outlines, the depth and the braille gap it was built
// with.
PlateMeasures MeasureSign(const plate::Sign& sign, const plate::PlateOptions& plate,
                          const plate::SignOptions& options, Contraction grade);

struct RuleVerdict {
  Figure What;
  bool Ok = false;
  std::string Line;  // "Dot diameter 1.55 mm: ok (ADA Table 703.3.1: 1.5 to 1.6 mm)"
  // The figure as the line shows it, in millimetres to a thousandth; none for the grade (the
  // measures' own) and for a letter spacing not measured (no word has two letters).
  std::optional<double> Millimetres;
};

struct CheckReport {
  std::vector<RuleVerdict> Verdicts;  // in the standard's order; letter rules only for a sign
  bool AllOk() const;
  // "Checked against US ADA 2010 §703: 11 rules, all ok." or "...: 2 of 11 rules outside."
  std::string Summary;
};

// Every rule of `standard` that applies to `measures` (the letters' rules to a sign only). A
// value is compared as it is shown, to a thousandth of a millimetre; a rule in strokes or in
// percent of the height is taken of the measured stroke or height. The grade is outside unless
// it is known and the rule's.
CheckReport CheckAgainst(const Standard& standard, const PlateMeasures& measures);

}  // namespace veltrane::rules
