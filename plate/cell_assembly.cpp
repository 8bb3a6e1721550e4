// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/cell_assembly.h"

namespace veltrane::plate {
namespace {

// Places one cell's tiles and dots as part instances under the scene's root. BuildCell works out
// the positions and MakePart creates, loads and places one instance. Each instance joins the list
// before its mesh loads, so one whose load throws can still be destroyed through ClearFreeForms.
void MakePart(FreeFormList& freeForms, const PlateScene& plate, const char* partFile, float x,
              float y, float z, const char* materialName, bool signal) {
  scene::TGLFreeForm& instance = scene::NewPartInstance(*plate.Root);
  freeForms.push_back(&instance);
  plate.Parts->Load(instance, partFile);
  instance.Scale.SetX(1);
  instance.Scale.SetY(1);
  instance.Scale.SetZ(1);
  instance.Position.SetX(x);
  instance.Position.SetY(y);
  instance.Position.SetZ(z);
  instance.Material.SetMaterialLibrary(plate.MaterialLibrary);
  instance.Material.SetLibMaterialName(materialName);
  if (signal) instance.SignalChanged();
}

}  // namespace

void BuildCell(FreeFormList& freeForms, const PlateScene& plate, const core::BrailleCell& cell, float x0,
               float y0) {
  // Four rows in each of three columns: i = 5 lands at x0 + 2, y0 + 2.
  for (int i = 0; i < 12; ++i) {
    MakePart(freeForms, plate, SupportPart, x0 + 2.0f * static_cast<float>(i / 4),
             y0 + 2.0f * static_cast<float>(i % 4), 0.5f, SupportMaterial, false);
  }
  // Column by column from the bottom: dot 3, 2, 1, then 6, 5, 4.
  static constexpr int kDotOrder[6] = {3, 2, 1, 6, 5, 4};
  // Dots start one row above the lowest tiles: k = 4 is dot 5, at x0 + 2, y0 + 4.
  for (int k = 0; k < 6; ++k) {
    if (cell.Dot(kDotOrder[k]) != 1) continue;
    MakePart(freeForms, plate, DotPart, x0 + 2.0f * static_cast<float>(k / 3),
             y0 + 2.0f + 2.0f * static_cast<float>(k % 3), 1.5f, DotMaterial, true);
  }
}

void ClearFreeForms(FreeFormList& freeForms) {
  for (scene::TGLFreeForm* instance : freeForms) instance->Destroy();
  freeForms.clear();
}

}  // namespace veltrane::plate
