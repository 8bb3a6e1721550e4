// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/outline_lines.h"

#include <algorithm>

#include "preview/outline_program.h"

namespace veltrane::preview {

namespace {

// Replaces the buffer's data store with `values` (made on first use), for drawing once or a few
// times.
template <typename T>
void Fill(QOpenGLBuffer& buffer, const std::vector<T>& values, QOpenGLBuffer::UsagePattern usage) {
  const int bytes = static_cast<int>(values.size() * sizeof(T));
  if (!buffer.isCreated()) {
    buffer.create();
    buffer.setUsagePattern(usage);
  }
  buffer.bind();
  // Written over in place while it is large enough: a new store every frame of an orbit costs
  // the driver fresh pages each time.
  if (bytes > 0 && bytes <= buffer.size()) {
    buffer.write(0, values.data(), bytes);
  } else {
    buffer.allocate(values.data(), bytes);
  }
}

// Gives the buffer (made on first use) a data store of `count` values of T, written by
// `write(T* out)` straight into the driver's memory: a large store made once through a vector
// of our own costs its pages and a copy twice. False, with the buffer bound but its contents
// undefined, when the driver cannot map it; the caller fills it another way.
template <typename T, typename Write>
bool FillMapped(QOpenGLBuffer& buffer, std::size_t count, QOpenGLBuffer::UsagePattern usage,
                Write write) {
  const int bytes = static_cast<int>(count * sizeof(T));
  if (!buffer.isCreated()) {
    buffer.create();
    buffer.setUsagePattern(usage);
  }
  buffer.bind();
  if (bytes == 0 || bytes > buffer.size()) buffer.allocate(bytes);
  if (bytes == 0) return true;
  void* mapped = buffer.mapRange(0, bytes, QOpenGLBuffer::RangeWrite);
  if (!mapped) return false;
  write(static_cast<T*>(mapped));
  return buffer.unmap();  // false: the store was lost while mapped
}

}  // namespace

void OutlineLines::Update(const outline::Point3& eye, float nearReach, std::uint64_t generation,
                          std::size_t slotCount, bool runs,
                          const std::function<Source(std::size_t slot)>& sourceOf) {
  const bool sameView =
      m_linesValid && eye == m_lineEye && nearReach == m_lineReach && runs == m_lineRuns;
  if (sameView && m_lineGeneration == generation) return;
  // Built in the vectors of the frame before last, whose pages are in use already.
  std::vector<float>& lines = m_spareLines;
  lines.clear();
  std::vector<outline::BoxSilhouettes::Run>& lineRuns = m_spareRuns;
  lineRuns.clear();
  std::vector<LineSpan>& spans = m_spareSpans;
  spans.assign(slotCount, LineSpan{});
  for (std::size_t slot = 0; slot < slotCount; ++slot) {
    const Source source = sourceOf(slot);
    LineSpan& span = spans[slot];
    span.First = static_cast<GLint>(lines.size() / 3);
    if (!source.Edges && !source.Boxes) continue;
    span.MeshSerial = source.MeshSerial;
    span.Data = *source.Data;
    const LineSpan* old = slot < m_lineSpans.size() ? &m_lineSpans[slot] : nullptr;
    if (sameView && old && old->MeshSerial == span.MeshSerial && old->Data == span.Data) {
      const auto from = m_lines.begin() + static_cast<std::ptrdiff_t>(old->First) * 3;
      lines.insert(lines.end(), from, from + static_cast<std::ptrdiff_t>(old->Count) * 3);
      const auto runsFrom = m_runs.begin() + old->First / 2;
      lineRuns.insert(lineRuns.end(), runsFrom, runsFrom + old->Count / 2);
      span.Runs = old->Runs;
    } else if (source.Boxes && runs) {
      source.Boxes->AppendRuns(eye, nearReach, source.LeaveOut, lines, lineRuns);
      span.Runs = true;
    } else if (source.Boxes) {
      source.Boxes->AppendLines(eye, nearReach, source.LeaveOut, lines);
    } else if (source.Hidden) {
      source.Edges->AppendLines(ObjectWorld(span.Data), eye, nearReach, *source.Hidden, lines);
    } else {
      source.Edges->AppendLines(ObjectWorld(span.Data), eye, nearReach, lines);
    }
    lineRuns.resize(lines.size() / 6);  // lines alone
    span.Count = static_cast<GLsizei>(lines.size() / 3) - span.First;
  }
  m_lines.swap(lines);
  m_runs.swap(lineRuns);
  m_lineSpans.swap(spans);
  m_lineEye = eye;
  m_lineReach = nearReach;
  m_lineRuns = runs;
  m_lineGeneration = generation;
  m_linesValid = true;
  ++m_lineVersion;  // uploaded when drawn as GL lines: the quads are made from m_lines
}

void OutlineLines::UpdateQuads() {
  if (m_quadVersion == m_lineVersion) return;
  m_quadVersion = m_lineVersion;
  const std::size_t segments = m_lines.size() / 6;
  const auto writeQuads = [this, segments](float* out) {
    static constexpr float kCorners[4][2] = {{0, -1}, {0, 1}, {1, -1}, {1, 1}};
    for (std::size_t s = 0; s < segments; ++s) {
      const float* ends = &m_lines[s * 6];
      const outline::BoxSilhouettes::Run& run = m_runs[s];
      for (const auto& corner : kCorners) {
        std::copy(ends, ends + 6, out);
        out[6] = corner[0];
        out[7] = corner[1];
        out[8] = run.Count;
        out[9] = run.Pitch;
        out[10] = run.Length;
        out[11] = run.Across + (run.FromFirst ? 0.0f : 4.0f);
        out += kQuadVertexFloats;
      }
    }
  };
  if (!FillMapped<float>(m_quadBuffer, segments * 4 * kQuadVertexFloats,
                         QOpenGLBuffer::StreamDraw, writeQuads)) {
    m_quads.resize(segments * 4 * kQuadVertexFloats);
    writeQuads(m_quads.data());
    Fill(m_quadBuffer, m_quads, QOpenGLBuffer::StreamDraw);
  }
  if (segments <= m_quadIndexSegments) return;
  m_quadIndexSegments = std::max<std::size_t>(segments, 2 * m_quadIndexSegments);
  const std::size_t indexSegments = m_quadIndexSegments;
  const auto writeIndices = [indexSegments](GLuint* out) {
    for (GLuint s = 0; s < indexSegments; ++s) {
      for (GLuint index : {4 * s, 4 * s + 2, 4 * s + 1, 4 * s + 1, 4 * s + 2, 4 * s + 3}) {
        *out++ = index;
      }
    }
  };
  // Bound to the vertex array in use, as the draw needs it.
  if (!FillMapped<GLuint>(m_quadIndexBuffer, indexSegments * 6, QOpenGLBuffer::StaticDraw,
                          writeIndices)) {
    std::vector<GLuint> indices(indexSegments * 6);
    writeIndices(indices.data());
    Fill(m_quadIndexBuffer, indices, QOpenGLBuffer::StaticDraw);
  }
}

void OutlineLines::DrawSlots(int first, int count, OutlineProgram* quads) {
  if (!quads) {
    const LineSpan& from = m_lineSpans[static_cast<std::size_t>(first)];
    const LineSpan& last = m_lineSpans[static_cast<std::size_t>(first + count - 1)];
    DrawLines(from.First, last.First + last.Count - from.First);
    return;
  }
  // In runs of slots drawn by one variant.
  for (int at = first; at < first + count;) {
    const bool runs = m_lineSpans[static_cast<std::size_t>(at)].Runs;
    int end = at + 1;
    while (end < first + count && m_lineSpans[static_cast<std::size_t>(end)].Runs == runs) ++end;
    const LineSpan& from = m_lineSpans[static_cast<std::size_t>(at)];
    const LineSpan& last = m_lineSpans[static_cast<std::size_t>(end - 1)];
    if (runs) quads->UseRuns(true);
    DrawQuads(from.First, last.First + last.Count - from.First);
    if (runs) quads->UseRuns(false);
    at = end;
  }
}

void OutlineLines::DrawQuads(GLint first, GLsizei count) {
  if (count == 0) return;
  for (GLuint slot = kRun + 1; slot <= kLastObjectSlot; ++slot) {
    m_gl->glDisableVertexAttribArray(slot);
  }
  m_quadBuffer.bind();
  for (GLuint slot : {kEnd0, kEnd1, kCorner, kRun}) {
    m_gl->glEnableVertexAttribArray(slot);
    if (m_instancing) m_instancing->glVertexAttribDivisor(slot, 0);
  }
  constexpr GLsizei kStride = kQuadVertexFloats * sizeof(float);
  m_gl->glVertexAttribPointer(kEnd0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  m_gl->glVertexAttribPointer(kEnd1, 3, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
  m_gl->glVertexAttribPointer(kCorner, 2, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
  m_gl->glVertexAttribPointer(kRun, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(8 * sizeof(float)));
  m_quadIndexBuffer.bind();
  const std::size_t firstSegment = static_cast<std::size_t>(first / 2);
  m_gl->glDrawElements(GL_TRIANGLES, count / 2 * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstSegment * 6 * sizeof(GLuint)));
  m_gl->glDisableVertexAttribArray(kCorner);
  m_gl->glDisableVertexAttribArray(kRun);
}

void OutlineLines::DrawLines(GLint first, GLsizei count) {
  for (GLuint slot = kNormal; slot <= kLastObjectSlot; ++slot) {
    m_gl->glDisableVertexAttribArray(slot);
  }
  if (count == 0) return;
  static constexpr float kIdentityRows[kObjectFloats] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  m_gl->glVertexAttrib3f(kNormal, 0, 0, 0);
  for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
    m_gl->glVertexAttrib3fv(slot, &kIdentityRows[(slot - kFirstObjectSlot) * 3]);
  }
  if (m_lineBufferVersion != m_lineVersion) {
    m_lineBufferVersion = m_lineVersion;
    Fill(m_lineBuffer, m_lines, QOpenGLBuffer::StreamDraw);
  }
  m_lineBuffer.bind();
  m_gl->glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  m_gl->glDrawArrays(GL_LINES, first, count);
}

}  // namespace veltrane::preview
