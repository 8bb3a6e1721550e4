// The vertex data the preview uploads for its meshes: interleaved position and normal, six
// floats a vertex, and the triangle corners the silhouette edges are worked out from. Plain
// CPU work, no GL calls.
#pragma once

#include <qopengl.h>

#include <vector>

#include "ui/preview_scene.h"

namespace veltrane::ui {

// Interleaved position and normal, six floats a vertex. Without one normal per vertex a
// triangle list gets its facet normals from the winding; anything else gets zero normals.
std::vector<float> Interleave(const scene::TMeshObject& object);
// A sphere of `radius` about the origin as a triangle list with smooth normals, outward faces
// counter-clockwise; at least 3 slices and 2 stacks.
std::vector<float> SphereVertices(float radius, int slices, int stacks);
// The corners of the triangles GL draws from interleaved vertices (six floats each), nine floats
// a triangle; a strip's odd triangles run (i + 1, i, i + 2) as GL winds them.
std::vector<float> TriangleCorners(const std::vector<float>& data, GLenum mode);

}  // namespace veltrane::ui
