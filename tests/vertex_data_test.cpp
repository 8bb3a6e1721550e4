// SPDX-License-Identifier: GPL-3.0-or-later
// The preview's indexed meshes: the same corners from fewer vertices, in an order the vertex
// cache likes. Plain CPU work, no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "preview/vertex_data.h"

namespace veltrane::preview {
namespace {

using Vertex = std::array<float, 6>;

std::vector<float> Flatten(const std::vector<Vertex>& vertices) {
  std::vector<float> out;
  for (const Vertex& v : vertices) out.insert(out.end(), v.begin(), v.end());
  return out;
}

// The corners the indices draw, six floats each.
std::vector<float> Drawn(const IndexedVertices& mesh) {
  std::vector<float> out;
  for (std::uint32_t i : mesh.Indices) {
    out.insert(out.end(), &mesh.Vertices[i * 6], &mesh.Vertices[i * 6 + 6]);
  }
  return out;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// The indices of a grid of n x n squares, two triangles each, row after row: an order that a
// small vertex cache handles badly, as each row's vertices are gone by the next row.
std::vector<std::uint32_t> GridRowByRow(std::uint32_t n) {
  std::vector<std::uint32_t> out;
  auto at = [n](std::uint32_t x, std::uint32_t y) { return y * (n + 1) + x; };
  for (std::uint32_t y = 0; y < n; ++y) {
    for (std::uint32_t x = 0; x < n; ++x) {
      out.insert(out.end(), {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y),
                             at(x + 1, y + 1), at(x, y + 1)});
    }
  }
  return out;
}

TEST(IndexVertices, SharesEqualVerticesAndDrawsTheSameCornersBitForBit) {
  const Vertex a{0, 0, 0, 0, 0, 1}, b{1, 0, 0, 0, 0, 1}, c{1, 1, 0, 0, 0, 1}, d{0, 1, 0, 0, 0, 1};
  // The same place with another normal, and -0 beside +0, are vertices of their own.
  const Vertex cOtherNormal{1, 1, 0, 1, 0, 0}, aNegativeZero{-0.0f, 0, 0, 0, 0, 1};
  const std::vector<float> data = Flatten({a, b, c, a, c, d, c, b, cOtherNormal, aNegativeZero,
                                           b, d});
  const IndexedVertices mesh = IndexVertices(data, GL_TRIANGLES);
  EXPECT_EQ(mesh.Vertices.size() / 6, 6u);
  EXPECT_EQ(mesh.Indices.size(), 12u);
  // Reordered or not, the triangles are the given ones, each with its corners in order.
  std::vector<std::vector<float>> given, drawn;
  const std::vector<float> corners = Drawn(mesh);
  for (std::size_t t = 0; t < 4; ++t) {
    given.emplace_back(data.begin() + t * 18, data.begin() + t * 18 + 18);
    drawn.emplace_back(corners.begin() + t * 18, corners.begin() + t * 18 + 18);
  }
  for (const auto& triangle : given) {
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                            [&](const auto& other) { return SameBits(triangle, other); }));
  }
}

TEST(IndexVertices, StripKeepsItsOrder) {
  const std::vector<float> data = Flatten({{0, 0, 0, 0, 0, 1},
                                           {1, 0, 0, 0, 0, 1},
                                           {0, 1, 0, 0, 0, 1},
                                           {1, 1, 0, 0, 0, 1},
                                           {0, 0, 0, 0, 0, 1}});
  const IndexedVertices mesh = IndexVertices(data, GL_TRIANGLE_STRIP);
  EXPECT_EQ(mesh.Indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 0}));
  EXPECT_TRUE(SameBits(Drawn(mesh), data));
}

TEST(OrderForVertexCache, MissesLessOnARowByRowGridAndKeepsEveryTriangle) {
  const std::vector<std::uint32_t> rows = GridRowByRow(24);
  const std::vector<std::uint32_t> ordered = OrderForVertexCache(rows, 25 * 25, 8);
  EXPECT_LT(CacheMissRatio(ordered, 8), 0.9 * CacheMissRatio(rows, 8));
  // The same triangles, each with its corners in the same turn.
  auto triangles = [](const std::vector<std::uint32_t>& indices) {
    std::vector<std::array<std::uint32_t, 3>> out;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
      const std::uint32_t* t = &indices[i];
      // Rotated so that the least index leads: the turn stays, the starting corner may not.
      const std::size_t k = std::min_element(t, t + 3) - t;
      out.push_back({t[k], t[(k + 1) % 3], t[(k + 2) % 3]});
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(triangles(ordered), triangles(rows));
}

TEST(CacheMissRatio, CountsEveryVertexNotInTheLastEntries) {
  EXPECT_DOUBLE_EQ(CacheMissRatio({0, 1, 2, 0, 2, 3}), 4.0 / 2);
  // With three entries, 0 is gone when the last triangle needs it again.
  EXPECT_DOUBLE_EQ(CacheMissRatio({0, 1, 2, 3, 4, 5, 0, 4, 5}, 3), 7.0 / 3);
}

}  // namespace
}  // namespace veltrane::preview
