// SPDX-License-Identifier: GPL-3.0-or-later
// IndexedMesh: one closed triangle mesh as a vertex table and triangles of vertex indices, the
// form in which a model that is built whole (not assembled from part instances) is handed to
// the writers and the preview.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "scene/vector_types.h"

namespace veltrane::scene {

struct IndexedMesh {
  std::vector<TAffineVector> Vertices;
  // Counter-clockwise seen from outside: the right-hand normal of each triangle points out.
  std::vector<std::array<std::uint32_t, 3>> Triangles;
};

struct MeshBounds {
  TAffineVector Min;
  TAffineVector Max;
};

// The smallest box around every vertex; all zero for a mesh without vertices.
MeshBounds BoundsOf(const IndexedMesh& mesh);

}  // namespace veltrane::scene
