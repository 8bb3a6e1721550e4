// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/contour_union.h"

#include <polyclipping/clipper.hpp>

#include <cmath>

namespace veltrane::shapes {
namespace {

// Merges overlapping rings by rounding them onto Clipper's integer grid, taking their non-zero
// union there and scaling the result back. A coordinate of 1.5 becomes 1500000 on the grid. Rings
// with fewer than three points are dropped both before and after the union.
ClipperLib::cInt ToGrid(double v) { return static_cast<ClipperLib::cInt>(std::llround(v / kUnionGrid)); }
double FromGrid(ClipperLib::cInt v) { return static_cast<double>(v) * kUnionGrid; }

}  // namespace

Rings UnionOfContours(const Rings& contours, double clean) {
  ClipperLib::Paths paths;
  paths.reserve(contours.size());
  for (const Ring& ring : contours) {
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (Point2 p : ring) path.push_back({ToGrid(p.x), ToGrid(p.y)});
    if (path.size() >= 3) paths.push_back(std::move(path));
  }
  ClipperLib::Clipper clipper;
  // Strictly simple: a ring that would touch itself or another at a vertex is split there.
  clipper.StrictlySimple(true);
  clipper.AddPaths(paths, ClipperLib::ptSubject, true);
  ClipperLib::Paths solution;
  clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  // Clipper measures this distance in grid units, so a `clean` of 1e-4 is passed as about 100.
  // Cleaning can empty a ring, which the size test below skips.
  ClipperLib::CleanPolygons(solution, clean / kUnionGrid);

  Rings rings;
  rings.reserve(solution.size());
  for (const ClipperLib::Path& path : solution) {
    if (path.size() < 3) continue;
    Ring ring;
    ring.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path) ring.push_back({FromGrid(p.X), FromGrid(p.Y)});
    rings.push_back(std::move(ring));
  }
  return rings;
}

}  // namespace veltrane::shapes
