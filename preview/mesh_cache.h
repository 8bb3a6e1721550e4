// SPDX-License-Identifier: GPL-3.0-or-later
// MeshCache: the GPU meshes of a scene, each made once: one per distinct mesh storage (the part
// instances of one part share theirs), one per sphere shape, and the fills of meshes placed
// beside convex ones without the triangles buried there.
//
// Made, used and destroyed with its GL context current; its GL objects are freed with it.
// The scene stays the caller's: a mesh is keyed by its storage, which the cache holds on to so
// that a key's address is not reused while its buffer lives. Every mesh it hands out stays
// valid until the DropUnused after the last call that asked for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "outline/buried_triangles.h"
#include "outline/silhouette_edges.h"
#include "preview/gpu_mesh.h"
#include "preview/preview_scene.h"
#include "preview/relation_ids.h"

namespace veltrane::preview {

class MeshCache {
 public:
  MeshCache() = default;
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The mesh of a drawable, visible mesh object, outlined; null when it draws nothing (no
  // triangles, face groups).
  GpuMesh* MeshFor(const scene::TMeshObject& object);
  GpuMesh* SphereFor(const TGLSphere& sphere);
  // The fill of `mesh` placed at `offset` from the convex `container` (mesh coordinates plus
  // `offset` are the container's), without the triangles buried in it; null when nothing is
  // buried, or everything, and the mesh itself is to be drawn. Placements that stand alike to
  // the container's faces near them (outline::RelationTo) share one fill.
  GpuMesh* PrunedFill(const GpuMesh& mesh, const GpuMesh& container,
                      const outline::Point3& offset, RelationIds& relations);

  // Gives `mesh` (one of this cache's) its coarser levels, where it has some (see
  // CoarserLevels), once.
  void MakeLevels(GpuMesh& mesh);

  // Frees every mesh and fill that no call asked for since the last DropUnused.
  void DropUnused();

  // A serial number unique among the meshes of this cache and whatever else its user numbers.
  std::uint64_t NewSerial() { return ++m_serials; }

 private:
  // The coarser levels of a mesh's vertices, worked out once for the last few meshes asked
  // about: each conversion reads its part files anew, with the same dot as the one before.
  const std::vector<DetailLevel>& LevelsOf(const std::vector<float>& data);

  struct Entry {
    GpuMesh Mesh;
    // Held so that the storage the key names stays alive.
    scene::TAffineVectorList Vertices;
    scene::TAffineVectorList Normals;
    bool Used = false;
  };
  struct Fill {
    bool Prunes = false;  // false: nothing is buried, the mesh itself is drawn
    GpuMesh Mesh;
    bool Used = false;
  };

  using MeshKey = std::tuple<const void*, const void*, int, int>;
  using SphereKey = std::tuple<float, int, int>;
  using FillKey = std::tuple<std::uint64_t, std::uint64_t, std::uint32_t>;

  std::map<MeshKey, Entry> m_meshes;
  std::map<SphereKey, Entry> m_spheres;
  std::map<FillKey, Fill> m_fills;
  std::uint64_t m_serials = 0;

  struct KnownLevels {
    std::vector<float> Data;
    std::vector<DetailLevel> Levels;
    std::uint64_t LastUse = 0;
  };
  static constexpr std::size_t kKnownLevels = 8;
  std::vector<KnownLevels> m_knownLevels;
  std::uint64_t m_levelUses = 0;
};

}  // namespace veltrane::preview
