// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/mesh_cache.h"

#include "preview/draw_objects.h"
#include "preview/vertex_data.h"

#include <algorithm>

namespace veltrane::preview {

// Hands out GPU meshes from maps, uploading on the first request and marking the entry used on
// each one. Map nodes do not move, so the returned pointers survive later insertions and end when
// DropUnused erases their entry. Serials tie the parts together: each upload takes a new one, and
// fills are keyed by the serials of mesh and container, so a fill left from an erased mesh cannot
// match its successor.
GpuMesh* MeshCache::MeshFor(const scene::TMeshObject& object) {
  const int count = object.VertexList.Count();
  GLenum mode = GL_TRIANGLES;
  switch (object.PrimitiveMode) {
    case scene::TMeshObjectMode::TriangleList:
      if (count == 0 || count % 3 != 0) return nullptr;  // as CollectTriangles: nothing
      break;
    case scene::TMeshObjectMode::TriangleStrip:
      if (count < 3) return nullptr;
      mode = GL_TRIANGLE_STRIP;
      break;
    case scene::TMeshObjectMode::FaceGroups:
      return nullptr;
  }
  if (!object.Visible) return nullptr;
  const MeshKey key{object.VertexList.StorageId(), object.NormalList.StorageId(), count,
                    static_cast<int>(mode)};
  auto [it, added] = m_meshes.try_emplace(key);
  Entry& entry = it->second;
  entry.Used = true;
  if (added) {
    entry.Mesh.Mode = mode;
    entry.Vertices = object.VertexList;
    entry.Normals = object.NormalList;
    entry.Mesh.Upload(Interleave(object), true, NewSerial());
    entry.Mesh.ShadedPerPixel = object.LargeFaces;
  }
  return &entry.Mesh;
}

// Looks vertices up by full comparison, not by address, so equal data read anew still matches. The
// reference returned holds only until the next call, which may erase or move entries.
const std::vector<DetailLevel>& MeshCache::LevelsOf(const std::vector<float>& data) {
  ++m_levelUses;
  for (KnownLevels& known : m_knownLevels) {
    if (known.Data == data) {
      known.LastUse = m_levelUses;
      return known.Levels;
    }
  }
  // The least recently used makes room.
  if (m_knownLevels.size() >= kKnownLevels) {
    m_knownLevels.erase(std::min_element(
        m_knownLevels.begin(), m_knownLevels.end(),
        [](const KnownLevels& a, const KnownLevels& b) { return a.LastUse < b.LastUse; }));
  }
  m_knownLevels.push_back({data, CoarserLevels(data), m_levelUses});
  return m_knownLevels.back().Levels;
}

void MeshCache::MakeLevels(GpuMesh& mesh) {
  if (mesh.LevelsMade) return;
  // Set before any work, so a mesh that yields no levels is not tried again.
  mesh.LevelsMade = true;
  if (mesh.Data.empty()) return;
  for (const DetailLevel& level : LevelsOf(mesh.Data)) {
    auto coarser = std::make_unique<GpuMesh>();
    // Uploaded as outlined, so each level has edges and bounds of its own.
    coarser->Upload(level.Data, true, NewSerial());
    mesh.CoarserLevels.push_back({std::move(coarser), level.Error});
  }
}

GpuMesh* MeshCache::SphereFor(const TGLSphere& sphere) {
  const SphereKey key{sphere.Radius, sphere.Slices, sphere.Stacks};
  auto [it, added] = m_spheres.try_emplace(key);
  Entry& entry = it->second;
  entry.Used = true;
  if (added) {
    entry.Mesh.Upload(SphereVertices(sphere.Radius, sphere.Slices, sphere.Stacks), true,
                      NewSerial());
  }
  return &entry.Mesh;
}

// The container must have a Volume, which is dereferenced unchecked. Each placement is reduced to
// a relation number; 0 returns null without making an entry.
GpuMesh* MeshCache::PrunedFill(const GpuMesh& mesh, const GpuMesh& container,
                               const outline::Point3& offset, RelationIds& relations) {
  const std::uint32_t relation =
      relations.Of(mesh.Serial, container.Serial, *container.Volume, offset, mesh.Min, mesh.Max);
  if (relation == 0) return nullptr;
  auto [it, added] = m_fills.try_emplace(FillKey{mesh.Serial, container.Serial, relation});
  Fill& fill = it->second;
  fill.Used = true;
  if (added) {
    const std::vector<std::uint8_t> buried =
        outline::BuriedTriangles(mesh.Corners, *container.Volume, offset);
    std::vector<float> data;
    data.reserve(mesh.Data.size());
    // One flag stands for one triangle, which is 18 floats in Data, so flag 2 covers floats 36 to
    // 53.
    for (std::size_t t = 0; t < buried.size(); ++t) {
      if (!buried[t]) data.insert(data.end(), &mesh.Data[t * 18], &mesh.Data[t * 18 + 18]);
    }
    // Nothing buried, or everything: the mesh itself is drawn.
    fill.Prunes = !data.empty() && data.size() < mesh.Data.size();
    if (fill.Prunes) {
      fill.Mesh.Mode = GL_TRIANGLES;
      fill.Mesh.Upload(data, false, NewSerial());
    }
  }
  // An entry that prunes nothing stays in the map as well, so the burial test is not repeated
  // while it is in use.
  return fill.Prunes ? &fill.Mesh : nullptr;
}

// The known levels are not swept here: they hold plain vertex data and are bounded by kKnownLevels
// instead.
void MeshCache::DropUnused() {
  SweepUnused(m_fills);  // first: they are made from the meshes
  SweepUnused(m_meshes);
  SweepUnused(m_spheres);
}

}  // namespace veltrane::preview
