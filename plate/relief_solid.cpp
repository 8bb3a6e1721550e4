// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/relief_solid.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "plate/solid_plate.h"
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
  ReliefBuilder(const ReliefPlan& plan, bool split, const core::CancelFlag& cancel)
      : m_plan(plan), m_split(split), m_cancel(cancel) {
    m_outline = Snapped(plan.Outline, true, true);
    for (const Ring& hole : plan.Holes) m_holes.push_back(Snapped(hole, true, false));
    // The letters keep the turn of their rings: it tells an outer ring from a counter's.
    for (const Ring& letter : plan.Letters) {
      Ring ring = Snapped(letter, false, true);
      if (ring.size() >= 3) m_letters.push_back(std::move(ring));
    }
    for (const SunkHole& hole : plan.SunkHoles) {
      // Snapped alike, so that the bore's and the head's points stay paired.
      m_bores.push_back(Snapped(hole.Bore, true, false));
      m_heads.push_back(Snapped(hole.Head, true, false));
      if (m_bores.back().size() != m_heads.back().size()) {
        throw std::logic_error("A countersunk hole's bore and head differ in points");
      }
    }
    for (const Pocket& pocket : plan.Pockets) m_pockets.push_back(Snapped(pocket.Ring, true, false));
    if (plan.Foot) FindFootCorners();
  }

  void Build() {
    m_mesh.Vertices.reserve(VertexCount());
    m_mesh.Triangles.reserve(ReliefFacets(m_plan, m_split));
    scene::IndexedMesh& raised = m_split ? m_raised : m_mesh;
    const double base = m_plan.Base, top = m_plan.Base + m_plan.LetterDepth;

    // The plate's edge and holes: a vertex on the bottom and one on the top for every point.
    std::vector<Level> plate;
    plate.push_back(AddLevels(m_mesh, m_outline, 0, base));
    for (const Ring& hole : m_holes) plate.push_back(AddLevels(m_mesh, hole, 0, base));
    std::vector<Level> letters;
    for (const Ring& letter : m_letters) letters.push_back(AddLevels(raised, letter, base, top));
    // Apart, the plate has points of its own where the letters and dots stand on it.
    std::vector<std::vector<std::uint32_t>> letterFeet;
    if (m_split) {
      for (const Ring& letter : m_letters) letterFeet.push_back(AddRing(m_mesh, letter, base));
    } else {
      for (const Level& level : letters) letterFeet.push_back(level.Low);
    }
    std::vector<std::vector<std::uint32_t>> feet, raisedFeet;
    for (const RaisedDots& dots : m_plan.Dots) {
      for (const Point2 centre : dots.Centres) {
        raisedFeet.push_back(AddDot(raised, dots.Shape, centre));
        feet.push_back(m_split ? CopyRing(raised, raisedFeet.back()) : raisedFeet.back());
      }
    }
    m_cancel.Check();
    std::vector<Level> bores, cones, pockets;
    for (std::size_t k = 0; k < m_bores.size(); ++k) {
      const double sink = base - m_plan.SunkHoles[k].SinkDepth;
      bores.push_back(AddLevels(m_mesh, m_bores[k], 0, sink));
      cones.push_back({bores.back().High, AddRing(m_mesh, m_heads[k], base)});
    }
    for (std::size_t k = 0; k < m_pockets.size(); ++k) {
      pockets.push_back(AddLevels(m_mesh, m_pockets[k], 0, m_plan.Pockets[k].Depth));
    }

    // Bottom: the plate's rings alone, facing down; the back the foot is fused to left out.
    Face bottom;
    if (m_plan.Foot) {
      Ring upper;
      std::vector<std::uint32_t> ids;
      for (std::size_t k = m_footCorner[3];; k = (k + 1) % m_outline.size()) {
        upper.push_back(m_outline[k]);
        ids.push_back(plate[0].Low[k]);
        if (k == m_footCorner[0]) break;
      }
      bottom.Add(upper, ids);
    } else {
      bottom.Add(m_outline, plate[0].Low);
    }
    for (std::size_t k = 1; k < plate.size(); ++k) bottom.Add(m_holes[k - 1], plate[k].Low);
    for (std::size_t k = 0; k < bores.size(); ++k) bottom.Add(m_bores[k], bores[k].Low);
    for (std::size_t k = 0; k < pockets.size(); ++k) bottom.Add(m_pockets[k], pockets[k].Low);
    bottom.Emit(m_mesh, true);
    m_cancel.Check();
    // Top: cut by every ring that stands on it; inside a letter's counter it is plate again.
    Face face;
    for (std::size_t k = 0; k < plate.size(); ++k) face.Add(k == 0 ? m_outline : m_holes[k - 1], plate[k].High);
    for (std::size_t k = 0; k < letters.size(); ++k) face.Add(m_letters[k], letterFeet[k]);
    for (const auto& foot : feet) face.Add(foot, m_mesh);
    for (std::size_t k = 0; k < cones.size(); ++k) face.Add(m_heads[k], cones[k].High);
    face.Emit(m_mesh, false);
    m_cancel.Check();
    if (m_split) {
      // The footprints, on the plate facing up and under the raised part facing down.
      Face prints;
      for (std::size_t k = 0; k < letters.size(); ++k) prints.Add(m_letters[k], letterFeet[k], letters[k].Low);
      prints.Emit(m_mesh, false);
      prints.EmitSecond(m_raised, true);
      std::size_t first = 0;
      for (const RaisedDots& dots : m_plan.Dots) {
        FootPrints(dots.Shape, feet, raisedFeet, first, dots.Centres.size());
        first += dots.Centres.size();
      }
    }
    // The letters' tops.
    Face tops;
    for (std::size_t k = 0; k < letters.size(); ++k) tops.Add(m_letters[k], letters[k].High);
    tops.Emit(raised, false);
    m_cancel.Check();

    for (std::size_t k = 0; k < plate.size(); ++k) {
      const bool fused = k == 0 && m_plan.Foot && m_plan.Foot->FusesBottomEdge;
      Walls(m_mesh, plate[k], fused ? m_footCorner[1] : kNoEdge);
    }
    for (const Level& level : letters) Walls(raised, level);
    for (const Level& level : bores) Walls(m_mesh, level);
    for (const Level& level : cones) Walls(m_mesh, level);
    for (std::size_t k = 0; k < pockets.size(); ++k) {
      Walls(m_mesh, pockets[k]);
      Face ceiling;
      ceiling.Add(m_pockets[k], pockets[k].High);
      ceiling.Emit(m_mesh, true);
    }
    if (m_plan.Foot) BuildFoot(plate[0]);
  }

  scene::IndexedMesh TakePlate() { return std::move(m_mesh); }
  scene::IndexedMesh TakeRaised() { return std::move(m_raised); }

 private:
  static constexpr std::size_t kNoEdge = static_cast<std::size_t>(-1);

  // One ring's vertices at two heights.
  struct Level {
    std::vector<std::uint32_t> Low, High;
  };

  // The rings of one plane face and the mesh vertices of their points; a second set of vertices
  // at the same points, in another mesh, may take the same triangles.
  class Face {
   public:
    void Add(const Ring& ring, const std::vector<std::uint32_t>& ids,
             const std::vector<std::uint32_t>& second = {}) {
      std::vector<std::uint32_t> loop;
      for (std::size_t k = 0; k < ring.size(); ++k) {
        loop.push_back(static_cast<std::uint32_t>(m_points.size()));
        m_points.push_back(ring[k]);
        m_ids.push_back(ids[k]);
        if (!second.empty()) m_second.push_back(second[k]);
      }
      m_rings.push_back(std::move(loop));
    }
    void Add(const std::vector<std::uint32_t>& ids, const scene::IndexedMesh& mesh) {
      Ring ring;
      for (const std::uint32_t id : ids) ring.push_back({mesh.Vertices[id].x, mesh.Vertices[id].y});
      Add(ring, ids);
    }
    void Emit(scene::IndexedMesh& mesh, bool down) { EmitInto(mesh, down, m_ids); }
    void EmitSecond(scene::IndexedMesh& mesh, bool down) { EmitInto(mesh, down, m_second); }

   private:
    void EmitInto(scene::IndexedMesh& mesh, bool down, const std::vector<std::uint32_t>& ids) {
      if (m_rings.empty()) return;
      if (!m_done) {
        m_triangles = shapes::TriangulateFace(m_points, m_rings);
        m_done = true;
      }
      for (const shapes::Triangle& t : m_triangles) {
        if (down) {
          mesh.Triangles.push_back({ids[t[0]], ids[t[2]], ids[t[1]]});
        } else {
          mesh.Triangles.push_back({ids[t[0]], ids[t[1]], ids[t[2]]});
        }
      }
    }

    std::vector<Point2> m_points;
    std::vector<std::vector<std::uint32_t>> m_rings;
    std::vector<std::uint32_t> m_ids, m_second;
    std::vector<shapes::Triangle> m_triangles;
    bool m_done = false;
  };

  std::size_t VertexCount() const {
    std::size_t count = 2 * m_outline.size();
    for (const Ring& ring : m_holes) count += 2 * ring.size();
    for (const Ring& ring : m_letters) count += 2 * ring.size();
    for (const RaisedDots& dots : m_plan.Dots) count += dots.Centres.size() * dots.Shape.Offsets.size();
    return count;
  }

  static std::uint32_t AddVertex(scene::IndexedMesh& mesh, double x, double y, double z) {
    mesh.Vertices.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    return static_cast<std::uint32_t>(mesh.Vertices.size() - 1);
  }

  static std::vector<std::uint32_t> AddRing(scene::IndexedMesh& mesh, const Ring& ring, double z) {
    std::vector<std::uint32_t> ids;
    ids.reserve(ring.size());
    for (const Point2 p : ring) ids.push_back(AddVertex(mesh, p.x, p.y, z));
    return ids;
  }

  // The points of `ids` in `from` added to the plate's mesh.
  std::vector<std::uint32_t> CopyRing(const scene::IndexedMesh& from, const std::vector<std::uint32_t>& ids) {
    std::vector<std::uint32_t> copy;
    copy.reserve(ids.size());
    for (const std::uint32_t id : ids) {
      m_mesh.Vertices.push_back(from.Vertices[id]);
      copy.push_back(static_cast<std::uint32_t>(m_mesh.Vertices.size() - 1));
    }
    return copy;
  }

  static Level AddLevels(scene::IndexedMesh& mesh, const Ring& ring, double low, double high) {
    Level level;
    level.Low = AddRing(mesh, ring, low);
    level.High = AddRing(mesh, ring, high);
    return level;
  }

  // A wall from Low up to High under every edge but `skipped`, facing away from the region on
  // the ring's left.
  static void Walls(scene::IndexedMesh& mesh, const Level& level, std::size_t skipped = kNoEdge) {
    const std::size_t n = level.Low.size();
    for (std::size_t k = 0; k < n; ++k) {
      if (k == skipped) continue;
      const std::size_t next = (k + 1) % n;
      mesh.Triangles.push_back({level.High[next], level.High[k], level.Low[k]});
      mesh.Triangles.push_back({level.High[next], level.Low[k], level.Low[next]});
    }
  }

  // The dot's vertices and side; returns its foot ring, which the top face is cut by.
  std::vector<std::uint32_t> AddDot(scene::IndexedMesh& mesh, const DotMesh& shape, Point2 centre) {
    const auto first = static_cast<std::uint32_t>(mesh.Vertices.size());
    for (const DotPoint& offset : shape.Offsets) {
      AddVertex(mesh, centre.x + offset.x, centre.y + offset.y, m_plan.Base + offset.z);
    }
    for (const auto& t : shape.Side) mesh.Triangles.push_back({first + t[0], first + t[1], first + t[2]});
    std::vector<std::uint32_t> foot(shape.RingSize);
    for (std::size_t k = 0; k < foot.size(); ++k) foot[k] = first + static_cast<std::uint32_t>(k);
    return foot;
  }

  // The feet of `count` dots of `shape` from `first` on (in the plate and in the raised part),
  // each closed by the triangles of one foot, found once.
  void FootPrints(const DotMesh& shape, const std::vector<std::vector<std::uint32_t>>& feet,
                  const std::vector<std::vector<std::uint32_t>>& raisedFeet, std::size_t first,
                  std::size_t count) {
    std::vector<Point2> ring;
    std::vector<std::uint32_t> loop;
    for (std::size_t k = 0; k < shape.RingSize; ++k) {
      ring.push_back({shape.Offsets[k].x, shape.Offsets[k].y});
      loop.push_back(static_cast<std::uint32_t>(k));
    }
    const std::vector<shapes::Triangle> triangles = shapes::TriangulateFace(ring, {loop});
    for (std::size_t d = first; d < first + count; ++d) {
      const auto& plate = feet[d];
      const auto& raised = raisedFeet[d];
      for (const shapes::Triangle& t : triangles) {
        m_mesh.Triangles.push_back({plate[t[0]], plate[t[1]], plate[t[2]]});
        m_raised.Triangles.push_back({raised[t[0]], raised[t[2]], raised[t[1]]});
      }
    }
  }

  // The outline's points (0, Height), (0, 0), (width, 0) and (width, Height), in that order.
  void FindFootCorners() {
    const FootPlan& foot = *m_plan.Foot;
    const double height = Snap(foot.Height);
    double width = 0;
    for (const Point2 p : m_outline) width = std::max(width, p.x);
    const Point2 corners[4] = {{0, height}, {0, 0}, {width, 0}, {width, height}};
    for (int c = 0; c < 4; ++c) {
      const auto at = std::find(m_outline.begin(), m_outline.end(), corners[c]);
      if (at == m_outline.end()) throw std::logic_error("The outline has no corner for the foot");
      m_footCorner[c] = static_cast<std::size_t>(at - m_outline.begin());
    }
    const std::size_t n = m_outline.size();
    for (int c = 0; c < 3; ++c) {
      if ((m_footCorner[c] + 1) % n != m_footCorner[c + 1]) {
        throw std::logic_error("The outline's foot corners do not follow each other");
      }
    }
    for (std::size_t k = 0; k < n; ++k) {
      const bool corner = std::find(std::begin(m_footCorner), std::end(m_footCorner), k) != std::end(m_footCorner);
      if (!corner && m_outline[k].y <= height) throw std::logic_error("The outline reaches below the foot's top");
    }
    m_width = width;
  }

  // The foot: its two ends (at x = 0 and the width) and a strip along the edge for every edge
  // of its section, sharing the plate's vertices where it is fused to it.
  void BuildFoot(const Level& outline) {
    const FootPlan& foot = *m_plan.Foot;
    const std::size_t m = foot.Section.size() - 1;
    std::vector<std::uint32_t> left, right;
    std::vector<Point2> section;
    for (std::size_t j = 0; j <= m; ++j) {
      const Point2 p{Snap(foot.Section[j].x), Snap(foot.Section[j].y)};
      section.push_back(p);
      if (j == 0) {
        left.push_back(outline.Low[m_footCorner[0]]);
        right.push_back(outline.Low[m_footCorner[3]]);
      } else if (j == m) {
        const auto& level = foot.FusesBottomEdge ? outline.High : outline.Low;
        left.push_back(level[m_footCorner[1]]);
        right.push_back(level[m_footCorner[2]]);
      } else {
        left.push_back(AddVertex(m_mesh, 0, p.x, p.y));
        right.push_back(AddVertex(m_mesh, m_width, p.x, p.y));
      }
    }
    Ring cap = section;
    std::vector<std::uint32_t> capLeft = left, capRight = right;
    if (foot.FusesBottomEdge) {
      cap.push_back({0, 0});
      capLeft.push_back(outline.Low[m_footCorner[1]]);
      capRight.push_back(outline.Low[m_footCorner[2]]);
    }
    // Triangles counter-clockwise in (y, z) face +x.
    Face leftEnd, rightEnd;
    leftEnd.Add(cap, capLeft);
    rightEnd.Add(cap, capRight);
    leftEnd.Emit(m_mesh, true);
    rightEnd.Emit(m_mesh, false);
    const bool counterClockwise = shapes::SignedArea(cap) > 0;
    for (std::size_t j = 0; j < m; ++j) {
      const std::uint32_t a0 = left[j], a1 = left[j + 1], b0 = right[j], b1 = right[j + 1];
      if (counterClockwise) {
        m_mesh.Triangles.push_back({a0, a1, b1});
        m_mesh.Triangles.push_back({a0, b1, b0});
      } else {
        m_mesh.Triangles.push_back({a0, b1, a1});
        m_mesh.Triangles.push_back({a0, b0, b1});
      }
    }
  }

  const ReliefPlan& m_plan;
  const bool m_split;
  const core::CancelFlag& m_cancel;
  Ring m_outline;
  Rings m_holes;
  Rings m_letters;
  Rings m_bores, m_heads, m_pockets;
  std::size_t m_footCorner[4] = {0, 0, 0, 0};
  double m_width = 0;
  scene::IndexedMesh m_mesh;  // the plate, or everything
  scene::IndexedMesh m_raised;
};

}  // namespace

std::size_t ReliefFacets(const ReliefPlan& plan, bool apart) {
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
  std::size_t bottom = platePoints + 2 * plateRings;
  std::size_t top = platePoints + letterPoints + dotPoints + 2 * (plateRings + plan.Letters.size() + dotRings);
  const std::size_t tops = letterPoints + 2 * plan.Letters.size();
  std::size_t more = 0;
  for (const SunkHole& hole : plan.SunkHoles) {
    bottom += hole.Bore.size() + 2;
    top += hole.Head.size() + 2;
    more += 4 * hole.Bore.size();  // the bore's wall and the cone
  }
  for (const Pocket& pocket : plan.Pockets) {
    bottom += pocket.Ring.size() + 2;
    more += 3 * pocket.Ring.size();  // its wall and its ceiling
  }
  if (plan.Foot) more += 4 * (plan.Foot->Section.size() + 3);  // its ends and strips
  // Apart, the footprints are closed on the plate and under the raised part.
  const std::size_t prints = apart ? 2 * (letterPoints + 2 * plan.Letters.size() + dotPoints) : 0;
  return bottom + top + tops + 2 * (platePoints + letterPoints) + dotSides + more + prints;
}

scene::IndexedMesh BuildRelief(const ReliefPlan& plan, const core::CancelFlag& cancel) {
  ReliefBuilder builder(plan, false, cancel);
  builder.Build();
  scene::IndexedMesh mesh = builder.TakePlate();
  CheckBuiltSolid(mesh);
  return mesh;
}

ReliefParts BuildReliefParts(const ReliefPlan& plan, const core::CancelFlag& cancel) {
  ReliefBuilder builder(plan, true, cancel);
  builder.Build();
  ReliefParts parts{builder.TakePlate(), builder.TakeRaised()};
  CheckBuiltSolid(parts.Plate);
  CheckBuiltSolid(parts.Raised);
  return parts;
}

}  // namespace veltrane::plate
