// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/standing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace veltrane::plate {
namespace {

// The turn's cosine and sine, exact for the upright plate.
void Turn(Orientation orientation, double& c, double& s) {
  c = 1;
  s = 0;
  if (orientation == Orientation::Upright) {
    c = 0;
    s = 1;
  } else if (orientation == Orientation::Tilted) {
    const double angle = kTiltAngle * std::numbers::pi / 180;
    c = std::cos(angle);
    s = std::sin(angle);
  }
}

}  // namespace

std::optional<FootPlan> StandingFoot(Orientation orientation, double height, double base) {
  if (orientation == Orientation::Flat) return std::nullopt;
  const double reach = std::max(kFootLeastReach, height / 4);
  FootPlan foot;
  if (orientation == Orientation::Upright) {
    foot.Height = kFootLeastHeight;
    foot.Section = {{foot.Height, 0}, {foot.Height, -reach}, {0, -reach}, {0, 0}};
    return foot;
  }
  // In the plate's (y, z), the bed's depth is u = y c - z s and its height v = y s + z c; the
  // bed lies at v = -kTiltLift, under the back's bottom edge (v = 0).
  double c = 0, s = 0;
  Turn(orientation, c, s);
  foot.Height = std::max(kFootLeastHeight, reach * c + (1 - kTiltLift) * s);
  foot.FusesBottomEdge = true;
  // The foot's top runs back along y = Height to u = reach; its back falls plumb to the bed; its
  // bottom runs forward on the bed to under the face, which it continues down to the bed.
  const double topZ = (foot.Height * c - reach) / s;
  const double topV = foot.Height * s + topZ * c;
  const double fall = topV + kTiltLift;
  const shapes::Point2 back{foot.Height - fall * s, topZ - fall * c};
  const shapes::Point2 front{(-kTiltLift - base * c) / s, base};
  foot.Section = {{foot.Height, 0}, {foot.Height, topZ}, back, front, {0, base}};
  return foot;
}

scene::TMatrix4f BedTransform(Orientation orientation, const std::vector<const scene::IndexedMesh*>& meshes) {
  if (orientation == Orientation::Flat) return scene::IdentityMatrix();
  double c = 0, s = 0;
  Turn(orientation, c, s);
  constexpr double kMax = std::numeric_limits<double>::max();
  double low[3] = {kMax, kMax, kMax};
  for (const scene::IndexedMesh* mesh : meshes) {
    for (const scene::TAffineVector& v : mesh->Vertices) {
      const double p[3] = {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
      for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], p[k]);
    }
  }
  for (double& l : low) l = l == kMax ? 0 : l;
  scene::TMatrix4f m = scene::IdentityMatrix();
  m[1] = {0, static_cast<float>(c), static_cast<float>(s), 0};
  m[2] = {0, static_cast<float>(-s), static_cast<float>(c), 0};
  m[3] = {static_cast<float>(-low[0]), static_cast<float>(-low[1]), static_cast<float>(-low[2]), 1};
  return m;
}

scene::IndexedMesh Transformed(const scene::IndexedMesh& mesh, const scene::TMatrix4f& m) {
  scene::IndexedMesh out;
  out.Triangles = mesh.Triangles;
  out.Vertices.reserve(mesh.Vertices.size());
  for (const scene::TAffineVector& v : mesh.Vertices) {
    float p[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = static_cast<float>(double{v.x} * m[0][k] + double{v.y} * m[1][k] + double{v.z} * m[2][k] + m[3][k]);
    }
    out.Vertices.push_back({p[0], p[1], p[2]});
  }
  return out;
}

}  // namespace veltrane::plate
