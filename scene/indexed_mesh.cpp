// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/indexed_mesh.h"

#include <algorithm>

namespace veltrane::scene {

// Finds a mesh's box from its vertex table alone, so a vertex that no triangle uses still widens
// it.
MeshBounds BoundsOf(const IndexedMesh& mesh) {
  if (mesh.Vertices.empty()) return {};
  // Starting at zero would pull the origin in: x values 5 and 8 must give 5 to 8, not 0 to 8.
  MeshBounds bounds{mesh.Vertices.front(), mesh.Vertices.front()};
  for (const TAffineVector& v : mesh.Vertices) {
    bounds.Min = {std::min(bounds.Min.x, v.x), std::min(bounds.Min.y, v.y),
                  std::min(bounds.Min.z, v.z)};
    bounds.Max = {std::max(bounds.Max.x, v.x), std::max(bounds.Max.y, v.y),
                  std::max(bounds.Max.z, v.z)};
  }
  return bounds;
}

}  // namespace veltrane::scene
