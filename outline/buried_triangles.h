// SPDX-License-Identifier: GPL-3.0-or-later
// Which triangles of a mesh lie inside a closed convex mesh placed beside it: a fill may leave
// them out, as the convex mesh's own surface hides them from every eye outside it. Plain C++ (no
// GL, no Qt).
#pragma once

#include <array>
#include <cstdint>
#include <compare>
#include <optional>
#include <utility>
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

// What decides how a part whose box is [min, max] (its own coordinates) stands to `volume`
// placed at `offset` from it (the part's coordinates plus `offset` are the volume's), as far as
// BuriedTriangles and FindHiddenSilhouettes can tell: the volume's faces whose planes come near
// the box, each with the plane's offset from the part's origin. The part lies well inside every
// other face's plane; unless `Apart`: then it lies wholly outside the one face given. Parts of
// one mesh placed with equal relations bury the same triangles and hide the same lines, however
// far apart they stand (the dots on a large plate).
struct VolumeRelation {
  std::vector<std::pair<std::uint32_t, double>> Faces;  // face index, plane offset
  bool Apart = false;
  auto operator<=>(const VolumeRelation&) const = default;
};
VolumeRelation RelationTo(const ConvexVolume& volume, const Point3& offset, const Point3& min,
                          const Point3& max);

// Per triangle of `corners` (nine floats a triangle), 1 when it lies within `volume` placed at
// `offset` from it (the triangles' coordinates plus `offset` are the volume's): every corner
// inside or on its surface and its centre well inside, so that a triangle lying in one of the
// volume's faces is kept.
std::vector<std::uint8_t> BuriedTriangles(const std::vector<float>& corners,
                                          const ConvexVolume& volume, const Point3& offset);

}  // namespace veltrane::outline
