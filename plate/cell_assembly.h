// SPDX-License-Identifier: GPL-3.0-or-later
// Cell model assembly: one Braille cell at one origin into part instances in the scene, and the
// list FreeForms of every part instance made since the last conversion.
#pragma once

#include <vector>

#include "core/braille_cell.h"
#include "scene/free_form.h"
#include "scene/material.h"
#include "plate/part_library.h"

namespace veltrane::plate {

inline constexpr char SupportPart[] = "braille_support2.stl";
inline constexpr char DotPart[] = "braille_dot.stl";
inline constexpr char SupportMaterial[] = "LibMaterial";
inline constexpr char DotMaterial[] = "LibMaterial1";
// A plate in two colours shows its plate and its raised part in these.
inline constexpr char PlateColourMaterial[] = "PlateColour";
inline constexpr char RaisedColourMaterial[] = "RaisedColour";

// Part instances in creation order; the scene's root owns them, the list only refers to them.
using FreeFormList = std::vector<scene::TGLFreeForm*>;

// Where a plate is built, and the library its parts come from. Nothing here is owned.
struct PlateScene {
  scene::TGLSceneRootObject* Root = nullptr;
  scene::TGLMaterialLibrary* MaterialLibrary = nullptr;  // may be null (no window)
  scene::TGLBaseSceneObject* Target = nullptr;           // the camera's target, may be null
  PartLibrary* Parts = nullptr;                          // required
};

// Appends the cell's twelve support tiles and one dot per raised dot to the scene and to
// `freeForms`, their meshes from plate.Parts (PartLibrary::Load). A part file that is missing,
// cannot be read or gives no usable mesh throws (files::EFileNotFound, files::EFOpenError,
// EPartFileError, formats::EInvalidVectorFile) and stops the cell there; the failed instance
// stays as the list's last entry.
void BuildCell(FreeFormList& freeForms, const PlateScene& plate, const core::BrailleCell& cell, float x0,
               float y0);

// Destroys every instance of the list, first to last, and empties it.
void ClearFreeForms(FreeFormList& freeForms);

}  // namespace veltrane::plate
