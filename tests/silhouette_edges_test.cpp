// SPDX-License-Identifier: GPL-3.0-or-later
// Which edges of a mesh the outline needs: closed surfaces found as such, and the silhouette
// lines seen from an eye, placed by a world matrix. Plain geometry, no GL.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cube_mesh.h"
#include "outline/silhouette_edges.h"

namespace veltrane::outline {
namespace {

using scene::TAffineVector;
using scene::TMatrix4f;
using scene::IdentityMatrix;

// A closed cube of half size `half` about the origin, faces outward (counter-clockwise seen
// from outside), two triangles a face, the +Z face first.
std::vector<float> BoxCorners(float half) {
  std::vector<float> corners;
  for (const test::CubeFace& face : test::CubeFaces(half)) {
    for (const TAffineVector& p : face.Corners) corners.insert(corners.end(), {p.x, p.y, p.z});
  }
  return corners;
}

// The triangles turned inside out (two corners swapped).
std::vector<float> Reversed(std::vector<float> corners) {
  for (std::size_t t = 0; t + 9 <= corners.size(); t += 9) {
    std::swap_ranges(corners.begin() + static_cast<std::ptrdiff_t>(t + 3),
                     corners.begin() + static_cast<std::ptrdiff_t>(t + 6),
                     corners.begin() + static_cast<std::ptrdiff_t>(t + 6));
  }
  return corners;
}

// The corner (2, 2, 2) moved off by one bit in the +Z face only, as the two sides of a surface
// of revolution's seam may differ: the +X and +Y faces still have it where it was.
std::vector<float> WithSeam(std::vector<float> corners) {
  for (std::size_t i = 0; i < 18; i += 3) {
    if (corners[i] == 2.0f && corners[i + 1] == 2.0f) corners[i + 1] = std::nextafter(2.0f, 3.0f);
  }
  return corners;
}

std::vector<float> WithoutLastTriangle(std::vector<float> corners) {
  corners.resize(corners.size() - 9);
  return corners;
}

struct ClosedCase {
  const char* name;
  std::vector<float> corners;
  bool closed;
  friend void PrintTo(const ClosedCase& c, std::ostream* out) { *out << c.name; }
};

class SilhouetteEdgesClosed : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(SilhouetteEdgesClosed, OnlyOutwardWatertightSurfacesCountAsClosed) {
  EXPECT_EQ(SilhouetteEdges(GetParam().corners).Closed(), GetParam().closed);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, SilhouetteEdgesClosed,
    ::testing::Values(ClosedCase{"Box", BoxCorners(2), true},
                      ClosedCase{"BoxWithASeamOffByBits", WithSeam(BoxCorners(2)), true},
                      ClosedCase{"InsideOutBox", Reversed(BoxCorners(2)), false},
                      ClosedCase{"BoxMissingATriangle", WithoutLastTriangle(BoxCorners(2)), false},
                      ClosedCase{"NoTriangles", {}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The lines as unordered pairs of endpoints.
using Segment = std::pair<Point3, Point3>;
std::vector<Segment> Segments(const std::vector<float>& lines) {
  std::vector<Segment> out;
  for (std::size_t i = 0; i + 6 <= lines.size(); i += 6) {
    Point3 a{lines[i], lines[i + 1], lines[i + 2]}, b{lines[i + 3], lines[i + 4], lines[i + 5]};
    out.push_back(a < b ? Segment{a, b} : Segment{b, a});
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(SilhouetteEdges, TranslatedBoxSeenFaceOnGivesTheFrontFacesRim) {
  const SilhouetteEdges edges(BoxCorners(1));
  TMatrix4f world = IdentityMatrix();
  world[3] = {10, 20, 30, 1};
  std::vector<float> lines;
  edges.AppendLines(world, {10, 20, 50}, 0.5f, lines);
  const std::vector<Segment> expected = Segments(
      {9, 19, 31, 11, 19, 31, 11, 19, 31, 11, 21, 31, 11, 21, 31, 9, 21, 31, 9, 21, 31, 9, 19, 31});
  EXPECT_EQ(Segments(lines), expected);

  // Mirrored, the box is inside out on screen: its near face faces away, the far one and the
  // sides (seen from within) face the eye, and nothing in front hides the near face's diagonal.
  world[2] = {0, 0, -1, 0};
  lines.clear();
  edges.AppendLines(world, {10, 20, 50}, 0.5f, lines);
  ASSERT_EQ(lines.size(), 2u * 3 * 6);  // the near face's two triangles
  for (std::size_t i = 2; i < lines.size(); i += 3) EXPECT_EQ(lines[i], 31.0f);
}

TEST(SilhouetteEdges, EyeWithinTheNearPlanesReachGetsEveryBackFaceEdge) {
  const SilhouetteEdges edges(BoxCorners(1));
  const TMatrix4f world = IdentityMatrix();
  std::vector<float> far, near;
  edges.AppendLines(world, {0, 0, 3}, 0.5f, far);   // 2 from the box
  edges.AppendLines(world, {0, 0, 3}, 2.5f, near);  // the near plane could cut its front
  EXPECT_EQ(far.size(), 4u * 6);
  // Five faces face away, two triangles of three sides each.
  EXPECT_EQ(near.size(), 5u * 2 * 3 * 6);
}

// The candidates a GPU picks from: each as the lines AppendLines would give, by the rule it
// carries.
TEST(SilhouetteEdges, BoxCandidatesAreItsTwelveEdgesAndItsTrianglesSides) {
  const SilhouetteEdges edges(BoxCorners(1));
  const std::vector<float> candidates = edges.EdgeCandidates();
  constexpr std::size_t kFloats = SilhouetteEdges::kCandidateFloats;
  ASSERT_EQ(candidates.size(), 12 * kFloats);  // the six face diagonals are no candidates
  for (std::size_t i = 0; i < candidates.size(); i += kFloats) {
    const float* c = &candidates[i];
    // An edge of the cube: its ends differ in one coordinate, its two unit normals are two
    // different axes, the rule a silhouette's.
    int differing = 0;
    for (int k = 0; k < 3; ++k) differing += c[k] != c[3 + k];
    EXPECT_EQ(differing, 1);
    float dot = 0, lengthA = 0, lengthB = 0;
    for (int k = 0; k < 3; ++k) {
      dot += c[6 + k] * c[9 + k];
      lengthA += c[6 + k] * c[6 + k];
      lengthB += c[9 + k] * c[9 + k];
    }
    EXPECT_FLOAT_EQ(dot, 0.0f);
    EXPECT_FLOAT_EQ(lengthA, 1.0f);
    EXPECT_FLOAT_EQ(lengthB, 1.0f);
    EXPECT_EQ(c[12], 0.0f);
  }
  const std::vector<float> sides = edges.SideCandidates();
  ASSERT_EQ(sides.size(), 12 * 3 * kFloats);
  for (std::size_t i = 0; i < sides.size(); i += kFloats) EXPECT_EQ(sides[i + 12], 1.0f);
  // An open mesh has no edges to pick from, only sides.
  EXPECT_TRUE(SilhouetteEdges(WithoutLastTriangle(BoxCorners(1))).EdgeCandidates().empty());
}

struct SidesCase {
  const char* name;
  std::vector<float> corners;
  TMatrix4f world;
  Point3 eye;
  bool needsSides;
  friend void PrintTo(const SidesCase& c, std::ostream* out) { *out << c.name; }
};

TMatrix4f Placed(std::array<float, 3> scale, std::array<float, 3> at) {
  TMatrix4f world = IdentityMatrix();
  for (int k = 0; k < 3; ++k) world[k][k] = scale[k];
  world[3] = {at[0], at[1], at[2], 1};
  return world;
}

class SilhouetteEdgesNeedsSides : public ::testing::TestWithParam<SidesCase> {};

// Where AppendLines gives every back-face edge, the sides are needed; where it gives the
// silhouette, they are not.
TEST_P(SilhouetteEdgesNeedsSides, ExactlyWhereTheShortcutDoesNotHold) {
  const SidesCase& c = GetParam();
  const SilhouetteEdges edges(c.corners);
  EXPECT_EQ(edges.NeedsSides(c.world, c.eye, 0.5f), c.needsSides);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, SilhouetteEdgesNeedsSides,
    ::testing::Values(
        SidesCase{"ClosedFarAway", BoxCorners(1), Placed({1, 1, 1}, {10, 0, 0}), {10, 0, 20},
                  false},
        SidesCase{"ClosedWithinTheNearReach", BoxCorners(1), Placed({1, 1, 1}, {0, 0, 0}),
                  {0, 0, 1.3f}, true},
        SidesCase{"Mirrored", BoxCorners(1), Placed({1, 1, -1}, {0, 0, 0}), {0, 0, 20}, true},
        SidesCase{"Open", WithoutLastTriangle(BoxCorners(1)), Placed({1, 1, 1}, {0, 0, 0}),
                  {0, 0, 20}, true},
        SidesCase{"Flattened", BoxCorners(1), Placed({1, 1, 0}, {0, 0, 0}), {0, 0, 20}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The eye in an object's coordinates: a translation (the dots) by subtraction, anything else by
// the inverse of its axes; a singular placement gives the origin and says so.
TEST(WorldToObject, UndoesThePlacement) {
  struct Case {
    const char* name;
    TMatrix4f world;
    Point3 expected;
    bool invertible;
  };
  TMatrix4f moved = IdentityMatrix();
  moved[3][0] = 10.25f, moved[3][1] = -3.5f, moved[3][2] = 0.7f;
  TMatrix4f scaled = moved;
  scaled[0][0] = 2, scaled[1][1] = 4, scaled[2][2] = 0.5f;
  TMatrix4f turned = moved;  // a quarter turn about z: x to y, y to -x
  turned[0][0] = 0, turned[0][1] = 1, turned[1][0] = -1, turned[1][1] = 0;
  TMatrix4f flat = moved;
  flat[2][2] = 0;
  const Point3 eye{14.25f, 4.5f, 20.7f};
  const Case cases[] = {
      {"translation", moved, {4, 8, 20}, true},
      {"scaled", scaled, {2, 2, 40}, true},
      {"turned", turned, {8, -4, 20}, true},
      {"flattened", flat, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool invertible = !c.invertible;
    const Point3 got = WorldToObject(c.world, eye, &invertible);
    EXPECT_EQ(invertible, c.invertible);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], c.expected[k], 1e-5f) << k;
  }
  // A translation gives the subtraction to the bit, as the general way does.
  const Point3 odd{1e-7f, -3.3f, 1234.567f};
  const Point3 got = WorldToObject(moved, odd);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(got[k], static_cast<float>(double{odd[k]} - double{moved[3][k]})) << k;
  }
}

}  // namespace
}  // namespace veltrane::outline
