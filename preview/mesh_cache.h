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

#include <cstdint>
#include <map>
#include <tuple>

#include "outline/silhouette_edges.h"
#include "preview/gpu_mesh.h"
#include "preview/preview_scene.h"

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
  // buried, or everything, and the mesh itself is to be drawn.
  GpuMesh* PrunedFill(const GpuMesh& mesh, const GpuMesh& container,
                            const outline::Point3& offset);

  // Frees every mesh and fill that no call asked for since the last DropUnused.
  void DropUnused();

  // A serial number unique among the meshes of this cache and whatever else its user numbers.
  std::uint64_t NewSerial() { return ++m_serials; }

 private:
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
  using FillKey = std::tuple<std::uint64_t, std::uint64_t, float, float, float>;

  std::map<MeshKey, Entry> m_meshes;
  std::map<SphereKey, Entry> m_spheres;
  std::map<FillKey, Fill> m_fills;
  std::uint64_t m_serials = 0;
};

}  // namespace veltrane::preview
