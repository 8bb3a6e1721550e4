// SPDX-License-Identifier: GPL-3.0-or-later
// The triangles of a plane face bounded by rings, by CGAL's constrained Delaunay triangulation.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "shapes/plane.h"

namespace veltrane::shapes {

// Rings that cannot bound a face: two points at one place, two rings that cross or touch, a
// point on another ring's edge.
class EFaceTriangulation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

using Triangle = std::array<std::uint32_t, 3>;

// The face inside an odd number of `rings` (each a closed loop of indices into `points`, every
// point in exactly one ring), cut into triangles of those points alone: every ring edge is an
// edge of the triangles and no point is added, so walls raised on the rings meet the face
// vertex to vertex. Triangles turn counter-clockwise and come sorted (each from its smallest
// index, then in order), so the same rings give the same triangles. Throws EFaceTriangulation.
std::vector<Triangle> TriangulateFace(const std::vector<Point2>& points,
                                      const std::vector<std::vector<std::uint32_t>>& rings);

}  // namespace veltrane::shapes
