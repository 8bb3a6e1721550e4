// SPDX-License-Identifier: GPL-3.0-or-later
// OutlinePass: the outline drawn over the fill. Which silhouettes of each outlined object its
// convex neighbours hide (worked out once per mesh and set of neighbours), the silhouette lines
// picked on the CPU for the objects in view, and the GL state the outline is drawn with.
//
// Made, used and destroyed with its GL context current; its GL objects are freed with it.
#pragma once

#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "outline/hidden_edges.h"
#include "preview/draw_objects.h"
#include "preview/neighbour_grid.h"
#include "preview/object_slots.h"
#include "preview/outline_lines.h"
#include "preview/relation_ids.h"

namespace veltrane::preview {

class OutlinePass {
 public:
  using PolygonModeFn = void(QOPENGLF_APIENTRYP)(GLenum face, GLenum mode);

  // `instancing`: null when the context draws nothing instanced; `polygonMode`: glPolygonMode,
  // null where there is none (then nothing is outlined).
  OutlinePass(QOpenGLFunctions* gl, QOpenGLExtraFunctions* instancing, PolygonModeFn polygonMode)
      : m_gl(gl), m_polygonMode(polygonMode), m_lines(gl, instancing) {}
  OutlinePass(const OutlinePass&) = delete;
  OutlinePass& operator=(const OutlinePass&) = delete;

  // Whether outlines can be drawn on this context at all.
  bool Available() const { return m_polygonMode != nullptr; }

  // Gives each outlined, closed object that translates the silhouettes hidden by the convex
  // parts of `grid` (Index: the object's place in `objects`) that overlap or touch it: the
  // tiles around a tile, the tile under a dot, the plate under a dot; worked out once for the
  // objects of one mesh that stand alike to their neighbours' faces near them
  // (outline::RelationTo). Then frees what no object of this reading uses.
  void AssignHidden(std::vector<DrawObject>& objects, const NeighbourGrid& grid,
                    RelationIds& relations);

  // Works the silhouette lines out again for the slots whose object or view changed; `leaveOut`:
  // without the silhouettes the objects' neighbours hide; `quads`: for the outline program,
  // which draws the lines of united boxes as rows.
  void UpdateLines(const ObjectSlots& objectSlots, const outline::Point3& eye, float nearReach,
                   bool leaveOut, bool quads);
  // The lines as quads for the outline program, when they changed.
  void UpdateQuads() { m_lines.UpdateQuads(); }
  // Draws the lines of slots [first, first + count): as quads through `quads` (the outline
  // program bound by Begin), else (null) as GL lines through the cel program.
  void DrawLines(int first, int count, OutlineProgram* quads) {
    m_lines.DrawSlots(first, count, quads);
  }
  std::size_t Segments() const { return m_lines.Segments(); }

  // The outline's GL state for objects of `material`. Fill: depth test less, back faces culled.
  // Outline: blended, depth test less-or-equal; with the silhouette lines as quads (on the CPU
  // or the GPU's pick) nothing culled and their program bound, with the colour and width;
  // otherwise smooth lines of the outline width in the outline colour through the cel program,
  // front faces culled, and for every back-face edge the polygons drawn as lines.
  void Begin(const FramePass& pass, const scene::TGLLibMaterial& material);
  // Back to the fill's state (and the cel program).
  void End(const FramePass& pass);

 private:
  // An outlined mesh and its neighbours' meshes and how it stands to them, in order.
  using Neighbours = std::vector<std::pair<std::uint64_t, std::uint32_t>>;
  using Key = std::pair<std::uint64_t, Neighbours>;

  HiddenOutline& Find(const GpuMesh& mesh, const Key& key,
                      const std::vector<outline::PlacedVolume>& volumes);
  void DropUnused();

  QOpenGLFunctions* m_gl;
  PolygonModeFn m_polygonMode;
  std::map<Key, HiddenOutline> m_hidden;
  std::uint64_t m_serials = 0;

  OutlineLines m_lines;
  // What the lines were last worked out for: the slots' visible version and whether hidden
  // lines were left out; m_version moves when either changed.
  std::uint64_t m_slotsVersion = 0;
  bool m_leaveOut = true;
  std::uint64_t m_version = 0;
};

}  // namespace veltrane::preview
