// SPDX-License-Identifier: GPL-3.0-or-later
// Which silhouette lines of a mesh its convex neighbours hide from every eye: boxes side by side
// as the plate's tiles stand, and a dot sunk into a box. Plain geometry, no GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cube_mesh.h"
#include "outline/hidden_edges.h"

namespace veltrane::outline {
namespace {

using scene::TAffineVector;
using scene::TMatrix4f;

using Vec = std::array<float, 3>;

// A tile: 2.04 wide, standing on a 2-unit grid so that neighbours overlap by 0.04, from z -1 to
// 0.5.
constexpr float kHalf = 1.02f, kBottom = -1.0f, kTop = 0.5f;

// An axis-aligned box from `low` to `high`, faces outward, two triangles a face.
std::vector<float> Box(Vec low, Vec high) {
  std::vector<float> corners;
  for (const test::CubeFace& face : test::CubeFaces(1)) {
    for (const TAffineVector& p : face.Corners) {
      const float unit[3] = {p.x, p.y, p.z};
      for (int c = 0; c < 3; ++c) {
        corners.push_back(unit[c] < 0 ? low[c] : high[c]);
      }
    }
  }
  return corners;
}

std::vector<float> Tile() { return Box({-kHalf, -kHalf, kBottom}, {kHalf, kHalf, kTop}); }

// A dot as the plate's: an octagonal collar of radius 0.6 sunk 0.05 into the tile top, under a
// frustum up to 0.5 above it; closed by a top and a bottom disc.
constexpr float kDotRadius = 0.6f, kSunk = 0.05f;
std::vector<float> Dot() {
  constexpr int kSides = 8;
  const float bottom = kTop - kSunk, rim = kTop, top = kTop + 0.5f, topRadius = 0.3f;
  auto ring = [](float radius, float z, int s) {
    const double angle = 2 * std::acos(-1.0) * (s % kSides) / kSides;
    return Vec{static_cast<float>(radius * std::cos(angle)),
               static_cast<float>(radius * std::sin(angle)), z};
  };
  std::vector<float> corners;
  auto put = [&](std::initializer_list<Vec> points) {
    for (const Vec& p : points) corners.insert(corners.end(), p.begin(), p.end());
  };
  for (int s = 0; s < kSides; ++s) {
    const Vec a = ring(kDotRadius, bottom, s), b = ring(kDotRadius, bottom, s + 1);
    const Vec c = ring(kDotRadius, rim, s + 1), d = ring(kDotRadius, rim, s);
    const Vec e = ring(topRadius, top, s + 1), f = ring(topRadius, top, s);
    put({a, b, c, a, c, d});                   // collar
    put({d, c, e, d, e, f});                   // frustum
    put({Vec{0, 0, top}, f, e});               // top disc
    put({Vec{0, 0, bottom}, b, a});            // bottom disc
  }
  return corners;
}

struct Neighbour {
  Vec low, high;  // in the mesh's coordinates
};

std::vector<Neighbour> Tiles(std::initializer_list<std::array<float, 2>> at) {
  std::vector<Neighbour> out;
  for (const auto& [x, y] : at) {
    out.push_back({{x - kHalf, y - kHalf, kBottom}, {x + kHalf, y + kHalf, kTop}});
  }
  return out;
}

// The neighbours' volumes, each kept in its own coordinates (centred on the origin in x and y)
// and placed by its offset.
struct Placed {
  explicit Placed(const std::vector<Neighbour>& boxes) {
    for (const Neighbour& box : boxes) {
      const Vec centre{0.5f * (box.low[0] + box.high[0]), 0.5f * (box.low[1] + box.high[1]), 0};
      const std::vector<float> corners =
          Box({box.low[0] - centre[0], box.low[1] - centre[1], box.low[2]},
              {box.high[0] - centre[0], box.high[1] - centre[1], box.high[2]});
      volumes.push_back(*ConvexVolume::Of(SilhouetteEdges(corners), corners));
      offsets.push_back({-centre[0], -centre[1], 0});
    }
    for (std::size_t k = 0; k < volumes.size(); ++k) list.push_back({&volumes[k], offsets[k]});
  }
  std::vector<ConvexVolume> volumes;
  std::vector<Point3> offsets;
  std::vector<PlacedVolume> list;
};

// The normals of the faces whose silhouette of the edge at `middle` is hidden: triangle A's when
// it is hidden where A faces the eye, B's likewise. Fails when no edge lies there.
std::set<Vec> HiddenWhenFacing(const SilhouetteEdges& edges, const HiddenSilhouettes& hidden,
                               Vec middle) {
  std::set<Vec> out;
  bool found = false;
  const auto round = [](Point3 n) {
    for (float& v : n) v = std::round(v * 1000) / 1000 + 0.0f;
    return n;
  };
  for (std::size_t e = 0; e < edges.EdgeCount(); ++e) {
    const SilhouetteEdges::Edge edge = edges.EdgeAt(e);
    bool here = true;
    for (int c = 0; c < 3; ++c) {
      here = here && std::abs(0.5f * (edge.From[c] + edge.To[c]) - middle[c]) < 1e-4f;
    }
    if (!here) continue;
    found = true;
    if (hidden.Edges[e] & SilhouetteEdges::kHiddenWhenAFaces) out.insert(round(edge.NormalA));
    if (hidden.Edges[e] & SilhouetteEdges::kHiddenWhenBFaces) out.insert(round(edge.NormalB));
  }
  EXPECT_TRUE(found) << "no edge at " << middle[0] << ", " << middle[1] << ", " << middle[2];
  return out;
}

constexpr Vec kX{1, 0, 0}, kMinusX{-1, 0, 0}, kY{0, 1, 0}, kMinusY{0, -1, 0}, kZ{0, 0, 1};

struct EdgeExpectation {
  Vec middle;
  std::set<Vec> hiddenWhenFacing;
};

struct TileCase {
  const char* name;
  std::vector<Neighbour> neighbours;
  std::vector<EdgeExpectation> edges;  // the tile's twelve box edges, by their middles
  friend void PrintTo(const TileCase& c, std::ostream* out) { *out << c.name; }
};

class TileAmongNeighbours : public ::testing::TestWithParam<TileCase> {};

// The box edges of the tile at the origin: vertical ones at the corners, those of the top and
// those of the bottom at the middles of the sides.
TEST_P(TileAmongNeighbours, HidesTheSilhouettesThatRunInsideOrBehindANeighbour) {
  const TileCase& c = GetParam();
  const SilhouetteEdges edges(Tile());
  ASSERT_TRUE(edges.Closed());
  const Placed placed(c.neighbours);
  const HiddenSilhouettes hidden = FindHiddenSilhouettes(edges, placed.list);
  ASSERT_EQ(hidden.Edges.size(), edges.EdgeCount());
  for (const EdgeExpectation& expected : c.edges) {
    EXPECT_EQ(HiddenWhenFacing(edges, hidden, expected.middle), expected.hiddenWhenFacing)
        << "edge at " << expected.middle[0] << ", " << expected.middle[1] << ", "
        << expected.middle[2];
  }
}

constexpr float kMidZ = 0.5f * (kBottom + kTop);

// Every box edge of the tile, none hidden.
std::vector<EdgeExpectation> NoneHidden() {
  std::vector<EdgeExpectation> out;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) out.push_back({{sx * kHalf, sy * kHalf, kMidZ}, {}});
  }
  for (float z : {kBottom, kTop}) {
    for (Vec side : {kX, kMinusX, kY, kMinusY}) {
      out.push_back({{side[0] * kHalf, side[1] * kHalf, z}, {}});
    }
  }
  return out;
}

// NoneHidden with the given edges' expectations replaced.
std::vector<EdgeExpectation> With(std::vector<EdgeExpectation> changed) {
  std::vector<EdgeExpectation> out = NoneHidden();
  for (EdgeExpectation& e : out) {
    for (const EdgeExpectation& c : changed) {
      if (c.middle == e.middle) e = c;
    }
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Plates, TileAmongNeighbours,
    ::testing::Values(
        TileCase{"Alone", {}, NoneHidden()},
        // The right neighbour covers the right side: its top and bottom edges and its corners
        // hide where the right face is seen; where the top or the bottom is seen, or the front
        // or back face, the line lies in the plate's own surface and shows as it does today.
        TileCase{"RightNeighbour",
                 Tiles({{2, 0}}),
                 With({{{kHalf, 0, kTop}, {kX}},
                       {{kHalf, 0, kBottom}, {kX}},
                       {{kHalf, kHalf, kMidZ}, {kX}},
                       {{kHalf, -kHalf, kMidZ}, {kX}}})},
        // Four tiles meeting: the corner between them runs inside the diagonal one.
        TileCase{"FourMeeting",
                 Tiles({{2, 0}, {0, 2}, {2, 2}}),
                 With({{{kHalf, 0, kTop}, {kX}},
                       {{kHalf, 0, kBottom}, {kX}},
                       {{0, kHalf, kTop}, {kY}},
                       {{0, kHalf, kBottom}, {kY}},
                       {{kHalf, kHalf, kMidZ}, {kX, kY}},
                       {{kHalf, -kHalf, kMidZ}, {kX}},
                       {{-kHalf, kHalf, kMidZ}, {kY}}})},
        // Shifted half a tile up, the neighbour covers half of the right side's edges: they
        // stay; the corner it holds inside is hidden.
        TileCase{"HalfCovered",
                 Tiles({{2, 1.02f}}),
                 With({{{kHalf, kHalf, kMidZ}, {kX, kY}}})},
        // Touching along the corner line only, or lying beside with a gap, hides nothing.
        TileCase{"TouchingAtTheCorner", Tiles({{2 * kHalf, 2 * kHalf}}), NoneHidden()},
        TileCase{"Apart", Tiles({{2.1f, 0}, {0, -2.1f}}), NoneHidden()},
        // A larger box over the tile's upper part hides the top's edges both ways; the upright
        // ones stand out below it.
        TileCase{"UnderALargerBox",
                 {{{-2, -2, -0.5f}, {2, 2, 2}}},
                 With({{{kHalf, 0, kTop}, {kX, kZ}},
                       {{-kHalf, 0, kTop}, {kMinusX, kZ}},
                       {{0, kHalf, kTop}, {kY, kZ}},
                       {{0, -kHalf, kTop}, {kMinusY, kZ}}})}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DotOnATile, HidesTheCollarInsideAndTheRimOnlyFromBelow) {
  const SilhouetteEdges edges(Dot());
  ASSERT_TRUE(edges.Closed());
  const Placed placed(Tiles({{0, 0}}));
  const HiddenSilhouettes hidden = FindHiddenSilhouettes(edges, placed.list);
  ASSERT_EQ(hidden.Edges.size(), edges.EdgeCount());
  const std::uint8_t both =
      SilhouetteEdges::kHiddenWhenAFaces | SilhouetteEdges::kHiddenWhenBFaces;
  int rims = 0;
  for (std::size_t e = 0; e < edges.EdgeCount(); ++e) {
    const SilhouetteEdges::Edge edge = edges.EdgeAt(e);
    const float low = std::min(edge.From[2], edge.To[2]), high = std::max(edge.From[2], edge.To[2]);
    if (high < kTop) {
      // The bottom disc and the lower part of the collar: inside the tile.
      EXPECT_EQ(hidden.Edges[e], both) << "edge " << e;
    } else if (low == kTop && high == kTop && std::hypot(edge.From[0], edge.From[1]) > 0.5f) {
      // The rim on the tile's top: hidden where the collar's side is seen (from under the top),
      // never where the dot's slope is.
      ++rims;
      const bool collarIsA = std::abs(edge.NormalA[2]) < 1e-3f;
      EXPECT_EQ(hidden.Edges[e], collarIsA ? SilhouetteEdges::kHiddenWhenAFaces
                                           : SilhouetteEdges::kHiddenWhenBFaces)
          << "edge " << e;
    } else if (high > kTop) {
      EXPECT_EQ(hidden.Edges[e], 0) << "edge " << e << " stands out of the tile";
    } else {
      // The collar's upright edges: inside but for the end on the top.
      EXPECT_EQ(hidden.Edges[e], both) << "edge " << e;
    }
  }
  EXPECT_EQ(rims, 8);
  // The tile takes part in the near plane's guard.
  EXPECT_LE(hidden.Min[0], -kHalf);
  EXPECT_GE(hidden.Max[1], kHalf);
  EXPECT_LE(hidden.Min[2], kBottom);
}

// Whether the segment from `eye` to `p` passes through the inside of the box.
bool ThroughBox(const Vec& eye, const Vec& p, const Neighbour& box) {
  double enter = 0, leave = 1;
  for (int c = 0; c < 3; ++c) {
    const double d = double{p[c]} - eye[c];
    const double low = box.low[c] + 1e-5, high = box.high[c] - 1e-5;
    if (d == 0) {
      if (eye[c] <= low || eye[c] >= high) return false;
      continue;
    }
    double s0 = (low - eye[c]) / d, s1 = (high - eye[c]) / d;
    if (s0 > s1) std::swap(s0, s1);
    enter = std::max(enter, s0);
    leave = std::min(leave, s1);
  }
  return enter < leave;
}

struct LookCase {
  const char* name;
  std::vector<float> mesh;
  std::vector<Neighbour> neighbours;
  friend void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }
};

class SilhouettesLeftOut : public ::testing::TestWithParam<LookCase> {};

// From eyes all around, near and far: the lines left out are the lines AppendLines gives
// without the marks less some, and every point along each of them lies behind a neighbour.
TEST_P(SilhouettesLeftOut, AreLinesBehindANeighbourFromEveryEye) {
  const LookCase& c = GetParam();
  const SilhouetteEdges edges(c.mesh);
  const Placed placed(c.neighbours);
  const HiddenSilhouettes hidden = FindHiddenSilhouettes(edges, placed.list);
  const TMatrix4f world{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  std::size_t leftOut = 0;
  for (float distance : {4.1f, 9.3f, 40.7f}) {
    for (int i = 0; i < 200; ++i) {
      // Directions spread over the sphere (a golden-angle spiral), none on an axis, the eyes in
      // no face's plane (seen edge-on, a face covers no pixel either way).
      const double z = 1 - (i + 0.5) / 100.0, r = std::sqrt(1 - z * z);
      const double angle = i * 2.399963229728653;
      const Point3 eye{static_cast<float>(distance * r * std::cos(angle)),
                       static_cast<float>(distance * r * std::sin(angle)),
                       static_cast<float>(distance * z)};
      const bool inside = std::any_of(c.neighbours.begin(), c.neighbours.end(), [&](auto& box) {
        return ThroughBox(eye, eye, box) || ThroughBox({eye[0] + 1e-3f, eye[1], eye[2]}, eye, box);
      });
      if (inside) continue;
      std::vector<float> all, kept;
      edges.AppendLines(world, eye, 0.1f, all);
      edges.AppendLines(world, eye, 0.1f, hidden, kept);
      // Both in the edges' order: the kept lines are a subsequence of all.
      std::size_t k = 0;
      for (std::size_t a = 0; a < all.size(); a += 6) {
        if (k < kept.size() && std::equal(&all[a], &all[a] + 6, &kept[k])) {
          k += 6;
          continue;
        }
        ++leftOut;
        for (double f = 0.05; f < 1; f += 0.1) {
          Vec p;
          for (int q = 0; q < 3; ++q) {
            p[q] = static_cast<float>(all[a + q] + f * (all[a + 3 + q] - all[a + q]));
          }
          const bool behind = std::any_of(c.neighbours.begin(), c.neighbours.end(),
                                          [&](auto& box) { return ThroughBox(eye, p, box); });
          ASSERT_TRUE(behind) << "line " << all[a] << "," << all[a + 1] << "," << all[a + 2]
                              << " to " << all[a + 3] << "," << all[a + 4] << "," << all[a + 5]
                              << " shows from " << eye[0] << "," << eye[1] << "," << eye[2];
        }
      }
      EXPECT_EQ(k, kept.size()) << "a kept line that AppendLines does not give";
    }
  }
  EXPECT_GT(leftOut, 0u) << "nothing left out";
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SilhouettesLeftOut,
    ::testing::Values(LookCase{"TileInAPlate",
                               Tile(),
                               Tiles({{-2, -2}, {0, -2}, {2, -2}, {-2, 0}, {2, 0}, {-2, 2},
                                      {0, 2}, {2, 2}})},
                      LookCase{"TileAtAPlatesCorner", Tile(), Tiles({{2, 0}, {0, 2}, {2, 2}})},
                      LookCase{"DotOnItsTile", Dot(), Tiles({{0, 0}})}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SilhouettesLeftOut, NotWhereTheNearPlaneMayCutTheNeighbours) {
  const SilhouetteEdges edges(Tile());
  const Placed placed(Tiles({{2, 0}, {0, 2}, {2, 2}}));
  const HiddenSilhouettes hidden = FindHiddenSilhouettes(edges, placed.list);
  const TMatrix4f world{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  // Over the far corner of the diagonal tile: within the near plane's reach of it, every line
  // comes; out of reach, the corner between the four is left out.
  const Point3 eye{5, 5, 3};
  std::vector<float> all, nearBy, farOff;
  edges.AppendLines(world, eye, 4.0f, all);
  edges.AppendLines(world, eye, 4.0f, hidden, nearBy);
  EXPECT_EQ(nearBy, all);
  all.clear();
  edges.AppendLines(world, eye, 0.5f, all);
  edges.AppendLines(world, eye, 0.5f, hidden, farOff);
  EXPECT_LT(farOff.size(), all.size());
  // Marks made for another mesh, or not listed, are not used.
  HiddenSilhouettes another = hidden, unlisted = hidden;
  another.Edges.resize(3);
  unlisted.Listed = false;
  for (const HiddenSilhouettes* marks : {&another, &unlisted}) {
    std::vector<float> unmarked;
    edges.AppendLines(world, eye, 0.5f, *marks, unmarked);
    EXPECT_EQ(unmarked, all);
  }
}

}  // namespace
}  // namespace veltrane::outline
