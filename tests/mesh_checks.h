// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of closed indexed meshes, computed from the vertices and triangles alone.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "scene/indexed_mesh.h"

namespace veltrane::test {

struct EdgeReport {
  std::size_t Directed = 0;      // distinct directed edges
  std::size_t Repeated = 0;      // directed edges used by more than one triangle
  std::size_t Unpaired = 0;      // directed edges whose reverse no triangle uses
  std::size_t UnusedVertices = 0;
  std::size_t DuplicateVertices = 0;  // vertices at the place of an earlier one
  std::size_t Degenerate = 0;         // triangles with a repeated index
};

inline EdgeReport CheckEdges(const scene::IndexedMesh& mesh) {
  EdgeReport report;
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
  std::vector<bool> used(mesh.Vertices.size(), false);
  for (const auto& t : mesh.Triangles) {
    if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) ++report.Degenerate;
    for (int k = 0; k < 3; ++k) {
      ++uses[{t[k], t[(k + 1) % 3]}];
      used.at(t[k]) = true;
    }
  }
  report.Directed = uses.size();
  for (const auto& [edge, count] : uses) {
    if (count > 1) ++report.Repeated;
    if (!uses.count({edge.second, edge.first})) ++report.Unpaired;
  }
  report.UnusedVertices = static_cast<std::size_t>(std::count(used.begin(), used.end(), false));
  std::vector<std::tuple<float, float, float>> places;
  for (const auto& v : mesh.Vertices) places.emplace_back(v.x, v.y, v.z);
  std::sort(places.begin(), places.end());
  report.DuplicateVertices =
      static_cast<std::size_t>(places.end() - std::unique(places.begin(), places.end()));
  return report;
}

// V - E + F of a mesh whose every edge has two triangles.
inline long long EulerCharacteristic(const scene::IndexedMesh& mesh) {
  const auto faces = static_cast<long long>(mesh.Triangles.size());
  return static_cast<long long>(mesh.Vertices.size()) - faces * 3 / 2 + faces;
}

struct Vec {
  double x, y, z;
};
inline Vec At(const scene::IndexedMesh& mesh, std::uint32_t i) {
  const auto& v = mesh.Vertices[i];
  return {v.x, v.y, v.z};
}
inline Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Length(Vec a) { return std::sqrt(Dot(a, a)); }

// The enclosed volume by the divergence theorem: positive when the normals point out.
inline double SignedVolume(const scene::IndexedMesh& mesh) {
  double sum = 0;
  for (const auto& t : mesh.Triangles) {
    sum += Dot(At(mesh, t[0]), Cross(At(mesh, t[1]), At(mesh, t[2])));
  }
  return sum / 6;
}

// The smallest angle of any triangle, in degrees.
inline double SmallestAngle(const scene::IndexedMesh& mesh) {
  double smallest = 180;
  for (const auto& t : mesh.Triangles) {
    for (int k = 0; k < 3; ++k) {
      const Vec a = Sub(At(mesh, t[(k + 1) % 3]), At(mesh, t[k]));
      const Vec b = Sub(At(mesh, t[(k + 2) % 3]), At(mesh, t[k]));
      const double c = Dot(a, b) / (Length(a) * Length(b));
      smallest = std::min(smallest, std::acos(std::clamp(c, -1.0, 1.0)) * 180 / 3.14159265358979);
    }
  }
  return smallest;
}

}  // namespace veltrane::test
