// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes told apart from other meshes, and the solid of boxes' union the preview draws for the
// tiles of a large plate: closed, of the boxes' volume, its corners on the boxes' own floats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "cube_mesh.h"
#include "outline/silhouette_edges.h"
#include "preview/united_boxes.h"

namespace veltrane::preview {
namespace {

using outline::Point3;

// Interleaved vertices (position, normal) of a box from `low` to `high`, faces outward.
std::vector<float> BoxData(Point3 low, Point3 high) {
  std::vector<float> data;
  for (const test::CubeFace& face : test::CubeFaces(1)) {
    for (const scene::TAffineVector& p : face.Corners) {
      const float unit[3] = {p.x, p.y, p.z};
      // The sign of each cube coordinate picks the bound, so the cube's winding and normals hold
      // for the box as long as `low` is below `high` on every axis.
      for (int c = 0; c < 3; ++c) data.push_back(unit[c] < 0 ? low[c] : high[c]);
      data.insert(data.end(), {face.Normal.x, face.Normal.y, face.Normal.z});
    }
  }
  return data;
}

TEST(UnitedBoxes, ABoxIsToldFromMeshesThatAreNot) {
  const std::vector<float> box = BoxData({-1, 2, 0.5f}, {3, 2.5f, 1});
  const std::optional<AxisBox> found = AxisBoxOf(box);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, (AxisBox{{-1, 2, 0.5f}, {3, 2.5f, 1}}));

  struct Case {
    const char* name;
    // Spoils a good box in one respect, so a failure points to the one check that let it through.
    std::function<void(std::vector<float>&)> change;
  };
  // A vertex is 6 floats and a triangle 18, so the 36 floats removed or repeated are one face of
  // two triangles.
  const Case notBoxes[] = {
      {"a face left off", [](std::vector<float>& d) { d.erase(d.begin(), d.begin() + 36); }},
      {"a face twice", [](std::vector<float>& d) { d.insert(d.end(), d.begin(), d.begin() + 36); }},
      {"wound inward", [](std::vector<float>& d) {
         for (std::size_t t = 0; t < d.size(); t += 18) {
           // Swaps the second and third vertex whole, which reverses the triangle's turn and
           // leaves its normal pointing outward.
           std::swap_ranges(d.begin() + t + 6, d.begin() + t + 12, d.begin() + t + 12);
         }
       }},
      {"a normal leaning", [](std::vector<float>& d) { d[4] = 0.1f; }},
      {"a corner off the bounds' corners", [](std::vector<float>& d) { d[0] = 0.0f; }},
      {"a corner not a number", [](std::vector<float>& d) { d[1] = std::nanf(""); }},
      {"flat", [](std::vector<float>& d) {
         for (std::size_t v = 0; v < d.size(); v += 6) d[v + 2] = 0.5f;
       }},
  };
  for (const Case& c : notBoxes) {
    // A fresh copy for each case, so that the changes do not add up.
    std::vector<float> data = box;
    c.change(data);
    EXPECT_FALSE(AxisBoxOf(data)) << c.name;
  }
  EXPECT_FALSE(AxisBoxOf({}));
}

// The volume a triangle list (six floats a vertex) encloses.
double Volume(const std::vector<float>& data) {
  // Sums the signed volumes of the tetrahedra from the origin to each triangle. For a closed mesh
  // the parts outside cancel, wherever the origin lies; outward winding gives a positive sum,
  // inward a negative one. The triangle (1,0,0), (0,1,0), (0,0,1) adds 1/6.
  double volume = 0;
  for (std::size_t t = 0; t < data.size(); t += 18) {
    const float* a = &data[t];
    const float* b = &data[t + 6];
    const float* c = &data[t + 12];
    volume += (double{a[0]} * (double{b[1]} * c[2] - double{b[2]} * c[1]) -
               double{a[1]} * (double{b[0]} * c[2] - double{b[2]} * c[0]) +
               double{a[2]} * (double{b[0]} * c[1] - double{b[1]} * c[0])) / 6;
  }
  return volume;
}

TEST(UnitedBoxes, TheUnionIsClosedOfTheBoxesVolumeOnTheirFloats) {
  const float bottom = -0.7f, top = 0.3f;
  // All boxes share one bottom and one top, as boxes of unequal heights give an empty result.
  const auto box = [&](float x0, float y0, float x1, float y1) {
    return AxisBox{{x0, y0, bottom}, {x1, y1, top}};
  };
  struct Case {
    const char* name;
    std::vector<AxisBox> boxes;
    double area;  // of the union's outline
  };
  std::vector<AxisBox> grid;  // tiles 0.1 apart that touch, as a plate's rows stand
  for (int y = 0; y < 7; ++y) {
    // A tile's right edge and its neighbour's left edge come from the same product, so they are
    // equal to the last bit and the tiles touch without a gap.
    for (int x = 0; x < 9; ++x) grid.push_back(box(0.1f * x, 0.1f * y, 0.1f * (x + 1), 0.1f * (y + 1)));
  }
  std::vector<AxisBox> ring;  // eight boxes round a hole
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (x != 1 || y != 1) ring.push_back(box(float(x), float(y), float(x + 1), float(y + 1)));
    }
  }
  // Overlaps count once in the area: in "overlapping" the first two boxes cover 3 by 1, and the
  // third adds only its part above y = 1, 0.5 by 1, which makes 3.5.
  const Case cases[] = {
      {"one box", {box(1, 2, 3, 5)}, 6},
      {"an L of three", {box(0, 0, 1, 1), box(1, 0, 2, 1), box(0, 1, 1, 3)}, 4},
      {"overlapping", {box(0, 0, 2, 1), box(1.5f, 0, 3, 1), box(0.5f, 0.5f, 1, 2)}, 3.5},
      {"rows of unequal length", {box(0, 0, 4, 1), box(0, 1, 2.5f, 2), box(0, 2, 3, 3)}, 9.5},
      {"a grid of touching tiles", grid, 0.9 * 0.7},
      {"a ring round a hole", ring, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> data = UnitedBoxes(c.boxes);
    ASSERT_FALSE(data.empty());
    ASSERT_EQ(data.size() % 18, 0u);
    // Positions alone, three floats a vertex, without the normals.
    std::vector<float> corners;
    for (std::size_t v = 0; v < data.size(); v += 6) {
      corners.insert(corners.end(), data.begin() + v, data.begin() + v + 3);
    }
    EXPECT_TRUE(outline::SilhouetteEdges(corners).Closed());
    EXPECT_NEAR(Volume(data), c.area * (top - bottom), 1e-5 * c.area);
    // Corners are compared for exact equality, so one that is off by rounding fails. x and y are
    // looked up separately because a corner of the union may lie where the edges of two boxes
    // cross, such as (0.5, 1) in "overlapping".
    std::set<float> xs, ys;
    for (const AxisBox& b : c.boxes) {
      xs.insert({b.Min[0], b.Max[0]});
      ys.insert({b.Min[1], b.Max[1]});
    }
    for (std::size_t v = 0; v < data.size(); v += 6) {
      EXPECT_TRUE(xs.count(data[v]) && ys.count(data[v + 1])) << data[v] << ", " << data[v + 1];
      EXPECT_TRUE(data[v + 2] == bottom || data[v + 2] == top);
      // Face normals: up on the top, down on the bottom, level on the walls.
      const float nz = data[v + 5];
      // A vertex at the top height belongs to the top face or a wall, so its normal's z is 1 or 0;
      // at the bottom it is -1 or 0.
      const float expected = data[v + 2] == top ? 1.0f : -1.0f;
      EXPECT_TRUE(nz == 0 || nz == expected);
      EXPECT_NEAR(std::hypot(data[v + 3], data[v + 4], nz), 1.0, 1e-6);
    }
  }
}

TEST(UnitedBoxes, NothingForBoxesOfUnequalHeights) {
  EXPECT_TRUE(UnitedBoxes({}).empty());
  // The boxes touch at x = 1 and differ only in their tops, 1 and 1.5; the next pair differs only
  // in its bottoms.
  EXPECT_TRUE(UnitedBoxes({{{0, 0, 0}, {1, 1, 1}}, {{1, 0, 0}, {2, 1, 1.5f}}}).empty());
  EXPECT_TRUE(UnitedBoxes({{{0, 0, 0}, {1, 1, 1}}, {{1, 0, -0.5f}, {2, 1, 1}}}).empty());
}

}  // namespace
}  // namespace veltrane::preview
