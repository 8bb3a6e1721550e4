// SPDX-License-Identifier: GPL-3.0-or-later
// OutlineProgram: the outline program with its uniforms, which draws silhouette segments as
// screen-aligned quads with their coverage worked out per pixel (preview/shaders/outline.*), and the
// layout of the quad vertices that feed it.
//
// Build() needs the GL context current and returns false (logged with qWarning) when the
// program does not compile or link; Bind() needs it current and a built program.
#pragma once

#include <QMatrix4x4>
#include <QOpenGLShaderProgram>
#include <QSizeF>

#include "scene/material.h"
#include "preview/render_options.h"

namespace veltrane::preview {

// The outline program's slots: both ends of a segment, the quad corner and the row of lines
// the segment stands for (outline::BoxSilhouettes::Run).
constexpr GLuint kEnd0 = 0;
constexpr GLuint kEnd1 = 1;
constexpr GLuint kCorner = 2;
constexpr GLuint kRun = 3;

// A quad vertex: both ends (x, y, z each), the corner (along 0 or 1, side -1 or +1) and the
// run (count, pitch, length, and its across axis plus 4 where it is drawn from its last end).
constexpr int kQuadVertexFloats = 12;

// How far the quad of a line `width` pixels wide reaches from its centre line, and beyond its
// ends, in pixels.
float OutlineAcross(float width);
inline constexpr float kOutlineAlong = 0.5f;

// What the outline and the silhouette programs share: the uniforms that place the quads and
// colour them. The derived program builds m_program and then calls FindUniforms().
class LineQuadProgram {
 public:
  // `width`: the line width in pixels of the view's framebuffer.
  void Bind(const QMatrix4x4& viewProjection, QSizeF viewport, float width,
            const scene::TGLColor& color);

 protected:
  // Looks the uniforms up in the built m_program; returns true.
  bool FindUniforms();

  QOpenGLShaderProgram m_program;

 private:
  int m_viewProjection = -1;
  int m_viewport = -1;
  int m_across = -1;
  int m_along = -1;
  int m_color = -1;
};

class OutlineProgram : public LineQuadProgram {
 public:
  bool Build(const ShaderSources& sources);

  // Sets the uniforms of both variants and binds the one for single segments.
  void Bind(const QMatrix4x4& viewProjection, QSizeF viewport, float width,
            const scene::TGLColor& color);
  // Binds the variant for rows of lines (outline::BoxSilhouettes::Run), or the one for single
  // segments, after Bind.
  void UseRuns(bool runs);
  // Whether the variant for rows built (it writes each fragment's depth: the single segments
  // keep the plain one).
  bool RunsAvailable() const { return m_runsBuilt; }

 private:
  class RunsProgram : public LineQuadProgram {
   public:
    bool Build(const ShaderSources& sources);
    void BindProgram() { m_program.bind(); }
  };
  RunsProgram m_runs;
  bool m_runsBuilt = false;
};

}  // namespace veltrane::preview
