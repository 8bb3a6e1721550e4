// SPDX-License-Identifier: GPL-3.0-or-later
// A model as its builder hands it to the files and the preview: the plate, the raised part
// when the dots and letters are printed apart (in another colour), and how it stands on the bed.
#pragma once

#include <optional>
#include <string>

#include "core/cancellation.h"
#include "core/placed_cells.h"
#include "plate/plate_options.h"
#include "plate/relief_solid.h"
#include "scene/indexed_mesh.h"

namespace veltrane::plate {

struct PlateModel {
  // The plate in its own coordinates (its back on z = 0, its bottom-left corner at the origin),
  // with the dots and letters fused to it, or without them when they are Raised.
  scene::IndexedMesh Mesh;
  // The dots and letters standing on the plate's top, when options.RaisedApart; never empty.
  std::optional<scene::IndexedMesh> Raised;
  // From the plate's coordinates onto the bed (BedTransform of plate/standing.h).
  scene::TMatrix4f BedTransform = scene::IdentityMatrix();
  Orientation Orient = Orientation::Flat;
  double Base = 0;  // the plate's top face above its back
};

// Whether `options` ask for what only a relief builds: the raised part apart, a standing plate,
// screw holes or magnets' pockets.
bool BuiltAsRelief(const PlateOptions& options);

// The model of `plan`: BuildRelief, or BuildReliefParts when options.RaisedApart (a raised part
// without triangles left out), stood on the bed as options.Orient says. Throws as they do, and
// stops as they do once `cancel` is set.
PlateModel ModelOfPlan(const ReliefPlan& plan, const PlateOptions& options, const core::CancelFlag& cancel = {});

// The relief of the solid plate of `cells`: the braille as BuildSolidPlate lays it out, dots of
// options' size and shape, the plate round it (PlanPlate). Throws as BuildSolidPlate and
// PlanPlate; ENoBrailleCells for no cells.
ReliefPlan PlanSolidPlate(const core::PlacedCells& cells, const PlateOptions& options);

// The solid plate of `cells`: BuildSolidPlate's mesh as it is when BuiltAsRelief(options) is
// false; otherwise the same plate (the same braille at the same place, the same margin and key
// ring hole; a corner cut as long as the margin) built from PlanSolidPlate with what options
// ask for. Throws as BuildSolidPlate and PlanPlate; stops with core::ECancelled as they do once
// `cancel` is set.
PlateModel BuildPlateModel(const core::PlacedCells& cells, const PlateOptions& options,
                           const core::CancelFlag& cancel = {});

// The triangles of both parts.
std::size_t FacetCount(const PlateModel& model);

// The model's parts as they lie on the bed (moved by the bed transform).
scene::MeshBounds BedBounds(const PlateModel& model);

// "51.45 x 14.55 x 2.75 mm, 2910 facets": the box on the bed and the triangles of both parts.
std::string ModelSizeText(const PlateModel& model);

// What a status line adds about the parts and the bed, starting with "; ": "; plate and raised
// part apart" and "; standing upright on a foot" or "; tilted back 75 degrees on a foot";
// empty for one part lying flat.
std::string ModelWayText(const PlateModel& model);

// "Solid plate 51.45 x 14.55 x 2.75 mm, 2910 facets." with ModelWayText before the full stop.
std::string PlateModelStatus(const PlateModel& model);

// The height above the bed of the plate's top face, under the raised part: where a printer
// with one nozzle changes filament. Nothing for a standing plate, whose raised part stands
// beside the plate in every layer.
std::optional<double> ColourChangeHeight(const PlateModel& model);

}  // namespace veltrane::plate
