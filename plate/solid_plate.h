// SPDX-License-Identifier: GPL-3.0-or-later
// The solid plate: the placed cells of a conversion as one closed, oriented 2-manifold in
// millimetres, a base plate with the dots fused to its top, built directly as an indexed mesh.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/cancellation.h"
#include "core/placed_cells.h"
#include "plate/dot_profile.h"
#include "plate/plate_options.h"
#include "scene/indexed_mesh.h"

namespace veltrane::plate {

// A conversion that placed no cell: there is no braille to print.
class ENoBrailleCells : public std::runtime_error {
 public:
  ENoBrailleCells();
};

// What the builder found wrong in the mesh it made, which the checks before building should have
// refused: a vertex that is not finite, a facet of no area in 32-bit coordinates. Nothing is
// handed on then.
class EBrokenSolid : public EPlateValue {
 public:
  explicit EBrokenSolid(const std::string& what);
};

// The most facets a solid plate may have: the largest plate of the standard sizes (10,000 cells
// of six dots, 10.9 million facets) and room for larger dots. Memory, time and file size follow
// the facets.
inline constexpr std::uint64_t kMaxSolidFacets = 16'000'000;

// The least plate left around a hole on the plate's edges.
inline constexpr double kHoleRim = 1.0;

// Builds the plate of `cells` (Row 0.. downwards, Col 0.. rightwards; the other fields are not
// used). Dot 1 of a cell sits at its top left, dots 1-3 run down the left column, 4-6 down the
// right; cells are CellPitch apart along a row, rows LinePitch apart downwards. The plate is the
// rectangle around every row that holds cells plus the margin, its bottom-left corner at the
// origin, its bottom face on z = 0, the dots standing on z = Base; a hole goes left of the
// braille, centred on the plate's height.
//
// Every edge belongs to exactly two triangles, once in each direction; normals point out; no
// vertex is repeated and none is left unused. The same cells and options give the same mesh.
// Throws core::ETextTooLong for more than core::kMaxPlateCells cells, EPlateValue
// (CheckPlateOptions, a corner radius or hole that the margin cannot hold, more than
// kMaxSolidFacets facets, counted before anything is allocated) and ENoBrailleCells; nothing is
// built then. Every vertex it writes is finite and every facet has an area in 32-bit
// coordinates, or it throws EBrokenSolid. `cancel` is looked at before each row of the plate's
// grid: once it is set, the build stops with core::ECancelled.
scene::IndexedMesh BuildSolidPlate(const core::PlacedCells& cells, const PlateOptions& options,
                                   const core::CancelFlag& cancel = {});

// Throws EBrokenSolid unless every vertex of `mesh` is finite and every facet has an area in its
// 32-bit coordinates: what every builder of a solid checks before it hands the solid on, so that
// a broken one is never saved as a sound one.
void CheckBuiltSolid(const scene::IndexedMesh& mesh);

// At least as many facets as BuildSolidPlate makes of `cells` (and close to it), counted without
// building; options as CheckPlateOptions accepts them.
std::uint64_t SolidPlateFacetBound(const core::PlacedCells& cells, const PlateOptions& options);

// The solid plate as a preview draws it, from the same cells and options as BuildSolidPlate:
// the plate without its dots and where they stand, each dot a copy of BuildDotMesh(options).
struct SolidPlateParts {
  // The plate with BuildSolidPlate's outline, rounded corners, corner cut and hole, its top
  // face flat at z = Base and cut by few lines: a closed, outward mesh in the same coordinates.
  scene::IndexedMesh Base;
  // The centre of each raised dot's foot, on z = Base, as BuildSolidPlate places them.
  std::vector<scene::TAffineVector> Dots;
};

// Throws as BuildSolidPlate does, for the same cells and options, and stops as it does.
SolidPlateParts BuildSolidPlateParts(const core::PlacedCells& cells, const PlateOptions& options,
                                     const core::CancelFlag& cancel = {});

// "45.6 x 14.55 x 2.75 mm, 1234 facets": the mesh's box and its triangles.
std::string PlateSizeText(const scene::IndexedMesh& mesh);
// The same of a box and a count of facets.
std::string BoxSizeText(const scene::MeshBounds& box, std::size_t facets);

// "Solid plate 45.6 x 14.55 x 2.75 mm, 1234 facets."
std::string SolidPlateStatus(const scene::IndexedMesh& mesh);

}  // namespace veltrane::plate
