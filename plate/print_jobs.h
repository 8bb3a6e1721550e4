// SPDX-License-Identifier: GPL-3.0-or-later
// The print jobs of the plates: what Save and veltrane-cli hand to the writers.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/translator.h"
#include "job/print_job.h"
#include "plate/cell_assembly.h"
#include "plate/plate_options.h"
#include "scene/indexed_mesh.h"

namespace veltrane::plate {

// The materials a plate's parts are printed in, with the colours the preview shows them in.
inline const job::Material kTileMaterial{"Support tiles", {243, 168, 45, 255}};
inline const job::Material kDotMaterial{"Dots", {204, 204, 204, 255}};
inline const job::Material kPlateMaterial{"Braille plate", {243, 168, 45, 255}};

// The name a plate's object goes by in a slicer: its text, line breaks and tabs as spaces,
// spaces at its ends left out, at most 80 characters (then cut, with "…"); "Braille plate" for
// a text of no name.
std::string PlateName(std::string_view text);

// What a file says about the plate of `text`: its name (PlateName) as the title, the text, the
// braille mode and its language (the built-in table's when `translator` is null), and the size
// preset the plate's braille size is (SizePresetName), or none for the tiles plate (null
// `size`).
job::ObjectMetadata PlateMetadata(std::string_view text, const core::Translator* translator,
                                  const BrailleSize* size);

// The preset whose sizes `size` has ("ada", ...), else "custom".
std::string SizePresetName(const BrailleSize& size);

// The tiles plate: one object named by metadata.Title, of one part for each instance of
// `freeForms` with triangles, in list order. A part's mesh is the triangles the instance's mesh
// objects give (scene::CollectTriangles, three vertices each, a partial last triangle left out);
// instances whose lists share their storage (the instances of one part file) share one mesh.
// Its transform is the instance's WorldMatrix; the support tiles are "Support tile" parts in
// kTileMaterial, the dots "Dot" parts in kDotMaterial (an instance of neither material, a
// part whose load failed, gets its own name and none). The job's title is the source text.
job::PrintJob TilesPlateJob(const FreeFormList& freeForms, const job::ObjectMetadata& metadata);

// A model built whole (the solid plate, a sign, the calibration card): one object named by
// metadata.Title of one part, `mesh` as it is, named `partName` in `material`. The job's title is
// the source text, or the object's title when there is none.
job::PrintJob OnePartJob(std::shared_ptr<const scene::IndexedMesh> mesh, const job::ObjectMetadata& metadata,
                         std::string partName, job::Material material);

// The solid plate: OnePartJob of a part "Braille plate" in kPlateMaterial.
job::PrintJob SolidPlateJob(std::shared_ptr<const scene::IndexedMesh> mesh,
                            const job::ObjectMetadata& metadata);

}  // namespace veltrane::plate
