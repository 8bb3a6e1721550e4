// SPDX-License-Identifier: GPL-3.0-or-later
// SilhouetteEdges: which edges of a triangle mesh's back-facing triangles can show in its
// outline, seen from a given eye point. Plain C++ (no GL, no Qt): the renderer turns the lines
// it appends into one line buffer.
//
// The outline draws the edges of back-facing triangles over the filled front faces, depth test
// less-or-equal. On a closed, outward-facing surface seen from outside, an edge between two
// back-facing triangles lies behind the front surface and never shows, so only the silhouette
// edges are needed: those between a back-facing and a front-facing triangle. Wherever that
// argument does not hold (an open or inconsistently wound mesh, a mirroring placement that turns
// it inside out, an eye inside or close to the mesh's bounds, where the near plane could cut the
// front surface away) every edge of every back-facing triangle is given, as the plain outline
// draws them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/vector_types.h"

namespace veltrane::outline {

using Point3 = std::array<float, 3>;

// Which silhouettes of a mesh's edges cannot show where it stands among its neighbours (worked
// out by outline/hidden_edges.h), for SilhouetteEdges::AppendLines.
struct HiddenSilhouettes {
  // Per edge of SilhouetteEdges (EdgeCount), SilhouetteEdges::kHiddenWhenAFaces and/or
  // kHiddenWhenBFaces.
  std::vector<std::uint8_t> Edges;
  // The bounds of the mesh and of the neighbours that hide its edges (as far as they reach
  // within a few of the mesh's extents round it), in the mesh's object
  // coordinates: an eye within the near plane's reach of them gets every line, as the near
  // plane may cut away the faces that hide them.
  Point3 Min{}, Max{};
  // Listed by SilhouetteEdges::ListShown from Edges: the edges that can show (neither hidden
  // both ways nor between two triangles of one plane) and the triangles they border, each in
  // order; what the pick goes through. Until listed, nothing is left out.
  std::vector<std::uint32_t> ShownEdges;
  std::vector<std::uint32_t> Triangles;
  bool Listed = false;
};

// `p` in the object coordinates of an object placed by `world` (rows 0..2 the axes, row 3 the
// translation, row vectors). When the axes are singular: the origin, and `invertible` (if
// given) false.
Point3 WorldToObject(const scene::TMatrix4f& world, const Point3& p, bool* invertible = nullptr);

class SilhouetteEdges {
 public:
  // `corners`: x, y, z of each triangle's three corners, nine floats a triangle, in the order GL
  // draws them (counter-clockwise is front); a strip is unrolled by the caller. Positions closer
  // than a hundred-thousandth of the mesh's extent count as one vertex when edges are matched,
  // so that a seam whose two sides differ in the last bits still closes the surface.
  explicit SilhouetteEdges(std::vector<float> corners);

  // Whether every edge joins exactly two triangles that run along it in opposite directions and
  // the enclosed volume is positive (faces outward). Triangles with two corners at one welded
  // vertex are left out of the test and draw no outline (GL gives them no area).
  bool Closed() const { return m_closed; }

  // Appends two endpoints per line (x, y, z each, in world coordinates by `world`) for the
  // edges that can show from `eyeWorld`. `nearReach`: the distance from the eye to the corners
  // of the near plane; an eye that near to the mesh's bounds gets every back-face edge. Edges
  // run as in their back-facing triangle; an edge that borders two back-facing triangles in the
  // fallback comes once per triangle, as the plain outline draws it.
  void AppendLines(const scene::TMatrix4f& world, const Point3& eyeWorld, float nearReach,
                   std::vector<float>& out) const;
  // The same, leaving out the silhouettes `hidden` marks and the edges between two triangles
  // of one plane, unless the eye is within `nearReach` of its bounds or AppendLines falls back
  // to every back-face edge. `hidden` as FindHiddenSilhouettes gives it (one mark per edge,
  // listed); otherwise nothing is left out.
  void AppendLines(const scene::TMatrix4f& world, const Point3& eyeWorld, float nearReach,
                   const HiddenSilhouettes& hidden, std::vector<float>& out) const;

  // The edges of a closed mesh, each once (EdgeCount of them, none for a mesh that is not
  // closed), in the order AppendLines goes through them: each edge's ends as it runs in its
  // triangle A, and the unit normals of its triangles A and B (zero for a triangle of no area).
  struct Edge {
    Point3 From, To, NormalA, NormalB;
  };
  std::size_t EdgeCount() const { return m_edges.size(); }
  Edge EdgeAt(std::size_t index) const;
  // An edge's silhouettes: the one seen where triangle A faces the eye and B does not; the one
  // seen where B faces it and A does not.
  static constexpr std::uint8_t kHiddenWhenAFaces = 1;
  static constexpr std::uint8_t kHiddenWhenBFaces = 2;
  // Lists in `hidden` the edges and triangles the pick needs (see HiddenSilhouettes), when its
  // marks are this mesh's (one per edge).
  void ListShown(HiddenSilhouettes& hidden) const;
  // Whether AppendLines leaves out what `hidden` marks for this placement and eye: the marks
  // listed and this mesh's, the eye beyond the near plane's reach of their bounds.
  bool MarksApply(const scene::TMatrix4f& world, const Point3& eyeWorld, float nearReach,
                  const HiddenSilhouettes& hidden) const;
  // Per candidate of EdgeCandidates, in its order, the marks `hidden` gives its edge, for a
  // GPU pick to leave out what AppendLines leaves out; empty when the marks are not listed or
  // not this mesh's.
  std::vector<std::uint8_t> CandidateMarks(const HiddenSilhouettes& hidden) const;

  // The same choice made per line by whoever draws them (a GPU program), from candidates of
  // kCandidateFloats floats each: the line's ends From, To (object coordinates, as in triangle
  // A), the unit normals of its two triangles A and B, and a rule: 0, draw it when exactly one
  // of A and B faces the eye (a silhouette edge); 1, draw it when A faces away (a side of a
  // back-facing triangle, B unused). A triangle faces the eye when its normal points to the
  // side of its plane the eye is on, taken with the placement's handedness.
  static constexpr std::size_t kCandidateFloats = 13;
  // The edges of a closed mesh that can be silhouettes, each once (edges between two triangles
  // of one plane never are); empty for a mesh that is not closed.
  std::vector<float> EdgeCandidates() const;
  // Every side of every triangle of area, with rule 1: what AppendLines gives where its
  // shortcut does not hold.
  std::vector<float> SideCandidates() const;
  // Whether an object placed by `world` seen from `eyeWorld` needs the side candidates rather
  // than the edge candidates (see AppendLines): the mesh is not closed, the placement mirrors
  // it or the eye is within `nearReach` of its bounds. False for a flattened placement, which
  // draws nothing either way.
  bool NeedsSides(const scene::TMatrix4f& world, const Point3& eyeWorld, float nearReach) const;

 private:
  // A triangle's edge: triangle index times 4 plus the corner it starts from (0..2), the edge
  // running to the next corner.
  using Side = std::uint32_t;
  struct EdgePair {
    Side a, b;
  };

  void Weld(std::vector<std::uint32_t>& vertexOf) const;
  void FindEdges(const std::vector<std::uint32_t>& vertexOf);
  void AppendSide(const scene::TMatrix4f& world, Side side, std::vector<float>& out) const;
  void AppendCandidate(Side side, std::size_t otherTriangle, float rule,
                       std::vector<float>& out) const;
  Point3 UnitNormal(std::size_t triangle) const;
  bool NearTheEye(const scene::TMatrix4f& world, const Point3& eyeWorld, float nearReach) const;
  // AppendLines, each silhouette drawn unless `hidden` (per edge, or null) marks it.
  void AppendMarked(const scene::TMatrix4f& world, const Point3& eyeWorld, float nearReach,
                    const HiddenSilhouettes* hidden, std::vector<float>& out) const;
  // Whether the edge's two triangles lie in one plane (to within 1e-5 radians).
  bool Flat(const EdgePair& edge) const;

  std::vector<float> m_corners;        // nine floats a triangle
  std::vector<double> m_planes;        // n.x, n.y, n.z, n.corner0 a triangle
  std::vector<std::uint8_t> m_drawn;   // 0: a triangle of no area, never outlined
  std::vector<EdgePair> m_edges;       // closed meshes: every edge once
  Point3 m_min{}, m_max{};
  bool m_closed = false;
  // Scratch of AppendLines (per triangle, front-facing): one caller at a time.
  mutable std::vector<std::uint8_t> m_front;
};

}  // namespace veltrane::outline
