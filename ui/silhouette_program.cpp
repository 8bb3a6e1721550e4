/*
 * Links a vertex, a geometry and a fragment shader into one program and feeds it the uniforms for
 * a draw. Build has to succeed before Bind, since it finds the uniform locations Bind writes to.
 * The fragment stage and the line measures are shared with the outline program.
 */
#include "ui/silhouette_program.h"

#include "ui/outline_program.h"
#include "ui/shader_program.h"

namespace veltrane::ui {

bool SilhouetteProgram::Build(const ShaderSources& sources) {
  // The buffers drawn with this program must feed these same slots. The four rows take consecutive
  // ones, kCandidateRows to kCandidateRows + 3, so no other attribute may use them.
  if (!BuildProgram(m_program, "silhouette", sources.SilhouetteVertex, sources.SilhouetteGeometry,
                    sources.OutlineFragment,
                    {{"aFrom", kCandidateFrom},
                     {"aTo", kCandidateTo},
                     {"aRow0", kCandidateRows},
                     {"aRow1", kCandidateRows + 1},
                     {"aRow2", kCandidateRows + 2},
                     {"aRow3", kCandidateRows + 3},
                     {"aNormalA", kCandidateNormalA},
                     {"aNormalB", kCandidateNormalB},
                     {"aRule", kCandidateRule},
                     {"aEye", kCandidateEye}})) {
    return false;
  }
  m_viewProjection = m_program.uniformLocation("uViewProjection");
  m_viewport = m_program.uniformLocation("uViewport");
  m_across = m_program.uniformLocation("uAcross");
  m_along = m_program.uniformLocation("uAlong");
  m_color = m_program.uniformLocation("uColor");
  return true;
}

void SilhouetteProgram::Bind(const QMatrix4x4& viewProjection, QSizeF viewport, float width,
                             const scene::TGLColor& color) {
  // setUniformValue writes to the bound program, so this comes first; the program stays bound for
  // the caller's draw.
  m_program.bind();
  m_program.setUniformValue(m_viewProjection, viewProjection);
  m_program.setUniformValue(m_viewport, static_cast<float>(viewport.width()),
                            static_cast<float>(viewport.height()));
  m_program.setUniformValue(m_across, OutlineAcross(width));
  m_program.setUniformValue(m_along, kOutlineAlong);
  m_program.setUniformValue(m_color, color.r, color.g, color.b, color.a);
}

}  // namespace veltrane::ui
