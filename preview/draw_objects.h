// SPDX-License-Identifier: GPL-3.0-or-later
// What the preview's passes share about the objects they draw: one drawn object as the scene
// reading made it, the batches that draw a mesh's instances at once, and what one frame's
// drawing is, worked out from its arguments.
#pragma once

#include <QMatrix4x4>
#include <QSizeF>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "outline/box_silhouettes.h"
#include "outline/silhouette_edges.h"
#include "preview/cel_program.h"
#include "preview/gpu_mesh.h"
#include "scene/material.h"

namespace veltrane::preview {

class OutlineProgram;
class SilhouetteProgram;

// The silhouettes of a mesh that its convex neighbours hide, for one set of neighbours placed
// around it (see OutlinePass).
struct HiddenOutline {
  outline::HiddenSilhouettes Hidden;
  bool HidesAny = false;     // false: the mesh's own lines are drawn
  std::uint64_t Serial = 0;  // unique among the meshes and hidden outlines, never 0
  const GpuMesh* Mesh = nullptr;
  bool Used = false;
};

// The outline of boxes drawn as the solid of their union (see BoxSlabs): the boxes' own lines,
// those along one line joined, with a serial for each way of drawing them.
struct UnitedOutline {
  outline::BoxSilhouettes Lines;
  // Unique among the meshes and hidden outlines, never 0: with the lines the boxes'
  // neighbours hide ([0]) and without them ([1]).
  std::array<std::uint64_t, 2> Serials{};
};

// One drawn mesh object: what it looks like, nothing of the scene object itself. Per level of
// detail (see GpuMesh::Level) the mesh its fill is drawn from and the silhouettes its
// neighbours hide.
struct DrawObject {
  GpuMesh* Mesh = nullptr;  // at full detail: what its levels and its outline are drawn from
  // The mesh's level, or that level less the faces a neighbour buries.
  std::array<GpuMesh*, kDetailLevels> Fills{};
  const scene::TGLLibMaterial* Material = nullptr;  // null: the default material
  ObjectData Data{};
  // The silhouettes its neighbours hide of the mesh's level; null: none.
  std::array<const HiddenOutline*, kDetailLevels> Outlines{};
  // The scene objects it draws: more than one for the solid of boxes' union (see BoxSlabs).
  std::uint32_t Stands = 1;
  // Not null for that solid: its outline, drawn instead of the mesh's own.
  const UnitedOutline* United = nullptr;
  friend bool operator==(const DrawObject&, const DrawObject&) = default;

  // An object of `mesh` (not null) and its levels, as it would stand alone.
  static DrawObject Of(GpuMesh* mesh, const scene::TGLLibMaterial* material,
                       const ObjectData& data) {
    DrawObject object{mesh, {}, material, data, {}, 1, nullptr};
    for (std::size_t level = 0; level < kDetailLevels; ++level) {
      object.Fills[level] = &mesh->Level(level);
    }
    return object;
  }
  // The mesh drawn at `level`.
  GpuMesh& MeshAt(std::size_t level) const { return Mesh->Level(level); }
};

// The objects of one fill, mesh and material, slots [First, First + Count) of the object buffer.
struct Batch {
  std::array<GpuMesh*, kDetailLevels> Fills;
  GpuMesh* Mesh;
  const scene::TGLLibMaterial* Material;
  int First;
  int Count;
  std::size_t Levels() const { return Mesh->LevelCount(); }
};

// Erases the entries of `entries` (a map to values with a bool `Used`) that were not used since
// the last sweep, and marks the rest unused, to be marked again by the next reading.
template <typename Map>
void SweepUnused(Map& entries) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (!it->second.Used) {
      it = entries.erase(it);
    } else {
      it->second.Used = false;
      ++it;
    }
  }
}

// Whether objects of `material` are outlined at all.
inline bool MaterialOutlines(const scene::TGLLibMaterial* material) {
  return material && material->Shader && material->Shader->Outlines;
}

// Whether an object's placement only translates it: its axes those of the world.
inline bool Translates(const ObjectData& data) {
  static constexpr float kAxes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  return std::equal(std::begin(kAxes), std::end(kAxes), data.begin());
}

// What one frame's drawing does, worked out from the render options and the programs at hand.
struct FramePass {
  CelProgram& Cel;
  OutlineProgram* Quads;       // null: the silhouette lines as GL lines
  SilhouetteProgram* GpuPick;  // not null: the silhouette lines picked and drawn by it
  QMatrix4x4 ViewProjection;
  QSizeF Pixels;
  float DevicePixelScale;
  bool Outlines;     // drawn at all
  bool Silhouettes;  // the silhouette lines, else every back-face edge

  bool HasOutline(const scene::TGLLibMaterial* material) const {
    return Outlines && MaterialOutlines(material);
  }
};

}  // namespace veltrane::preview
