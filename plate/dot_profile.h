// SPDX-License-Identifier: GPL-3.0-or-later
// The solid plate's raised dot: the profile of its side and the one mesh every dot of a plate
// is a copy of, and the chord tolerance's arc steps the plate's corners and hole share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "plate/plate_options.h"

namespace veltrane::plate {

// The rounded cone's tip is a sphere of this fraction of the smaller of dot radius and height.
inline constexpr double kConeTipRatio = 0.5;

// The most steps of a whole turn: on a large dot or hole the chord tolerance would ask for more,
// which no printer can reproduce and which only cost memory (a dot of 332 mm had 82,000
// facets).
inline constexpr int kMaxArcSteps = 128;

// The angle step whose chord stands at most `tolerance` off a circle of `radius`, and never
// less than a turn's kMaxArcSteps-th part.
double ArcStep(double radius, double tolerance);

// Vertices around a circle of `radius` at that tolerance: a multiple of four, at least eight,
// at most kMaxArcSteps.
int RingCount(double radius, double tolerance);

// The dot's side from its foot (excluded) to its apex (excluded) as (radius, height) pairs, for
// options.Shape, options.Size.DotDiameter, DotHeight and options.ChordTolerance: an arc of one
// sphere for a dome; a straight side tangent to a tip sphere (kConeTipRatio of the smaller of
// radius and height) and the tip's arc for a rounded cone.
std::vector<std::pair<double, double>> DotProfile(const PlateOptions& options);

struct DotPoint {
  double x, y, z;
};

// One dot's vertices relative to the centre of its foot, ring by ring from the foot up, then the
// apex, and the triangles of its side (counter-clockwise seen from outside) in those vertices'
// numbers. The foot ring's RingSize vertices come first, at angles (k + 1/2) 2 pi / RingSize; it
// is left open for the plate's top face to close.
struct DotMesh {
  std::size_t RingSize = 0;
  std::vector<DotPoint> Offsets;
  std::vector<std::array<std::uint32_t, 3>> Side;
};

// The dot of DotProfile(options). Each ring has as many vertices as its own radius needs (never
// more than the ring below), so the dot's narrow top is not finer than its foot.
DotMesh BuildDotMesh(const PlateOptions& options);

}  // namespace veltrane::plate
