// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes drawn as the solid of their union: the tiles of a plate are thousands of copies of one
// box standing side by side, each a dozen triangles and two dozen vertices for a software
// renderer's geometry stage to go through, where their union is a slab of a few dozen. Plain
// CPU work, no GL calls.
#pragma once

#include <optional>
#include <vector>

#include "outline/silhouette_edges.h"

namespace veltrane::preview {

// A box with its faces along the axes, from its lowest corner to its highest.
struct AxisBox {
  outline::Point3 Min{}, Max{};
  friend bool operator==(const AxisBox&, const AxisBox&) = default;
};

// The box that interleaved vertices `data` (six floats a vertex, a triangle list) make, when
// they make one: every corner at a corner of their bounds, every triangle in one of the
// bounds' faces, wound counter-clockwise seen from outside, each face covered once, and every
// vertex's normal pointing straight out of its face (so that a light shades the face as it
// shades a plane of that normal). Otherwise, or when the bounds are flat in an axis or not
// numbers, nothing.
std::optional<AxisBox> AxisBoxOf(const std::vector<float>& data);

// The solid of the union of `boxes`, which all reach from one height to one height (their Min
// and Max z equal), as a triangle list of interleaved vertices with face normals, outward faces
// counter-clockwise: the union's outline in the plane cut into triangles at the top (normal
// +z) and the bottom (-z), and a wall (its outward normal) along every edge of the outline. The
// top and the bottom meet the walls vertex to vertex, so the surface is closed; each of its
// corners lies on the floats of a corner of the boxes. Empty when there are no boxes, their
// heights differ, or their outline cannot be cut into triangles (boxes that touch only at a
// corner may give such an outline): draw the boxes themselves then.
std::vector<float> UnitedBoxes(std::vector<AxisBox> boxes);

}  // namespace veltrane::preview
