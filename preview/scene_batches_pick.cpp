// SPDX-License-Identifier: GPL-3.0-or-later
// SceneBatches: the silhouette lines picked on the GPU (see preview/silhouette_program.h).
#include <algorithm>
#include <map>
#include <vector>

#include <QOpenGLPixelTransferOptions>

#include "preview/scene_batches.h"
#include "preview/silhouette_program.h"

namespace veltrane::preview {

// Fills m_slotEyes with the eye in each slot's object coordinates and a code in the fourth number:
// 0 for a slot without lines, otherwise negative for a mirroring placement, with magnitude 1 for
// no marks row and 1 + MarksRow for one. Has to run before the draws below, which read these eyes
// and m_sideSlots.
void SceneBatches::UpdatePickEyes(const outline::Point3& eye, float nearReach, bool leaveOut) {
  if (m_sideGeneration == m_generation && eye == m_sideEye && nearReach == m_sideReach &&
      leaveOut == m_sideLeaveOut) {
    return;
  }
  // Comes before the loop, which reads the MarksRow numbers set here. They depend on the
  // generation alone, so a moving eye doesn't rebuild the textures.
  if (m_marksGeneration != m_generation) MakeMarks();
  m_sideGeneration = m_generation;
  m_sideEye = eye;
  m_sideReach = nearReach;
  m_sideLeaveOut = leaveOut;
  // Slots skipped below, for their material or a flattened placement, stay at this zero.
  m_slotEyes.assign(m_bySlot.size(), {0, 0, 0, 0});
  m_sideSlots.clear();
  for (std::size_t slot = 0; slot < m_bySlot.size(); ++slot) {
    const Object& object = m_objects[m_bySlot[slot]];
    if (!MaterialOutlines(object.Material)) continue;
    const scene::TMatrix4f world = ObjectWorld(object.Data);
    bool invertible = false;
    const outline::Point3 local = outline::WorldToObject(world, eye, &invertible);
    if (!invertible) continue;  // flattened: no lines
    const auto at = [&world](int r, int c) { return static_cast<double>(world[r][c]); };
    // The determinant of the 3x3 part, of which only the sign is used: a scale of (-1, 1, 1) gives
    // -1, a mirroring placement.
    const double det = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                       at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                       at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    m_slotEyes[slot] = {local[0], local[1], local[2], det < 0 ? -1.0f : 1.0f};
    // An open mesh's instances draw their sides anyway, all of them at once.
    if (object.Mesh->Edges->Closed() &&
        object.Mesh->Edges->NeedsSides(world, eye, nearReach)) {
      // Slots are pushed in ascending order, which the binary searches in the draw methods rely
      // on. Such a slot takes no marks row, so its code stays 1 or -1.
      m_sideSlots.push_back(slot);
    } else if (leaveOut && object.Outline && object.Outline->MarksRow > 0 &&
               object.Mesh->Edges->MarksApply(world, eye, nearReach, object.Outline->Hidden)) {
      // Row 2 turns 1 into 3 and -1 into -3, so the sign still tells of mirroring.
      m_slotEyes[slot][3] *= static_cast<float>(1 + object.Outline->MarksRow);
    }
  }
  // Two versions are kept: the instanced draw reads the one with side slots zeroed, while
  // DrawPickedAlone takes the untouched eye of such a slot from m_slotEyes.
  m_instancedEyes = m_slotEyes;
  for (std::size_t slot : m_sideSlots) m_instancedEyes[slot][3] = 0.0f;
  if (!m_eyeBuffer.isCreated()) {
    m_eyeBuffer.create();
    m_eyeBuffer.setUsagePattern(QOpenGLBuffer::StreamDraw);
  }
  m_eyeBuffer.bind();
  m_eyeBuffer.allocate(m_instancedEyes.data(),
                       static_cast<int>(m_instancedEyes.size() * sizeof(m_instancedEyes[0])));
}

// Gives each mesh with hiding variants one texture: a row for each variant, a byte for each
// candidate. MarksRow then names the variant's row, counted from 1, with 0 for none.
void SceneBatches::MakeMarks() {
  m_marksGeneration = m_generation;
  std::map<GpuMesh*, std::vector<OutlineVariant*>> byMesh;
  for (auto& [key, variant] : m_outlines) {
    // Cleared for all variants first, so that one whose mesh ends without a texture doesn't keep a
    // row number from an earlier generation.
    variant.MarksRow = 0;
    if (variant.HidesAny) byMesh[variant.Mesh].push_back(&variant);
  }
  GLint largest = 0;
  m_gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  for (auto& [mesh, variants] : byMesh) {
    std::vector<std::uint8_t> marks;
    std::size_t width = 0;
    for (const OutlineVariant* variant : variants) {
      const std::vector<std::uint8_t> row = mesh->Edges->CandidateMarks(variant->Hidden);
      // One unusable row gives up the marks of the whole mesh, since the rows of a texture share
      // one width. Empty marks make rows 0 below.
      if (row.empty() || (width && row.size() != width)) {
        marks.clear();
        break;
      }
      width = row.size();
      marks.insert(marks.end(), row.begin(), row.end());
    }
    // Three variants with 200 candidates each give 600 / 200 = 3 rows. Width 0 means no row was
    // taken and must not divide.
    const std::size_t rows = width ? marks.size() / width : 0;
    std::unique_ptr<QOpenGLTexture>& texture = mesh->Marks;
    // Dropped before the size test, so a mesh that fails it has no old texture for BindMarks to
    // bind.
    texture.reset();
    if (rows == 0 || width > static_cast<std::size_t>(largest) ||
        rows > static_cast<std::size_t>(largest)) {
      continue;  // the GPU picks every line of this mesh
    }
    texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture->setFormat(QOpenGLTexture::R8_UNorm);
    texture->setSize(static_cast<int>(width), static_cast<int>(rows));
    texture->setMipLevels(1);
    // Nearest filtering and a single level keep the marks of neighbouring candidates from
    // blending.
    texture->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
    texture->allocateStorage(QOpenGLTexture::Red, QOpenGLTexture::UInt8);
    QOpenGLPixelTransferOptions packing;
    // The rows are packed without padding. At OpenGL's default alignment of 4, a row of 5 bytes
    // would be read as 8 and the following rows would shift.
    packing.setAlignment(1);
    texture->setData(QOpenGLTexture::Red, QOpenGLTexture::UInt8, marks.data(), &packing);
    for (std::size_t r = 0; r < variants.size(); ++r) {
      variants[r]->MarksRow = static_cast<int>(r + 1);
    }
  }
}

// Leaves kMarksUnit as the active texture unit. A null mesh, or one without marks, unbinds the
// texture there.
void SceneBatches::BindMarks(const GpuMesh* mesh) {
  m_gl->glActiveTexture(GL_TEXTURE0 + kMarksUnit);
  if (mesh && mesh->Marks) {
    mesh->Marks->bind();
  } else {
    m_gl->glBindTexture(GL_TEXTURE_2D, 0);  // no slot of it has a marks row
  }
}

// Uploads both candidate lists at the first draw of the mesh and never again. The counts are in
// candidates, not floats, as the draw calls take them.
void SceneBatches::MakeCandidates(GpuMesh& mesh) {
  if (mesh.CandidatesMade) return;
  mesh.CandidatesMade = true;
  auto upload = [](QOpenGLBuffer& buffer, const std::vector<float>& candidates) {
    buffer.create();
    buffer.bind();
    buffer.allocate(candidates.data(), static_cast<int>(candidates.size() * sizeof(float)));
    return static_cast<GLsizei>(candidates.size() / outline::SilhouetteEdges::kCandidateFloats);
  };
  mesh.EdgeCount = upload(mesh.EdgeCandidates, mesh.Edges->EdgeCandidates());
  mesh.SideCount = upload(mesh.SideCandidates, mesh.Edges->SideCandidates());
}

// Points the per-vertex attributes at one candidate for each vertex: two ends, two normals and a
// rule, 13 floats read from each stride.
void SceneBatches::BindCandidates(QOpenGLBuffer& buffer) {
  constexpr GLsizei kStride = outline::SilhouetteEdges::kCandidateFloats * sizeof(float);
  // glVertexAttribPointer records the buffer bound at the time of the call, so this has to come
  // first.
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

// Draws the whole batch in one call, closed meshes from their edge candidates and open ones from
// their sides, then goes over the closed slots that need sides one at a time.
void SceneBatches::DrawPickedInstanced(const Batch& batch) {
  GpuMesh& mesh = *batch.Mesh;
  MakeCandidates(mesh);
  const bool closed = mesh.Edges->Closed();
  const GLsizei count = closed ? mesh.EdgeCount : mesh.SideCount;
  if (count > 0) {
    if (closed) BindMarks(&mesh);
    BindCandidates(closed ? mesh.EdgeCandidates : mesh.SideCandidates);
    // The placements from the object buffer, as the fill takes them (slots 2..5, divisor 1).
    m_objectBuffer.bind();
    // The draw call has no first instance, so the pointers start at the batch instead: with First
    // 10, the eyes below begin at byte 10 * 4 * 4 = 160.
    const std::size_t base = static_cast<std::size_t>(batch.First) * kObjectFloats;
    for (GLuint row = 0; row < 4; ++row) {
      m_gl->glEnableVertexAttribArray(kCandidateRows + row);
      m_instancing->glVertexAttribDivisor(kCandidateRows + row, 1);
      m_gl->glVertexAttribPointer(kCandidateRows + row, 3, GL_FLOAT, GL_FALSE,
                                  kObjectFloats * sizeof(float),
                                  reinterpret_cast<const void*>((base + row * 3) * sizeof(float)));
    }
    // The placement pointers set above keep their own buffer when this one is bound.
    m_eyeBuffer.bind();
    m_gl->glEnableVertexAttribArray(kCandidateEye);
    m_instancing->glVertexAttribDivisor(kCandidateEye, 1);
    m_gl->glVertexAttribPointer(
        kCandidateEye, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
        reinterpret_cast<const void*>(static_cast<std::size_t>(batch.First) * 4 * sizeof(float)));
    m_instancing->glDrawArraysInstanced(GL_POINTS, 0, count, batch.Count);
  }
  // The slots that need their sides (few: an eye close to them, or a mirroring placement).
  const auto first = std::lower_bound(m_sideSlots.begin(), m_sideSlots.end(),
                                      static_cast<std::size_t>(batch.First));
  // With side slots 3, 12, 14 and 30, a batch of First 10 and Count 5 draws 12 and 14.
  for (auto it = first;
       it != m_sideSlots.end() && *it < static_cast<std::size_t>(batch.First + batch.Count); ++it) {
    DrawPickedAlone(mesh, *it);
  }
  BindMarks(nullptr);
  // Divisors go back to 0 as well, or a later draw using these slots would step them by instance.
  for (GLuint slot = kCandidateNormalA; slot <= kLastCandidateSlot; ++slot) {
    m_gl->glDisableVertexAttribArray(slot);
    m_instancing->glVertexAttribDivisor(slot, 0);
  }
}

// Draws one slot without instancing, its placement and eye given as constant attributes. Sides are
// used for an open mesh or a slot listed in m_sideSlots.
void SceneBatches::DrawPickedAlone(GpuMesh& mesh, std::size_t slot) {
  MakeCandidates(mesh);
  const bool sides = !mesh.Edges->Closed() ||
                     std::binary_search(m_sideSlots.begin(), m_sideSlots.end(), slot);
  const GLsizei count = sides ? mesh.SideCount : mesh.EdgeCount;
  if (count > 0) {
    if (!sides) BindMarks(&mesh);
    BindCandidates(sides ? mesh.SideCandidates : mesh.EdgeCandidates);
    const ObjectData& data = m_objects[m_bySlot[slot]].Data;
    for (GLuint row = 0; row < 4; ++row) {
      // A vertex attribute takes the constant set by glVertexAttrib only while its array is
      // disabled.
      m_gl->glDisableVertexAttribArray(kCandidateRows + row);
      m_gl->glVertexAttrib3fv(kCandidateRows + row, &data[row * 3]);
    }
    m_gl->glDisableVertexAttribArray(kCandidateEye);
    // Taken from m_slotEyes, as the instanced copy holds 0 for the slots that need sides.
    m_gl->glVertexAttrib4fv(kCandidateEye, m_slotEyes[slot].data());
    m_gl->glDrawArrays(GL_POINTS, 0, count);
  }
  BindMarks(nullptr);
  for (GLuint attribute = kCandidateNormalA; attribute <= kLastCandidateSlot; ++attribute) {
    m_gl->glDisableVertexAttribArray(attribute);
    m_instancing->glVertexAttribDivisor(attribute, 0);
  }
}

}  // namespace veltrane::preview
