// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert action on a model built whole (the solid plate, the sign): text into cells into
// one solid mesh, shown in the scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "plate/cell_assembly.h"
#include "plate/conversion_state.h"
#include "plate/plate_options.h"
#include "plate/text_layout.h"
#include "scene/indexed_mesh.h"

namespace veltrane::plate {

// One part unit of the tiles model is 1.25 mm: the solid is shown at 1 / 1.25, so the camera
// frames it as it frames the tiles.
inline constexpr float kPreviewScale = 0.8f;

// The most facets of a solid plate shown in the scene: the preview holds about 600 bytes a facet
// (its vertex data on the CPU and in the GL driver, its outline; 2.95 million facets measured at
// 1.9 GB peak with Mesa's software renderer), so 2.5 million keep the window and its save within
// the 2 GB of memory a plate may take. veltrane-cli, which shows nothing, builds up to
// kMaxSolidFacets.
inline constexpr std::uint64_t kMaxShownFacets = 2'500'000;

// Builds the model of the laid-out cells and writes its status ("Solid plate ..."); throws
// what the model refuses.
using WholeModel = std::function<scene::IndexedMesh(const core::PlacedCells& cells, std::string& status)>;

// Translates and lays out `text` as ConvertText does and builds `model` of its cells, after the
// plate limits of core/plate_limits.h, and shows it as ConvertTextToSolid says; the status line
// is the conversion's status and the model's. A model of more than kMaxShownFacets facets is
// refused (EPlateValue) before anything changes.
scene::IndexedMesh ConvertTextToWhole(ConversionState& state, const PlateScene& plate, std::string_view text,
                                      const TextOptions& options, const WholeModel& model,
                                      std::string& statusLine, TextNotes* notes = nullptr);

// Translates and lays out `text` as ConvertText does and builds the solid plate of its cells
// (BuildSolidPlate), after the plate limits of core/plate_limits.h and kMaxShownFacets. Only
// then, so that a text beyond the limits, a refused value (EPlateValue), an empty text
// (ENoBrailleCells) or a translator's error leaves the plate, the target and `statusLine` as
// they were: clears the previous plate, adds one part instance whose one mesh object holds the
// solid's triangles (with the material of the support tiles, at kPreviewScale, its middle on
// the target), moves plate.Target as ConvertText does, writes `statusLine` (the conversion's
// status and SolidPlateStatus) and returns the mesh. The instance is the one entry of
// state.FreeForms. `notes`, when given, receives the notes of the translation and the layout,
// as ConvertText returns them.
scene::IndexedMesh ConvertTextToSolid(ConversionState& state, const PlateScene& plate,
                                      std::string_view text, const TextOptions& options,
                                      const PlateOptions& plateOptions, std::string& statusLine,
                                      TextNotes* notes = nullptr);

}  // namespace veltrane::plate
