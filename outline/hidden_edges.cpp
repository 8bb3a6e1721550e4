// SPDX-License-Identifier: GPL-3.0-or-later
#include "outline/hidden_edges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace veltrane::outline {
namespace {

using Vec = std::array<double, 3>;

// A point counts as on a neighbour's face within this fraction of the neighbour's extent.
constexpr double kOnFaceFraction = 1e-4;
// A face normal counts as square to the edge within this cosine; the rays' coefficients may be
// this far below zero (a sliver of eyes all but in a face's plane).
constexpr double kSquare = 1e-4;
constexpr double kBelowZero = 1e-6;
// The near plane's guard reaches this many of the mesh's extents round it.
constexpr double kGuardReach = 4;
// Intervals of the edge (its length 1) that meet within this much join.
constexpr double kJoin = 1e-6;

Vec ToVec(const Point3& p) { return {p[0], p[1], p[2]}; }
Vec Minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Whether every ray that leaves the edge's point towards an eye in front of the plane of unit
// normal `p` and behind that of -`q` (both square to the edge's direction `u`) goes into the
// side of the face of outward normal `m` that the neighbour lies on: -m = a p + b q with a and
// b not below zero.
bool RaysGoBehind(const Vec& p, const Vec& q, const Vec& u, const Vec& m) {
  const Vec t{-m[0], -m[1], -m[2]};
  if (std::abs(Dot(t, u)) > kSquare) return false;  // the face slants along the edge
  const double d = Dot(Cross(p, q), u);
  if (std::abs(d) < kSquare) return false;  // A and B in one plane, or folded flat
  const double a = Dot(Cross(t, q), u) / d;
  const double b = Dot(Cross(p, t), u) / d;
  if (a < -kBelowZero || b < -kBelowZero) return false;
  const Vec rest = Minus(t, {a * p[0] + b * q[0], a * p[1] + b * q[1], a * p[2] + b * q[2]});
  return Dot(rest, rest) <= kSquare * kSquare;
}

// The part of the edge from `from` to `to` (its coordinates the volume's) that lies in the
// volume, as parameters 0..1 along it; false when none does.
bool Clip(const ConvexVolume& volume, const Vec& from, const Vec& to, double tolerance,
          double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  for (const std::array<double, 4>& plane : volume.Planes()) {
    const Vec n{plane[0], plane[1], plane[2]};
    const double f0 = Dot(n, from) - plane[3] - tolerance;
    const double f1 = Dot(n, to) - plane[3] - tolerance;
    if (f0 > 0 && f1 > 0) return false;
    if (f0 > 0) t0 = std::max(t0, f0 / (f0 - f1));
    if (f1 > 0) t1 = std::min(t1, f0 / (f0 - f1));
    if (!(t0 < t1)) return false;  // also for what is not a number
  }
  return true;
}

// Whether the intervals cover 0..1.
bool Cover(std::vector<std::pair<double, double>>& intervals) {
  std::sort(intervals.begin(), intervals.end());
  double reached = 0;
  for (const auto& [low, high] : intervals) {
    if (low > reached + kJoin) return false;
    reached = std::max(reached, high);
  }
  return reached >= 1 - kJoin;
}

}  // namespace

HiddenSilhouettes FindHiddenSilhouettes(const SilhouetteEdges& edges,
                                        const std::vector<PlacedVolume>& neighbours) {
  HiddenSilhouettes hidden;
  const std::size_t count = edges.EdgeCount();
  hidden.Edges.assign(count, 0);
  bool any = false;
  for (std::size_t e = 0; e < count; ++e) {
    const SilhouetteEdges::Edge edge = edges.EdgeAt(e);
    for (int c = 0; c < 3; ++c) {
      for (float v : {edge.From[c], edge.To[c]}) {
        hidden.Min[c] = any ? std::min(hidden.Min[c], v) : v;
        hidden.Max[c] = any ? std::max(hidden.Max[c], v) : v;
      }
    }
    any = true;
  }
  std::vector<bool> helps(neighbours.size(), false);
  std::vector<std::pair<double, double>> whenA, whenB;
  for (std::size_t e = 0; e < count; ++e) {
    const SilhouetteEdges::Edge edge = edges.EdgeAt(e);
    const Vec along = Minus(ToVec(edge.To), ToVec(edge.From));
    const double length = std::sqrt(Dot(along, along));
    if (!(length > 0) || !std::isfinite(length)) continue;
    const Vec u{along[0] / length, along[1] / length, along[2] / length};
    const Vec nA = ToVec(edge.NormalA), nB = ToVec(edge.NormalB);
    const Vec minusA{-nA[0], -nA[1], -nA[2]}, minusB{-nB[0], -nB[1], -nB[2]};
    whenA.clear();
    whenB.clear();
    for (std::size_t k = 0; k < neighbours.size(); ++k) {
      const PlacedVolume& neighbour = neighbours[k];
      if (!neighbour.Volume) continue;
      const ConvexVolume& volume = *neighbour.Volume;
      const Vec offset = ToVec(neighbour.Offset);
      Vec from = ToVec(edge.From), to = ToVec(edge.To);
      for (int c = 0; c < 3; ++c) from[c] += offset[c], to[c] += offset[c];
      const double tolerance = volume.Extent() * kOnFaceFraction;
      double t0 = 0, t1 = 0;
      if (!Clip(volume, from, to, tolerance, t0, t1)) continue;
      // The faces the covered part runs on: those both its ends lie on.
      Vec p0, p1;
      for (int c = 0; c < 3; ++c) {
        p0[c] = from[c] + t0 * along[c];
        p1[c] = from[c] + t1 * along[c];
      }
      bool coversA = true, coversB = true;
      for (const std::array<double, 4>& plane : volume.Planes()) {
        const Vec m{plane[0], plane[1], plane[2]};
        if (Dot(m, p0) - plane[3] < -tolerance || Dot(m, p1) - plane[3] < -tolerance) continue;
        coversA = coversA && RaysGoBehind(nA, minusB, u, m);
        coversB = coversB && RaysGoBehind(nB, minusA, u, m);
        if (!coversA && !coversB) break;
      }
      if (coversA) whenA.emplace_back(t0, t1);
      if (coversB) whenB.emplace_back(t0, t1);
      if (coversA || coversB) helps[k] = true;
    }
    if (Cover(whenA)) hidden.Edges[e] |= SilhouetteEdges::kHiddenWhenAFaces;
    if (Cover(whenB)) hidden.Edges[e] |= SilhouetteEdges::kHiddenWhenBFaces;
  }
  edges.ListShown(hidden);
  // The near plane's guard takes in the neighbours that hide something, as far as they reach
  // within a few of the mesh's extents round it: the faces that hide its lines lie there, and
  // the guard of a dot on a large plate is then the same wherever on the plate it stands.
  const Point3 meshMin = hidden.Min, meshMax = hidden.Max;
  double reach = 0;
  for (int c = 0; c < 3; ++c) reach = std::max(reach, kGuardReach * (double{meshMax[c]} - meshMin[c]));
  for (std::size_t k = 0; k < neighbours.size(); ++k) {
    if (!helps[k] || !any) continue;
    const ConvexVolume& volume = *neighbours[k].Volume;
    for (int c = 0; c < 3; ++c) {
      const double low = std::max(double{volume.Min()[c]} - neighbours[k].Offset[c], meshMin[c] - reach);
      const double high = std::min(double{volume.Max()[c]} - neighbours[k].Offset[c], meshMax[c] + reach);
      hidden.Min[c] = std::min(hidden.Min[c], static_cast<float>(low));
      hidden.Max[c] = std::max(hidden.Max[c], static_cast<float>(high));
    }
  }
  return hidden;
}

}  // namespace veltrane::outline
