// SPDX-License-Identifier: GPL-3.0-or-later
// OutlineLines: the silhouette lines of the outlined objects in one GL line buffer (x, y, z a
// vertex, two vertices a line), grouped by the slots of SceneBatches' object buffer, and the
// same lines as screen-aligned quads for the outline program.
//
// Made, used and destroyed with the GL context current; its GL objects are freed with it.
// The quads' index buffer is bound to the vertex array in use, as their draw needs it.
#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "preview/cel_program.h"
#include "preview/outline_program.h"
#include "outline/box_silhouettes.h"
#include "outline/silhouette_edges.h"

namespace veltrane::preview {

class OutlineLines {
 public:
  // `instancing`: null when the context draws nothing instanced (no divisors to reset).
  OutlineLines(QOpenGLFunctions* gl, QOpenGLExtraFunctions* instancing)
      : m_gl(gl), m_instancing(instancing) {}
  OutlineLines(const OutlineLines&) = delete;
  OutlineLines& operator=(const OutlineLines&) = delete;

  // What one slot outlines: the edges of its mesh, placed by its object data, less those
  // `Hidden` marks; or the lines of boxes `Boxes` (world coordinates), less those their
  // neighbours hide when `LeaveOut`.
  struct Source {
    const outline::SilhouetteEdges* Edges = nullptr;  // null (and Boxes null): no outline
    std::uint64_t MeshSerial = 0;  // unique per mesh, per Hidden and per way of Boxes, never 0
    const ObjectData* Data = nullptr;
    const outline::HiddenSilhouettes* Hidden = nullptr;  // null: every silhouette line
    const outline::BoxSilhouettes* Boxes = nullptr;
    bool LeaveOut = false;
  };

  // Works the silhouette lines out again for the slots whose object or view changed, in slot
  // order; they are uploaded when first drawn as GL lines (the quads are made from them).
  // `generation` moves whenever the slots were regrouped or what they outline changed;
  // `sourceOf` is asked about each of the `slotCount` slots only when anything is worked out
  // again.
  // `runs`: the lines of boxes given as rows (outline::BoxSilhouettes::AppendRuns), for the
  // quads alone.
  void Update(const outline::Point3& eye, float nearReach, std::uint64_t generation,
              std::size_t slotCount, bool runs,
              const std::function<Source(std::size_t slot)>& sourceOf);

  // Turns the line buffer's segments into quads (four corners each, both ends at every corner)
  // when the lines changed, with the index buffer grown to hold their triangles.
  void UpdateQuads();

  // Draws the lines of the slots [first, first + count): as quads through the outline program
  // `quads` (bound by the caller; its variant for rows where the slots' lines are rows, then
  // the plain one again), else (null) as GL lines through the bound cel program.
  void DrawSlots(int first, int count, OutlineProgram* quads);

  // The segments Update worked out last (a row of lines counting as one).
  std::size_t Segments() const { return m_lines.size() / 6; }

 private:
  // One slot's outline lines in the line buffer, and what they were worked out for.
  struct LineSpan {
    std::uint64_t MeshSerial = 0;  // 0: no outline
    ObjectData Data{};
    GLint First = 0;  // in vertices, two a line
    GLsizei Count = 0;
    bool Runs = false;  // the lines of boxes, given as runs
  };

  // Draws the line buffer's vertices [first, first + count) as quads through the outline
  // program, which the caller bound.
  void DrawQuads(GLint first, GLsizei count);
  // Draws the line buffer's vertices [first, first + count): world positions through the cel
  // program with the identity as every object's placement.
  void DrawLines(GLint first, GLsizei count);

  QOpenGLFunctions* m_gl;
  QOpenGLExtraFunctions* m_instancing;  // null: no divisors to reset

  // The silhouette lines (x, y, z a vertex, two vertices a line) and what they were made for.
  std::vector<float> m_lines;
  std::vector<float> m_spareLines;  // the lines before, whose storage the next Update reuses
  std::vector<LineSpan> m_lineSpans;  // per slot
  std::vector<LineSpan> m_spareSpans;
  // Per line, the row of lines it stands for (one alone but for the boxes' rows).
  std::vector<outline::BoxSilhouettes::Run> m_runs;
  std::vector<outline::BoxSilhouettes::Run> m_spareRuns;
  bool m_lineRuns = false;  // whether the boxes' lines were given as rows
  QOpenGLBuffer m_lineBuffer{QOpenGLBuffer::VertexBuffer};
  outline::Point3 m_lineEye{};
  float m_lineReach = 0.0f;
  std::uint64_t m_lineGeneration = 0;
  bool m_linesValid = false;
  std::uint64_t m_lineVersion = 0;  // counts the line updates
  std::uint64_t m_lineBufferVersion = 0;  // the update the line buffer holds

  // The same lines as quads, and what they were made from.
  std::vector<float> m_quads;  // the quads, when the driver cannot map the quad buffer
  QOpenGLBuffer m_quadBuffer{QOpenGLBuffer::VertexBuffer};
  QOpenGLBuffer m_quadIndexBuffer{QOpenGLBuffer::IndexBuffer};
  std::size_t m_quadIndexSegments = 0;
  std::uint64_t m_quadVersion = 0;
};

}  // namespace veltrane::preview
