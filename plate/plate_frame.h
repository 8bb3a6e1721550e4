// SPDX-License-Identifier: GPL-3.0-or-later
// The plate round what it carries: its width with the holes at its ends, its outline, the key
// ring or screw holes, the magnets' pockets and the foot of a standing plate.
#pragma once

#include "plate/plate_options.h"
#include "plate/relief_solid.h"

namespace veltrane::plate {

// The least gap between a magnet's pocket and a hole or another pocket.
inline constexpr double kPocketGap = 2;

// How much wider than its content (and the margin round it) the plate grows at each end: a key
// ring hole or a screw's head and another margin beyond it, at the left; a screw's head and a
// margin at the right.
double LeftEnd(const PlateOptions& options);
double RightEnd(const PlateOptions& options);

// Fills plan.Outline, plan.Holes, plan.SunkHoles, plan.Pockets and plan.Foot for a plate
// `width` x `height` with its bottom-left corner at the origin: the corners as options say
// (the bottom ones square on a standing plate), the key ring hole and the screw holes centred on
// the height a margin in from the ends, the pockets spread evenly along the middle of the back
// between them (one for every 50 mm of width, two at least when they fit), the foot of
// StandingFoot. Throws EPlateValue, naming `what`, for a corner radius over the margin and for a
// hole, a screw's head or a pocket the plate has no room for.
void FramePlate(ReliefPlan& plan, double width, double height, const PlateOptions& options, const std::string& what);

}  // namespace veltrane::plate
