// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/object_slots.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QVector4D>
#include <map>
#include <tuple>

namespace veltrane::preview {

// Sorts the objects into slots by counting: one pass finds each object's batch and counts it, a
// running sum gives each batch its first slot, and a last pass deals the objects out. Scene order
// survives within a batch. For objects A, B, A of two groups the counts are 2 and 1, the batches
// start at 0 and 2, and the objects land in slots 0, 2 and 1.
void ObjectSlots::Regroup(std::vector<DrawObject>& objects) {
  m_objects.swap(objects);
  m_batches.clear();
  // Only looked up, never walked: its order follows pointer values, while the batches keep the
  // order in which their groups first appear.
  std::map<std::tuple<GpuMesh*, GpuMesh*, const scene::TGLLibMaterial*>, std::size_t> index;
  std::vector<std::size_t> batchOf(m_objects.size());
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    const DrawObject& object = m_objects[i];
    const auto key = std::make_tuple(object.Fills[0], object.Mesh, object.Material);
    auto [it, added] = index.try_emplace(key, m_batches.size());
    if (added) m_batches.push_back({object.Fills, object.Mesh, object.Material, 0, 0});
    batchOf[i] = it->second;
    ++m_batches[it->second].Count;
  }
  int first = 0;
  for (Batch& batch : m_batches) {
    batch.First = first;
    first += batch.Count;
  }
  // The next free slot of each batch, moving on as its objects are placed.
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
  m_level.assign(m_objects.size(), 0);
  // Reads the batches, the slot order and the bounds, so it has to follow the loop that fills
  // them.
  MakeLevelRuns();
  m_visibleCount = 0;
  for (const DrawObject& object : m_objects) m_visibleCount += object.Stands;
  ++m_generation;
  // Moves even if every slot was visible before, as the slots may now hold other objects.
  ++m_visibleVersion;
  if (!m_buffer.isCreated()) m_buffer.create();
  m_buffer.bind();
  m_buffer.allocate(data.data(), static_cast<int>(data.size() * sizeof(float)));
  ++m_uploads;
}

// Cuts each batch into runs of at most kLevelRun slots, never across two batches, so that a run
// has one mesh: a batch of 20 slots gives runs of 8, 8 and 4.
void ObjectSlots::MakeLevelRuns() {
  m_levelRuns.clear();
  for (const Batch& batch : m_batches) {
    // Slots outside any run keep the level 0 that Regroup gave them, as UpdateLevels writes only
    // to the slots of runs.
    if (batch.Levels() < 2) continue;
    for (int first = batch.First; first < batch.First + batch.Count; first += kLevelRun) {
      LevelRun run{first, std::min(kLevelRun, batch.First + batch.Count - first), {}, {}, 0,
                   batch.Mesh};
      for (int slot = first; slot < first + run.Count; ++slot) {
        const CentredBox& box = m_bounds[static_cast<std::size_t>(slot)];
        for (std::size_t c = 0; c < 3; ++c) {
          // The box holds its centre, then its half extents.
          const float low = box[c] - box[3 + c], high = box[c] + box[3 + c];
          run.Min[c] = slot == first ? low : std::min(run.Min[c], low);
          run.Max[c] = slot == first ? high : std::max(run.Max[c], high);
        }
        const ObjectData& data = InSlot(static_cast<std::size_t>(slot)).Data;
        for (std::size_t axis = 0; axis < 3; ++axis) {
          // The largest axis length turns an error in mesh units into the greatest it can become
          // in the world for any object of the run.
          run.Scale = std::max(run.Scale, std::hypot(data[axis * 3], data[axis * 3 + 1],
                                                     data[axis * 3 + 2]));
        }
      }
      m_levelRuns.push_back(run);
    }
  }
}

void ObjectSlots::UpdateLevels(const QMatrix4x4& viewProjection, const QSizeF& pixels,
                               float maxPixels, bool enabled) {
  // A length l at a point of clip w moves its normalised x by at most
  // (|row 0| + |x / w| |row 3|) l / w, where row k is the view-projection's row k in x, y, z.
  const auto rowLength = [&](int row) {
    return std::hypot(viewProjection(row, 0), viewProjection(row, 1), viewProjection(row, 2));
  };
  const double rowX = rowLength(0), rowY = rowLength(1), rowW = rowLength(3);
  const double halfWidth = std::max(pixels.width(), 1.0) / 2;
  const double halfHeight = std::max(pixels.height(), 1.0) / 2;
  bool changed = false;
  m_coarserCount = 0;
  for (const LevelRun& run : m_levelRuns) {
    std::size_t level = 0;
    double nearest = std::numeric_limits<double>::infinity(), reachX = 0, reachY = 0;
    // The bits of k pick the corner: 5 takes the largest x and z and the smallest y. Clip w is
    // linear over the box, so its least value lies at a corner.
    for (int k = 0; k < 8 && enabled; ++k) {
      const QVector4D corner((k & 1) ? run.Max[0] : run.Min[0], (k & 2) ? run.Max[1] : run.Min[1],
                             (k & 4) ? run.Max[2] : run.Min[2], 1.0f);
      const QVector4D clip = viewProjection * corner;
      nearest = std::min(nearest, static_cast<double>(clip.w()));
      if (clip.w() > 0) {
        reachX = std::max(reachX, std::abs(static_cast<double>(clip.x() / clip.w())));
        reachY = std::max(reachY, std::abs(static_cast<double>(clip.y() / clip.w())));
      }
    }
    // Within the eye's plane's reach, or not a number: full detail.
    if (enabled && nearest > 1e-6 && std::isfinite(nearest)) {
      // What shows lies within 1 of the centre, so the cap still covers it while a run stretching
      // far off to the side isn't held at needless detail.
      reachX = std::min(reachX, 2.0);
      reachY = std::min(reachY, 2.0);
      // Pixels per mesh unit of error. With row lengths and reach of 1, a half width of 500,
      // nearest 10 and scale 1, this is (1 + 1) * 500 / 10 = 100, so an error of 0.004 covers at
      // most 0.4 pixels.
      const double perUnit = std::max((rowX + reachX * rowW) * halfWidth,
                                      (rowY + reachY * rowW) * halfHeight) /
                             nearest * run.Scale;
      // Entry 0 here is level 1, as level 0 is the full mesh. The search stops at the first level
      // whose error is too large.
      const auto& coarser = run.Mesh->CoarserLevels;
      while (level < coarser.size() && coarser[level].Error * perUnit <= maxPixels) ++level;
    }
    for (int slot = run.First; slot < run.First + run.Count; ++slot) {
      std::uint8_t& at = m_level[static_cast<std::size_t>(slot)];
      changed = changed || at != level;
      at = static_cast<std::uint8_t>(level);
      // Counts with the visibility as it stands now, so UpdateVisibility has to run first for the
      // count to match the view.
      m_coarserCount += level > 0 && m_visible[static_cast<std::size_t>(slot)];
    }
  }
  if (changed) ++m_visibleVersion;
}

void ObjectSlots::UpdateVisibility(const QMatrix4x4& viewProjection, const QSizeF& pixels,
                                   bool cull, float marginPixels) {
  const double width = std::max(pixels.width(), 1.0);
  const double height = std::max(pixels.height(), 1.0);
  // Normalised coordinates span 2 across the view, so a margin of 2 pixels in a width of 1000
  // becomes 0.004.
  const ViewPlanes planes(viewProjection, 2.0 * marginPixels / width, 2.0 * marginPixels / height);
  bool changed = false;
  std::size_t drawn = 0;
  for (std::size_t slot = 0; slot < m_bounds.size(); ++slot) {
    const CentredBox& bounds = m_bounds[slot];
    const bool known = std::all_of(bounds.begin(), bounds.end(),
                                   [](float v) { return std::isfinite(v); });
    // An object whose bounds aren't finite can't be tested against the planes, so it stays
    // visible.
    const std::uint8_t visible = !cull || !known || !planes.WhollyOutside(bounds);
    changed = changed || visible != m_visible[slot];
    m_visible[slot] = visible;
    drawn += visible ? InSlot(slot).Stands : 0;
  }
  if (changed) ++m_visibleVersion;
  m_visibleCount = drawn;
}

// Moves the attribute offsets so that the first instance drawn reads slot `first`. The offsets
// refer to whichever buffer is bound at the call, and need setting again for each new first slot.
void ObjectSlots::PointAt(int first) {
  const std::size_t base = static_cast<std::size_t>(first) * kObjectFloats;
  for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
    const std::size_t offset = (base + (slot - kFirstObjectSlot) * 3) * sizeof(float);
    m_gl->glVertexAttribPointer(slot, 3, GL_FLOAT, GL_FALSE, kObjectFloats * sizeof(float),
                                reinterpret_cast<const void*>(offset));
  }
}

// Row 3 of slot 0 starts 9 floats, or 36 bytes, in. Enabling the attributes and setting their
// divisors is left to the caller.
void ObjectSlots::PointRowsAt(GLuint slot, int first) {
  const std::size_t base = static_cast<std::size_t>(first) * kObjectFloats;
  for (GLuint row = 0; row < 4; ++row) {
    m_gl->glVertexAttribPointer(slot + row, 3, GL_FLOAT, GL_FALSE, kObjectFloats * sizeof(float),
                                reinterpret_cast<const void*>((base + row * 3) * sizeof(float)));
  }
}

}  // namespace veltrane::preview
