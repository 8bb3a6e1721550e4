// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/plate_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plate/dot_profile.h"

namespace veltrane::plate {
namespace {

// Turns plate sizes into closed rings of points, counter-clockwise and without a repeated closing
// point. The edge is walked from the bottom-left corner, each corner giving an arc, a single point
// or a cut, while circles are sampled at equal angles.
constexpr double kPi = std::numbers::pi;

}  // namespace

shapes::Ring PlateOutline(double width, double height, double cornerRadius, double cut, double tolerance,
                          double footHeight) {
  shapes::Ring ring;
  auto add = [&ring](double x, double y) {
    const shapes::Point2 p{x, y};
    // Arcs that meet, as when the radius is half a side, would otherwise leave an edge of no
    // length.
    if (ring.empty() || !(ring.back() == p)) ring.push_back(p);
  };
  const double r = cornerRadius;
  const int segments = r > 0 ? std::max(2, static_cast<int>(std::ceil((kPi / 2) / ArcStep(r, tolerance)))) : 0;
  // A quarter arc round (cx, cy) from the angle `from`, its ends on the sides exactly.
  auto arc = [&](double cx, double cy, double from, shapes::Point2 start, shapes::Point2 end) {
    add(start.x, start.y);
    for (int s = 1; s < segments; ++s) {
      const double a = from + (kPi / 2) * static_cast<double>(s) / segments;
      add(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    add(end.x, end.y);
  };
  if (r > 0 && footHeight <= 0) {
    arc(r, r, kPi, {0, r}, {r, 0});
    arc(width - r, r, 3 * kPi / 2, {width - r, 0}, {width, r});
  } else {
    add(0, 0);
    add(width, 0);
  }
  // ReliefBuilder looks for (0, footHeight), (0, 0), (width, 0) and (width, footHeight) as
  // neighbours in the ring and throws without them, so no point may come between.
  if (footHeight > 0) add(width, footHeight);
  if (cut > 0) {
    add(width, height - cut);
    add(width - cut, height);
  } else if (r > 0) {
    arc(width - r, height - r, 0, {width, height - r}, {width - r, height});
  } else {
    add(width, height);
  }
  if (r > 0) {
    arc(r, height - r, kPi / 2, {r, height}, {0, height - r});
  } else {
    add(0, height);
  }
  if (footHeight > 0) add(0, footHeight);
  while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  return ring;
}

shapes::Ring CircleRing(shapes::Point2 centre, double radius, double tolerance, int count) {
  if (count <= 0) count = RingCount(radius, tolerance);
  shapes::Ring ring;
  ring.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    // With a count divisible by four, the half step puts facets, not points, across the axes: 4
    // points of radius 2 lie at 45, 135, 225 and 315 degrees, 1.414 from each axis.
    const double a = (k + 0.5) * 2 * kPi / count;
    ring.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return ring;
}

}  // namespace veltrane::plate
