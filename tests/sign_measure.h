// SPDX-License-Identifier: GPL-3.0-or-later
// What a sign's rules measure, taken from its mesh alone: the letters' top faces as outlines,
// the dots' apexes, and the closed dot's volume.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "mesh_checks.h"
#include "plate/dot_profile.h"
#include "scene/indexed_mesh.h"
#include "shapes/plane.h"

namespace veltrane::test {

// One letter's top face: its outline (rings, region on the left) and box.
struct LetterTop {
  shapes::Rings Outline;
  shapes::Box2 Box;
};

// The connected top faces at z == `top`, each as the rings of its boundary edges, sorted by
// line (highest first, lines apart by more than `lineGap`) and then from left to right.
inline std::vector<LetterTop> LetterTops(const scene::IndexedMesh& mesh, float top, double lineGap = 5) {
  std::vector<std::uint32_t> parent(mesh.Vertices.size());
  std::iota(parent.begin(), parent.end(), 0u);
  auto find = [&](std::uint32_t v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
  };
  std::set<std::pair<std::uint32_t, std::uint32_t>> edges;
  for (const auto& t : mesh.Triangles) {
    if (mesh.Vertices[t[0]].z != top || mesh.Vertices[t[1]].z != top || mesh.Vertices[t[2]].z != top) continue;
    for (int k = 0; k < 3; ++k) {
      edges.insert({t[k], t[(k + 1) % 3]});
      parent[find(t[k])] = find(t[(k + 1) % 3]);
    }
  }
  std::map<std::uint32_t, std::uint32_t> next;  // boundary: an edge whose reverse is no top edge
  for (const auto& [a, b] : edges) {
    if (!edges.count({b, a})) next[a] = b;
  }
  std::map<std::uint32_t, LetterTop> byRoot;
  std::set<std::uint32_t> done;
  for (const auto& [start, unused] : next) {
    if (done.count(start)) continue;
    shapes::Ring ring;
    for (std::uint32_t v = start; !done.count(v); v = next.at(v)) {
      done.insert(v);
      ring.push_back({mesh.Vertices[v].x, mesh.Vertices[v].y});
    }
    LetterTop& letter = byRoot[find(start)];
    letter.Outline.push_back(std::move(ring));
  }
  std::vector<LetterTop> letters;
  for (auto& [root, letter] : byRoot) {
    letter.Box = shapes::BoundsOf(letter.Outline);
    letters.push_back(std::move(letter));
  }
  std::sort(letters.begin(), letters.end(), [lineGap](const LetterTop& a, const LetterTop& b) {
    if (std::abs(a.Box.MinY - b.Box.MinY) > lineGap) return a.Box.MinY > b.Box.MinY;
    return a.Box.MinX < b.Box.MinX;
  });
  return letters;
}

// The vertices standing at z == `apex` (a dot's tip), as points of the plane, sorted.
inline std::vector<shapes::Point2> Apexes(const scene::IndexedMesh& mesh, float apex) {
  std::vector<shapes::Point2> points;
  for (const auto& v : mesh.Vertices) {
    if (v.z == apex) points.push_back({v.x, v.y});
  }
  std::sort(points.begin(), points.end(), [](auto a, auto b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
  return points;
}

// The volume the dot adds, closed by its foot: the foot's fan through the foot's centre, which
// is the origin of the offsets, adds nothing to the divergence sum.
inline double DotVolume(const plate::DotMesh& dot) {
  double sum = 0;
  for (const auto& t : dot.Side) {
    const auto at = [&](std::uint32_t i) { return Vec{dot.Offsets[i].x, dot.Offsets[i].y, dot.Offsets[i].z}; };
    sum += Dot(at(t[0]), Cross(at(t[1]), at(t[2])));
  }
  return sum / 6;
}

// The area of the triangles lying wholly at z == `z`, seen from above.
inline double AreaAt(const scene::IndexedMesh& mesh, float z) {
  double area = 0;
  for (const auto& t : mesh.Triangles) {
    if (mesh.Vertices[t[0]].z != z || mesh.Vertices[t[1]].z != z || mesh.Vertices[t[2]].z != z) continue;
    const Vec a = At(mesh, t[0]), b = At(mesh, t[1]), c = At(mesh, t[2]);
    area += std::abs(Cross(Sub(b, a), Sub(c, a)).z) / 2;
  }
  return area;
}

// Triangles that use the same three vertices as another, either way round.
inline std::size_t CoincidentTriangles(const scene::IndexedMesh& mesh) {
  std::set<std::array<std::uint32_t, 3>> seen;
  std::size_t repeated = 0;
  for (auto t : mesh.Triangles) {
    std::sort(t.begin(), t.end());
    if (!seen.insert(t).second) ++repeated;
  }
  return repeated;
}

}  // namespace veltrane::test
