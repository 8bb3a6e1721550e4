// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert action on a model built whole (the solid plate, the sign): text into cells into
// one solid mesh, shown in the scene as that mesh, or as its base and its dots.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "plate/cell_assembly.h"
#include "plate/conversion_state.h"
#include "plate/part_file.h"
#include "plate/plate_model.h"
#include "plate/plate_options.h"
#include "plate/text_layout.h"
#include "scene/indexed_mesh.h"

namespace veltrane::plate {

// One part unit of the tiles model is 1.25 mm: the solid is shown at 1 / 1.25, so the camera
// frames it as it frames the tiles.
inline constexpr float kPreviewScale = 0.8f;

// The most facets of a model built whole shown in the scene: the preview holds about 600 bytes
// a facet (its vertex data on the CPU and in the GL driver, its outline; 2.95 million facets
// measured at 1.9 GB peak with Mesa's software renderer), so 2.5 million keep the window and
// its save within the 2 GB of memory a plate may take. A solid plate is shown as its base and
// one dot mesh drawn at every dot's place, a few hundred facets however many cells it holds, so
// the window, like veltrane-cli, builds it up to kMaxSolidFacets.
inline constexpr std::uint64_t kMaxShownFacets = 2'500'000;

// A model of more facets than the window shows, refused before anything changes. what():
// The plate has 3.1 million facets, more than the 2.5 million the window shows: take fewer
// cells, or write it with veltrane-cli
class ETooManyShownFacets : public EPlateValue {
 public:
  explicit ETooManyShownFacets(std::uint64_t facets);
  std::uint64_t Facets() const { return m_facets; }

 private:
  std::uint64_t m_facets;
};

// Builds the model of the laid-out cells and writes its status ("Solid plate ..."); throws
// what the model refuses, and core::ECancelled once `cancel` is set.
using WholeModel = std::function<PlateModel(const core::PlacedCells& cells, std::string& status,
                                            const core::CancelFlag& cancel)>;

// What the scene shows of a model built whole, in the model's coordinates (lying flat, as it is
// built, whichever way it is printed): its base as one mesh and, when there are any, a copy of
// `Dot` (at kPreviewScale, its foot's centre at the origin) standing at each of `Dots`, and the
// raised part apart as a mesh of its own. Apart, the base is drawn in PlateColourMaterial and
// the dots and the raised part in RaisedColourMaterial; else all in the support tiles' material.
struct WholePreview {
  scene::IndexedMesh Base;
  std::vector<scene::TAffineVector> Dots;
  PartMeshes Dot;
  scene::IndexedMesh Raised;  // empty: none
  bool Apart = false;
};
// The preview of the model of `cells`; none given: the model's mesh is its base, without dots,
// with its raised part apart when it has one.
using WholeModelPreview =
    std::function<WholePreview(const core::PlacedCells& cells, const core::CancelFlag& cancel)>;

// Translates and lays out `text` as ConvertText does and builds `model` of its cells, after the
// plate limits of core/plate_limits.h, and shows it as ConvertTextToSolid says (`preview`'s
// base and dots, or the model's mesh alone); the status line is the conversion's status and the
// model's. A model of more than kMaxShownFacets facets is refused (EPlateValue) before anything
// changes, and so is a build that options.RunBuild's flag stopped (core::ECancelled).
PlateModel ConvertTextToWhole(ConversionState& state, const PlateScene& plate, std::string_view text,
                              const TextOptions& options, const WholeModel& model, std::string& statusLine,
                              TextNotes* notes = nullptr, const WholeModelPreview& preview = {});

// The solid plate's dot as the scene shows it on the plate's flat top, its foot's centre at the
// origin, at kPreviewScale: BuildDotMesh's side continued a little below its foot along the
// side's slope there and closed by a flat bottom, so that its foot is sunk into the top and no
// seam shows or is outlined. Above the top it is the dot of the saved plate. Facet normals.
PartMeshes PreviewDot(const PlateOptions& options);

// Translates and lays out `text` as ConvertText does and builds the solid plate of its cells
// (BuildPlateModel: BuildSolidPlate's plate, or its relief when the options ask for parts apart,
// a standing plate or mounting holes), after the plate limits of core/plate_limits.h. Only then, so that a text
// beyond the limits, a refused value (EPlateValue), an empty text (ENoBrailleCells) or a
// translator's error leaves the plate, the target and `statusLine` as they
// were: clears the previous plate, adds one part instance for the plate (BuildSolidPlateParts:
// its base as its one mesh object, and a child part instance for each dot, drawn from
// PreviewDot; the relief's plate with its holes, pockets and foot but no dots as the base of a
// relief; all with the material of the support tiles, or apart in the plate's and the raised
// colours, at kPreviewScale, the base's middle on the target), moves plate.Target as
// ConvertText does, writes `statusLine` (the conversion's status and PlateModelStatus) and
// returns the model to save. The plate's instance
// is the one entry of state.FreeForms. `notes`, when given, receives the notes of the
// translation and the layout, as ConvertText returns them.
PlateModel ConvertTextToSolid(ConversionState& state, const PlateScene& plate, std::string_view text,
                              const TextOptions& options, const PlateOptions& plateOptions,
                              std::string& statusLine, TextNotes* notes = nullptr);

}  // namespace veltrane::plate
