// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/plate_frame.h"

#include <algorithm>
#include <cmath>

#include "plate/dot_profile.h"
#include "plate/plate_outline.h"
#include "plate/solid_plate.h"
#include "plate/standing.h"

namespace veltrane::plate {

double LeftEnd(const PlateOptions& options) {
  // A key ring hole takes precedence over a screw's head. With a hole of 5 and a margin of 3 the
  // plate grows by 8; with neither it does not grow.
  const double hole = options.HoleDiameter > 0 ? options.HoleDiameter : options.Screws ? options.Screws->Head : 0;
  return hole > 0 ? hole + options.Margin : 0;
}

double RightEnd(const PlateOptions& options) { return options.Screws ? options.Screws->Head + options.Margin : 0; }

void FramePlate(ReliefPlan& plan, double width, double height, const PlateOptions& options, const std::string& what) {
  const double margin = options.Margin, tolerance = options.ChordTolerance;
  if (options.CornerRadius > margin) {
    throw EPlateValue("Corner radius " + MmText(options.CornerRadius) + " is more than the margin allows: at most " +
                      MmText(margin));
  }
  plan.Foot = StandingFoot(options.Orient, height, options.Base);
  // Holes and pockets keep above the foot; the top corners too.
  const double floor = plan.Foot ? plan.Foot->Height : 0;
  const double cut = options.CornerCut ? margin : 0;
  // Compared with the height left above the foot, since the top corners must end before the foot
  // begins. The larger of radius and cut counts, as either shapes the corner.
  if (plan.Foot && std::max(options.CornerRadius, cut) >= height - floor - kReliefClearance) {
    throw EPlateValue("The " + what + " is too low to stand on a foot: " + MmText(height) + " high, it needs more than " +
                      MmText(floor + std::max(options.CornerRadius, cut)) + " for the foot and its top corners");
  }
  plan.Outline = PlateOutline(width, height, options.CornerRadius, cut, tolerance, floor);

  const double middle = height / 2;
  // The room a round thing of `diameter` centred on the plate's middle has: the rim on the top
  // edge, above the foot or the rim on the bottom edge.
  auto fits = [&](double diameter) { return diameter / 2 <= std::min(height - middle, middle - floor) - kHoleRim; };
  // The diameter at which fits() just holds, for the error texts. At a height of 20 and a foot of
  // 4 it is 2 * (6 - kHoleRim); it can be negative on a low plate, hence the tests against zero
  // below.
  auto largest = [&] { return 2 * (std::min(height - middle, middle - floor) - kHoleRim); };
  const double hole = options.HoleDiameter;
  if (hole > 0) {
    if (!fits(hole)) {
      if (largest() <= 0) {
        throw EPlateValue("Hole diameter " + MmText(hole) + " does not fit: this plate has no room for a hole");
      }
      throw EPlateValue("Hole diameter " + MmText(hole) + " is too large for this plate: at most " + MmText(largest()));
    }
    plan.Holes.push_back(CircleRing({margin + hole / 2, middle}, hole / 2, tolerance));
  }
  double pocketsFrom = margin, pocketsTo = width - margin;
  if (hole > 0) pocketsFrom = margin + hole + kPocketGap;
  if (options.Screws) {
    const ScrewSize& screw = *options.Screws;
    if (!fits(screw.Head)) {
      throw EPlateValue("Screw holes " + screw.Name + " do not fit: their heads are " + MmText(screw.Head) +
                        " across and this " + what + " has room for " + MmText(std::max(0.0, largest())));
    }
    // The count is taken from the head's larger circle and used for the bore too, so that both
    // rings of a sunk hole have the same number of points.
    const int count = RingCount(screw.Head / 2, tolerance);
    for (const double x : {margin + screw.Head / 2, width - margin - screw.Head / 2}) {
      plan.SunkHoles.push_back({CircleRing({x, middle}, screw.Bore / 2, tolerance, count),
                                CircleRing({x, middle}, screw.Head / 2, tolerance, count), screw.SinkDepth()});
    }
    pocketsFrom = margin + screw.Head + kPocketGap;
    pocketsTo = width - margin - screw.Head - kPocketGap;
  }
  if (options.Magnets) {
    const MagnetSize& magnet = *options.Magnets;
    const double d = magnet.Diameter + kMagnetFit;
    // Halfway between the foot and the top edge, unlike the holes, which sit at half the full
    // height: with a foot of 4 and a height of 20 pockets centre on 12 and holes on 10.
    const double centreY = (floor + height) / 2;
    // A pocket must fit both ways: between the holes along the width, and between the rims above
    // the foot and below the top edge.
    const double room = std::min(pocketsTo - pocketsFrom, height - floor - 2 * kHoleRim);
    if (d > room) {
      throw EPlateValue("Magnets " + MagnetText(magnet) + " do not fit: their pockets are " + MmText(d) +
                        " across and this " + what + " has room for " + MmText(std::max(0.0, room)));
    }
    // A width of 130 gives 2.6, rounded to 3; 60 gives 1, raised to 2; 600 gives 12, held to 8.
    int count = std::clamp(static_cast<int>(std::lround(width / 50)), 2, 8);
    // The count then falls until pockets and gaps fit: with pockets of 10 and gaps of 2, a span of
    // 30 is too short for three (34) but takes two (22). One always fits, as the room was checked
    // above.
    const double span = pocketsTo - pocketsFrom;
    while (count > 1 && count * d + (count - 1) * kPocketGap > span) --count;
    for (int k = 0; k < count; ++k) {
      // Centres the pocket in its equal share of the span: two pockets over 100 starting at 10 lie
      // at 35 and 85.
      const double x = pocketsFrom + span * (2 * k + 1) / (2 * count);
      plan.Pockets.push_back({CircleRing({x, centreY}, d / 2, tolerance), magnet.Height + kMagnetFit});
    }
  }
}

}  // namespace veltrane::plate
