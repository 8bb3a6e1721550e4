// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/gpu_mesh.h"

#include <algorithm>

#include "preview/cel_program.h"
#include "preview/vertex_data.h"

namespace veltrane::preview {

// Puts a mesh on the GPU as indexed vertices and, for an outlined one, derives the CPU data in
// dependency order: corners, then edges from them, then a convex volume from both, and a box only
// where there is a volume. Upload must come before Bind, with Mode already set, since it decides
// how the data is read.
void GpuMesh::Upload(const std::vector<float>& data, bool outlined, std::uint64_t serial) {
  const IndexedVertices mesh = IndexVertices(data, Mode);
  Buffer.create();
  Buffer.bind();
  Buffer.allocate(mesh.Vertices.data(), static_cast<int>(mesh.Vertices.size() * sizeof(float)));
  Indices.create();
  Indices.bind();
  // 16-bit indices reach 65535, so 65536 vertices still fit.
  if (mesh.Vertices.size() / 6 <= 65536) {
    const std::vector<GLushort> shortIndices(mesh.Indices.begin(), mesh.Indices.end());
    IndexType = GL_UNSIGNED_SHORT;
    Indices.allocate(shortIndices.data(), static_cast<int>(shortIndices.size() * sizeof(GLushort)));
  } else {
    IndexType = GL_UNSIGNED_INT;
    Indices.allocate(mesh.Indices.data(),
                     static_cast<int>(mesh.Indices.size() * sizeof(std::uint32_t)));
  }
  Count = static_cast<GLsizei>(mesh.Indices.size());
  Serial = serial;
  if (!outlined) return;
  Corners = TriangleCorners(data, Mode);
  Edges = std::make_unique<outline::SilhouetteEdges>(Corners);
  for (std::size_t i = 0; i + 3 <= Corners.size(); i += 3) {
    for (std::size_t c = 0; c < 3; ++c) {
      // The first corner seeds the bounds, so that the zeros they start with do not count as a
      // point.
      Min[c] = i ? std::min(Min[c], Corners[i + c]) : Corners[i + c];
      Max[c] = i ? std::max(Max[c], Corners[i + c]) : Corners[i + c];
    }
  }
  if (Mode == GL_TRIANGLES) {
    Data = data;
    Volume = outline::ConvexVolume::Of(*Edges, Corners);
    if (Volume) Box = AxisBoxOf(Data);
  }
}

// A vertex takes 24 bytes, with its normal starting at byte 12.
void GpuMesh::Bind(QOpenGLFunctions& gl) {
  Buffer.bind();
  Indices.bind();  // into the bound vertex array, which other draws bind their own to
  gl.glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  gl.glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                           reinterpret_cast<const void*>(3 * sizeof(float)));
}

}  // namespace veltrane::preview
