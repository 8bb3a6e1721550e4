// SPDX-License-Identifier: GPL-3.0-or-later
#include "outline/silhouette_edges.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace veltrane::outline {
namespace {

constexpr float kWeldFraction = 1e-5f;

double Determinant(const double a[3][3]) {
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
         a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

double AxesDeterminant(const scene::TMatrix4f& m) {
  const double a[3][3] = {{m[0][0], m[0][1], m[0][2]},
                          {m[1][0], m[1][1], m[1][2]},
                          {m[2][0], m[2][1], m[2][2]}};
  return Determinant(a);
}

// The row vector p times rows 0..2 plus row 3, in the order the cel vertex program sums it, so
// that a translated instance lands on exactly the floats its fill does.
Point3 ToWorld(const scene::TMatrix4f& m, const float* p) {
  Point3 w;
  for (int c = 0; c < 3; ++c) w[c] = p[0] * m[0][c] + p[1] * m[1][c] + p[2] * m[2][c] + m[3][c];
  return w;
}

// Whether the placement's axes are those of the world: it only translates. Such placements (the
// plate's parts) take the shortcuts below, which give the same floats as the general way, as
// products with 0 and 1 are exact.
bool Translates(const scene::TMatrix4f& m) {
  return m[0][0] == 1 && m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 && m[1][1] == 1 &&
         m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0 && m[2][2] == 1;
}

// Whether `eyeWorld` is within `nearReach` of the box from `low` to `high` (object coordinates)
// placed in the world by `world`.
bool NearBounds(const Point3& objectLow, const Point3& objectHigh, const scene::TMatrix4f& world,
                const Point3& eyeWorld, float nearReach) {
  Point3 low{}, high{};
  const bool translates = Translates(world);
  if (translates) {
    for (int c = 0; c < 3; ++c) {
      low[c] = objectLow[c] + world[3][c];
      high[c] = objectHigh[c] + world[3][c];
    }
  }
  for (int corner = 0; corner < 8 && !translates; ++corner) {
    const float p[3] = {(corner & 1) ? objectHigh[0] : objectLow[0],
                        (corner & 2) ? objectHigh[1] : objectLow[1],
                        (corner & 4) ? objectHigh[2] : objectLow[2]};
    const Point3 w = ToWorld(world, p);
    for (int c = 0; c < 3; ++c) {
      low[c] = corner ? std::min(low[c], w[c]) : w[c];
      high[c] = corner ? std::max(high[c], w[c]) : w[c];
    }
  }
  double squared = 0.0;
  for (int c = 0; c < 3; ++c) {
    const double outside =
        std::max({double{low[c]} - eyeWorld[c], 0.0, eyeWorld[c] - double{high[c]}});
    squared += outside * outside;
  }
  const double reach = static_cast<double>(nearReach) * 1.01 + 1e-6;
  return !(squared > reach * reach);  // a bound that is not a number counts as near
}

struct CellHash {
  std::size_t operator()(const std::array<std::int64_t, 3>& c) const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::int64_t v : c) h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};

}  // namespace

Point3 WorldToObject(const scene::TMatrix4f& m, const Point3& p, bool* invertible) {
  if (Translates(m)) {
    // A translation (the dots of a plate): what Cramer's rule below gives, without its work.
    if (invertible) *invertible = true;
    return {static_cast<float>(p[0] - static_cast<double>(m[3][0])),
            static_cast<float>(p[1] - static_cast<double>(m[3][1])),
            static_cast<float>(p[2] - static_cast<double>(m[3][2]))};
  }
  const double a[3][3] = {{m[0][0], m[0][1], m[0][2]},
                          {m[1][0], m[1][1], m[1][2]},
                          {m[2][0], m[2][1], m[2][2]}};
  const double det = Determinant(a);
  const bool ok = det != 0.0 && std::isfinite(det);
  if (invertible) *invertible = ok;
  if (!ok) return {};
  const double q[3] = {p[0] - static_cast<double>(m[3][0]), p[1] - static_cast<double>(m[3][1]),
                       p[2] - static_cast<double>(m[3][2])};
  // Row vector q times the inverse of a, by Cramer's rule on o * a = q.
  Point3 o;
  for (int k = 0; k < 3; ++k) {
    double b[3][3];
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) b[r][c] = (r == k) ? q[c] : a[r][c];
    }
    o[k] = static_cast<float>(Determinant(b) / det);
  }
  return o;
}

SilhouetteEdges::SilhouetteEdges(std::vector<float> corners) : m_corners(std::move(corners)) {
  const std::size_t triangles = m_corners.size() / 9;
  m_corners.resize(triangles * 9);
  m_planes.resize(triangles * 4);
  m_drawn.assign(triangles, 1);
  bool any = false;
  for (std::size_t i = 0; i < triangles * 3; ++i) {
    const float* p = &m_corners[i * 3];
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
    for (int c = 0; c < 3; ++c) {
      m_min[c] = any ? std::min(m_min[c], p[c]) : p[c];
      m_max[c] = any ? std::max(m_max[c], p[c]) : p[c];
    }
    any = true;
  }
  for (std::size_t t = 0; t < triangles; ++t) {
    const float* v = &m_corners[t * 9];
    const double e1[3] = {double{v[3]} - v[0], double{v[4]} - v[1], double{v[5]} - v[2]};
    const double e2[3] = {double{v[6]} - v[0], double{v[7]} - v[1], double{v[8]} - v[2]};
    double* plane = &m_planes[t * 4];
    plane[0] = e1[1] * e2[2] - e1[2] * e2[1];
    plane[1] = e1[2] * e2[0] - e1[0] * e2[2];
    plane[2] = e1[0] * e2[1] - e1[1] * e2[0];
    plane[3] = plane[0] * v[0] + plane[1] * v[1] + plane[2] * v[2];
  }
  std::vector<std::uint32_t> vertexOf;
  Weld(vertexOf);
  FindEdges(vertexOf);
}

// Gives each corner the index of its welded vertex: of the vertices within the weld distance
// (in every coordinate) of it whose weld cells (cubes of that size) are next to its own, the
// first in the order of those cells (x, then y, then z, from below) and then the first made.
// The vertices are kept by blocks of kBlock cells a side, so that a corner looks into two
// blocks along an axis only where it lies within a cell of a block's side.
void SilhouetteEdges::Weld(std::vector<std::uint32_t>& vertexOf) const {
  constexpr std::int64_t kBlock = 4;
  const auto blockOf = [](std::int64_t cell) {
    return cell >= 0 ? cell / kBlock : -((-cell + kBlock - 1) / kBlock);
  };
  const std::size_t count = m_corners.size() / 3;
  vertexOf.resize(count);
  float extent = 0.0f;
  for (int c = 0; c < 3; ++c) extent = std::max(extent, m_max[c] - m_min[c]);
  const double tolerance = static_cast<double>(extent) * kWeldFraction;
  constexpr std::uint32_t kNone = ~std::uint32_t{0};
  // Per block, the last vertex made in it; per vertex, the one made before it in its block.
  std::unordered_map<std::array<std::int64_t, 3>, std::uint32_t, CellHash> blocks;
  blocks.reserve(count / 4);
  std::vector<std::uint32_t> before;
  std::vector<std::array<std::int64_t, 3>> cellOf;  // per welded vertex
  std::vector<std::uint32_t> firstCorner;           // per welded vertex
  for (std::size_t i = 0; i < count; ++i) {
    const float* p = &m_corners[i * 3];
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]) || tolerance == 0) {
      // Exact matching only (one point, or a corner that is not a number: a vertex of its own).
      std::uint32_t found = static_cast<std::uint32_t>(firstCorner.size());
      if (std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2])) {
        for (std::uint32_t v = 0; v < firstCorner.size(); ++v) {
          const float* q = &m_corners[firstCorner[v] * 3];
          if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) found = v;
        }
      }
      if (found == firstCorner.size()) {
        firstCorner.push_back(static_cast<std::uint32_t>(i));
        cellOf.push_back({});
        before.push_back(kNone);
      }
      vertexOf[i] = found;
      continue;
    }
    std::array<std::int64_t, 3> cell;
    for (int c = 0; c < 3; ++c) {
      cell[c] = static_cast<std::int64_t>(std::floor((p[c] - m_min[c]) / tolerance));
    }
    std::uint32_t found = kNone;
    std::array<std::int64_t, 3> foundStep{};
    std::array<std::int64_t, 3> block;
    for (block[0] = blockOf(cell[0] - 1); block[0] <= blockOf(cell[0] + 1); ++block[0]) {
      for (block[1] = blockOf(cell[1] - 1); block[1] <= blockOf(cell[1] + 1); ++block[1]) {
        for (block[2] = blockOf(cell[2] - 1); block[2] <= blockOf(cell[2] + 1); ++block[2]) {
          const auto it = blocks.find(block);
          if (it == blocks.end()) continue;
          for (std::uint32_t v = it->second; v != kNone; v = before[v]) {
            const std::array<std::int64_t, 3> step{cellOf[v][0] - cell[0], cellOf[v][1] - cell[1],
                                                   cellOf[v][2] - cell[2]};
            if (std::abs(step[0]) > 1 || std::abs(step[1]) > 1 || std::abs(step[2]) > 1) continue;
            const float* q = &m_corners[firstCorner[v] * 3];
            if (!(std::abs(double{p[0]} - q[0]) <= tolerance &&
                  std::abs(double{p[1]} - q[1]) <= tolerance &&
                  std::abs(double{p[2]} - q[2]) <= tolerance)) {
              continue;
            }
            if (found == kNone || step < foundStep || (step == foundStep && v < found)) {
              found = v;
              foundStep = step;
            }
          }
        }
      }
    }
    if (found == kNone) {
      found = static_cast<std::uint32_t>(firstCorner.size());
      firstCorner.push_back(static_cast<std::uint32_t>(i));
      cellOf.push_back(cell);
      const std::array<std::int64_t, 3> home{blockOf(cell[0]), blockOf(cell[1]), blockOf(cell[2])};
      auto [it, added] = blocks.try_emplace(home, found);
      before.push_back(added ? kNone : it->second);
      it->second = found;
    }
    vertexOf[i] = found;
  }
}

// Matches the triangles' sides into edges and decides whether the surface is closed.
void SilhouetteEdges::FindEdges(const std::vector<std::uint32_t>& vertexOf) {
  // Every side of a triangle of area, by the vertices it joins (the lower first), in the order
  // the sides come: those of one edge side by side once sorted.
  struct Seen {
    std::uint64_t key;
    Side side;
    bool forward;  // running from the lower vertex up
  };
  const std::size_t triangles = m_drawn.size();
  std::vector<Seen> sides;
  sides.reserve(triangles * 3);
  double volume = 0.0;
  bool closed = triangles > 0;
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::uint32_t* v = &vertexOf[t * 3];
    if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) {
      m_drawn[t] = 0;
      continue;
    }
    const float* p = &m_corners[t * 9];
    volume += double{p[0]} * (double{p[4]} * p[8] - double{p[5]} * p[7]) -
              double{p[1]} * (double{p[3]} * p[8] - double{p[5]} * p[6]) +
              double{p[2]} * (double{p[3]} * p[7] - double{p[4]} * p[6]);
    for (std::uint32_t k = 0; k < 3; ++k) {
      const std::uint32_t from = v[k], to = v[(k + 1) % 3];
      const std::uint64_t key = (std::uint64_t{std::min(from, to)} << 32) | std::max(from, to);
      sides.push_back({key, static_cast<Side>(t * 4 + k), from < to});
    }
  }
  std::sort(sides.begin(), sides.end(), [](const Seen& x, const Seen& y) {
    return x.key < y.key || (x.key == y.key && x.side < y.side);
  });
  // Each edge the first two sides of its vertices; closed where every edge has exactly two,
  // running opposite ways.
  for (std::size_t i = 0; i < sides.size();) {
    std::size_t end = i + 1;
    while (end < sides.size() && sides[end].key == sides[i].key) ++end;
    if (end - i != 2 || sides[i].forward == sides[i + 1].forward) closed = false;
    if (!closed) break;
    m_edges.push_back({sides[i].side, sides[i + 1].side});
    i = end;
  }
  m_closed = closed && volume > 0.0 && std::isfinite(volume);
  if (!m_closed) m_edges.clear();
  // Edges in the order of their first triangle: the lines come out in drawing order.
  std::sort(m_edges.begin(), m_edges.end(),
            [](const EdgePair& x, const EdgePair& y) { return x.a < y.a; });
}

void SilhouetteEdges::AppendSide(const scene::TMatrix4f& world, Side side,
                                 std::vector<float>& out) const {
  const std::size_t t = side / 4, k = side % 4;
  const Point3 from = ToWorld(world, &m_corners[t * 9 + k * 3]);
  const Point3 to = ToWorld(world, &m_corners[t * 9 + ((k + 1) % 3) * 3]);
  const std::size_t at = out.size();
  out.resize(at + 6);
  std::copy(from.begin(), from.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
  std::copy(to.begin(), to.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 3));
}

// Whether the eye is within `nearReach` of the mesh's bounds placed in the world: then the near
// plane may cut away front faces that would hide an edge behind them.
bool SilhouetteEdges::NearTheEye(const scene::TMatrix4f& world, const Point3& eyeWorld,
                                 float nearReach) const {
  return NearBounds(m_min, m_max, world, eyeWorld, nearReach);
}

void SilhouetteEdges::AppendLines(const scene::TMatrix4f& world, const Point3& eyeWorld,
                                  float nearReach, std::vector<float>& out) const {
  AppendMarked(world, eyeWorld, nearReach, nullptr, out);
}

void SilhouetteEdges::AppendLines(const scene::TMatrix4f& world, const Point3& eyeWorld,
                                  float nearReach, const HiddenSilhouettes& hidden,
                                  std::vector<float>& out) const {
  const bool usable = MarksApply(world, eyeWorld, nearReach, hidden);
  AppendMarked(world, eyeWorld, nearReach, usable ? &hidden : nullptr, out);
}

bool SilhouetteEdges::MarksApply(const scene::TMatrix4f& world, const Point3& eyeWorld,
                                 float nearReach, const HiddenSilhouettes& hidden) const {
  return hidden.Listed && hidden.Edges.size() == m_edges.size() &&
         !NearBounds(hidden.Min, hidden.Max, world, eyeWorld, nearReach);
}

std::vector<std::uint8_t> SilhouetteEdges::CandidateMarks(const HiddenSilhouettes& hidden) const {
  std::vector<std::uint8_t> marks;
  if (!m_closed || !hidden.Listed || hidden.Edges.size() != m_edges.size()) return marks;
  for (std::size_t e = 0; e < m_edges.size(); ++e) {
    if (!Flat(m_edges[e])) marks.push_back(hidden.Edges[e]);  // as EdgeCandidates goes
  }
  return marks;
}

void SilhouetteEdges::ListShown(HiddenSilhouettes& hidden) const {
  hidden.ShownEdges.clear();
  hidden.Triangles.clear();
  hidden.Listed = hidden.Edges.size() == m_edges.size();
  if (!hidden.Listed) return;
  constexpr std::uint8_t kBoth = kHiddenWhenAFaces | kHiddenWhenBFaces;
  std::vector<std::uint8_t> bordered(m_drawn.size(), 0);
  for (std::size_t e = 0; e < m_edges.size(); ++e) {
    if (hidden.Edges[e] == kBoth || Flat(m_edges[e])) continue;
    hidden.ShownEdges.push_back(static_cast<std::uint32_t>(e));
    bordered[m_edges[e].a / 4] = bordered[m_edges[e].b / 4] = 1;
  }
  for (std::size_t t = 0; t < bordered.size(); ++t) {
    if (bordered[t]) hidden.Triangles.push_back(static_cast<std::uint32_t>(t));
  }
}

bool SilhouetteEdges::Flat(const EdgePair& edge) const {
  const double* na = &m_planes[edge.a / 4 * 4];
  const double* nb = &m_planes[edge.b / 4 * 4];
  const double cross[3] = {na[1] * nb[2] - na[2] * nb[1], na[2] * nb[0] - na[0] * nb[2],
                           na[0] * nb[1] - na[1] * nb[0]};
  const double dot = na[0] * nb[0] + na[1] * nb[1] + na[2] * nb[2];
  const double crossSquared = cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2];
  return dot > 0 && crossSquared <= 1e-10 * dot * dot;
}

void SilhouetteEdges::AppendMarked(const scene::TMatrix4f& world, const Point3& eyeWorld,
                                   float nearReach, const HiddenSilhouettes* hidden,
                                   std::vector<float>& out) const {
  bool invertible = true;
  Point3 eye;
  const bool translates = Translates(world);
  if (translates) {
    for (int c = 0; c < 3; ++c) {
      eye[c] = static_cast<float>(eyeWorld[c] - static_cast<double>(world[3][c]));
    }
  } else {
    eye = WorldToObject(world, eyeWorld, &invertible);
  }
  if (!invertible) return;  // a flattened object: every triangle has no area on screen
  // A mirroring placement turns the winding on screen around.
  const double sign = translates || AxesDeterminant(world) > 0 ? 1.0 : -1.0;
  const std::size_t triangles = m_drawn.size();
  m_front.resize(triangles);
  const auto facing = [&](std::size_t t) {
    const double* n = &m_planes[t * 4];
    m_front[t] = sign * (n[0] * eye[0] + n[1] * eye[1] + n[2] * eye[2] - n[3]) > 0.0;
  };
  // Mirrored, the surface is inside out on screen: the edges behind it need not be hidden.
  const bool everySide = !m_closed || sign < 0 || NearTheEye(world, eyeWorld, nearReach);
  if (hidden && !everySide) {
    // Only the edges that can show, and the triangles they border.
    for (std::uint32_t t : hidden->Triangles) facing(t);
    for (std::uint32_t e : hidden->ShownEdges) {
      const EdgePair& edge = m_edges[e];
      const bool frontA = m_front[edge.a / 4], frontB = m_front[edge.b / 4];
      if (frontA == frontB ||
          (hidden->Edges[e] & (frontA ? kHiddenWhenAFaces : kHiddenWhenBFaces))) {
        continue;
      }
      AppendSide(world, frontA ? edge.b : edge.a, out);
    }
    return;
  }
  for (std::size_t t = 0; t < triangles; ++t) facing(t);
  if (everySide) {
    for (std::size_t t = 0; t < triangles; ++t) {
      if (!m_drawn[t] || m_front[t]) continue;
      for (Side k = 0; k < 3; ++k) AppendSide(world, static_cast<Side>(t * 4 + k), out);
    }
    return;
  }
  for (const EdgePair& edge : m_edges) {
    const bool frontA = m_front[edge.a / 4], frontB = m_front[edge.b / 4];
    if (frontA != frontB) AppendSide(world, frontA ? edge.b : edge.a, out);
  }
}

SilhouetteEdges::Edge SilhouetteEdges::EdgeAt(std::size_t index) const {
  const EdgePair& edge = m_edges[index];
  const std::size_t t = edge.a / 4, k = edge.a % 4;
  const float* from = &m_corners[t * 9 + k * 3];
  const float* to = &m_corners[t * 9 + ((k + 1) % 3) * 3];
  return {{from[0], from[1], from[2]}, {to[0], to[1], to[2]}, UnitNormal(t),
          UnitNormal(edge.b / 4)};
}

Point3 SilhouetteEdges::UnitNormal(std::size_t triangle) const {
  const double* n = &m_planes[triangle * 4];
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(length > 0.0) || !std::isfinite(length)) return {0, 0, 0};
  return {static_cast<float>(n[0] / length), static_cast<float>(n[1] / length),
          static_cast<float>(n[2] / length)};
}

void SilhouetteEdges::AppendCandidate(Side side, std::size_t otherTriangle, float rule,
                                      std::vector<float>& out) const {
  const std::size_t t = side / 4, k = side % 4;
  const float* from = &m_corners[t * 9 + k * 3];
  const float* to = &m_corners[t * 9 + ((k + 1) % 3) * 3];
  const Point3 a = UnitNormal(t), b = UnitNormal(otherTriangle);
  out.insert(out.end(), {from[0], from[1], from[2], to[0], to[1], to[2], a[0], a[1], a[2], b[0],
                         b[1], b[2], rule});
}

std::vector<float> SilhouetteEdges::EdgeCandidates() const {
  std::vector<float> out;
  if (!m_closed) return out;
  out.reserve(m_edges.size() * kCandidateFloats);
  for (const EdgePair& edge : m_edges) {
    // Two triangles of one plane face the same way from everywhere but a sliver of
    // directions, where the line lies in the plane seen edge-on.
    if (Flat(edge)) continue;
    AppendCandidate(edge.a, edge.b / 4, 0.0f, out);
  }
  return out;
}

std::vector<float> SilhouetteEdges::SideCandidates() const {
  std::vector<float> out;
  const std::size_t triangles = m_drawn.size();
  for (std::size_t t = 0; t < triangles; ++t) {
    if (!m_drawn[t]) continue;
    for (Side k = 0; k < 3; ++k) AppendCandidate(static_cast<Side>(t * 4 + k), t, 1.0f, out);
  }
  return out;
}

bool SilhouetteEdges::NeedsSides(const scene::TMatrix4f& world, const Point3& eyeWorld,
                                 float nearReach) const {
  const double det = AxesDeterminant(world);
  if (det == 0.0 || !std::isfinite(det)) return false;
  return !m_closed || det < 0 || NearTheEye(world, eyeWorld, nearReach);
}

}  // namespace veltrane::outline
