// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/relief_solid.h"

#include <algorithm>
#include <cstdint>

#include "shapes/face_triangulation.h"

namespace veltrane::plate {
namespace {

using shapes::Point2;
using shapes::Ring;
using shapes::Rings;

double Snap(double v) { return static_cast<double>(static_cast<float>(v)); }

// The ring as floats, with the points that then fall on their neighbour left out, turned so
// that the region it bounds lies on its left when `counterClockwise` (or to its right).
Ring Snapped(const Ring& ring, bool orient, bool counterClockwise) {
  Ring out;
  out.reserve(ring.size());
  for (const Point2 p : ring) {
    const Point2 q{Snap(p.x), Snap(p.y)};
    if (out.empty() || !(out.back() == q)) out.push_back(q);
  }
  while (out.size() > 1 && out.front() == out.back()) out.pop_back();
  if (orient && (shapes::SignedArea(out) > 0) != counterClockwise) std::reverse(out.begin(), out.end());
  return out;
}

class ReliefBuilder {
 public:
  explicit ReliefBuilder(const ReliefPlan& plan) : m_plan(plan) {
    m_outline = Snapped(plan.Outline, true, true);
    for (const Ring& hole : plan.Holes) m_holes.push_back(Snapped(hole, true, false));
    // The letters keep the turn of their rings: it tells an outer ring from a counter's.
    for (const Ring& letter : plan.Letters) {
      Ring ring = Snapped(letter, false, true);
      if (ring.size() >= 3) m_letters.push_back(std::move(ring));
    }
  }

  scene::IndexedMesh Build() {
    m_mesh.Vertices.reserve(VertexCount());
    m_mesh.Triangles.reserve(ReliefFacets(m_plan));
    const double base = m_plan.Base, top = m_plan.Base + m_plan.LetterDepth;

    // The plate's edge and holes: a vertex on the bottom and one on the top for every point.
    std::vector<Level> plate;
    plate.push_back(AddLevels(m_outline, 0, base));
    for (const Ring& hole : m_holes) plate.push_back(AddLevels(hole, 0, base));
    std::vector<Level> letters;
    for (const Ring& letter : m_letters) letters.push_back(AddLevels(letter, base, top));
    std::vector<std::vector<std::uint32_t>> feet;
    for (const RaisedDots& dots : m_plan.Dots) {
      for (const Point2 centre : dots.Centres) feet.push_back(AddDot(dots.Shape, centre));
    }

    // Bottom: the plate's rings alone, facing down.
    Face bottom;
    for (std::size_t k = 0; k < plate.size(); ++k) bottom.Add(k == 0 ? m_outline : m_holes[k - 1], plate[k].Low);
    bottom.Emit(m_mesh, true);
    // Top: cut by every ring that stands on it; inside a letter's counter it is plate again.
    Face face;
    for (std::size_t k = 0; k < plate.size(); ++k) face.Add(k == 0 ? m_outline : m_holes[k - 1], plate[k].High);
    for (std::size_t k = 0; k < letters.size(); ++k) face.Add(m_letters[k], letters[k].Low);
    for (const auto& foot : feet) face.Add(foot, m_mesh);
    face.Emit(m_mesh, false);
    // The letters' tops.
    Face tops;
    for (std::size_t k = 0; k < letters.size(); ++k) tops.Add(m_letters[k], letters[k].High);
    tops.Emit(m_mesh, false);

    for (const Level& level : plate) Walls(level);
    for (const Level& level : letters) Walls(level);
    return std::move(m_mesh);
  }

 private:
  // One ring's vertices at two heights.
  struct Level {
    std::vector<std::uint32_t> Low, High;
  };

  // The rings of one plane face and the mesh vertices of their points.
  class Face {
   public:
    void Add(const Ring& ring, const std::vector<std::uint32_t>& ids) {
      std::vector<std::uint32_t> loop;
      for (std::size_t k = 0; k < ring.size(); ++k) {
        loop.push_back(static_cast<std::uint32_t>(m_points.size()));
        m_points.push_back(ring[k]);
        m_ids.push_back(ids[k]);
      }
      m_rings.push_back(std::move(loop));
    }
    void Add(const std::vector<std::uint32_t>& ids, const scene::IndexedMesh& mesh) {
      Ring ring;
      for (const std::uint32_t id : ids) ring.push_back({mesh.Vertices[id].x, mesh.Vertices[id].y});
      Add(ring, ids);
    }
    void Emit(scene::IndexedMesh& mesh, bool down) const {
      for (const shapes::Triangle& t : shapes::TriangulateFace(m_points, m_rings)) {
        if (down) {
          mesh.Triangles.push_back({m_ids[t[0]], m_ids[t[2]], m_ids[t[1]]});
        } else {
          mesh.Triangles.push_back({m_ids[t[0]], m_ids[t[1]], m_ids[t[2]]});
        }
      }
    }

   private:
    std::vector<Point2> m_points;
    std::vector<std::vector<std::uint32_t>> m_rings;
    std::vector<std::uint32_t> m_ids;
  };

  std::size_t VertexCount() const {
    std::size_t count = 2 * m_outline.size();
    for (const Ring& ring : m_holes) count += 2 * ring.size();
    for (const Ring& ring : m_letters) count += 2 * ring.size();
    for (const RaisedDots& dots : m_plan.Dots) count += dots.Centres.size() * dots.Shape.Offsets.size();
    return count;
  }

  std::uint32_t AddVertex(double x, double y, double z) {
    m_mesh.Vertices.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    return static_cast<std::uint32_t>(m_mesh.Vertices.size() - 1);
  }

  Level AddLevels(const Ring& ring, double low, double high) {
    Level level;
    for (const Point2 p : ring) level.Low.push_back(AddVertex(p.x, p.y, low));
    for (const Point2 p : ring) level.High.push_back(AddVertex(p.x, p.y, high));
    return level;
  }

  // A wall from Low up to High under every edge, facing away from the region on the ring's left.
  void Walls(const Level& level) {
    const std::size_t n = level.Low.size();
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t next = (k + 1) % n;
      m_mesh.Triangles.push_back({level.High[next], level.High[k], level.Low[k]});
      m_mesh.Triangles.push_back({level.High[next], level.Low[k], level.Low[next]});
    }
  }

  // The dot's vertices and side; returns its foot ring, which the top face is cut by.
  std::vector<std::uint32_t> AddDot(const DotMesh& shape, Point2 centre) {
    const auto first = static_cast<std::uint32_t>(m_mesh.Vertices.size());
    for (const DotPoint& offset : shape.Offsets) {
      AddVertex(centre.x + offset.x, centre.y + offset.y, m_plan.Base + offset.z);
    }
    for (const auto& t : shape.Side) m_mesh.Triangles.push_back({first + t[0], first + t[1], first + t[2]});
    std::vector<std::uint32_t> foot(shape.RingSize);
    for (std::size_t k = 0; k < foot.size(); ++k) foot[k] = first + static_cast<std::uint32_t>(k);
    return foot;
  }

  const ReliefPlan& m_plan;
  Ring m_outline;
  Rings m_holes;
  Rings m_letters;
  scene::IndexedMesh m_mesh;
};

}  // namespace

std::size_t ReliefFacets(const ReliefPlan& plan) {
  // A face of n points in r rings has n + 2 r - 4 triangles at most (n + 2 h - 2 with h holes);
  // every ring edge of the plate and the letters carries a wall of two.
  std::size_t platePoints = plan.Outline.size(), plateRings = 1 + plan.Holes.size();
  for (const Ring& hole : plan.Holes) platePoints += hole.size();
  std::size_t letterPoints = 0;
  for (const Ring& letter : plan.Letters) letterPoints += letter.size();
  std::size_t dotPoints = 0, dotRings = 0, dotSides = 0;
  for (const RaisedDots& dots : plan.Dots) {
    dotPoints += dots.Centres.size() * dots.Shape.RingSize;
    dotRings += dots.Centres.size();
    dotSides += dots.Centres.size() * dots.Shape.Side.size();
  }
  const std::size_t bottom = platePoints + 2 * plateRings;
  const std::size_t top = platePoints + letterPoints + dotPoints + 2 * (plateRings + plan.Letters.size() + dotRings);
  const std::size_t tops = letterPoints + 2 * plan.Letters.size();
  return bottom + top + tops + 2 * (platePoints + letterPoints) + dotSides;
}

scene::IndexedMesh BuildRelief(const ReliefPlan& plan) { return ReliefBuilder(plan).Build(); }

}  // namespace veltrane::plate
