// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of many boxes side by side, kept in world coordinates for the whole group: for
// every eye the very lines, float for float and in order, that each box's own outline gives
// (SilhouetteEdges::AppendLines with its neighbours' marks), near the boxes too. Plain
// geometry, no GL.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "cube_mesh.h"
#include "outline/box_silhouettes.h"
#include "outline/hidden_edges.h"

namespace veltrane::outline {
namespace {

using scene::TAffineVector;

// A box from (0, 0, 0) to `size`, faces outward, two triangles a face.
std::vector<float> Box(Point3 size) {
  std::vector<float> corners;
  for (const test::CubeFace& face : test::CubeFaces(1)) {
    for (const TAffineVector& p : face.Corners) {
      const float unit[3] = {p.x, p.y, p.z};
      for (int c = 0; c < 3; ++c) corners.push_back(unit[c] < 0 ? 0.0f : size[c]);
    }
  }
  return corners;
}

// Tiles of one box standing on a grid of `columns` x `rows`, 1.5 apart, each 1.5 wide (they
// touch), 0.3 high, the grid at an offset off the origin; each with the silhouettes its
// neighbours hide.
struct Tiles {
  Tiles(int columns, int rows) : Edges(Box({1.5f, 1.5f, 0.3f})), Volume(*ConvexVolume::Of(Edges, Box({1.5f, 1.5f, 0.3f}))) {
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < columns; ++x) Offsets.push_back({10.25f + 1.5f * x, -3.5f - 1.5f * y, 0.7f});
    }
    for (const Point3& at : Offsets) {
      std::vector<PlacedVolume> neighbours;
      for (const Point3& other : Offsets) {
        if (&other == &at) continue;
        neighbours.push_back({&Volume, {at[0] - other[0], at[1] - other[1], at[2] - other[2]}});
      }
      Hidden.push_back(std::make_unique<HiddenSilhouettes>(FindHiddenSilhouettes(Edges, neighbours)));
    }
  }

  // Each box's own lines, in order.
  std::vector<float> OwnLines(const Point3& eye, float nearReach, bool leaveOut) const {
    std::vector<float> lines;
    for (std::size_t i = 0; i < Offsets.size(); ++i) {
      scene::TMatrix4f world = scene::IdentityMatrix();
      for (int c = 0; c < 3; ++c) world[3][c] = Offsets[i][c];
      if (leaveOut) {
        Edges.AppendLines(world, eye, nearReach, *Hidden[i], lines);
      } else {
        Edges.AppendLines(world, eye, nearReach, lines);
      }
    }
    return lines;
  }

  std::vector<BoxSilhouettes::Placed> Placed() const {
    std::vector<BoxSilhouettes::Placed> placed;
    for (std::size_t i = 0; i < Offsets.size(); ++i) placed.push_back({&Edges, Hidden[i].get(), Offsets[i]});
    return placed;
  }

  SilhouetteEdges Edges;
  ConvexVolume Volume;
  std::vector<Point3> Offsets;
  std::vector<std::unique_ptr<HiddenSilhouettes>> Hidden;
};

TEST(BoxSilhouettes, GiveTheBoxesOwnLinesFromEveryEye) {
  const Tiles tiles(5, 3);
  BoxSilhouettes lines;
  ASSERT_TRUE(lines.Build(tiles.Placed()));
  struct Eye {
    const char* name;
    Point3 at;
    float nearReach;
  };
  const Eye eyes[] = {
      {"above the middle", {14, -5, 40}, 0.1f},
      {"low from a side", {-30, -5, 1.5f}, 0.1f},
      {"from a corner", {40, 30, 20}, 0.1f},
      {"below", {14, -5, -25}, 0.1f},
      {"in one face's plane", {10.25f, -40, 5}, 0.1f},
      {"near a tile (every back-face edge)", {12, -4, 1.2f}, 0.5f},
  };
  for (const Eye& eye : eyes) {
    for (bool leaveOut : {true, false}) {
      SCOPED_TRACE(std::string(eye.name) + (leaveOut ? ", hidden lines left out" : ", every line"));
      std::vector<float> united;
      lines.AppendLines(eye.at, eye.nearReach, leaveOut, united);
      const std::vector<float> own = tiles.OwnLines(eye.at, eye.nearReach, leaveOut);
      EXPECT_FALSE(own.empty());
      EXPECT_EQ(united, own);
    }
  }
  // The marks leave the lines where tiles meet out: fewer lines from above with them.
  std::vector<float> leftOut, every;
  lines.AppendLines({14, -5, 40}, 0.1f, true, leftOut);
  lines.AppendLines({14, -5, 40}, 0.1f, false, every);
  EXPECT_LT(leftOut.size(), every.size());
}

TEST(BoxSilhouettes, RefuseMeshesThatAreNotBoxesAlongTheAxes) {
  // A box turned about z: its side faces point along no axis.
  std::vector<float> turned = Box({1, 2, 1});
  for (std::size_t i = 0; i < turned.size(); i += 3) {
    const float x = turned[i], y = turned[i + 1];
    turned[i] = 0.8f * x - 0.6f * y;
    turned[i + 1] = 0.6f * x + 0.8f * y;
  }
  // An open box: its top left off.
  std::vector<float> open = Box({1, 1, 1});
  open.erase(open.begin(), open.begin() + 18);
  const SilhouetteEdges box(Box({1, 1, 1})), turnedBox(turned), openBox(open);
  ASSERT_TRUE(turnedBox.Closed());
  ASSERT_FALSE(openBox.Closed());
  for (const SilhouetteEdges* bad : {&turnedBox, &openBox}) {
    BoxSilhouettes lines;
    EXPECT_FALSE(lines.Build({{&box, nullptr, {0, 0, 0}}, {bad, nullptr, {3, 0, 0}}}));
    EXPECT_EQ(lines.LineCount(), 0u);
    std::vector<float> out;
    lines.AppendLines({0, 0, 20}, 0.1f, true, out);
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace veltrane::outline
