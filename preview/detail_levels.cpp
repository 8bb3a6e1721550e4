// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/detail_levels.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace veltrane::preview {
namespace {

using Vec = std::array<double, 3>;

// Builds a short chain of simplified triangle lists from one flat-shaded mesh and measures how far
// each strays from it. CoarserLevels checks the input, welds its corners into an index list and
// gives meshoptimizer that same full list for each target, so errors do not pile up from level to
// level. A result becomes a Surface and is compared with the full mesh's Surface in both
// directions, point by point, in double precision. It is kept when it is clearly smaller and
// stands further off than the last one kept, then written out unwelded with fresh facet normals.
Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// Barycentric blend: u weighs b, v weighs c and the rest weighs a, so (0, 0) gives a and (1, 0)
// gives b.
Vec Lerp3(const Vec& a, const Vec& b, const Vec& c, double u, double v) {
  const double w = 1 - u - v;
  return {w * a[0] + u * b[0] + v * c[0], w * a[1] + u * b[1] + v * c[1],
          w * a[2] + u * b[2] + v * c[2]};
}

// The closest point of triangle a, b, c to p (Ericson's regions), as its squared distance.
double SquaredDistance(const Vec& p, const Vec& a, const Vec& b, const Vec& c) {
  const Vec ab = Sub(b, a), ac = Sub(c, a), ap = Sub(p, a);
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  const auto at = [&](const Vec& q) { const Vec d = Sub(p, q); return Dot(d, d); };
  if (d1 <= 0 && d2 <= 0) return Dot(ap, ap);
  const Vec bp = Sub(p, b);
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return Dot(bp, bp);
  // vc, vb and va are the unnormalised weights of c, b and a; one that is not positive puts p on
  // or beyond the opposite edge. With a (0,0,0), b (1,0,0), c (0,1,0) and p (0.5,-1,0), d1 is 0.5,
  // d3 is -0.5 and vc is -1, so the closest point is halfway along ab and the result is 1.
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return at(Lerp3(a, b, c, d1 / (d1 - d3), 0));
  const Vec cp = Sub(p, c);
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return Dot(cp, cp);
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return at(Lerp3(a, b, c, 0, d2 / (d2 - d6)));
  const double va = d3 * d6 - d5 * d4;
  // d4 - d3 and d5 - d6 are the projections on edge bc measured from b and from c, so w is the
  // fraction of the way from b to c.
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
    const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return at(Lerp3(a, b, c, 1 - w, w));
  }
  // No corner or edge claimed p, so it projects inside the triangle, and dividing by the sum turns
  // the weights into barycentric ones.
  const double denominator = 1 / (va + vb + vc);
  return at(Lerp3(a, b, c, vb * denominator, vc * denominator));
}

// Triangles as corners, with the boxes that let a search skip most of them.
struct Surface {
  // Triangles and Boxes run in step: Boxes[t] holds the least ([0]) and greatest ([1]) coordinates
  // of Triangles[t].
  std::vector<std::array<Vec, 3>> Triangles;
  std::vector<std::array<Vec, 2>> Boxes;

  Surface(const std::vector<Vec>& positions, const std::vector<unsigned>& indices) {
    for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) {
      const std::array<Vec, 3> t{positions[indices[i]], positions[indices[i + 1]],
                                 positions[indices[i + 2]]};
      std::array<Vec, 2> box{t[0], t[0]};
      for (const Vec& p : t) {
        for (int c = 0; c < 3; ++c) {
          box[0][c] = std::min(box[0][c], p[c]);
          box[1][c] = std::max(box[1][c], p[c]);
        }
      }
      Triangles.push_back(t);
      Boxes.push_back(box);
    }
  }

  // A linear scan that compares squared distances and takes one root at the end. A surface without
  // triangles gives infinity.
  double Distance(const Vec& p) const {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t t = 0; t < Triangles.size(); ++t) {
      double outside = 0;  // squared distance to the triangle's box
      for (int c = 0; c < 3; ++c) {
        // At most one difference is positive: for a box from 2 to 5, p at 7 gives 2, and p at 3
        // gives 0.
        const double d = std::max({Boxes[t][0][c] - p[c], 0.0, p[c] - Boxes[t][1][c]});
        outside += d * d;
      }
      // The box encloses its triangle, so the triangle cannot be nearer than the box and skipping
      // it loses nothing.
      if (outside >= best) continue;
      best = std::min(best, SquaredDistance(p, Triangles[t][0], Triangles[t][1], Triangles[t][2]));
    }
    return std::sqrt(best);
  }

  // The largest distance from a sample of this surface (a grid of points on every triangle,
  // corners included) to `other`.
  double FarthestFrom(const Surface& other) const {
    // Three steps give ten points a triangle: its corners, two more on each edge and the centre.
    constexpr int kSteps = 3;
    double farthest = 0;
    for (const auto& t : Triangles) {
      for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; i + j <= kSteps; ++j) {
          const Vec p = Lerp3(t[0], t[1], t[2], static_cast<double>(i) / kSteps,
                              static_cast<double>(j) / kSteps);
          farthest = std::max(farthest, other.Distance(p));
        }
      }
    }
    return farthest;
  }
};

// Whether every vertex's normal points the way of its triangle's.
bool FacetNormals(const std::vector<float>& data) {
  for (std::size_t t = 0; t + 18 <= data.size(); t += 18) {
    const Vec a{data[t], data[t + 1], data[t + 2]};
    const Vec b{data[t + 6], data[t + 7], data[t + 8]};
    const Vec c{data[t + 12], data[t + 13], data[t + 14]};
    const Vec n = Cross(Sub(b, a), Sub(c, a));
    for (std::size_t k = 0; k < 3; ++k) {
      const Vec m{data[t + k * 6 + 3], data[t + k * 6 + 4], data[t + k * 6 + 5]};
      const double lengths = std::sqrt(Dot(n, n) * Dot(m, m));
      // Comparing with the product of the lengths lets normals be of any length but zero. The
      // negated tests also turn away NaN, and a triangle without area fails.
      if (!(Dot(n, m) >= 0.999 * lengths) || !(lengths > 0)) return false;
    }
  }
  return true;
}

// Relative errors (of meshoptimizer's scale of the mesh) the levels are simplified to.
constexpr float kTargets[] = {0.02f, 0.05f, 0.12f, 0.2f};

}  // namespace

std::vector<DetailLevel> CoarserLevels(const std::vector<float>& data) {
  std::vector<DetailLevel> levels;
  const std::size_t corners = data.size() / 6;
  const std::size_t triangles = corners / 3;
  // The size tests come first, so data[0] exists below, and the finite test keeps NaN and infinity
  // out of the bounds and the rounding.
  if (data.size() % 18 != 0 || triangles < 24 || triangles > kMostDetailTriangles ||
      !std::all_of(data.begin(), data.end(), [](float v) { return std::isfinite(v); }) ||
      !FacetNormals(data)) {
    return levels;
  }
  // The positions welded where they are equal to a millionth of the mesh's extent, so that a
  // seam whose sides differ in their last bits does not open the surface: the surface the
  // simplifier may collapse, each welded vertex where its first corner is.
  float low = data[0], high = data[0];
  for (std::size_t v = 0; v < corners; ++v) {
    for (std::size_t c = 0; c < 3; ++c) {
      low = std::min(low, data[v * 6 + c]);
      high = std::max(high, data[v * 6 + c]);
    }
  }
  // One range over all three axes gives cubic cells: coordinates from -10 to 30 give a grid of
  // 0.00004 and snapped values from 0 to 1000000. The floor keeps the division defined when the
  // range is zero.
  const double grid = std::max(static_cast<double>(high - low), 1e-30) * 1e-6;
  std::vector<std::int64_t> snapped(corners * 3);
  for (std::size_t v = 0; v < corners; ++v) {
    for (std::size_t c = 0; c < 3; ++c) {
      snapped[v * 3 + c] = std::llround((data[v * 6 + c] - low) / grid);
    }
  }
  std::vector<unsigned> remap(corners);
  // The remap compares raw bytes, which suits integers, as equal values have equal bits. With no
  // index buffer given, each corner counts as its own index, so the remap itself serves as the
  // welded index list.
  const std::size_t unique = meshopt_generateVertexRemap(
      remap.data(), nullptr, corners, snapped.data(), corners, 3 * sizeof(std::int64_t));
  std::vector<float> positions(unique * 3);
  // Runs backwards so that the first corner of each welded vertex is written last and its position
  // stays.
  for (std::size_t v = corners; v-- > 0;) {
    std::copy(&data[v * 6], &data[v * 6 + 3], &positions[remap[v] * 3]);
  }
  const std::vector<unsigned> indices(remap.begin(), remap.end());
  std::vector<Vec> points(unique);
  for (std::size_t v = 0; v < unique; ++v) {
    points[v] = {positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]};
  }
  const Surface full(points, indices);

  std::size_t previous = triangles;
  double previousError = 0;
  for (const float target : kTargets) {
    std::vector<unsigned> simplified(indices.size());
    // The target of 3 indices is a single triangle, so in practice the error limit decides where
    // simplification stops. The output buffer must hold as many indices as the input, and is cut
    // to the returned count.
    simplified.resize(meshopt_simplify(simplified.data(), indices.data(), indices.size(),
                                       positions.data(), unique, 3 * sizeof(float), 3, target));
    // A triangle of no area shades as nothing and outlines as nothing: left out.
    std::vector<unsigned> kept;
    kept.reserve(simplified.size());
    for (std::size_t i = 0; i + 3 <= simplified.size(); i += 3) {
      const Vec n = Cross(Sub(points[simplified[i + 1]], points[simplified[i]]),
                          Sub(points[simplified[i + 2]], points[simplified[i]]));
      if (Dot(n, n) > 0) kept.insert(kept.end(), &simplified[i], &simplified[i + 3]);
    }
    simplified.swap(kept);
    const std::size_t count = simplified.size() / 3;
    // After 100 triangles, 75 pass (300 is not above 300) and 76 do not. A rejected target moves
    // on to the next, looser one, which may still save enough.
    if (count < 4 || 4 * count > 3 * previous) continue;
    const Surface coarse(points, simplified);
    // Both directions are needed: a spike that was simplified away shows only when measured from
    // the full mesh.
    const double error = std::max(coarse.FarthestFrom(full), full.FarthestFrom(coarse));
    // Errors must rise strictly from level to level; as previousError starts at 0, a result with
    // no measured error is passed over too.
    if (!(error > previousError)) continue;
    DetailLevel level;
    level.Error = static_cast<float>(error);
    level.Data.reserve(simplified.size() * 6);
    for (std::size_t i = 0; i < simplified.size(); i += 3) {
      const Vec& a = points[simplified[i]];
      const Vec& b = points[simplified[i + 1]];
      const Vec& c = points[simplified[i + 2]];
      Vec n = Cross(Sub(b, a), Sub(c, a));
      const double length = std::sqrt(Dot(n, n));
      if (length > 0) n = {n[0] / length, n[1] / length, n[2] / length};
      for (const unsigned index : {simplified[i], simplified[i + 1], simplified[i + 2]}) {
        level.Data.insert(level.Data.end(),
                          {positions[index * 3], positions[index * 3 + 1], positions[index * 3 + 2],
                           static_cast<float>(n[0]), static_cast<float>(n[1]),
                           static_cast<float>(n[2])});
      }
    }
    levels.push_back(std::move(level));
    // Updated for kept levels only, so a skipped target does not shift what the next is compared
    // with.
    previous = count;
    previousError = error;
    if (levels.size() == kMostCoarserLevels) break;
  }
  return levels;
}

}  // namespace veltrane::preview
