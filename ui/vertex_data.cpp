/*
 * Turns mesh data into flat float arrays on the CPU. One function packs a scene object's positions
 * and normals, another generates a sphere in the same six-float layout, and the last reads such an
 * array and keeps only the positions, triangle by triangle. They share no state; the six-float
 * layout is what ties them together.
 */
#include "ui/vertex_data.h"

#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltrane::ui {

std::vector<float> Interleave(const scene::TMeshObject& object) {
  const int count = object.VertexList.Count();
  // Normals are used only when there is exactly one for each vertex; a partial list is ignored as
  // a whole.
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
      // Not scaled to length 1: the length is twice the triangle's area, and a degenerate triangle
      // gets a zero normal.
      const QVector3D n = QVector3D::crossProduct(b - a, c - a);
      for (int k = 0; k < 3; ++k) {
        float* out = &data[static_cast<std::size_t>(t + k) * 6 + 3];
        out[0] = n.x(), out[1] = n.y(), out[2] = n.z();
      }
    }
  }
  return data;
}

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
      // At a pole one edge of the quad shrinks to a point, so only the other triangle is kept: 3
      // slices and 2 stacks give 6 triangles, 108 floats.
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
  // Every mode but a strip is read as separate triples. Four strip vertices give (0, 1, 2) and (2,
  // 1, 3).
  for (std::size_t i = 0; i + 2 < vertices; i += (mode == GL_TRIANGLE_STRIP ? 1 : 3)) {
    const bool odd = mode == GL_TRIANGLE_STRIP && i % 2 == 1;
    put(odd ? i + 1 : i);
    put(odd ? i : i + 1);
    put(i + 2);
  }
  return corners;
}

}  // namespace veltrane::ui
