// SPDX-License-Identifier: GPL-3.0-or-later
// The solid of a plate with raised shapes (letters) and dots fused to its top: one closed,
// oriented 2-manifold whose top face is cut by the plate's outline, its holes, the letters'
// outlines and the dots' feet at once; or the plate and its raised shapes as two such solids
// that meet on the plate's top. The plate may hold countersunk holes, pockets in its back and a
// foot to stand on.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/cancellation.h"
#include "plate/dot_profile.h"
#include "scene/indexed_mesh.h"
#include "shapes/plane.h"

namespace veltrane::plate {

// Dots of one size and shape, standing on the plate's top at their centres.
struct RaisedDots {
  DotMesh Shape;
  std::vector<shapes::Point2> Centres;
};

// A hole through the plate for a countersunk screw: the bore from the bottom up to
// Base - SinkDepth, then a cone out to the head's ring on the top. The two rings have the same
// number of points, point k of the head straight out from point k of the bore.
struct SunkHole {
  shapes::Ring Bore;
  shapes::Ring Head;
  double SinkDepth = 0;  // more than zero, less than Base
};

// A blind hole in the plate's back (a magnet's pocket): the ring, from the bottom up to Depth.
struct Pocket {
  shapes::Ring Ring;
  double Depth = 0;  // more than zero, less than Base
};

// A foot fused to the plate along its bottom edge (y = 0), so that the plate stands on it: the
// same section (y, z) all along the edge, from x = 0 to the plate's width. The plate's back
// (z = 0) is fused to it from the bottom edge up to y = Height, and so is the bottom edge's own
// face (y = 0, z from 0 to Base) when FusesBottomEdge. The outline must then have square bottom
// corners, a point at (0, Height) and one at (width, Height), and every other point above
// Height; no hole or pocket may reach below Height.
struct FootPlan {
  double Height = 0;
  bool FusesBottomEdge = false;
  // The foot's free side as (y, z) points (x of Point2 the plate's y, y of Point2 its z): from
  // (Height, 0) round the foot to (0, 0), or to (0, Base) when FusesBottomEdge.
  std::vector<shapes::Point2> Section;
};

// Everything in millimetres, in the plate's plane.
struct ReliefPlan {
  shapes::Ring Outline;   // the plate's edge
  shapes::Rings Holes;    // through the plate
  double Base = 2;        // the plate's top stands at z = Base, its bottom at z = 0
  shapes::Rings Letters;  // raised shapes: outer rings counter-clockwise, holes clockwise
  double LetterDepth = 0.8;
  std::vector<RaisedDots> Dots;
  std::vector<SunkHole> SunkHoles;
  std::vector<Pocket> Pockets;
  std::optional<FootPlan> Foot;
};

// The least distance from a letter or a dot to the plate's edge, a hole or another of them
// that the plan must keep: closer, their outlines may meet once stored as floats.
inline constexpr double kReliefClearance = 0.05;

// A bound on the triangles BuildRelief (or, `apart`, BuildReliefParts) makes of `plan`,
// counted before anything is built.
std::size_t ReliefFacets(const ReliefPlan& plan, bool apart = false);

// The solid of `plan`. Points are stored as floats; the faces are triangulated from those, so
// the mesh holds exactly the points it was cut by. The plate's bottom, walls and top face are
// one body with the letters' walls and tops and the dots' sides: every edge is used once in each
// direction, normals point out, and no face is added over another. Throws
// shapes::EFaceTriangulation when outlines cross, touch or stand closer than the float grid
// tells apart (a plan that kept kReliefClearance never does), and EBrokenSolid
// (CheckBuiltSolid) for a vertex or facet that floats cannot hold. `cancel` is looked at between
// the solid's pieces (its rings, its faces, its walls): once it is set, the build stops with
// core::ECancelled.
scene::IndexedMesh BuildRelief(const ReliefPlan& plan, const core::CancelFlag& cancel = {});

// The plate (with its holes, pockets and foot) and its raised letters and dots as two solids,
// each closed and oriented as BuildRelief's: the plate's top face is whole, the footprints of
// the letters and dots triangulated into it, and the raised part stands on exactly those
// triangles, turned down (the same points, the same triangles). Throws as BuildRelief.
struct ReliefParts {
  scene::IndexedMesh Plate;
  scene::IndexedMesh Raised;
};
ReliefParts BuildReliefParts(const ReliefPlan& plan, const core::CancelFlag& cancel = {});

}  // namespace veltrane::plate
