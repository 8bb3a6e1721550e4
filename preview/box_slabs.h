// SPDX-License-Identifier: GPL-3.0-or-later
// BoxSlabs: the boxes of a scene reading drawn as the solids of their unions (see
// preview/united_boxes.h and RenderOptions::UniteBoxes). Its meshes are made once for a set
// of boxes and kept while readings bring the same set; their outlines are made for every
// reading, from the silhouettes it gives the boxes.
//
// Made, used and destroyed with its GL context current; its GL objects are freed with it.
#pragma once

#include <QVector3D>

#include <cstddef>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "preview/draw_objects.h"
#include "preview/gpu_mesh.h"
#include "preview/mesh_cache.h"

namespace veltrane::preview {

class BoxSlabs {
 public:
  // Groups of fewer boxes are drawn as they are: their geometry costs a frame little, and the
  // plates of a few dozen cells keep the look of their boxes to the pixel.
  static constexpr std::size_t kFewestUnited = 1000;

  BoxSlabs() = default;
  BoxSlabs(const BoxSlabs&) = delete;
  BoxSlabs& operator=(const BoxSlabs&) = delete;

  // Appends `objects` (scene order, their silhouettes hidden by neighbours assigned) to `out`,
  // the copies of box meshes (GpuMesh::Box) that only translate grouped by material and by the
  // heights they reach from and to: a group of kFewestUnited boxes or more as one object where
  // its first box stood, of the mesh of their union shaded per pixel, placed where it stands
  // and lit from `light` (world coordinates), outlined by the boxes' own lines (UnitedOutline);
  // Stands counts its boxes. A group whose union cannot be made stays as its boxes. `serials`
  // numbers the new meshes and outlines. Frees the meshes of groups no longer read.
  void Unite(const std::vector<DrawObject>& objects, const QVector3D& light, MeshCache& serials,
             std::vector<DrawObject>& out);

  // The boxes drawn as unions in the last reading.
  std::size_t UnitedBoxes() const { return m_united; }

 private:
  using Key = std::tuple<const scene::TGLLibMaterial*, float, float>;
  struct Slab {
    std::vector<AxisBox> Boxes;  // world bounds, in scene order
    std::unique_ptr<GpuMesh> Mesh;  // null: the union could not be made
    std::unique_ptr<UnitedOutline> Outline;
    bool Used = false;    // read in this reading
    bool Placed = false;  // put out in this reading
  };
  // The group key of an object that may be united.
  static bool KeyOf(const DrawObject& object, Key& key, AxisBox& world);

  std::map<Key, Slab> m_slabs;
  // Scratch of Unite: the boxes of each group of this reading, and their objects.
  std::map<Key, std::vector<AxisBox>> m_groups;
  std::map<Key, std::vector<const DrawObject*>> m_members;
  std::size_t m_united = 0;
};

}  // namespace veltrane::preview
