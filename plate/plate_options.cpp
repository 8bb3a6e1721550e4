// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/plate_options.h"

#include <cmath>
#include <cstdio>

namespace veltrane::plate {

std::string MmText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s + " mm";
}

namespace {

constexpr double kLargest = 1000.0;

void CheckSize(const char* name, double value, bool zeroAllowed) {
  if (!std::isfinite(value)) throw EPlateValue(std::string(name) + " must be a number of millimetres");
  if (value < 0 || (!zeroAllowed && value == 0)) {
    throw EPlateValue(std::string(name) + " must be " + (zeroAllowed ? "zero or more" : "more than zero") +
                      ", not " + MmText(value));
  }
  if (value > kLargest) {
    throw EPlateValue(std::string(name) + " " + MmText(value) + " is more than " + MmText(kLargest));
  }
}

void CheckGap(double gap, const std::string& what) {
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
  for (const SizePreset& preset : SizePresets()) {
    if (preset.Name == name) return preset.Size;
  }
  return std::nullopt;
}

void CheckPlateOptions(const PlateOptions& options) {
  const BrailleSize& s = options.Size;
  CheckSize("Dot diameter", s.DotDiameter, false);
  CheckSize("Dot height", s.DotHeight, false);
  CheckSize("Dot pitch", s.DotPitch, false);
  CheckSize("Cell pitch", s.CellPitch, false);
  CheckSize("Line pitch", s.LinePitch, false);
  CheckSize("Base", options.Base, false);
  CheckSize("Margin", options.Margin, false);
  CheckSize("Corner radius", options.CornerRadius, true);
  CheckSize("Hole diameter", options.HoleDiameter, true);

  const std::string d = MmText(s.DotDiameter);
  CheckGap(s.DotPitch - s.DotDiameter,
           "Dot diameter " + d + " does not fit the dot pitch " + MmText(s.DotPitch));
  CheckGap(s.CellPitch - s.DotPitch - s.DotDiameter,
           "Cell pitch " + MmText(s.CellPitch) + " leaves no room between cells for dots of " + d +
               " at a dot pitch of " + MmText(s.DotPitch));
  CheckGap(s.LinePitch - 2 * s.DotPitch - s.DotDiameter,
           "Line pitch " + MmText(s.LinePitch) + " leaves no room between rows for dots of " + d +
               " at a dot pitch of " + MmText(s.DotPitch));
  const double radius = s.DotDiameter / 2;
  if (options.Shape == DotShape::Dome && s.DotHeight > radius) {
    throw EPlateValue("Dot height " + MmText(s.DotHeight) + " is more than the dot's radius " +
                      MmText(radius) + ": a dome cannot be that high; take the cone");
  }
  if (options.Shape == DotShape::Cone && s.DotHeight > 4 * s.DotDiameter) {
    throw EPlateValue("Dot height " + MmText(s.DotHeight) + " is more than four times the dot diameter " + d);
  }
  CheckMounting(options);
}

}  // namespace veltrane::plate
