// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/plate_check.h"

#include <algorithm>
#include <cmath>

#include "plate/dot_profile.h"

namespace veltrane::rules {
namespace {

// A figure as the check shows it, to a thousandth of a millimetre.
double Shown(double value) { return std::round(value * 1000) / 1000; }

// Changes a first letter from a to z only, by arithmetic and so whatever the locale; empty text
// and other first characters come back as they are.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// Unknown leaves the switch for the text at the end, so a grade the table doesn't give still reads
// as a sentence in the verdict's line.
std::string GradeText(Contraction grade) {
  switch (grade) {
    case Contraction::None: return "uncontracted";
    case Contraction::Partial: return "partly contracted";
    case Contraction::Full: return "contracted";
    case Contraction::Unknown: break;
  }
  return "not stated by the table";
}

// The bound in millimetres for the measures at hand.
double BoundMm(const Bound& bound, const LetterMeasures* letters) {
  // Open bounds go back before the unit is looked at, so they are neither scaled nor rounded.
  if (bound.Value == kOpen || bound.Value == -kOpen) return bound.Value;
  switch (bound.In) {
    // Rounded as the measured value is, so that both sides of the comparison are in thousandths:
    // 15 % of a 20 mm letter is 3 mm.
    case Unit::PercentOfHeight: return Shown(letters ? bound.Value / 100 * letters->Height : 0);
    case Unit::Strokes: return Shown(letters ? bound.Value * letters->Stroke : 0);
    case Unit::Millimetres:
    case Unit::Grade: break;
  }
  return bound.Value;
}

// A bound as the line shows it: "1.5 mm", or "4 strokes" with what that comes to.
std::string BoundShown(const Bound& bound, const LetterMeasures* letters) {
  // Gives, for example, "15 % of the height, 3 mm" for letters 20 mm high.
  if (bound.In == Unit::PercentOfHeight || bound.In == Unit::Strokes) {
    return BoundText(bound) + ", " + Number(BoundMm(bound, letters)) + " mm";
  }
  return BoundText(bound);
}

// Words the permitted range by which ends are open and which units they use: "2.5 mm" when both
// ends are equal, "1.5 to 1.6 mm" with the unit once when both are millimetres, "3.2 mm to 4
// strokes, 10 mm" for mixed units and a stroke of 2.5 mm.
std::string RangeText(const Rule& rule, const LetterMeasures* letters) {
  const bool least = rule.Least.Value != -kOpen, most = rule.Most.Value != kOpen;
  if (rule.What == Figure::BrailleGrade) return BoundText(rule.Least);
  if (least && most) {
    if (rule.Least.In == rule.Most.In && rule.Least.Value == rule.Most.Value) return BoundText(rule.Least);
    if (rule.Least.In == Unit::Millimetres && rule.Most.In == Unit::Millimetres) {
      return Number(rule.Least.Value) + " to " + BoundText(rule.Most);
    }
    return BoundText(rule.Least) + " to " + BoundShown(rule.Most, letters);
  }
  if (least) return "at least " + BoundShown(rule.Least, letters);
  return "at most " + BoundShown(rule.Most, letters);
}

// The measured figure in millimetres; nothing for a rule that does not apply.
std::optional<double> Measured(Figure what, const PlateMeasures& m) {
  switch (what) {
    case Figure::DotDiameter: return m.DotDiameter;
    case Figure::DotHeight: return m.DotHeight;
    case Figure::DotPitch: return m.DotPitch;
    case Figure::CellPitch: return m.CellPitch;
    case Figure::LinePitch: return m.LinePitch;
    // Only marks the rule as one that applies; CheckAgainst compares the grade itself and doesn't
    // use this 0.
    case Figure::BrailleGrade: return 0;
    default: break;
  }
  // Without letters the remaining figures have no value, and CheckAgainst leaves their rules out.
  if (!m.Letters) return std::nullopt;
  switch (what) {
    case Figure::LetterHeight: return m.Letters->Height;
    case Figure::LetterStroke: return m.Letters->Stroke;
    case Figure::LetterSpacing: return m.Letters->Spacing;
    case Figure::LetterRelief: return m.Letters->Relief;
    case Figure::BrailleDistance: return m.Letters->BrailleDistance;
    default: break;
  }
  return std::nullopt;
}

}  // namespace

// The match is exact, case included: "Full" gives Unknown.
Contraction ContractionOf(std::string_view metadata) {
  if (metadata == "no") return Contraction::None;
  if (metadata == "partial") return Contraction::Partial;
  if (metadata == "full") return Contraction::Full;
  return Contraction::Unknown;
}

// Diameter and height are read off the dot mesh built for these options, so they are those of the
// model, not the sizes asked for. The pitches are copied from the options.
PlateMeasures MeasurePlate(const plate::PlateOptions& options, Contraction grade) {
  PlateMeasures measures;
  const plate::DotMesh dot = plate::BuildDotMesh(options);
  double radius = 0, apex = 0;
  // The first RingSize offsets are the foot ring; the one farthest from the axis gives the radius.
  for (std::size_t k = 0; k < dot.RingSize; ++k) {
    radius = std::max(radius, std::hypot(dot.Offsets[k].x, dot.Offsets[k].y));
  }
  for (const plate::DotPoint& point : dot.Offsets) apex = std::max(apex, point.z);
  measures.DotDiameter = 2 * radius;
  measures.DotHeight = apex;
  measures.DotPitch = options.Size.DotPitch;
  measures.CellPitch = options.Size.CellPitch;
  measures.LinePitch = options.Size.LinePitch;
  measures.Grade = grade;
  return measures;
}

// Starts from the plate's measures and adds the letters. Setting `Letters` is what makes the
// letter rules apply in CheckAgainst.
PlateMeasures MeasureSign(const plate::Sign& sign, const plate::PlateOptions& plate,
                          const plate::SignOptions& options, Contraction grade) {
  PlateMeasures measures = MeasurePlate(plate, grade);
  LetterMeasures letters;
  letters.Height = sign.Figures.Letters.Height;
  letters.Stroke = sign.Figures.Letters.Stroke;
  letters.Spacing = sign.Figures.LeastGap;
  letters.Relief = options.LetterDepth;
  letters.BrailleDistance = options.BrailleGap;
  measures.Letters = letters;
  return measures;
}

// True as well when no rule applied, since all_of holds for an empty list.
bool CheckReport::AllOk() const {
  return std::all_of(Verdicts.begin(), Verdicts.end(), [](const RuleVerdict& v) { return v.Ok; });
}

CheckReport CheckAgainst(const Standard& standard, const PlateMeasures& measures) {
  CheckReport report;
  const LetterMeasures* letters = measures.Letters ? &*measures.Letters : nullptr;
  for (const Rule& rule : standard.Rules) {
    const std::optional<double> value = Measured(rule.What, measures);
    // A rule that doesn't apply leaves no verdict and so isn't in the summary's count either: a
    // plate without letters is judged by 6 of the ADA's 11 rules.
    if (!value) continue;
    RuleVerdict verdict{rule.What, false, {}, std::nullopt};
    std::string shown;
    if (rule.What == Figure::BrailleGrade) {
      // A bound of 2 or more asks for Full, a lower one for None; Partial and Unknown therefore
      // meet neither.
      const Contraction wanted = rule.Least.Value >= 2 ? Contraction::Full : Contraction::None;
      verdict.Ok = measures.Grade == wanted;
      shown = GradeText(measures.Grade);
    } else if (rule.What == Figure::LetterSpacing && !std::isfinite(*value)) {
      // Decided here because an infinite gap would break an upper bound such as 4 strokes.
      // `Millimetres` stays empty.
      verdict.Ok = true;  // no two letters stand side by side
      shown = "not measured (no word has two letters)";
    } else {
      // Rounding comes before the comparison so that the verdict agrees with the printed figure:
      // 1.6004 counts as 1.6 and meets a bound of 1.6, while 1.6006 becomes 1.601 and doesn't. The
      // 1e-9 takes up binary rounding and is far below a thousandth.
      const double v = Shown(*value);
      verdict.Ok = v >= BoundMm(rule.Least, letters) - 1e-9 && v <= BoundMm(rule.Most, letters) + 1e-9;
      shown = Number(v) + " mm";
      verdict.Millimetres = v;
    }
    // Reads, for example, "Letter stroke 2.5 mm: ok (ADA 703.2.6: at most 15 % of the height, 3
    // mm)".
    verdict.Line = Capitalised(FigureName(rule.What)) + " " + shown + ": " + (verdict.Ok ? "ok" : "outside") +
                   " (" + standard.Short + " " + rule.Section + ": " + RangeText(rule, letters) + ")";
    report.Verdicts.push_back(std::move(verdict));
  }
  const auto outside = static_cast<std::size_t>(
      std::count_if(report.Verdicts.begin(), report.Verdicts.end(), [](const RuleVerdict& v) { return !v.Ok; }));
  const std::string count = std::to_string(report.Verdicts.size());
  report.Summary = "Checked against " + standard.Title + ": " +
                   (outside == 0 ? count + " rules, all ok."
                                 : std::to_string(outside) + " of " + count + " rules outside.");
  return report;
}

}  // namespace veltrane::rules
