// SPDX-License-Identifier: GPL-3.0-or-later
// GpuMesh: one mesh on the GPU (each distinct vertex once, indexed, in vertex-cache order) and
// what the outline and the fill passes need of it on the CPU: its triangles' corners, their
// bounds, its silhouette edges and, when it encloses one, its convex volume.
//
// Made, used and destroyed with its GL context current; its buffers are freed with it.
#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "outline/buried_triangles.h"
#include "outline/silhouette_edges.h"
#include "preview/detail_levels.h"
#include "preview/united_boxes.h"

namespace veltrane::preview {

// A mesh and its coarser levels: level 0 is the mesh itself.
inline constexpr std::size_t kDetailLevels = 1 + kMostCoarserLevels;

struct GpuMesh {
  QOpenGLBuffer Buffer{QOpenGLBuffer::VertexBuffer};  // interleaved position and normal
  QOpenGLBuffer Indices{QOpenGLBuffer::IndexBuffer};
  GLsizei Count = 0;  // indices
  GLenum IndexType = GL_UNSIGNED_SHORT;
  GLenum Mode = GL_TRIANGLES;
  std::uint64_t Serial = 0;  // unique among the meshes of one renderer, never 0

  // What the passes need, for an outlined mesh: the triangles' corners (nine floats each) and
  // their bounds, the edges that can show; for a triangle list also the vertices as given (six
  // floats each), and the convex volume they enclose, if they do. Empty for a fill only.
  std::vector<float> Data;
  std::vector<float> Corners;
  outline::Point3 Min{}, Max{};
  std::unique_ptr<outline::SilhouetteEdges> Edges;
  std::optional<outline::ConvexVolume> Volume;
  // For a closed triangle list that is a box with its faces along the axes (AxisBoxOf), that
  // box: its copies standing side by side may be drawn as the solid of their union.
  std::optional<AxisBox> Box;
  // Whether its fill is shaded per pixel (Shading::PerPixel): set by the maker of a mesh whose
  // large faces stand for many small ones shaded per vertex.
  bool ShadedPerPixel = false;

  // Coarser versions of an outlined triangle list, finest first, each with the most its surface
  // stands off this one's (DetailLevel::Error, in this mesh's units).
  struct Coarser {
    std::unique_ptr<GpuMesh> Mesh;
    float Error = 0;
  };
  std::vector<Coarser> CoarserLevels;
  bool LevelsMade = false;  // whether CoarserLevels was worked out

  // The mesh at `level` (0: this one; beyond the coarsest: the coarsest).
  GpuMesh& Level(std::size_t level) {
    if (level == 0 || CoarserLevels.empty()) return *this;
    return *CoarserLevels[std::min(level, CoarserLevels.size()) - 1].Mesh;
  }
  std::size_t LevelCount() const { return 1 + CoarserLevels.size(); }

  // Uploads interleaved vertices `data` (six floats each, drawn as `Mode`) and, when
  // `outlined`, works out the outline data above. `serial` names the mesh from now on.
  void Upload(const std::vector<float>& data, bool outlined, std::uint64_t serial);

  // Binds both buffers (the index buffer into the bound vertex array) and points the cel
  // program's position and normal attributes at the vertex buffer.
  void Bind(QOpenGLFunctions& gl);
};

}  // namespace veltrane::preview
