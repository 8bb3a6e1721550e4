// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of many boxes side by side, kept in world coordinates for the whole group: for
// every eye the very lines, float for float, that each box's own outline gives
// (SilhouetteEdges::AppendLines with its neighbours' marks), near the boxes too; and as rows,
// the same lines again. Plain geometry, no GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// Segments (six floats each) in one order, to compare lines given in another; `grid`: each
// float rounded to a multiple of it first (0: as it is).
using Segment = std::array<float, 6>;
std::vector<Segment> Sorted(const std::vector<float>& lines, float grid = 0) {
  std::vector<Segment> segments(lines.size() / 6);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    for (std::size_t k = 0; k < 6; ++k) {
      const float v = lines[6 * i + k];
      segments[i][k] = grid > 0 ? std::round(v / grid) * grid : v;
    }
  }
  std::sort(segments.begin(), segments.end());
  return segments;
}

// Tiles of one box standing on a grid of `columns` x `rows`, `pitch` apart (1.5: they touch;
// less: they overlap as a plate's tiles do), each 1.5 wide, 0.3 high, the grid at an offset
// off the origin; each with the silhouettes its neighbours hide.
struct Tiles {
  Tiles(int columns, int rows, float pitch = 1.5f)
      : Edges(Box({1.5f, 1.5f, 0.3f})), Volume(*ConvexVolume::Of(Edges, Box({1.5f, 1.5f, 0.3f}))) {
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < columns; ++x) {
        Offsets.push_back({10.25f + pitch * x, -3.5f - pitch * y, 0.7f});
      }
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
      EXPECT_EQ(Sorted(united), Sorted(own));
    }
  }
  // The marks leave the lines where tiles meet out: fewer lines from above with them.
  std::vector<float> leftOut, every;
  lines.AppendLines({14, -5, 40}, 0.1f, true, leftOut);
  lines.AppendLines({14, -5, 40}, 0.1f, false, every);
  EXPECT_LT(leftOut.size(), every.size());
}

// The rows a run stands for, line by line: line i of a row from its first end p to its last q
// reaches from p + (q - p) * i * Pitch to that plus (q - p) * Length.
std::vector<float> Expand(const std::vector<float>& rows,
                          const std::vector<BoxSilhouettes::Run>& runs) {
  std::vector<float> lines;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const float* p = &rows[6 * r];
    const BoxSilhouettes::Run& run = runs[r];
    for (int i = 0; i < static_cast<int>(run.Count); ++i) {
      for (float at : {i * run.Pitch, i * run.Pitch + run.Length}) {
        for (int c = 0; c < 3; ++c) lines.push_back(p[c] + (p[3 + c] - p[c]) * at);
      }
    }
  }
  return lines;
}

TEST(BoxSilhouettes, GiveRowsOfTheSameLinesAsFewQuads) {
  struct Case {
    const char* name;
    float pitch;
    Point3 eye;
    float nearReach;
  };
  const Case cases[] = {
      {"touching tiles, from above", 1.5f, {14, -5, 40}, 0.1f},
      {"overlapping tiles, from above", 1.46f, {14, -5, 40}, 0.1f},
      {"overlapping tiles, from a corner", 1.46f, {60, 45, 20}, 0.1f},
      {"overlapping tiles, low from a side", 1.46f, {-30, -9, 1.5f}, 0.1f},
      {"near a tile (each box's own lines)", 1.46f, {12, -4, 1.2f}, 0.5f},
  };
  for (const Case& c : cases) {
    const Tiles tiles(12, 8, c.pitch);
    BoxSilhouettes lines;
    ASSERT_TRUE(lines.Build(tiles.Placed()));
    for (bool leaveOut : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (leaveOut ? ", hidden lines left out" : ", every line"));
      std::vector<float> each, rows;
      std::vector<BoxSilhouettes::Run> runs;
      lines.AppendLines(c.eye, c.nearReach, leaveOut, each);
      lines.AppendRuns(c.eye, c.nearReach, leaveOut, rows, runs);
      ASSERT_EQ(rows.size(), runs.size() * 6);
      // Within rounding of where each row puts its lines.
      EXPECT_EQ(Sorted(Expand(rows, runs), 1e-3f), Sorted(each, 1e-3f));
      for (const BoxSilhouettes::Run& run : runs) {
        // A row's lines stand within reach of each other, and one alone is the whole row.
        EXPECT_GE(run.Count, 1.0f);
        EXPECT_EQ(run.Count == 1.0f, run.Length == 1.0f && run.Pitch == 0.0f);
        if (run.Count > 1) {
          EXPECT_LE(run.Pitch, 2 * run.Length);
        }
      }
      if (c.nearReach < 0.5f && leaveOut) {
        // Far off, the lines of twelve and eight tiles in a row make a row each.
        EXPECT_LE(runs.size() * 3, each.size() / 6);
      }
    }
  }
}

TEST(BoxSilhouettes, StartANewRowWhereTheLinesStopFollowingAtOnePitch) {
  // Three tiles in a row, a gap of three tiles, two more; then one with another pitch.
  const SilhouetteEdges box(Box({1, 1, 1}));
  std::vector<BoxSilhouettes::Placed> placed;
  for (float x : {0.0f, 1.0f, 2.0f, 6.0f, 7.0f, 9.5f}) placed.push_back({&box, nullptr, {x, 0, 0}});
  BoxSilhouettes lines;
  ASSERT_TRUE(lines.Build(placed));
  std::vector<float> each, rows;
  std::vector<BoxSilhouettes::Run> runs;
  const Point3 eye{4, -30, 25};
  lines.AppendLines(eye, 0.1f, true, each);
  lines.AppendRuns(eye, 0.1f, true, rows, runs);
  EXPECT_EQ(Sorted(Expand(rows, runs), 1e-3f), Sorted(each, 1e-3f));
  // The far top edge along x (the silhouette from the front): rows of three, two and one.
  std::vector<float> counts;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const float* p = &rows[6 * r];
    if (p[1] == 1 && p[2] == 1 && p[4] == 1 && p[5] == 1) counts.push_back(runs[r].Count);
  }
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<float>{1, 2, 3}));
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
  // A box placed at no number: the boxes could not be put in order.
  for (const float bad : {std::nanf(""), INFINITY}) {
    BoxSilhouettes lines;
    std::vector<BoxSilhouettes::Placed> placed;
    for (int i = 0; i < 40; ++i) placed.push_back({&box, nullptr, {1.0f * i, 0, 0}});
    placed[17].Offset[1] = bad;
    EXPECT_FALSE(lines.Build(placed));
    EXPECT_EQ(lines.LineCount(), 0u);
    std::vector<float> out;
    std::vector<BoxSilhouettes::Run> runs;
    lines.AppendRuns({0, 0, 20}, 0.1f, true, out, runs);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(runs.empty());
  }
}

}  // namespace
}  // namespace veltrane::outline
