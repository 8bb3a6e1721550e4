// SPDX-License-Identifier: GPL-3.0-or-later
// The solid of a plate with raised shapes (letters) and dots fused to its top: one closed,
// oriented 2-manifold whose top face is cut by the plate's outline, its holes, the letters'
// outlines and the dots' feet at once.
#pragma once

#include <cstddef>
#include <vector>

#include "plate/dot_profile.h"
#include "scene/indexed_mesh.h"
#include "shapes/plane.h"

namespace veltrane::plate {

// Dots of one size and shape, standing on the plate's top at their centres.
struct RaisedDots {
  DotMesh Shape;
  std::vector<shapes::Point2> Centres;
};

// Everything in millimetres, in the plate's plane.
struct ReliefPlan {
  shapes::Ring Outline;   // the plate's edge
  shapes::Rings Holes;    // through the plate
  double Base = 2;        // the plate's top stands at z = Base, its bottom at z = 0
  shapes::Rings Letters;  // raised shapes: outer rings counter-clockwise, holes clockwise
  double LetterDepth = 0.8;
  std::vector<RaisedDots> Dots;
};

// The least distance from a letter or a dot to the plate's edge, a hole or another of them
// that the plan must keep: closer, their outlines may meet once stored as floats.
inline constexpr double kReliefClearance = 0.05;

// A bound on the triangles BuildRelief makes of `plan`, counted before anything is built.
std::size_t ReliefFacets(const ReliefPlan& plan);

// The solid of `plan`. Points are stored as floats; the faces are triangulated from those, so
// the mesh holds exactly the points it was cut by. The plate's bottom, walls and top face are
// one body with the letters' walls and tops and the dots' sides: every edge is used once in each
// direction, normals point out, and no face is added over another. Throws
// shapes::EFaceTriangulation when outlines cross, touch or stand closer than the float grid
// tells apart (a plan that kept kReliefClearance never does).
scene::IndexedMesh BuildRelief(const ReliefPlan& plan);

}  // namespace veltrane::plate
