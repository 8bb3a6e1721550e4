// SPDX-License-Identifier: GPL-3.0-or-later
// Which silhouette lines of a closed mesh no eye can see where it stands among closed convex
// neighbours that overlap or touch it (a tile among the tiles around it, a dot sunk into its
// tile): an edge that runs inside a neighbour, or along a neighbour's face on the side the face
// hides. Plain C++ (no GL, no Qt).
#pragma once

#include <vector>

#include "outline/buried_triangles.h"
#include "outline/silhouette_edges.h"

namespace veltrane::outline {

// A convex neighbour of the mesh: the mesh's coordinates plus `Offset` are the volume's.
struct PlacedVolume {
  const ConvexVolume* Volume = nullptr;
  Point3 Offset{};
};

// Per edge of `edges` (closed: see SilhouetteEdges::EdgeCount), the silhouettes of it that the
// neighbours hide from every eye outside them, the bounds of the mesh and of those neighbours
// (as far as they reach within four of the mesh's extents round it), and the edges and
// triangles left to pick from (see HiddenSilhouettes).
//
// A silhouette of an edge between triangles A and B, the one drawn where A faces the eye and B
// does not, is hidden where every point of the edge lies in one neighbour such that every ray
// from such an eye to the point runs inside that neighbour just before it: the point lies
// inside the neighbour, or on faces of it whose outward normals m each satisfy
// -m = a nA - b nB with a, b >= 0 (the rays then come from behind those faces). The
// neighbour's fill, drawn opaque, then covers the line. Only whole edges are left out, and
// nothing where unsure: a point on a face counts as on it within a ten-thousandth of the
// neighbour's extent, an edge an interval of whose length no single neighbour covers is kept.
// Neighbours that the mesh only touches at a point or not at all change nothing.
HiddenSilhouettes FindHiddenSilhouettes(const SilhouetteEdges& edges,
                                        const std::vector<PlacedVolume>& neighbours);

}  // namespace veltrane::outline
