// SPDX-License-Identifier: GPL-3.0-or-later
// ObjectSlots: the drawn objects of one scene reading in scene order, grouped by fill, mesh and
// material into batches whose objects take consecutive slots of one GPU buffer of per-object
// data (see CelProgram), which of those slots the view can show, and at which level of detail
// each is drawn.
//
// Made, used and destroyed with its GL context current; its buffer is freed with it.
#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "preview/draw_objects.h"
#include "preview/view_cull.h"

namespace veltrane::preview {

class ObjectSlots {
 public:
  explicit ObjectSlots(QOpenGLFunctions* gl) : m_gl(gl) {}
  ObjectSlots(const ObjectSlots&) = delete;
  ObjectSlots& operator=(const ObjectSlots&) = delete;

  // Takes `objects` (scene order), groups them by fill, mesh and material in the order each
  // group first appears and uploads their data in slot order; every slot counts as visible
  // until the next UpdateVisibility. `objects` gets the storage of the objects before, for the
  // next reading to fill.
  void Regroup(std::vector<DrawObject>& objects);

  const std::vector<DrawObject>& Objects() const { return m_objects; }
  const std::vector<Batch>& Batches() const { return m_batches; }
  std::size_t Count() const { return m_bySlot.size(); }
  const DrawObject& InSlot(std::size_t slot) const { return m_objects[m_bySlot[slot]]; }
  int SlotOf(std::size_t object) const { return m_slotOf[object]; }
  // Moves with every Regroup.
  std::uint64_t Generation() const { return m_generation; }
  // How often per-object data was uploaded.
  std::uint64_t Uploads() const { return m_uploads; }

  // Marks the slots whose objects may show in the view of `viewProjection` (every slot when
  // `cull` is false): an object is left out when its bounds lie wholly beyond one side of the
  // view by more than `marginPixels` of a `pixels` view, or wholly in front of the near or
  // beyond the far plane.
  void UpdateVisibility(const QMatrix4x4& viewProjection, const QSizeF& pixels, bool cull,
                        float marginPixels);
  bool Visible(std::size_t slot) const { return m_visible[slot] != 0; }
  // The scene objects the visible slots draw (DrawObject::Stands).
  std::size_t VisibleCount() const { return m_visibleCount; }

  // Chooses each slot's level of detail (see GpuMesh::Level) for the view of `viewProjection`
  // and `pixels`: per run of up to kLevelRun slots of one batch, the coarsest level whose error
  // stays within `maxPixels` of the view at the run's nearest point (every slot at full detail
  // when `enabled` is false). A run that reaches the eye's plane is drawn at full detail.
  void UpdateLevels(const QMatrix4x4& viewProjection, const QSizeF& pixels, float maxPixels,
                    bool enabled);
  std::size_t Level(std::size_t slot) const { return m_level[slot]; }
  // The visible slots the last UpdateLevels chose a coarser level for.
  std::size_t CoarserCount() const { return m_coarserCount; }
  static constexpr int kLevelRun = 8;

  // Moves with every Regroup and whenever the visible slots or their levels changed.
  std::uint64_t VisibleVersion() const { return m_visibleVersion; }

  // Calls `draw(first, count, level)` for each run of slots of one level among
  // [first, first + count): of the visible ones, or of all of them when `all`.
  template <typename Fn>
  void ForEachRun(int first, int count, Fn draw, bool all = false) const {
    const int end = first + count;
    const auto shown = [&](int slot) { return all || m_visible[static_cast<std::size_t>(slot)]; };
    for (int slot = first; slot < end;) {
      while (slot < end && !shown(slot)) ++slot;
      if (slot == end) break;
      const int runFirst = slot;
      const std::uint8_t level = m_level[static_cast<std::size_t>(slot)];
      while (slot < end && shown(slot) && m_level[static_cast<std::size_t>(slot)] == level) ++slot;
      draw(runFirst, slot - runFirst, static_cast<std::size_t>(level));
    }
  }

  // Binds the object buffer.
  void Bind() { m_buffer.bind(); }
  // Points the per-object attributes of the cel program at slot `first` (the buffer bound).
  void PointAt(int first);
  // Points attributes [slot, slot + 4) at the world matrix rows of slot `first`, one a row (the
  // buffer bound), for a program that takes the rows where the cel program does.
  void PointRowsAt(GLuint slot, int first);

 private:
  void MakeLevelRuns();

  QOpenGLFunctions* m_gl;
  std::vector<DrawObject> m_objects;  // scene order
  std::vector<Batch> m_batches;
  std::vector<std::size_t> m_bySlot;  // the object in each slot
  std::vector<int> m_slotOf;          // the slot of each object
  std::vector<CentredBox> m_bounds;   // per slot, its object's world bounds
  std::vector<std::uint8_t> m_visible;  // per slot
  std::vector<std::uint8_t> m_level;    // per slot
  // The slots whose level is chosen together: consecutive ones of one batch with levels.
  struct LevelRun {
    int First, Count;
    std::array<float, 3> Min, Max;  // world bounds
    float Scale;                    // the largest of its objects' axes' lengths
    const GpuMesh* Mesh;
  };
  std::vector<LevelRun> m_levelRuns;
  std::size_t m_visibleCount = 0;
  std::size_t m_coarserCount = 0;
  std::uint64_t m_visibleVersion = 0;
  std::uint64_t m_generation = 0;
  std::uint64_t m_uploads = 0;
  QOpenGLBuffer m_buffer{QOpenGLBuffer::VertexBuffer};
};

}  // namespace veltrane::preview
