// SPDX-License-Identifier: GPL-3.0-or-later
// The solid plate's sizes: the braille size presets, the plate options and their check.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "plate/mounting.h"

namespace veltrane::plate {

// Dot and cell sizes in millimetres, centre to centre.
struct BrailleSize {
  double DotDiameter = 1.55;  // at the dot's foot
  double DotHeight = 0.75;
  double DotPitch = 2.5;     // between the dots of one cell, across and down
  double CellPitch = 7.6;    // between cells of one row
  double LinePitch = 10.1;   // between rows
};

struct SizePreset {
  std::string Name;
  BrailleSize Size;
  std::string Source;
};

// ada (the default), marburg, nls, classic, california, australia, in that order.
const std::vector<SizePreset>& SizePresets();
std::optional<BrailleSize> FindSizePreset(std::string_view name);

// A spherical cap for plates printed flat; a cone with a rounded tip for plates printed standing
// on an edge.
enum class DotShape { Dome, Cone };

struct PlateOptions {
  BrailleSize Size;
  DotShape Shape = DotShape::Dome;
  double Base = 2.0;          // plate thickness under the dots
  double Margin = 4.0;        // from the outermost dots' feet to the plate's edge
  double CornerRadius = 0.0;  // 0: square corners
  double HoleDiameter = 0.0;  // 0: no hole; else one round hole left of the braille
  bool CornerCut = false;     // the top-right corner cut off, to tell which way up it goes
  double ChordTolerance = 0.01;  // the most a facet may stand off the true surface
  // How it is printed and mounted.
  Orientation Orient = Orientation::Flat;
  std::optional<ScrewSize> Screws;    // two countersunk holes, one at each end
  std::optional<MagnetSize> Magnets;  // round pockets in the back, spread along its middle
  bool RaisedApart = false;           // the dots and letters a part of their own (two colours)
};

// A value that cannot make a sound plate. what() names the value and why, e.g.
// "Dot height 0.9 mm is more than the dot's radius 0.775 mm: a dome cannot be that high".
class EPlateValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A millimetre figure as the user typed it would read, for EPlateValue's texts: at most three
// decimals, no trailing zeros, then " mm" ("0.775 mm", "4 mm"); a huge or tiny figure (from a
// million, below 0.001) in scientific form, as short as reads back exactly ("1e+308 mm").
std::string MmText(double value);
// MmText, with as many digits as it takes to differ from `other`'s text when the two differ
// ("1000.0001 mm" beside 1000): for a value shown beside the limit it broke.
std::string MmTextBeside(double value, double other);

// Throws EPlateValue for the first unsound value: non-positive, finer than a printer makes
// (below kMinFeature, a base below kMinBase), or absurd (over 1000 mm) sizes; zero or at least
// kMinFeature for a corner radius or hole; dots that touch or overlap (within a cell, between
// cells, between rows), a dome higher than its radius, a cone more than four times as high as
// wide; a chord tolerance outside 0.001 to 1 mm; screws or magnets the base is too thin for, a
// key-ring hole beside screw holes. The checks that need the plate's extent (corner radius, holes
// and pockets against the margin and the height, the plate's size and facets) are made by the
// builder.
void CheckPlateOptions(const PlateOptions& options);

// The part of CheckPlateOptions that checks the screws and magnets against the base.
void CheckMounting(const PlateOptions& options);

// The finest size a printer makes (a nozzle's step, a resin printer's pixel): no size may be
// smaller, so that no part of the plate is a sliver that floats rounding folds up.
inline constexpr double kMinFeature = 0.05;
// The thinnest base: two layers of 0.2 mm.
inline constexpr double kMinBase = 0.4;

// The least clearance between the feet of two neighbouring dots.
inline constexpr double kMinDotGap = 0.1;

}  // namespace veltrane::plate
