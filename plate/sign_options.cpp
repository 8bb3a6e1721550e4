// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/sign_options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "files/bounded_file.h"
#include "plate/plate_options.h"

namespace veltrane::plate {
namespace {

// Works on a ratio, not a percentage: 0.125 becomes "12.5 %". snprintf cuts the text off at the
// buffer's 32 bytes rather than writing past it.
std::string Percent(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", 100 * ratio);
  return text;
}

// Drops the last three characters of MmText's result, its " mm", so that a percentage prints with
// the same number format: "135 mm" becomes "135". It depends on that ending being exactly three
// characters long.
std::string NumberText(double value) {
  const std::string mm = MmText(value);
  return mm.substr(0, mm.size() - 3);
}

// The upper limit for the two gaps, which have no rule for their largest value; CheckRange then
// gets an empty reason for it.
constexpr double kLargest = 1000;

// Has to come before any range test: NaN compares false with both limits and would pass as in
// range.
void CheckNumber(const char* name, double value) {
  if (!std::isfinite(value)) throw EPlateValue(std::string(name) + " must be a number");
}

// "Letter depth 0.5 mm is less than 0.8 mm" and `lessWhy`, or "... is more than ..." and
// `moreWhy`.
void CheckRange(const char* name, double value, double least, const char* lessWhy, double most, const char* moreWhy) {
  // The reasons are appended straight after the limit, so each brings its own leading comma or
  // colon.
  CheckNumber(name, value);
  if (value < least) throw EPlateValue(std::string(name) + " " + MmText(value) + " is less than " + MmText(least) + lessWhy);
  if (value > most) throw EPlateValue(std::string(name) + " " + MmText(value) + " is more than " + MmText(most) + moreWhy);
}

// Used for messages only. The path is normalised as text, without resolving symbolic links, and a
// failure gives the name back unchanged instead of throwing.
std::string FullPath(const std::string& name) {
  std::error_code ec;
  const auto path = std::filesystem::absolute(name, ec);
  return ec ? name : path.lexically_normal().string();
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& DefaultSignFonts() {
  static const std::vector<std::string> families = {"Liberation Sans", "DejaVu Sans"};
  return families;
}

shapes::Font OpenSignFont(const std::string& fontFile) {
  std::string file = fontFile;
  if (file.empty()) {
    for (const std::string& family : DefaultSignFonts()) {
      // The first family found wins; later ones are not looked up.
      if (const std::optional<std::string> found = shapes::FindFontFile(family)) {
        file = *found;
        break;
      }
    }
    if (file.empty()) {
      throw shapes::EFont(
          "No font for the raised letters: install fonts-liberation2 (Liberation Sans) or give a "
          "sans-serif font file");
    }
  }
  const std::string shown = FullPath(file);
  // Only a refusal for the file's kind or size is reworded as EFont; other exceptions, such as one
  // for a missing file, pass through as they are.
  try {
    return shapes::Font(files::ReadBoundedFile(file, kMaxFontFileBytes, shown), shown);
  } catch (const files::EFileRefused& refused) {
    throw shapes::EFont("Font file \"" + shown + "\" " +
                        (refused.Why() == files::EFileRefused::Reason::NotRegular
                             ? std::string("is not a regular file")
                             : "is larger than the limit of " + std::to_string(kMaxFontFileBytes >> 20) +
                                   " MiB for font files"));
  }
}

std::vector<std::string> CheckSignOptions(const SignOptions& options) {
  std::vector<std::string> warnings;
  const double h = options.LetterHeight;
  CheckRange("Letter height", h, kMinLetterHeight, ", the least that prints as letters", kMaxSignLetterHeight,
             ", the most the ADA allows for tactile characters (16 to 51 mm)");
  // A height from 3 mm up to just under 16 mm is built with a warning, so 10 mm passes here while
  // 2 mm has already thrown.
  if (h < kMinSignLetterHeight) {
    warnings.push_back("Letter height " + MmText(h) + " is below the ADA minimum of " +
                       MmText(kMinSignLetterHeight) + " for tactile characters");
  }
  CheckRange("Letter depth", options.LetterDepth, kMinLetterDepth, ", the least the ADA allows for raised characters",
             kMaxLetterDepth, "");
  const double spacing = options.LineSpacing;
  // Line spacing is a percentage, so it bypasses CheckRange, whose messages are in millimetres,
  // and needs its own test for NaN.
  CheckNumber("Line spacing", spacing);
  if (spacing < kMinLineSpacing || spacing > kMaxLineSpacing) {
    throw EPlateValue("Line spacing " + NumberText(spacing) + " % is outside the ADA range of " +
                      NumberText(kMinLineSpacing) + " to " + NumberText(kMaxLineSpacing) +
                      " % of the letter height, baseline to baseline");
  }
  CheckRange("Braille gap", options.BrailleGap, kMinBrailleGap,
             ", the least the ADA allows between braille and raised characters", kLargest, "");
  if (options.LetterGap) {
    CheckRange("Letter gap", *options.LetterGap, kMinPrintedGap, ": neighbouring letters would print as one",
               kLargest, "");
  }
  return warnings;
}

SignLetters CheckSignFont(const shapes::Font& font, const SignOptions& options, double tolerance) {
  if (font.Slanted()) {
    throw shapes::EFont("The font " + font.Name() + " is italic or oblique: tactile characters must be upright");
  }
  const double h = options.LetterHeight;
  SignLetters letters{shapes::MeasureLetters(font, h, tolerance), 0};
  const shapes::LetterFigures& f = letters.Figures;
  const double stroke = f.Stroke / f.Height, width = f.OWidth / f.Height;
  if (stroke > kMaxStrokeRatio) {
    throw shapes::EFont("The font " + font.Name() + " cannot make tactile characters: the stroke of its I is " +
                        Percent(stroke) + " of its height, and the ADA allows at most 15 %");
  }
  if (width < kMinOWidthRatio || width > kMaxOWidthRatio) {
    throw shapes::EFont("The font " + font.Name() + " cannot make tactile characters: its O is " + Percent(width) +
                        " as wide as its I is high, and the ADA wants 55 to 110 %");
  }
  // The widest gap follows from this font's own stroke: 2 mm strokes allow 8 mm.
  const double most = kMaxGapStrokes * f.Stroke;
  const bool signHeight = h >= kMinSignLetterHeight;
  if (options.LetterGap) {
    const double gap = *options.LetterGap;
    // Below the sign height a given gap is taken as it is; its only limits are those in
    // CheckSignOptions.
    if (signHeight && (gap < kMinLetterGap || gap > most)) {
      throw EPlateValue("Letter gap " + MmText(gap) + " is outside the ADA range of " + MmText(kMinLetterGap) +
                        " to 4 strokes (" + MmText(most) + " for these letters)");
    }
    letters.Gap = gap;
  } else if (signHeight) {
    // With strokes under 0.8 mm the widest gap falls below the least one, so no gap can meet both
    // rules.
    if (most < kMinLetterGap) {
      throw shapes::EFont("The font " + font.Name() + " cannot make tactile characters " + MmText(h) +
                          " high: its stroke " + MmText(f.Stroke) + " allows a gap of at most " + MmText(most) +
                          " (4 strokes), less than the ADA's least of 3.2 mm");
    }
    // A 0.85 mm stroke caps the gap at 3.4 mm instead of the default 3.5 mm.
    letters.Gap = std::min(kDefaultLetterGap, most);
  } else {
    // The default shrinks in proportion to the height: 8 mm letters get 3.5 * 8 / 16 = 1.75 mm.
    letters.Gap = std::max(kMinPrintedGap, kDefaultLetterGap * h / kMinSignLetterHeight);
  }
  return letters;
}

}  // namespace veltrane::plate
