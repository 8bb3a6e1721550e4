// SPDX-License-Identifier: GPL-3.0-or-later
// Coarser versions of a small flat-shaded mesh, for drawing it where the screen cannot show its
// full detail: each a simplification (meshoptimizer's) of the mesh with its own facet normals,
// and how far its surface stands off the full mesh's at most. Plain CPU work, no GL calls.
#pragma once

#include <cstddef>
#include <vector>

namespace veltrane::preview {

struct DetailLevel {
  // A triangle list, six floats a vertex (position, then the facet's unit normal), its
  // triangles wound as the full mesh's.
  std::vector<float> Data;
  // The largest distance, in the mesh's units, between a point of this level's surface and the
  // full mesh's surface, either way (sampled on both meshes' triangles, and their corners).
  float Error = 0;
};

// Meshes of more triangles than this get no coarser levels: working the errors out grows with
// the square of the triangles, and large meshes are seldom small on screen.
inline constexpr std::size_t kMostDetailTriangles = 4096;

// At most this many coarser levels.
inline constexpr std::size_t kMostCoarserLevels = 4;

// Coarser levels of the triangle list `data` (six floats a vertex), finest first: each has at
// most three quarters of the triangles of the one before and a larger error. None when the
// mesh is not a list of whole triangles with facet normals (every vertex's normal that of its
// triangle, to within a thousandth), has more than kMostDetailTriangles triangles or fewer
// than 24, or no simplification saves enough.
std::vector<DetailLevel> CoarserLevels(const std::vector<float>& data);

}  // namespace veltrane::preview
