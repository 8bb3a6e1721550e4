// SPDX-License-Identifier: GPL-3.0-or-later
// SilhouetteProgram: picks the outline lines on the GPU. Each candidate line of a mesh (see
// outline::SilhouetteEdges::EdgeCandidates) is one point; the vertex stage tests it against the
// eye, the geometry stage turns the lines that pass into the quads the outline program draws
// (the same shape, depth and coverage, preview/shaders/silhouette.* and outline.frag).
//
// Build() needs the GL context current and returns false (logged with qWarning) when the
// program does not compile or link, or the GL has no geometry shaders; Bind() needs it current
// and a built program.
#pragma once

#include "preview/outline_program.h"
#include "preview/render_options.h"

namespace veltrane::preview {

// The silhouette program's slots. The rows of the world matrix take the cel program's slots, so
// that the object buffer feeds both alike.
constexpr GLuint kCandidateFrom = 0;
constexpr GLuint kCandidateTo = 1;
constexpr GLuint kCandidateRows = 2;  // rows 0..3: slots 2..5
constexpr GLuint kCandidateNormalA = 6;
constexpr GLuint kCandidateNormalB = 7;
constexpr GLuint kCandidateRule = 8;
// Per object: the eye in its coordinates and the sign of its axes' determinant (0: no lines).
constexpr GLuint kCandidateEye = 9;
constexpr GLuint kLastCandidateSlot = kCandidateEye;
// The texture unit of the marks of the lines that neighbours hide (see silhouette.vert).
constexpr GLuint kMarksUnit = 0;

// Bind(): see LineQuadProgram.
class SilhouetteProgram : public LineQuadProgram {
 public:
  bool Build(const ShaderSources& sources);
};

}  // namespace veltrane::preview
