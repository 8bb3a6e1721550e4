// SPDX-License-Identifier: GPL-3.0-or-later
// The print jobs of the plates: what Save and veltrane-cli hand to the writers.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/translator.h"
#include "job/print_job.h"
#include "plate/cell_assembly.h"
#include "plate/plate_model.h"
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
// preset of the plate's braille size (SizePresetName of `size` and `preset`), or none for the
// tiles plate (null `size`).
job::ObjectMetadata PlateMetadata(std::string_view text, const core::Translator* translator,
                                  const BrailleSize* size, std::string_view preset = "ada");

// `preset` when `size` has its sizes, else the first preset that has them ("ada", ...), else
// "custom".
std::string SizePresetName(const BrailleSize& size, std::string_view preset = {});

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

// The two colours of a plate printed with its raised part apart.
struct PlateColours {
  job::Colour Plate;
  job::Colour Raised;
};

// The materials of the two parts: "Plate" and "Raised", in their colours.
job::Material PlateMaterial(const job::Colour& colour);
job::Material RaisedMaterial(const job::Colour& colour);

// A model's job: one object named by metadata.Title, placed on the bed by model.BedTransform.
// Its parts: the plate (model.Mesh) named `partName`, in kPlateMaterial, or with `colours` in
// PlateMaterial; and when the raised part is apart, that part named `raisedName` in
// RaisedMaterial (the preview's dot colour without `colours`). A flat plate with its raised
// part apart asks for a colour change to the raised colour at the plate's top
// (ColourChangeHeight). The job's title as OnePartJob's.
job::PrintJob ModelJob(PlateModel model, const job::ObjectMetadata& metadata, std::string partName,
                       const std::optional<PlateColours>& colours, std::string raisedName);

// The job of part `part` of `job`'s first object alone, placed as it is (for files that keep no
// parts apart: one file a part); no colour change.
job::PrintJob PartJob(const job::PrintJob& job, std::size_t part);

// The file of one part of a model saved as one file a part, beside the file named:
// "door.stl" -> "door-plate.stl" ("door" -> "door-plate.stl").
std::string PartFileName(const std::string& fileName, const std::string& part);

// What a plate with its raised part apart asks of the printer, for the status line: "Two
// colours: the plate black, the raised part white; change filament at the first layer above
// 2 mm, ..." when it lies flat (for a file that keeps colours, PrusaSlicer reads the change from
// it), or standing, that it needs two extruders.
std::string ColoursText(const PlateModel& model, const PlateColours& colours, bool keepsColours);

}  // namespace veltrane::plate
