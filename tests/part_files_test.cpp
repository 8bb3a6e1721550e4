// SPDX-License-Identifier: GPL-3.0-or-later
// The committed part files: closed shells with outward facets, of the sizes the plate relies on.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <tuple>

#include "scene/mesh_object.h"
#include "formats/stl_reader.h"
#include "test_support.h"

namespace veltrane::formats {
using namespace veltrane::scene;  // NOLINT
namespace {

using VertexKey = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;

VertexKey Key(const TAffineVector& v) {
  return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
          std::bit_cast<std::uint32_t>(v.z)};
}

struct PartCase {
  const char* File;
  TAffineVector Low, High;  // the bounding box
};

void PrintTo(const PartCase& c, std::ostream* out) { *out << c.File; }

class PartFileTest : public testing::TestWithParam<PartCase> {};

TEST_P(PartFileTest, IsAClosedOutwardShellOfItsSize) {
  TMeshObjectList meshes;
  ReadStlMesh(meshes, test::ReadFile(test::DataDir() / GetParam().File));
  ASSERT_EQ(meshes.Count(), 1);
  const TAffineVectorList& v = meshes[0].VertexList;
  ASSERT_GT(v.Count(), 0);

  // Every directed edge once, and its reverse once: a closed, consistently wound surface whose
  // vertices match exactly (slicers weld by exact position too).
  std::map<std::pair<VertexKey, VertexKey>, int> edges;
  double volume = 0;
  TAffineVector low = v[0], high = v[0];
  for (int t = 0; t + 2 < v.Count(); t += 3) {
    const TAffineVector a = v[t], b = v[t + 1], c = v[t + 2];
    for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
      ++edges[{Key(p), Key(q)}];
    }
    // The reader stores each facet so that its winding agrees with the file's outward normal.
    volume += (double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
               double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
               double(a.z) * (double(b.x) * c.y - double(b.y) * c.x)) / 6.0;
    for (const TAffineVector& p : {a, b, c}) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
  }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << "an edge used twice in one direction";
    const auto reverse = edges.find({edge.second, edge.first});
    EXPECT_TRUE(reverse != edges.end()) << "an open edge";
  }
  EXPECT_GT(volume, 0.0) << "facets must face outwards";
  const PartCase& c = GetParam();
  EXPECT_NEAR(low.x, c.Low.x, 1e-5f);
  EXPECT_NEAR(low.y, c.Low.y, 1e-5f);
  EXPECT_NEAR(low.z, c.Low.z, 1e-5f);
  EXPECT_NEAR(high.x, c.High.x, 1e-5f);
  EXPECT_NEAR(high.y, c.High.y, 1e-5f);
  EXPECT_NEAR(high.z, c.High.z, 1e-5f);
}

// The tile reaches 0.02 past its 2-unit cell on every side so that neighbours overlap; the dot
// (at Z 1.5 over a tile at Z 0.5) stands 0.5 above the tile top at local -0.5 and sinks 0.05
// into it.
INSTANTIATE_TEST_SUITE_P(Parts, PartFileTest,
                         testing::Values(PartCase{"braille_support2.stl", {-1.02f, -1.02f, -1.0f},
                                                  {1.02f, 1.02f, 0.5f}},
                                         PartCase{"braille_dot.stl", {-0.6f, -0.6f, -0.55f},
                                                  {0.6f, 0.6f, 0.0f}}));

}  // namespace
}  // namespace veltrane::formats
