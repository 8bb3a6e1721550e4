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

// The outline program's slots: both ends of a segment and the quad corner.
constexpr GLuint kEnd0 = 0;
constexpr GLuint kEnd1 = 1;
constexpr GLuint kCorner = 2;

// A quad vertex: both ends (x, y, z each) and the corner (along 0 or 1, side -1 or +1).
constexpr int kQuadVertexFloats = 8;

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
};

}  // namespace veltrane::preview
