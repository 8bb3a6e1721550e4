// SPDX-License-Identifier: GPL-3.0-or-later
// The coarser levels of a small flat-shaded mesh: fewer triangles, a closed surface wound as the
// mesh was, and an error that bounds how far the level stands off the true shape. Plain CPU
// work, no display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "cube_mesh.h"
#include "outline/silhouette_edges.h"
#include "preview/detail_levels.h"
#include "preview/vertex_data.h"

namespace veltrane::preview {
namespace {

constexpr float kRadius = 2.0f;

// A sphere of kRadius about the origin, `slices` around and `stacks` from pole to pole, with
// facet normals (or the sphere's smooth ones when `smooth`).
std::vector<float> Sphere(int slices, int stacks, bool smooth = false) {
  std::vector<float> data = SphereVertices(kRadius, slices, stacks);
  if (smooth) return data;
  for (std::size_t t = 0; t + 18 <= data.size(); t += 18) {
    const float* a = &data[t];
    const float* b = &data[t + 6];
    const float* c = &data[t + 12];
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                        u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (std::size_t k = 0; k < 3; ++k) {
      for (std::size_t c3 = 0; c3 < 3; ++c3) data[t + k * 6 + 3 + c3] = n[c3] / length;
    }
  }
  return data;
}

// The most a facet of a flat-shaded sphere stands inside the true sphere.
float ChordDepth(int slices, int stacks) {
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(std::min(slices, 2 * stacks));
  return kRadius * (1 - std::cos(step)) ;
}

std::vector<float> Corners(const std::vector<float>& data) {
  return TriangleCorners(data, GL_TRIANGLES);
}

TEST(CoarserLevels, FewerTrianglesAClosedSurfaceAndAnErrorThatBoundsTheShape) {
  const std::vector<float> full = Sphere(24, 12);
  const std::vector<DetailLevel> levels = CoarserLevels(full);
  ASSERT_GE(levels.size(), 2u);
  ASSERT_LE(levels.size(), kMostCoarserLevels);
  std::size_t before = full.size() / 18;
  float errorBefore = 0;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (const DetailLevel& level : levels) {
    const std::size_t triangles = level.Data.size() / 18;
    EXPECT_LE(4 * triangles, 3 * before);
    EXPECT_GT(level.Error, errorBefore);
    before = triangles;
    errorBefore = level.Error;
    // Closed, outward: the silhouette analysis accepts it as it does the full sphere.
    EXPECT_TRUE(outline::SilhouetteEdges(Corners(level.Data)).Closed());
    for (std::size_t t = 0; t < triangles; ++t) {
      const float* a = &level.Data[t * 18];
      const float* b = a + 6;
      const float* c = a + 12;
      // Facet normals, of unit length, pointing out of the sphere.
      const float centre[3] = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3,
                               (a[2] + b[2] + c[2]) / 3};
      for (const float* corner : {a, b, c}) {
        EXPECT_NEAR(std::hypot(corner[3], corner[4], corner[5]), 1.0f, 1e-5f);
        EXPECT_GT(corner[3] * centre[0] + corner[4] * centre[1] + corner[5] * centre[2], 0.0f);
      }
      // Points of the level lie within its error (and the full mesh's own chords) of the true
      // sphere, wherever on a triangle they fall.
      for (int sample = 0; sample < 8; ++sample) {
        float u = unit(random), v = unit(random);
        if (u + v > 1) u = 1 - u, v = 1 - v;
        const float w = 1 - u - v;
        const float p[3] = {w * a[0] + u * b[0] + v * c[0], w * a[1] + u * b[1] + v * c[1],
                            w * a[2] + u * b[2] + v * c[2]};
        const float off = kRadius - std::hypot(p[0], p[1], p[2]);
        EXPECT_LE(off, level.Error + ChordDepth(24, 12) + 1e-4f);
        EXPECT_GE(off, -1e-4f) << "a simplified surface bulging out of its corners' hull";
      }
    }
  }
  // The coarsest level stands off the sphere by much more than the full mesh does.
  EXPECT_GT(levels.back().Error, 2 * ChordDepth(24, 12));
}

// Meshes that keep their full detail.
struct RefusedCase {
  const char* name;
  std::vector<float> data;
  friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<float> Cube() {
  std::vector<float> out;
  for (const test::CubeFace& face : test::CubeFaces(1.0f)) {
    for (const auto& p : face.Corners) {
      out.insert(out.end(), {p.x, p.y, p.z, face.Normal.x, face.Normal.y, face.Normal.z});
    }
  }
  return out;
}

std::vector<float> WithNaN() {
  std::vector<float> data = Sphere(24, 12);
  data[7] = std::numeric_limits<float>::quiet_NaN();
  return data;
}

std::vector<float> WithZeroNormal() {
  std::vector<float> data = Sphere(24, 12);
  data[3] = data[4] = data[5] = 0;
  return data;
}

std::vector<float> CutShort() {
  std::vector<float> data = Sphere(24, 12);
  data.resize(data.size() - 6);
  return data;
}

class CoarserLevelsRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CoarserLevelsRefused, GivesNone) { EXPECT_TRUE(CoarserLevels(GetParam().data).empty()); }

INSTANTIATE_TEST_SUITE_P(
    Meshes, CoarserLevelsRefused,
    ::testing::Values(RefusedCase{"SmoothNormals", Sphere(24, 12, true)},
                      RefusedCase{"TooFewTriangles", Cube()},
                      RefusedCase{"TooManyTriangles", Sphere(96, 48)},
                      RefusedCase{"NotANumber", WithNaN()},
                      RefusedCase{"ZeroNormal", WithZeroNormal()},
                      RefusedCase{"NotWholeTriangles", CutShort()}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace veltrane::preview
