// SPDX-License-Identifier: GPL-3.0-or-later
#include "outline/buried_triangles.h"

#include <algorithm>
#include <cmath>

namespace veltrane::outline {
namespace {

// Turns a closed convex mesh into the planes of its faces and measures other parts against them. A
// volume is built once from the mesh's corners, and building it fails when the mesh is open or not
// convex. A point is then inside when it is on the inner side of every plane, so burying a
// triangle takes only dot products on its corners and centre. The relation of a part's box to the
// same planes tells which of them can matter to that part. The tolerances grow with the volume's
// extent, so the scale of the model does not change the outcome.
constexpr double kToleranceFraction = 1e-6;
// A face counts as near a part within this fraction of the volume's extent: well beyond the
// tolerances of BuriedTriangles and FindHiddenSilhouettes.
constexpr double kNearFraction = 1e-3;

}  // namespace

std::optional<ConvexVolume> ConvexVolume::Of(const SilhouetteEdges& edges,
                                             const std::vector<float>& corners) {
  if (!edges.Closed()) return std::nullopt;
  ConvexVolume volume;
  const std::size_t points = corners.size() / 3;
  for (std::size_t i = 0; i < points; ++i) {
    for (int c = 0; c < 3; ++c) {
      const float v = corners[i * 3 + static_cast<std::size_t>(c)];
      volume.m_min[c] = i ? std::min(volume.m_min[c], v) : v;
      volume.m_max[c] = i ? std::max(volume.m_max[c], v) : v;
    }
  }
  for (int c = 0; c < 3; ++c) {
    volume.m_extent = std::max(volume.m_extent, double{volume.m_max[c]} - volume.m_min[c]);
  }
  const double tolerance = volume.m_extent * kToleranceFraction;
  for (std::size_t t = 0; t + 9 <= corners.size(); t += 9) {
    const float* v = &corners[t];
    const double e1[3] = {double{v[3]} - v[0], double{v[4]} - v[1], double{v[5]} - v[2]};
    const double e2[3] = {double{v[6]} - v[0], double{v[7]} - v[1], double{v[8]} - v[2]};
    double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                   e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Written as a negation so that a length that is not a number is skipped too; dividing by it
    // would spoil the plane.
    if (!(length > 0) || !std::isfinite(length)) continue;  // no area: no plane
    for (double& k : n) k /= length;
    volume.m_planes.push_back({n[0], n[1], n[2], n[0] * v[0] + n[1] * v[1] + n[2] * v[2]});
  }
  // Needs the planes of all triangles, so it cannot join the loop above.
  for (std::size_t i = 0; i < points; ++i) {
    const std::array<double, 3> p{corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]};
    if (!volume.NotOutside(p, tolerance)) return std::nullopt;  // not convex
  }
  // Fewer than four planes cannot bound a volume, and with no planes at all the tests below would
  // hold for every point.
  if (volume.m_planes.size() < 4) return std::nullopt;
  return volume;
}

bool ConvexVolume::Inside(const std::array<double, 3>& p, double margin) const {
  return std::all_of(m_planes.begin(), m_planes.end(), [&](const std::array<double, 4>& q) {
    return q[0] * p[0] + q[1] * p[1] + q[2] * p[2] < q[3] - margin;
  });
}

bool ConvexVolume::NotOutside(const std::array<double, 3>& p, double margin) const {
  return std::all_of(m_planes.begin(), m_planes.end(), [&](const std::array<double, 4>& q) {
    return q[0] * p[0] + q[1] * p[1] + q[2] * p[2] <= q[3] + margin;
  });
}

VolumeRelation RelationTo(const ConvexVolume& volume, const Point3& offset, const Point3& min,
                          const Point3& max) {
  VolumeRelation relation;
  const double margin = volume.Extent() * kNearFraction;
  const std::vector<std::array<double, 4>>& planes = volume.Planes();
  for (std::size_t k = 0; k < planes.size(); ++k) {
    const std::array<double, 4>& q = planes[k];
    // The plane in the part's coordinates: n . p <= d - n . offset inside.
    const double d = q[3] - (q[0] * offset[0] + q[1] * offset[1] + q[2] * offset[2]);
    // Each normal component's sign picks the box side that gives the extreme: for n = (0.6, -0.8,
    // 0) and a box from 0 to 10 on each axis, low is -8 and high is 6.
    double low = 0, high = 0;  // n . p over the box
    for (int c = 0; c < 3; ++c) {
      low += q[c] * (q[c] >= 0 ? min[c] : max[c]);
      high += q[c] * (q[c] >= 0 ? max[c] : min[c]);
    }
    // One separating plane settles it, so the faces gathered so far are dropped. With extent 100
    // the margin is 0.1: for d = 5, a low of 5.2 is apart, while a high of 4.95 keeps the face and
    // 4.8 leaves it out.
    if (low > d + margin) return {{{static_cast<std::uint32_t>(k), d}}, true};
    if (!(high < d - margin)) relation.Faces.emplace_back(static_cast<std::uint32_t>(k), d);
  }
  return relation;
}

std::vector<std::uint8_t> BuriedTriangles(const std::vector<float>& corners,
                                          const ConvexVolume& volume, const Point3& offset) {
  const double tolerance = volume.Extent() * kToleranceFraction;
  std::vector<std::uint8_t> buried(corners.size() / 9, 0);
  for (std::size_t t = 0; t < buried.size(); ++t) {
    std::array<double, 3> centre{0, 0, 0};
    bool all = true;
    for (int k = 0; k < 3 && all; ++k) {
      std::array<double, 3> p;
      for (int c = 0; c < 3; ++c) {
        p[c] = double{corners[t * 9 + static_cast<std::size_t>(k * 3 + c)]} + offset[c];
        centre[c] += p[c] / 3;
      }
      all = volume.NotOutside(p, tolerance);
    }
    // The volume is convex, so three corners within it hold the whole triangle. The centre is
    // complete only when no corner ended the loop early, hence `all` first. For extent 50 the
    // centre must lie more than 0.005 deep.
    buried[t] = all && volume.Inside(centre, 100 * tolerance);
  }
  return buried;
}

}  // namespace veltrane::outline
