// SPDX-License-Identifier: GPL-3.0-or-later
// What the preview's passes share about the objects they draw: one drawn object as the scene
// reading made it, the batches that draw a mesh's instances at once, and what one frame's
// drawing is, worked out from its arguments.
#pragma once

#include <QMatrix4x4>
#include <QSizeF>

#include <algorithm>
#include <cstdint>
#include <iterator>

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

// One drawn mesh object: what it looks like, nothing of the scene object itself.
struct DrawObject {
  GpuMesh* Mesh = nullptr;        // what the outline is drawn from
  GpuMesh* Fill = nullptr;  // what the fill is drawn from: Mesh, or Mesh less buried faces
  const scene::TGLLibMaterial* Material = nullptr;  // null: the default material
  ObjectData Data{};
  const HiddenOutline* Outline = nullptr;  // the silhouettes its neighbours hide; null: none
  friend bool operator==(const DrawObject&, const DrawObject&) = default;
};

// The objects of one fill, mesh and material, slots [First, First + Count) of the object buffer.
struct Batch {
  GpuMesh* Fill;
  GpuMesh* Mesh;
  const scene::TGLLibMaterial* Material;
  int First;
  int Count;
};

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
