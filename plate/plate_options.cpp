// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/plate_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace veltrane::plate {

namespace {

// The shortest text that reads back as `value`, in scientific form when asked.
std::string ShortestText(double value, bool scientific) {
  char text[64];
  const auto result = scientific ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific)
                                 : std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the end of the text comes from the pointer it returns.
  return std::string(text, result.ptr);
}

}  // namespace

std::string MmText(double value) {
  const double magnitude = std::abs(value);
  // Three decimals would show 0.0004 as 0, and a very large value as a long row of digits; both
  // are written in scientific form. Zero itself is left to the plain form.
  if (magnitude != 0 && (magnitude < 0.001 || magnitude >= 1e6)) {
    return ShortestText(value, true) + " mm";
  }
  char text[64];
  // There is a decimal point in every finite result, and it stops the removal of zeros: 2.5 goes
  // from "2.500" to "2.5", and 100 from "100.000" to "100." and then "100".
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // Comes from negative zero; other tiny negative values took the scientific form above.
  if (s == "-0") s = "0";
  return s + " mm";
}

std::string MmTextBeside(double value, double other) {
  std::string text = MmText(value);
  // Keeps a message from saying that a value is more than itself: 1000.0004 beside 1000 would
  // round to "1000 mm" and is written "1000.0004 mm" instead. Equal values keep the short form.
  if (value != other && text == MmText(other)) text = ShortestText(value, false) + " mm";
  return text;
}

namespace {

constexpr double kLargest = 1000.0;

// `least` is the smallest value other than zero that the option may take.
void CheckSize(const char* name, double value, bool zeroAllowed, double least, const char* why) {
  // Must come first: NaN compares false with everything and would pass each of the tests below.
  if (!std::isfinite(value)) throw EPlateValue(std::string(name) + " must be a number of millimetres");
  if (value < 0 || (!zeroAllowed && value == 0)) {
    throw EPlateValue(std::string(name) + " must be " + (zeroAllowed ? "zero or more" : "more than zero") +
                      ", not " + MmText(value));
  }
  // Zero gets past this test, as it was either refused above or is allowed, where it stands for a
  // feature that is left out.
  if (value > 0 && value < least) {
    throw EPlateValue(std::string(name) + " " + MmTextBeside(value, least) + " is less than " +
                      MmText(least) + ": " + why);
  }
  if (value > kLargest) {
    throw EPlateValue(std::string(name) + " " + MmTextBeside(value, kLargest) + " is more than " +
                      MmText(kLargest));
  }
}

void CheckFeature(const char* name, double value, bool zeroAllowed = false) {
  CheckSize(name, value, zeroAllowed, kMinFeature, "no printer makes a feature that small");
}

void CheckGap(double gap, const std::string& what) {
  // Takes the free space between the edges of two dots, not the distance of their centres; a
  // negative value means that they overlap.
  if (gap < kMinDotGap) {
    throw EPlateValue(what + ": the dots would touch or overlap; they need " + MmText(kMinDotGap) +
                      " between them");
  }
}

}  // namespace

const std::vector<SizePreset>& SizePresets() {
  static const std::vector<SizePreset> presets = {
      {"ada", {1.55, 0.75, 2.5, 7.6, 10.1}, "US ADA 2010 703.3.1, also California's 2.5 / 7.6"},
      {"marburg", {1.6, 0.5, 2.5, 6.0, 10.0}, "Marburg Medium (DIN 32976)"},
      {"nls", {1.44, 0.48, 2.34, 6.2, 10.16}, "NLS 800 (paper braille)"},
      {"classic", {1.5, 0.625, 2.5, 7.5, 10.0}, "the tiles model scaled by 1.25"},
      {"california", {1.55, 0.75, 2.5, 7.6, 10.1}, "California CBC 11B-703.3, its fixed 2.5 / 7.6 pitches"},
      {"australia", {1.55, 0.75, 2.4, 6.5, 10.5}, "Australian Braille Authority signage ranges"},
  };
  return presets;
}

std::optional<BrailleSize> FindSizePreset(std::string_view name) {
  // The name must match exactly, upper and lower case included; an unknown one gives no value
  // rather than a default size.
  for (const SizePreset& preset : SizePresets()) {
    if (preset.Name == name) return preset.Size;
  }
  return std::nullopt;
}

// Stops at the first value that fails. Single values are checked before those that depend on each
// other, so the differences below are taken between finite numbers within range.
void CheckPlateOptions(const PlateOptions& options) {
  const BrailleSize& s = options.Size;
  CheckFeature("Dot diameter", s.DotDiameter);
  CheckFeature("Dot height", s.DotHeight);
  CheckFeature("Dot pitch", s.DotPitch);
  CheckFeature("Cell pitch", s.CellPitch);
  CheckFeature("Line pitch", s.LinePitch);
  CheckSize("Base", options.Base, false, kMinBase, "a thinner plate does not hold together");
  CheckFeature("Margin", options.Margin);
  CheckFeature("Corner radius", options.CornerRadius, true);
  CheckFeature("Hole diameter", options.HoleDiameter, true);
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(options.ChordTolerance >= 0.001 && options.ChordTolerance <= 1)) {
    throw EPlateValue("The chord tolerance must be from 0.001 to 1 mm");
  }

  // Each value with the digits that tell it from the least (or most) that would do.
  const std::string d = MmText(s.DotDiameter);
  // Neighbouring dots of one cell: a pitch of 2.5 less a diameter of 1.55 leaves 0.95 between
  // them.
  CheckGap(s.DotPitch - s.DotDiameter,
           "Dot diameter " + MmTextBeside(s.DotDiameter, s.DotPitch - kMinDotGap) +
               " does not fit the dot pitch " + MmText(s.DotPitch));
  // A cell's second column lies one dot pitch in, so the gap to the next cell is 7.6 - 2.5 - 1.55
  // = 3.55 at a cell pitch of 7.6.
  CheckGap(s.CellPitch - s.DotPitch - s.DotDiameter,
           "Cell pitch " + MmTextBeside(s.CellPitch, s.DotPitch + s.DotDiameter + kMinDotGap) +
               " leaves no room between cells for dots of " + d + " at a dot pitch of " +
               MmText(s.DotPitch));
  // A cell is three dots high, which takes two dot pitches: a line pitch of 10.1 leaves 10.1 - 5 -
  // 1.55 = 3.55 between rows.
  CheckGap(s.LinePitch - 2 * s.DotPitch - s.DotDiameter,
           "Line pitch " + MmTextBeside(s.LinePitch, 2 * s.DotPitch + s.DotDiameter + kMinDotGap) +
               " leaves no room between rows for dots of " + d + " at a dot pitch of " +
               MmText(s.DotPitch));
  const double radius = s.DotDiameter / 2;
  // A dome as high as its radius is a half ball and still allowed: a diameter of 1.6 takes heights
  // up to 0.8.
  if (options.Shape == DotShape::Dome && s.DotHeight > radius) {
    throw EPlateValue("Dot height " + MmTextBeside(s.DotHeight, radius) +
                      " is more than the dot's radius " + MmText(radius) +
                      ": a dome cannot be that high; take the cone");
  }
  if (options.Shape == DotShape::Cone && s.DotHeight > 4 * s.DotDiameter) {
    throw EPlateValue("Dot height " + MmTextBeside(s.DotHeight, 4 * s.DotDiameter) +
                      " is more than four times the dot diameter " + d);
  }
  CheckMounting(options);
}

}  // namespace veltrane::plate
