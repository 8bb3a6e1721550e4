// SPDX-License-Identifier: GPL-3.0-or-later
// Which triangles of a mesh lie inside a closed convex mesh placed beside it: a fill may leave
// them out, as the convex mesh's own surface hides them from every eye outside it. Plain C++ (no
// GL, no Qt).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "outline/silhouette_edges.h"

namespace veltrane::outline {

class ConvexVolume {
 public:
  // The volume a mesh's triangles enclose (`corners`: nine floats a triangle, counter-clockwise
  // outward), when the mesh is closed (see SilhouetteEdges::Closed) and convex: every corner on
  // the inner side of every triangle's plane, to within a millionth of its extent. Otherwise
  // nothing.
  static std::optional<ConvexVolume> Of(const SilhouetteEdges& edges,
                                        const std::vector<float>& corners);

  // Whether `p` lies inside, and more than `margin` from every face.
  bool Inside(const std::array<double, 3>& p, double margin) const;
  // Whether `p` lies inside or within `margin` outside.
  bool NotOutside(const std::array<double, 3>& p, double margin) const;

  // Its faces' planes: unit normal n and offset d, inside where n.p <= d (one a triangle).
  const std::vector<std::array<double, 4>>& Planes() const { return m_planes; }
  const Point3& Min() const { return m_min; }
  const Point3& Max() const { return m_max; }
  double Extent() const { return m_extent; }

 private:
  std::vector<std::array<double, 4>> m_planes;  // unit normal n, offset d: inside n.p <= d
  Point3 m_min{}, m_max{};
  double m_extent = 0;
};

// Per triangle of `corners` (nine floats a triangle), 1 when it lies within `volume` placed at
// `offset` from it (the triangles' coordinates plus `offset` are the volume's): every corner
// inside or on its surface and its centre well inside, so that a triangle lying in one of the
// volume's faces is kept.
std::vector<std::uint8_t> BuriedTriangles(const std::vector<float>& corners,
                                          const ConvexVolume& volume, const Point3& offset);

}  // namespace veltrane::outline
