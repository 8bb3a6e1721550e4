// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/vertex_data.h"

#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <numbers>
#include <string_view>
#include <unordered_map>

namespace veltrane::preview {

std::vector<float> Interleave(const scene::TMeshObject& object) {
  const int count = object.VertexList.Count();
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
  mesh.Indices.reserve(vertices);
  std::unordered_map<std::string_view, std::uint32_t> known;
  known.reserve(vertices);
  const char* bytes = reinterpret_cast<const char*>(data.data());
  for (std::size_t v = 0; v < vertices; ++v) {
    const std::string_view key(bytes + v * kVertexBytes, kVertexBytes);
    const auto [it, added] = known.try_emplace(key, static_cast<std::uint32_t>(known.size()));
    if (added) mesh.Vertices.insert(mesh.Vertices.end(), &data[v * 6], &data[v * 6 + 6]);
    mesh.Indices.push_back(it->second);
  }
  if (mode == GL_TRIANGLES) {
    std::vector<std::uint32_t> ordered =
        OrderForVertexCache(mesh.Indices, mesh.Vertices.size() / 6);
    if (CacheMissRatio(ordered) < CacheMissRatio(mesh.Indices)) {
      // Renumbered in the order of first use again, so that the vertex buffer is read forwards.
      std::vector<std::uint32_t> renumber(mesh.Vertices.size() / 6, UINT32_MAX);
      std::vector<float> vertexData;
      vertexData.reserve(mesh.Vertices.size());
      for (std::uint32_t& index : ordered) {
        if (renumber[index] == UINT32_MAX) {
          renumber[index] = static_cast<std::uint32_t>(vertexData.size() / 6);
          vertexData.insert(vertexData.end(), &mesh.Vertices[index * 6],
                            &mesh.Vertices[index * 6 + 6]);
        }
        index = renumber[index];
      }
      mesh.Vertices = std::move(vertexData);
      mesh.Indices = std::move(ordered);
    }
  }
  return mesh;
}

namespace {

// Forsyth's scores: a vertex's place in the cache (the last triangle's three corners alike, the
// rest falling off with their age) plus a bonus for having few triangles left to draw.
constexpr float kLastTriangleScore = 0.75f;
constexpr float kCacheDecayPower = 1.5f;
constexpr float kValenceBoostScale = 2.0f;
constexpr float kValenceBoostPower = 0.5f;

float VertexScore(int cachePosition, std::size_t cacheSize, std::uint32_t trianglesLeft) {
  if (trianglesLeft == 0) return -1.0f;
  float score = 0.0f;
  if (cachePosition >= 0) {
    if (cachePosition < 3) {
      score = kLastTriangleScore;
    } else {
      const float scaler = 1.0f / static_cast<float>(cacheSize - 3);
      score = std::pow(1.0f - static_cast<float>(cachePosition - 3) * scaler, kCacheDecayPower);
    }
  }
  return score + kValenceBoostScale *
                     std::pow(static_cast<float>(trianglesLeft), -kValenceBoostPower);
}

}  // namespace

std::vector<std::uint32_t> OrderForVertexCache(const std::vector<std::uint32_t>& indices,
                                               std::size_t vertexCount, std::size_t cacheSize) {
  const std::size_t triangles = indices.size() / 3;
  if (triangles == 0 || cacheSize < 4) return indices;
  // The triangles of each vertex.
  std::vector<std::uint32_t> firstOf(vertexCount + 1, 0);
  for (std::uint32_t index : indices) ++firstOf[index + 1];
  for (std::size_t v = 0; v < vertexCount; ++v) firstOf[v + 1] += firstOf[v];
  std::vector<std::uint32_t> trianglesOf(triangles * 3);
  {
    std::vector<std::uint32_t> fill(firstOf.begin(), firstOf.end() - 1);
    for (std::size_t i = 0; i < triangles * 3; ++i) {
      trianglesOf[fill[indices[i]]++] = static_cast<std::uint32_t>(i / 3);
    }
  }
  std::vector<std::uint32_t> left(vertexCount);
  for (std::size_t v = 0; v < vertexCount; ++v) left[v] = firstOf[v + 1] - firstOf[v];
  std::vector<int> position(vertexCount, -1);
  std::vector<float> vertexScore(vertexCount);
  for (std::size_t v = 0; v < vertexCount; ++v) {
    vertexScore[v] = VertexScore(-1, cacheSize, left[v]);
  }
  std::vector<std::uint8_t> drawn(triangles, 0);

  std::vector<std::uint32_t> out;
  out.reserve(indices.size());
  std::vector<std::uint32_t> cache, next;
  std::size_t scanFrom = 0;  // every triangle before it is drawn
  std::int64_t best = -1;
  for (std::size_t emitted = 0; emitted < triangles; ++emitted) {
    if (best < 0) {  // nothing in the cache to go on with: the first triangle not yet drawn
      while (drawn[scanFrom]) ++scanFrom;
      best = static_cast<std::int64_t>(scanFrom);
    }
    const std::size_t t = static_cast<std::size_t>(best);
    drawn[t] = 1;
    next.clear();
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t v = indices[t * 3 + static_cast<std::size_t>(k)];
      out.push_back(v);
      next.push_back(v);
      // Take the triangle off the vertex's list.
      auto* from = &trianglesOf[firstOf[v]];
      auto* to = from + left[v];
      *std::find(from, to, static_cast<std::uint32_t>(t)) = *(to - 1);
      --left[v];
    }
    for (std::uint32_t v : cache) {
      if (std::find(next.begin(), next.end(), v) == next.end()) next.push_back(v);
    }
    // Vertices falling out of the cache keep their scores updated too.
    for (std::size_t i = 0; i < next.size(); ++i) {
      const std::uint32_t v = next[i];
      position[v] = i < cacheSize ? static_cast<int>(i) : -1;
      vertexScore[v] = VertexScore(position[v], cacheSize, left[v]);
    }
    if (next.size() > cacheSize) next.resize(cacheSize);
    cache.swap(next);
    best = -1;
    float bestScore = -1.0f;
    for (std::uint32_t v : cache) {
      for (std::uint32_t i = 0; i < left[v]; ++i) {
        const std::uint32_t u = trianglesOf[firstOf[v] + i];
        const float score = vertexScore[indices[u * 3]] + vertexScore[indices[u * 3 + 1]] +
                            vertexScore[indices[u * 3 + 2]];
        if (score > bestScore) bestScore = score, best = u;
      }
    }
  }
  return out;
}

double CacheMissRatio(const std::vector<std::uint32_t>& indices, std::size_t cacheSize) {
  if (indices.size() < 3) return 0.0;
  std::deque<std::uint32_t> cache;
  std::size_t misses = 0;
  for (std::uint32_t index : indices) {
    if (std::find(cache.begin(), cache.end(), index) != cache.end()) continue;
    ++misses;
    cache.push_back(index);
    if (cache.size() > cacheSize) cache.pop_front();
  }
  return static_cast<double>(misses) / static_cast<double>(indices.size() / 3);
}

}  // namespace veltrane::preview
