// SPDX-License-Identifier: GPL-3.0-or-later
// The vertex data the preview uploads for its meshes: interleaved position and normal, six
// floats a vertex, and the triangle corners the silhouette edges are worked out from. Plain
// CPU work, no GL calls.
#pragma once

#include <qopengl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "preview/preview_scene.h"

namespace veltrane::preview {

// Interleaved position and normal, six floats a vertex. Without one normal per vertex a
// triangle list gets its facet normals from the winding; anything else gets zero normals.
std::vector<float> Interleave(const scene::TMeshObject& object);
// A sphere of `radius` about the origin as a triangle list with smooth normals, outward faces
// counter-clockwise; at least 3 slices and 2 stacks.
std::vector<float> SphereVertices(float radius, int slices, int stacks);
// The corners of the triangles GL draws from interleaved vertices (six floats each), nine floats
// a triangle; a strip's odd triangles run (i + 1, i, i + 2) as GL winds them.
std::vector<float> TriangleCorners(const std::vector<float>& data, GLenum mode);

// Interleaved vertices (six floats each) with the indices that draw them.
struct IndexedVertices {
  std::vector<float> Vertices;
  std::vector<std::uint32_t> Indices;
};

// The same primitives from each distinct vertex once: vertices whose six floats are equal bit for
// bit are one, numbered in the order of their first use, so every corner keeps exactly the
// values it had (meshoptimizer's vertex remap). A strip keeps its order; a triangle list's
// triangles are reordered for the post-transform vertex cache when that saves misses
// (OrderForVertexCache), its vertices then numbered again in the order the new one uses them.
IndexedVertices IndexVertices(const std::vector<float>& data, GLenum mode);

// The triangles of `indices` (three a triangle) in an order that a small first-in first-out
// vertex cache of `cacheSize` entries misses less often (meshoptimizer's ordering for such a
// cache); the triangles keep their corner order. The given order comes back when no better one
// is found.
std::vector<std::uint32_t> OrderForVertexCache(const std::vector<std::uint32_t>& indices,
                                               std::size_t vertexCount, std::size_t cacheSize = 32);

// Vertices transformed per triangle drawn through a first-in first-out cache of `cacheSize`
// entries: 3 at worst, near 0.5 for large smooth meshes (meshoptimizer's cache analysis).
double CacheMissRatio(const std::vector<std::uint32_t>& indices, std::size_t cacheSize = 32);

}  // namespace veltrane::preview
