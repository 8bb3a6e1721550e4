// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet in the window's scene: every bed drawn as its outline, every label's plate where the
// sheet places it, the beds side by side.
#pragma once

#include <vector>

#include "job/print_job.h"
#include "plate/conversion_state.h"
#include "plate/cell_assembly.h"
#include "scene/indexed_mesh.h"
#include "sheet/bed_packing.h"

namespace veltrane::sheet {

// How wide the whole sheet is shown, in scene units: about as wide as the view shows a plate of
// ten cells, so the camera frames a sheet as it frames a plate.
inline constexpr float kSheetPreviewWidth = 64.0f;
// Between two beds shown side by side, and the outline's width and height, in millimetres.
inline constexpr double kBedGap = 20.0;
inline constexpr double kOutlineWidth = 1.5;
inline constexpr double kOutlineHeight = 0.6;

// The outline of a bed of `bed`'s extent: a closed frame kOutlineWidth wide and kOutlineHeight
// high inside its edges, its front-left corner at the origin.
scene::IndexedMesh BedOutline(const Footprint& bed);

// Clears the previous plate, then adds to the scene one part instance for each bed's outline
// (in the dots' material) and one for each placement of each object of `beds` (in the plate's
// material; the copies of an object share its vertex lists), bed k shown k x (width + kBedGap)
// mm right of the first, the whole scaled to kSheetPreviewWidth and centred on plate.Target.
// Every instance is an entry of state.FreeForms.
void ShowSheet(plate::ConversionState& state, const plate::PlateScene& plate,
               const std::vector<job::PrintJob>& beds, const Footprint& bed);

}  // namespace veltrane::sheet
