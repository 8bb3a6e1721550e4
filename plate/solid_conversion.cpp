// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/solid_conversion.h"

#include <cstdio>

#include "core/layout.h"
#include "core/messages.h"
#include "core/plate_limits.h"
#include "formats/ascii_stl.h"
#include "plate/solid_plate.h"

namespace veltrane::plate {
namespace {

void ShowSolid(ConversionState& state, const PlateScene& plate, const scene::IndexedMesh& mesh) {
  scene::TGLFreeForm& instance = scene::NewPartInstance(*plate.Root);
  state.FreeForms.push_back(&instance);
  scene::TMeshObject& object = instance.Meshes.Add();
  object.VertexList.Reserve(3 * mesh.Triangles.size());
  object.NormalList.Reserve(3 * mesh.Triangles.size());
  for (const auto& t : mesh.Triangles) {
    const scene::TAffineVector &a = mesh.Vertices[t[0]], &b = mesh.Vertices[t[1]], &c = mesh.Vertices[t[2]];
    const scene::TAffineVector n = formats::PlaneNormal(a, b, c);
    object.VertexList.Add(a, b, c);
    object.NormalList.Add(n, n, n);
  }
  instance.Scale.SetX(kPreviewScale);
  instance.Scale.SetY(kPreviewScale);
  instance.Scale.SetZ(kPreviewScale);
  const scene::MeshBounds bounds = scene::BoundsOf(mesh);
  const float middleX = (bounds.Min.x + bounds.Max.x) / 2 * kPreviewScale;
  const float middleY = (bounds.Min.y + bounds.Max.y) / 2 * kPreviewScale;
  const float targetX = plate.Target ? plate.Target->Position.X() : 0.0f;
  const float targetY = plate.Target ? plate.Target->Position.Y() : 0.0f;
  instance.Position.SetX(targetX - middleX);
  instance.Position.SetY(targetY - middleY);
  instance.Position.SetZ(0);
  instance.Material.SetMaterialLibrary(plate.MaterialLibrary);
  instance.Material.SetLibMaterialName(SupportMaterial);
  instance.SignalChanged();
}

}  // namespace

scene::IndexedMesh ConvertTextToWhole(ConversionState& state, const PlateScene& plate, std::string_view text,
                                      const TextOptions& options, const WholeModel& model,
                                      std::string& statusLine, TextNotes* notes) {
  // Laid out on a copy, so nothing changes until the plate is built.
  ConversionState layout;
  static_cast<core::LayoutState&>(layout) = state;
  TextNotes laidOut = LayOutText(layout, layout.Cells, text, options);
  std::string modelStatus;
  scene::IndexedMesh mesh = model(layout.Cells, modelStatus);
  // The preview holds several times the mesh: a plate beyond what it shows is refused here,
  // before anything changes.
  if (mesh.Triangles.size() > kMaxShownFacets) {
    char tooMany[200];
    std::snprintf(tooMany, sizeof tooMany,
                  "The plate has %.1f million facets, more than the %g million the "
                  "window shows: take fewer cells, or write it with veltrane-cli",
                  static_cast<double>(mesh.Triangles.size()) / 1e6,
                  static_cast<double>(kMaxShownFacets) / 1e6);
    throw EPlateValue(tooMany);
  }

  ClearFreeForms(state.FreeForms);
  static_cast<core::LayoutState&>(state) = layout;
  state.Cells = std::move(layout.Cells);
  const std::int32_t rows = state.CellRows;
  if (plate.Target) {
    plate.Target->Position.SetX(3.0f * static_cast<float>(state.WidestRow));
    plate.Target->Position.SetY(rows > 0 ? -4.0f * static_cast<float>(rows - 1) : 0.0f);
  }
  ShowSolid(state, plate, mesh);
  statusLine = core::ConvertedStatus(state.WidestRow, rows) + " " + modelStatus;
  if (notes) *notes = std::move(laidOut);
  return mesh;
}

scene::IndexedMesh ConvertTextToSolid(ConversionState& state, const PlateScene& plate,
                                      std::string_view text, const TextOptions& options,
                                      const PlateOptions& plateOptions, std::string& statusLine,
                                      TextNotes* notes) {
  const WholeModel solid = [&plateOptions](const core::PlacedCells& cells, std::string& status) {
    scene::IndexedMesh mesh = BuildSolidPlate(cells, plateOptions);
    status = SolidPlateStatus(mesh);
    return mesh;
  };
  return ConvertTextToWhole(state, plate, text, options, solid, statusLine, notes);
}

}  // namespace veltrane::plate
