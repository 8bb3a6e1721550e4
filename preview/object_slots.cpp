// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/object_slots.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace veltrane::preview {

void ObjectSlots::Regroup(std::vector<DrawObject>& objects) {
  m_objects.swap(objects);
  m_batches.clear();
  std::map<std::tuple<GpuMesh*, GpuMesh*, const scene::TGLLibMaterial*>, std::size_t> index;
  std::vector<std::size_t> batchOf(m_objects.size());
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    const DrawObject& object = m_objects[i];
    const auto key = std::make_tuple(object.Fill, object.Mesh, object.Material);
    auto [it, added] = index.try_emplace(key, m_batches.size());
    if (added) m_batches.push_back({object.Fill, object.Mesh, object.Material, 0, 0});
    batchOf[i] = it->second;
    ++m_batches[it->second].Count;
  }
  int first = 0;
  for (Batch& batch : m_batches) {
    batch.First = first;
    first += batch.Count;
  }
  std::vector<int> next(m_batches.size());
  for (std::size_t b = 0; b < m_batches.size(); ++b) next[b] = m_batches[b].First;
  std::vector<float> data(m_objects.size() * kObjectFloats);
  m_bySlot.assign(m_objects.size(), 0);
  m_slotOf.assign(m_objects.size(), 0);
  m_bounds.assign(m_objects.size(), {});
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    const DrawObject& object = m_objects[i];
    const int slot = next[batchOf[i]]++;
    const auto at = static_cast<std::size_t>(slot);
    m_bySlot[at] = i;
    m_slotOf[i] = slot;
    std::copy(object.Data.begin(), object.Data.end(), data.begin() + at * kObjectFloats);
    m_bounds[at] = PlacedBox(object.Mesh->Min, object.Mesh->Max, object.Data.data());
  }
  m_visible.assign(m_objects.size(), 1);
  m_visibleCount = m_objects.size();
  ++m_generation;
  ++m_visibleVersion;
  if (!m_buffer.isCreated()) m_buffer.create();
  m_buffer.bind();
  m_buffer.allocate(data.data(), static_cast<int>(data.size() * sizeof(float)));
  ++m_uploads;
}

void ObjectSlots::UpdateVisibility(const QMatrix4x4& viewProjection, const QSizeF& pixels,
                                   bool cull, float marginPixels) {
  const double width = std::max(pixels.width(), 1.0);
  const double height = std::max(pixels.height(), 1.0);
  const ViewPlanes planes(viewProjection, 2.0 * marginPixels / width, 2.0 * marginPixels / height);
  bool changed = false;
  std::size_t drawn = 0;
  for (std::size_t slot = 0; slot < m_bounds.size(); ++slot) {
    const CentredBox& bounds = m_bounds[slot];
    const bool known = std::all_of(bounds.begin(), bounds.end(),
                                   [](float v) { return std::isfinite(v); });
    const std::uint8_t visible = !cull || !known || !planes.WhollyOutside(bounds);
    changed = changed || visible != m_visible[slot];
    m_visible[slot] = visible;
    drawn += visible;
  }
  if (changed) ++m_visibleVersion;
  m_visibleCount = drawn;
}

void ObjectSlots::PointAt(int first) {
  const std::size_t base = static_cast<std::size_t>(first) * kObjectFloats;
  for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
    const std::size_t offset = (base + (slot - kFirstObjectSlot) * 3) * sizeof(float);
    m_gl->glVertexAttribPointer(slot, 3, GL_FLOAT, GL_FALSE, kObjectFloats * sizeof(float),
                                reinterpret_cast<const void*>(offset));
  }
}

void ObjectSlots::PointRowsAt(GLuint slot, int first) {
  const std::size_t base = static_cast<std::size_t>(first) * kObjectFloats;
  for (GLuint row = 0; row < 4; ++row) {
    m_gl->glVertexAttribPointer(slot + row, 3, GL_FLOAT, GL_FALSE, kObjectFloats * sizeof(float),
                                reinterpret_cast<const void*>((base + row * 3) * sizeof(float)));
  }
}

}  // namespace veltrane::preview
