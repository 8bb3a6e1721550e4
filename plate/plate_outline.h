// SPDX-License-Identifier: GPL-3.0-or-later
// The outlines a plate is cut by, as rings: its edge with rounded or cut corners, and circles.
#pragma once

#include "shapes/plane.h"

namespace veltrane::plate {

// The edge of a `width` x `height` plate with its bottom-left corner at the origin, counter-
// clockwise: corners rounded to `cornerRadius` (0: square), faceted to `tolerance`, and the
// top-right corner cut off along the line from `cut` left of it to `cut` below it (0: not cut).
// The radius must not pass half of either side, nor the cut the side less a radius. With a
// `footHeight` (a plate that stands on a foot), the bottom corners stay square and the sides
// have a point at that height, which must lie below the top corners' radius and cut.
shapes::Ring PlateOutline(double width, double height, double cornerRadius, double cut, double tolerance,
                          double footHeight = 0);

// A circle of RingCount(radius, tolerance) points (or `count`, when more than zero) at the angles
// (k + 1/2) 2 pi / count, counter-clockwise.
shapes::Ring CircleRing(shapes::Point2 centre, double radius, double tolerance, int count = 0);

}  // namespace veltrane::plate
