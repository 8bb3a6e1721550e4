// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/vertex_data.h"

#include <QVector3D>

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltrane::preview {

// Turns mesh objects and spheres into vertices of six floats, position then normal, and makes them
// cheaper to draw. Interleave and SphereVertices produce the plain vertices; TriangleCorners
// reduces such data to bare triangle positions, and IndexVertices merges equal vertices behind an
// index list. For triangle lists IndexVertices asks OrderForVertexCache for a better order, and
// both compare old and new with CacheMissRatio, so a new order is kept only where it lowers the
// ratio. The functions share no state.
std::vector<float> Interleave(const scene::TMeshObject& object) {
  const int count = object.VertexList.Count();
  // Normals are used only when there is one per vertex; otherwise they start as zero and stay so
  // unless the object is a triangle list.
  const bool haveNormals = object.NormalList.Count() == count;
  std::vector<float> data(static_cast<std::size_t>(count) * 6, 0.0f);
  for (int i = 0; i < count; ++i) {
    const scene::TAffineVector v = object.VertexList[i];
    const scene::TAffineVector n = haveNormals ? object.NormalList[i] : scene::TAffineVector{};
    float* out = &data[static_cast<std::size_t>(i) * 6];
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
    out[3] = n.x, out[4] = n.y, out[5] = n.z;
  }
  if (!haveNormals && object.PrimitiveMode == scene::TMeshObjectMode::TriangleList) {
    for (int t = 0; t + 2 < count; t += 3) {
      const QVector3D a(object.VertexList[t].x, object.VertexList[t].y, object.VertexList[t].z);
      const QVector3D b(object.VertexList[t + 1].x, object.VertexList[t + 1].y,
                        object.VertexList[t + 1].z);
      const QVector3D c(object.VertexList[t + 2].x, object.VertexList[t + 2].y,
                        object.VertexList[t + 2].z);
      // Points to the side from which a, b, c run counter-clockwise. Its length is twice the
      // triangle's area, not 1, and a triangle without area gets a zero normal.
      const QVector3D n = QVector3D::crossProduct(b - a, c - a);
      for (int k = 0; k < 3; ++k) {
        float* out = &data[static_cast<std::size_t>(t + k) * 6 + 3];
        out[0] = n.x(), out[1] = n.y(), out[2] = n.z();
      }
    }
  }
  return data;
}

// Works in rings from the +y pole down to the -y pole. Fewer than 3 slices or 2 stacks would
// enclose no volume, so smaller counts are raised to these.
std::vector<float> SphereVertices(float radius, int slices, int stacks) {
  slices = std::max(slices, 3);
  stacks = std::max(stacks, 2);
  auto point = [&](int stack, int slice) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(stack) / stacks;
    const float azimuth = 2.0f * std::numbers::pi_v<float> * static_cast<float>(slice) / slices;
    return QVector3D(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                     -std::sin(polar) * std::sin(azimuth));
  };
  std::vector<float> data;
  auto put = [&](const QVector3D& n) {
    const QVector3D p = n * radius;
    data.insert(data.end(), {p.x(), p.y(), p.z(), n.x(), n.y(), n.z()});
  };
  for (int stack = 0; stack < stacks; ++stack) {
    for (int slice = 0; slice < slices; ++slice) {
      const QVector3D a = point(stack, slice), b = point(stack + 1, slice);
      const QVector3D c = point(stack + 1, slice + 1), d = point(stack, slice + 1);
      // At a pole two corners of the quad coincide, so the first and the last stack give one
      // triangle per slice and the others two: 3 slices and 2 stacks make 6 triangles.
      if (stack > 0) put(a), put(b), put(d);
      if (stack + 1 < stacks) put(b), put(c), put(d);
    }
  }
  return data;
}

std::vector<float> TriangleCorners(const std::vector<float>& data, GLenum mode) {
  const std::size_t vertices = data.size() / 6;
  std::vector<float> corners;
  auto put = [&](std::size_t v) { corners.insert(corners.end(), &data[v * 6], &data[v * 6 + 3]); };
  for (std::size_t i = 0; i + 2 < vertices; i += (mode == GL_TRIANGLE_STRIP ? 1 : 3)) {
    // Every second triangle of a strip winds the other way, so its first two corners are swapped:
    // vertices 0 to 3 give 0 1 2 and 2 1 3.
    const bool odd = mode == GL_TRIANGLE_STRIP && i % 2 == 1;
    put(odd ? i + 1 : i);
    put(odd ? i : i + 1);
    put(i + 2);
  }
  return corners;
}

IndexedVertices IndexVertices(const std::vector<float>& data, GLenum mode) {
  constexpr std::size_t kVertexBytes = 6 * sizeof(float);
  const std::size_t vertices = data.size() / 6;
  IndexedVertices mesh;
  if (vertices == 0) return mesh;
  // meshoptimizer compares vertices byte for byte and numbers them in the order of first use.
  std::vector<unsigned int> remap(vertices);
  const std::size_t unique =
      meshopt_generateVertexRemap(remap.data(), nullptr, vertices, data.data(), vertices, kVertexBytes);
  mesh.Vertices.resize(unique * 6);
  meshopt_remapVertexBuffer(mesh.Vertices.data(), data.data(), vertices, kVertexBytes, remap.data());
  // The input has no indices of its own, so the remap table is the index list: vertices A B C C B
  // D give 0 1 2 2 1 3 and four unique vertices.
  mesh.Indices.assign(remap.begin(), remap.end());
  // In a strip the order of the indices is what forms the triangles, so only lists may be
  // reordered.
  if (mode == GL_TRIANGLES) {
    std::vector<std::uint32_t> ordered = OrderForVertexCache(mesh.Indices, unique);
    if (CacheMissRatio(ordered) < CacheMissRatio(mesh.Indices)) {
      // Renumbered in the order of first use again, so that the vertex buffer is read forwards.
      std::vector<float> vertexData(mesh.Vertices.size());
      meshopt_optimizeVertexFetch(vertexData.data(), ordered.data(), ordered.size(),
                                  mesh.Vertices.data(), unique, kVertexBytes);
      mesh.Vertices = std::move(vertexData);
      mesh.Indices = std::move(ordered);
    }
  }
  return mesh;
}

std::vector<std::uint32_t> OrderForVertexCache(const std::vector<std::uint32_t>& indices,
                                               std::size_t vertexCount, std::size_t cacheSize) {
  const std::size_t triangles = indices.size() / 3;
  if (triangles == 0 || cacheSize < 4) return indices;
  std::vector<std::uint32_t> ordered(triangles * 3);
  meshopt_optimizeVertexCacheFifo(ordered.data(), indices.data(), triangles * 3, vertexCount,
                                  static_cast<unsigned int>(cacheSize));
  if (CacheMissRatio(ordered, cacheSize) >= CacheMissRatio(indices, cacheSize)) return indices;
  return ordered;
}

// Vertices transformed per triangle in a simulated cache; 3 means no reuse. Triangles 0 1 2 and 2
// 1 3 give 4 / 2 = 2 when vertices 1 and 2 are still cached.
double CacheMissRatio(const std::vector<std::uint32_t>& indices, std::size_t cacheSize) {
  if (indices.size() < 3) return 0.0;
  const std::uint32_t vertexCount = *std::max_element(indices.begin(), indices.end()) + 1;
  const meshopt_VertexCacheStatistics statistics = meshopt_analyzeVertexCache(
      indices.data(), indices.size() / 3 * 3, vertexCount, static_cast<unsigned int>(cacheSize), 0, 0);
  return static_cast<double>(statistics.vertices_transformed) /
         static_cast<double>(indices.size() / 3);
}

}  // namespace veltrane::preview
