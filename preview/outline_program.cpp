// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/outline_program.h"

#include <algorithm>

#include "preview/shader_program.h"

namespace veltrane::preview {
// The quads' coverage fades out over one pixel, from half a pixel inside the line's half width
// to half a pixel beyond it (no less than one pixel from the centre line), and from half a
// pixel inside each end to half a pixel beyond it.
float OutlineAcross(float width) {
  constexpr float kFeather = 0.5f;
  constexpr float kMinAcross = 1.0f;
  return std::max(width / 2 + kFeather, kMinAcross);
}

bool OutlineProgram::Build(const ShaderSources& sources) {
  if (!BuildProgram(m_program, "outline", sources.OutlineVertex, sources.OutlineFragment,
                    {{"aEnd0", kEnd0}, {"aEnd1", kEnd1}, {"aCorner", kCorner}})) {
    return false;
  }
  m_runsBuilt = m_runs.Build(sources);
  return FindUniforms();
}

bool OutlineProgram::RunsProgram::Build(const ShaderSources& sources) {
  if (!BuildProgram(m_program, "outline runs", WithDefine(sources.OutlineVertex, "RUNS"),
                    WithDefine(sources.OutlineFragment, "RUNS"),
                    {{"aEnd0", kEnd0}, {"aEnd1", kEnd1}, {"aCorner", kCorner}, {"aRun", kRun}})) {
    return false;
  }
  return FindUniforms();
}

void OutlineProgram::Bind(const QMatrix4x4& viewProjection, QSizeF viewport, float width,
                          const scene::TGLColor& color) {
  if (m_runsBuilt) m_runs.Bind(viewProjection, viewport, width, color);
  LineQuadProgram::Bind(viewProjection, viewport, width, color);
}

void OutlineProgram::UseRuns(bool runs) {
  if (runs && m_runsBuilt) {
    m_runs.BindProgram();
  } else {
    m_program.bind();
  }
}

bool LineQuadProgram::FindUniforms() {
  m_viewProjection = m_program.uniformLocation("uViewProjection");
  m_viewport = m_program.uniformLocation("uViewport");
  m_across = m_program.uniformLocation("uAcross");
  m_along = m_program.uniformLocation("uAlong");
  m_color = m_program.uniformLocation("uColor");
  return true;
}

void LineQuadProgram::Bind(const QMatrix4x4& viewProjection, QSizeF viewport, float width,
                           const scene::TGLColor& color) {
  m_program.bind();
  m_program.setUniformValue(m_viewProjection, viewProjection);
  m_program.setUniformValue(m_viewport, static_cast<float>(viewport.width()),
                            static_cast<float>(viewport.height()));
  m_program.setUniformValue(m_across, OutlineAcross(width));
  m_program.setUniformValue(m_along, kOutlineAlong);
  m_program.setUniformValue(m_color, color.r, color.g, color.b, color.a);
}

}  // namespace veltrane::preview
