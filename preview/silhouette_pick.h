// SPDX-License-Identifier: GPL-3.0-or-later
// SilhouettePick: the silhouette lines picked on the GPU by the silhouette program (see
// preview/silhouette_program.h): per mesh its candidate lines and the marks of the lines its
// neighbours hide, per slot the eye in the slot's coordinates, and the draws that feed them.
//
// Made, used and destroyed with its GL context current; its GL objects are freed with it.
// Needs instanced drawing.
#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "preview/draw_objects.h"
#include "preview/object_slots.h"

namespace veltrane::preview {

class SilhouettePick {
 public:
  SilhouettePick(QOpenGLFunctions* gl, QOpenGLExtraFunctions* instancing)
      : m_gl(gl), m_instancing(instancing) {}
  SilhouettePick(const SilhouettePick&) = delete;
  SilhouettePick& operator=(const SilhouettePick&) = delete;

  // Works out each slot's eye, and which slots need their mesh's side candidates (see
  // outline::SilhouetteEdges::NeedsSides), again when the view or the slots changed; the marks
  // of the hidden lines anew for each new grouping of the slots. `leaveOut`: without the lines
  // the slots' neighbours hide.
  void Update(const ObjectSlots& objectSlots, const outline::Point3& eye, float nearReach,
              bool leaveOut);

  // Draws the candidate lines of the batch's instances, and those of its slots that need sides,
  // through the bound silhouette program. Leaves the object buffer's attribute slots pointing
  // elsewhere and the candidates' slots disabled.
  void DrawInstanced(const Batch& batch, ObjectSlots& objectSlots);
  // The candidate lines of the object in `slot`, its placement given as constant attributes.
  void DrawAlone(const ObjectSlots& objectSlots, std::size_t slot);

 private:
  // A mesh's candidate lines on the GPU (made on first use) and the marks of the lines its
  // neighbours hide, a row per hidden outline.
  struct MeshLines {
    QOpenGLBuffer Edges{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer Sides{QOpenGLBuffer::VertexBuffer};
    GLsizei EdgeCount = 0;
    GLsizei SideCount = 0;
    bool Made = false;
    std::unique_ptr<QOpenGLTexture> Marks;
  };

  MeshLines& LinesOf(const GpuMesh& mesh);
  // Gives each hidden outline of the slots its row in its mesh's marks texture, made anew, and
  // frees what no slot's mesh uses any more.
  void MakeMarks(const ObjectSlots& objectSlots);
  void BindMarks(const MeshLines* lines);
  // Points the silhouette program's per-line slots at `buffer`.
  void BindCandidates(QOpenGLBuffer& buffer);
  void DrawAloneWith(const GpuMesh& mesh, const ObjectData& data, std::size_t slot);
  void DisableCandidates();

  QOpenGLFunctions* m_gl;
  QOpenGLExtraFunctions* m_instancing;
  std::unordered_map<std::uint64_t, MeshLines> m_lines;  // by mesh serial
  std::unordered_map<std::uint64_t, int> m_marksRow;     // by hidden outline serial: 1 + its row

  // Per slot the eye in its coordinates and its handedness (x, y, z, sign; sign 0 for no
  // lines; times 1 + the marks row where marks apply), as the instanced draw takes them (sign 0
  // too for the slots drawn from their sides, one by one); those slots in order.
  std::vector<std::array<float, 4>> m_slotEyes;
  std::vector<std::array<float, 4>> m_instancedEyes;
  std::vector<std::size_t> m_sideSlots;
  QOpenGLBuffer m_eyeBuffer{QOpenGLBuffer::VertexBuffer};
  // What the eyes were worked out for.
  outline::Point3 m_eye{};
  float m_reach = 0.0f;
  bool m_leaveOut = true;
  std::uint64_t m_eyesGeneration = 0;   // of the slots; 0: not worked out
  std::uint64_t m_eyesVersion = 0;      // of the slots' levels
  std::uint64_t m_marksGeneration = 0;  // 0: not made
};

}  // namespace veltrane::preview
