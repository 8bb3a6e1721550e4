// SPDX-License-Identifier: GPL-3.0-or-later
// Plates printed standing: the foot fused along the bottom edge that keeps them up, and the
// turn that stands them on the bed.
#pragma once

#include <optional>
#include <vector>

#include "plate/mounting.h"
#include "plate/relief_solid.h"
#include "scene/indexed_mesh.h"

namespace veltrane::plate {

// The foot reaches behind the plate's back along the bed by a quarter of the plate's height, at
// least kFootLeastReach, and is fused to the back from the bottom edge up to at least
// kFootLeastHeight (more when tilted, so that its back stands at least 1 mm off the bed).
inline constexpr double kFootLeastHeight = 3;
inline constexpr double kFootLeastReach = 6;
// A tilted plate's bottom edge stands this far above the bed, on the foot that runs under it.
inline constexpr double kTiltLift = 0.5;

// The foot of a plate `height` along y and `base` thick, standing as `orientation` says: upright,
// a block behind the back's bottom strip, its bottom in the bottom edge's plane; tilted, a wedge
// under the bottom edge and behind the back whose bottom lies on the bed when the plate leans
// back at kTiltAngle. Nothing for a flat plate.
std::optional<FootPlan> StandingFoot(Orientation orientation, double height, double base);

// From the plate's coordinates onto the bed (row vectors, as scene::TMatrix4f): turned about the
// x axis so that the plate's face looks to the front (-y) and its top edge up, by 90 degrees
// upright and kTiltAngle tilted, not at all flat; then moved so that the lowest corner of the
// box round every vertex of `meshes`, so turned, is the origin (flat: the identity, the plates
// being built on the origin already).
scene::TMatrix4f BedTransform(Orientation orientation, const std::vector<const scene::IndexedMesh*>& meshes);

// `mesh` with every vertex moved by `transform` (for files that hold no transform).
scene::IndexedMesh Transformed(const scene::IndexedMesh& mesh, const scene::TMatrix4f& transform);

}  // namespace veltrane::plate
