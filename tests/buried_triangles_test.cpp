// SPDX-License-Identifier: GPL-3.0-or-later
// Which triangles of a part lie inside a convex part beside it, so that a fill may leave them
// out: boxes placed against, into and beside a box. Plain geometry, no GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "outline/buried_triangles.h"

namespace veltrane::outline {
namespace {

using scene::TAffineVector;
using scene::TMatrix4f;

// An axis-aligned box from `low` to `high`, faces outward, two triangles a face in the order
// +Z, -Z, +X, -X, +Y, -Y.
std::vector<float> Box(Point3 low, Point3 high) {
  std::vector<float> corners;
  auto put = [&](std::initializer_list<Point3> points) {
    for (const Point3& p : points) corners.insert(corners.end(), p.begin(), p.end());
  };
  const float x0 = low[0], y0 = low[1], z0 = low[2], x1 = high[0], y1 = high[1], z1 = high[2];
  auto face = [&](Point3 a, Point3 b, Point3 c, Point3 d) { put({a, b, c, a, c, d}); };
  face({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});
  face({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0});
  face({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});
  face({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0});
  face({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0});
  face({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});
  return corners;
}

std::optional<ConvexVolume> VolumeOf(const std::vector<float>& corners) {
  return ConvexVolume::Of(SilhouetteEdges(corners), corners);
}

TEST(ConvexVolume, OnlyClosedConvexMeshesEncloseOne) {
  EXPECT_TRUE(VolumeOf(Box({-1, -1, -1}, {1, 1, 1})));
  std::vector<float> open = Box({-1, -1, -1}, {1, 1, 1});
  open.resize(open.size() - 9);
  EXPECT_FALSE(VolumeOf(open));
  // Two boxes side by side as one mesh: closed, but the gap between them is no part of it.
  std::vector<float> two = Box({-3, -1, -1}, {-1, 1, 1});
  const std::vector<float> second = Box({1, -1, -1}, {3, 1, 1});
  two.insert(two.end(), second.begin(), second.end());
  EXPECT_FALSE(VolumeOf(two));
}

struct BuriedCase {
  const char* name;
  std::vector<float> part;  // in its own coordinates
  Point3 offset;            // where it lies in the container's coordinates
  std::vector<int> buried;  // the triangles expected buried
  friend void PrintTo(const BuriedCase& c, std::ostream* out) { *out << c.name; }
};

class BuriedTrianglesTest : public ::testing::TestWithParam<BuriedCase> {};

// The container: the box from (-1, -1, -1) to (1, 1, 0.5), as a tile.
TEST_P(BuriedTrianglesTest, AreThoseWithinTheContainer) {
  const BuriedCase& c = GetParam();
  const std::optional<ConvexVolume> tile = VolumeOf(Box({-1, -1, -1}, {1, 1, 0.5f}));
  ASSERT_TRUE(tile);
  const std::vector<std::uint8_t> buried = BuriedTriangles(c.part, *tile, c.offset);
  std::vector<int> found;
  for (std::size_t t = 0; t < buried.size(); ++t) {
    if (buried[t]) found.push_back(static_cast<int>(t));
  }
  EXPECT_EQ(found, c.buried);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, BuriedTrianglesTest,
    ::testing::Values(
        // Wholly inside: every triangle.
        BuriedCase{"Inside", Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0}), {0, 0, 0},
                   [] {
                     std::vector<int> all(12);
                     std::iota(all.begin(), all.end(), 0);
                     return all;
                   }()},
        // Sunk halfway, as a dot into its tile: only the bottom face is wholly inside; the
        // sides reach out of the top.
        BuriedCase{"SunkHalfway", Box({-0.5f, -0.5f, -0.25f}, {0.5f, 0.5f, 0.25f}), {0, 0, 0.5f},
                   {2, 3}},
        // Standing on the top face: the bottom lies in the container's face and is kept.
        BuriedCase{"StandingOnTheTop", Box({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 1}), {0, 0, 0.5f}, {}},
        // Beside it: nothing.
        BuriedCase{"Beside", Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}), {3, 0, 0}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace veltrane::outline
