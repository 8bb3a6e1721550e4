// SPDX-License-Identifier: GPL-3.0-or-later
// ObjectSlots: the drawn objects of one scene reading in scene order, grouped by fill, mesh and
// material into batches whose objects take consecutive slots of one GPU buffer of per-object
// data (see CelProgram), and which of those slots the view can show.
//
// Made, used and destroyed with its GL context current; its buffer is freed with it.
#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>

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
  std::size_t VisibleCount() const { return m_visibleCount; }
  // Moves with every Regroup and whenever the visible slots changed.
  std::uint64_t VisibleVersion() const { return m_visibleVersion; }

  // Calls `draw(first, count)` for each run of visible slots among [first, first + count).
  template <typename Fn>
  void ForEachVisibleRun(int first, int count, Fn draw) const {
    const int end = first + count;
    for (int slot = first; slot < end;) {
      while (slot < end && !m_visible[static_cast<std::size_t>(slot)]) ++slot;
      const int runFirst = slot;
      while (slot < end && m_visible[static_cast<std::size_t>(slot)]) ++slot;
      if (slot > runFirst) draw(runFirst, slot - runFirst);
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
  QOpenGLFunctions* m_gl;
  std::vector<DrawObject> m_objects;  // scene order
  std::vector<Batch> m_batches;
  std::vector<std::size_t> m_bySlot;  // the object in each slot
  std::vector<int> m_slotOf;          // the slot of each object
  std::vector<CentredBox> m_bounds;   // per slot, its object's world bounds
  std::vector<std::uint8_t> m_visible;  // per slot
  std::size_t m_visibleCount = 0;
  std::uint64_t m_visibleVersion = 0;
  std::uint64_t m_generation = 0;
  std::uint64_t m_uploads = 0;
  QOpenGLBuffer m_buffer{QOpenGLBuffer::VertexBuffer};
};

}  // namespace veltrane::preview
