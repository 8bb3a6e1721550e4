// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/silhouette_program.h"

#include "preview/shader_program.h"

namespace veltrane::preview {

// Links the silhouette vertex and geometry stages with the outline's fragment stage, ties each
// input to its fixed slot, then points the marks sampler at its unit and looks up the uniforms.
bool SilhouetteProgram::Build(const ShaderSources& sources) {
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
  // The marks' texture is bound to unit kMarksUnit when drawn.
  m_program.bind();
  // The program keeps this value until it is linked again, so once is enough. A sampler takes a
  // signed integer, hence the cast.
  m_program.setUniformValue("uMarks", static_cast<GLint>(kMarksUnit));
  m_program.release();
  return FindUniforms();
}

}  // namespace veltrane::preview
