// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/silhouette_pick.h"

#include <QOpenGLPixelTransferOptions>

#include <algorithm>
#include <map>
#include <unordered_set>

#include "preview/silhouette_program.h"

namespace veltrane::preview {

// Works out for each slot the eye in object coordinates and a fourth number that steers its lines:
// 0 for none, the sign for mirroring, the magnitude for the marks row plus 1. Has to run before
// DrawInstanced and DrawAlone, which index m_slotEyes by slot and search m_sideSlots.
void SilhouettePick::Update(const ObjectSlots& objectSlots, const outline::Point3& eye, float nearReach,
                            bool leaveOut) {
  // The eye and reach are compared exactly, so the smallest move refills the eyes. A new visible
  // version does so too, but leaves the marks alone.
  if (m_eyesGeneration == objectSlots.Generation() &&
      m_eyesVersion == objectSlots.VisibleVersion() && eye == m_eye && nearReach == m_reach &&
      leaveOut == m_leaveOut) {
    return;
  }
  // Fills m_marksRow, which the loop below looks rows up in.
  if (m_marksGeneration != objectSlots.Generation()) MakeMarks(objectSlots);
  m_eyesGeneration = objectSlots.Generation();
  m_eyesVersion = objectSlots.VisibleVersion();
  m_eye = eye;
  m_reach = nearReach;
  m_leaveOut = leaveOut;
  // Whatever the loop skips before setting an eye keeps 0 as its fourth number.
  m_slotEyes.assign(objectSlots.Count(), {0, 0, 0, 0});
  m_sideSlots.clear();
  for (std::size_t slot = 0; slot < objectSlots.Count(); ++slot) {
    const DrawObject& object = objectSlots.InSlot(slot);
    if (!MaterialOutlines(object.Material)) continue;
    const scene::TMatrix4f world = ObjectWorld(object.Data);
    bool invertible = false;
    const outline::Point3 local = outline::WorldToObject(world, eye, &invertible);
    if (!invertible) continue;  // flattened: no lines
    const auto at = [&world](int r, int c) { return static_cast<double>(world[r][c]); };
    // Only the sign matters: mirroring one axis, as a scale of (1, -1, 1) does, makes it negative.
    const double det = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                       at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                       at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    m_slotEyes[slot] = {local[0], local[1], local[2], det < 0 ? -1.0f : 1.0f};
    // Edges and hidden outline are taken at the same level, because a marks row fits the
    // candidates of its own level's mesh only.
    const std::size_t level = objectSlots.Level(slot);
    const outline::SilhouetteEdges& edges = *object.MeshAt(level).Edges;
    // An open mesh's instances draw their sides anyway, all of them at once.
    if (edges.Closed() && edges.NeedsSides(world, eye, nearReach)) {
      // Leaves the slot without a marks row, its code 1 or -1. The ascending order of the pushes
      // is what lower_bound and binary_search need later.
      m_sideSlots.push_back(slot);
      continue;
    }
    const HiddenOutline* hidden = object.Outlines[level];
    if (!leaveOut || !hidden) continue;
    // A hidden outline has no entry when its mesh got no marks texture; the slot then keeps
    // magnitude 1.
    const auto row = m_marksRow.find(hidden->Serial);
    if (row != m_marksRow.end() && edges.MarksApply(world, eye, nearReach, hidden->Hidden)) {
      // A mirrored slot with row 3 ends at -4, one that isn't mirrored at 4.
      m_slotEyes[slot][3] *= static_cast<float>(1 + row->second);
    }
  }
  m_instancedEyes = m_slotEyes;
  // Zeroed in the instanced copy only, because DrawInstanced goes over these slots again with
  // their sides and reads the eye from m_slotEyes.
  for (std::size_t slot : m_sideSlots) m_instancedEyes[slot][3] = 0.0f;
  if (!m_eyeBuffer.isCreated()) {
    m_eyeBuffer.create();
    m_eyeBuffer.setUsagePattern(QOpenGLBuffer::StreamDraw);
  }
  m_eyeBuffer.bind();
  // Four floats for each slot in slot order, replaced as a whole; DrawInstanced finds a run's eyes
  // by its first slot.
  m_eyeBuffer.allocate(m_instancedEyes.data(),
                       static_cast<int>(m_instancedEyes.size() * sizeof(m_instancedEyes[0])));
}

// Makes the candidate buffers of a mesh at its first draw. The Made flag decides, not whether the
// entry exists, since MakeMarks may have added the entry earlier just to hold a texture.
SilhouettePick::MeshLines& SilhouettePick::LinesOf(const GpuMesh& mesh) {
  MeshLines& lines = m_lines[mesh.Serial];
  if (lines.Made) return lines;
  lines.Made = true;
  auto upload = [](QOpenGLBuffer& buffer, const std::vector<float>& candidates) {
    buffer.create();
    buffer.bind();
    buffer.allocate(candidates.data(), static_cast<int>(candidates.size() * sizeof(float)));
    return static_cast<GLsizei>(candidates.size() / outline::SilhouetteEdges::kCandidateFloats);
  };
  lines.EdgeCount = upload(lines.Edges, mesh.Edges->EdgeCandidates());
  lines.SideCount = upload(lines.Sides, mesh.Edges->SideCandidates());
  return lines;
}

// Collects the distinct hidden outlines of every mesh level in the slots and packs those of one
// mesh into a texture, one row each. m_marksRow then maps an outline's serial to its row, counted
// from 1.
void SilhouettePick::MakeMarks(const ObjectSlots& objectSlots) {
  m_marksGeneration = objectSlots.Generation();
  m_marksRow.clear();
  // The hidden outlines of each mesh, in the order their slots come.
  std::map<std::uint64_t, std::vector<const HiddenOutline*>> byMesh;
  std::unordered_set<std::uint64_t> seen, meshes;
  for (std::size_t slot = 0; slot < objectSlots.Count(); ++slot) {
    const DrawObject& object = objectSlots.InSlot(slot);
    // All levels are covered, not just those the slots show now, so a change of level within a
    // generation finds its rows ready.
    for (std::size_t level = 0; level < object.Mesh->LevelCount(); ++level) {
      const std::uint64_t serial = object.MeshAt(level).Serial;
      meshes.insert(serial);
      const HiddenOutline* hidden = object.Outlines[level];
      // Slots can share a hidden outline; insert reports true only for the first, which gives each
      // outline a single row.
      if (hidden && seen.insert(hidden->Serial).second) byMesh[serial].push_back(hidden);
    }
  }
  // Drops the buffers and textures of meshes that no slot holds any more. The others keep their
  // candidates across generations.
  std::erase_if(m_lines, [&](const auto& entry) { return !meshes.contains(entry.first); });
  GLint largest = 0;
  m_gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  for (auto& [serial, hiddens] : byMesh) {
    // The list holds outlines of one mesh serial, so the edges of the first serve for all, and a
    // list is never empty.
    const outline::SilhouetteEdges& edges = *hiddens.front()->Mesh->Edges;
    std::vector<std::uint8_t> marks;
    std::size_t width = 0;
    for (const HiddenOutline* hidden : hiddens) {
      const std::vector<std::uint8_t> row = edges.CandidateMarks(hidden->Hidden);
      if (row.empty() || (width && row.size() != width)) {
        // Rows of unequal width can't share a texture. With the marks cleared, rows becomes 0 and
        // the mesh goes without.
        marks.clear();
        break;
      }
      width = row.size();
      marks.insert(marks.end(), row.begin(), row.end());
    }
    // Two outlines of 50 candidates make 100 bytes, hence 2 rows; width 0 would otherwise divide.
    const std::size_t rows = width ? marks.size() / width : 0;
    std::unique_ptr<QOpenGLTexture>& texture = m_lines[serial].Marks;
    // Reset even when no new texture follows, so that marks of an earlier generation can't stay
    // bound to this mesh.
    texture.reset();
    if (rows == 0 || width > static_cast<std::size_t>(largest) ||
        rows > static_cast<std::size_t>(largest)) {
      continue;  // the GPU picks every line of this mesh
    }
    texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture->setFormat(QOpenGLTexture::R8_UNorm);
    texture->setSize(static_cast<int>(width), static_cast<int>(rows));
    texture->setMipLevels(1);
    texture->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
    texture->allocateStorage(QOpenGLTexture::Red, QOpenGLTexture::UInt8);
    QOpenGLPixelTransferOptions packing;
    // OpenGL expects rows to start at multiples of 4 bytes unless told otherwise, and these follow
    // each other directly: 50 bytes would be taken for 52.
    packing.setAlignment(1);
    texture->setData(QOpenGLTexture::Red, QOpenGLTexture::UInt8, marks.data(), &packing);
    for (std::size_t r = 0; r < hiddens.size(); ++r) {
      m_marksRow[hiddens[r]->Serial] = static_cast<int>(r + 1);
    }
  }
}

// Null lines, or lines without a texture, clear the unit. It remains the active texture unit
// afterwards.
void SilhouettePick::BindMarks(const MeshLines* lines) {
  m_gl->glActiveTexture(GL_TEXTURE0 + kMarksUnit);
  if (lines && lines->Marks) {
    lines->Marks->bind();
  } else {
    m_gl->glBindTexture(GL_TEXTURE_2D, 0);  // no slot of it has a marks row
  }
}

// Sets up one candidate for each vertex, with divisor 0 so that every instance runs through the
// whole list. The buffer is bound first because the pointers refer to whichever is bound when they
// are set.
void SilhouettePick::BindCandidates(QOpenGLBuffer& buffer) {
  constexpr GLsizei kStride = outline::SilhouetteEdges::kCandidateFloats * sizeof(float);
  buffer.bind();
  const struct {
    GLuint slot;
    GLint size;
    std::size_t offset;  // in floats
  } parts[] = {{kCandidateFrom, 3, 0},    {kCandidateTo, 3, 3},   {kCandidateNormalA, 3, 6},
               {kCandidateNormalB, 3, 9}, {kCandidateRule, 1, 12}};
  for (const auto& part : parts) {
    m_gl->glEnableVertexAttribArray(part.slot);
    m_instancing->glVertexAttribDivisor(part.slot, 0);
    m_gl->glVertexAttribPointer(part.slot, part.size, GL_FLOAT, GL_FALSE, kStride,
                                reinterpret_cast<const void*>(part.offset * sizeof(float)));
  }
}

// Ends a series of draws. DrawAloneWith leaves its state set, so its callers come here once when
// they are done.
void SilhouettePick::DisableCandidates() {
  BindMarks(nullptr);
  for (GLuint slot = kCandidateNormalA; slot <= kLastCandidateSlot; ++slot) {
    m_gl->glDisableVertexAttribArray(slot);
    m_instancing->glVertexAttribDivisor(slot, 0);
  }
}

// Draws each run of equal level with that level's own candidates, then the batch's side slots
// singly. The runs include those side slots too, with the 0 from m_instancedEyes as their code.
void SilhouettePick::DrawInstanced(const Batch& batch, ObjectSlots& objectSlots) {
  // Every instance, in view or not, in runs of one level.
  objectSlots.ForEachRun(batch.First, batch.Count, [&](int first, int count, std::size_t level) {
    const GpuMesh& mesh = batch.Mesh->Level(level);
    MeshLines& lines = LinesOf(mesh);
    const bool closed = mesh.Edges->Closed();
    const GLsizei candidates = closed ? lines.EdgeCount : lines.SideCount;
    // Leaves this run only; the other levels of the batch are still drawn.
    if (candidates == 0) return;
    BindMarks(closed ? &lines : nullptr);
    BindCandidates(closed ? lines.Edges : lines.Sides);
    // The placements from the object buffer, as the fill takes them (divisor 1).
    objectSlots.Bind();
    for (GLuint row = 0; row < 4; ++row) {
      m_gl->glEnableVertexAttribArray(kCandidateRows + row);
      m_instancing->glVertexAttribDivisor(kCandidateRows + row, 1);
    }
    // Starts the placements at the run's first slot, as the eye pointer below does with 16 bytes a
    // slot: slot 10 begins at byte 160.
    objectSlots.PointRowsAt(kCandidateRows, first);
    m_eyeBuffer.bind();
    m_gl->glEnableVertexAttribArray(kCandidateEye);
    m_instancing->glVertexAttribDivisor(kCandidateEye, 1);
    m_gl->glVertexAttribPointer(
        kCandidateEye, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
        reinterpret_cast<const void*>(static_cast<std::size_t>(first) * 4 * sizeof(float)));
    m_instancing->glDrawArraysInstanced(GL_POINTS, 0, candidates, count);
  }, true);
  // The slots that need their sides (few: an eye close to them, or a mirroring placement).
  const auto from = std::lower_bound(m_sideSlots.begin(), m_sideSlots.end(),
                                     static_cast<std::size_t>(batch.First));
  // The list is ascending, so the walk stops at the first slot past the batch: for First 4 and
  // Count 3 that is any slot from 7 on.
  for (auto it = from;
       it != m_sideSlots.end() && *it < static_cast<std::size_t>(batch.First + batch.Count); ++it) {
    const DrawObject& object = objectSlots.InSlot(*it);
    DrawAloneWith(object.MeshAt(objectSlots.Level(*it)), object.Data, *it);
  }
  DisableCandidates();
}

void SilhouettePick::DrawAlone(const ObjectSlots& objectSlots, std::size_t slot) {
  const DrawObject& object = objectSlots.InSlot(slot);
  DrawAloneWith(object.MeshAt(objectSlots.Level(slot)), object.Data, slot);
  DisableCandidates();
}

// Draws a single slot from constant attributes, without touching the object or eye buffers. The
// caller has to call DisableCandidates afterwards.
void SilhouettePick::DrawAloneWith(const GpuMesh& mesh, const ObjectData& data, std::size_t slot) {
  MeshLines& lines = LinesOf(mesh);
  const bool sides = !mesh.Edges->Closed() ||
                     std::binary_search(m_sideSlots.begin(), m_sideSlots.end(), slot);
  const GLsizei count = sides ? lines.SideCount : lines.EdgeCount;
  if (count == 0) return;
  // Marks are laid out by edge candidates and mean nothing for sides, so none are bound then.
  BindMarks(sides ? nullptr : &lines);
  BindCandidates(sides ? lines.Sides : lines.Edges);
  for (GLuint row = 0; row < 4; ++row) {
    // With the array left enabled, the draw would read the buffer of an earlier instanced run
    // instead of this constant.
    m_gl->glDisableVertexAttribArray(kCandidateRows + row);
    m_gl->glVertexAttrib3fv(kCandidateRows + row, &data[row * 3]);
  }
  m_gl->glDisableVertexAttribArray(kCandidateEye);
  m_gl->glVertexAttrib4fv(kCandidateEye, m_slotEyes[slot].data());
  m_gl->glDrawArrays(GL_POINTS, 0, count);
}

}  // namespace veltrane::preview
