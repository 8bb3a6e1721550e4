// SPDX-License-Identifier: GPL-3.0-or-later
// CelProgram: the cel-shading program with its uniforms, and the layout of the per-object data
// that feeds it (the attribute slots, the object's world matrix rows and its light).
//
// Build() needs the GL context current and returns false (logged with qWarning) when the
// program does not compile or link; the other calls need it current and a built program.
#pragma once

#include <QMatrix4x4>
#include <QOpenGLShaderProgram>
#include <QVector3D>

#include <array>

#include "scene/material.h"
#include "preview/render_options.h"
#include "outline/silhouette_edges.h"

namespace veltrane::preview {

// Attribute slots shared by the cel program and the buffers that feed it.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kRow0 = 2;  // rows 0..3 of the world matrix: slots 2..5
constexpr GLuint kLight = 6;
constexpr GLuint kFirstObjectSlot = kRow0;
constexpr GLuint kLastObjectSlot = kLight;

// Per object: the four world matrix rows (x, y, z each) and the light in object coordinates.
constexpr int kObjectFloats = 15;
using ObjectData = std::array<float, kObjectFloats>;

// The data of an object placed by `world` and lit from `lightWorld` (world coordinates).
ObjectData MakeObjectData(const scene::TMatrix4f& world, const QVector3D& lightWorld);
// The world matrix an object's data holds (its last column that of the identity).
scene::TMatrix4f ObjectWorld(const ObjectData& data);

class CelProgram {
 public:
  bool Build(const ShaderSources& sources);

  void Bind(const QMatrix4x4& viewProjection) {
    m_program.bind();
    m_program.setUniformValue(m_viewProjection, viewProjection);
  }
  // Binds it again after another program, its uniforms as they were.
  void Rebind() { m_program.bind(); }
  void SetColor(const scene::TGLColor& color, bool ramp) {
    m_program.setUniformValue(m_color, color.r, color.g, color.b, color.a);
    m_program.setUniformValue(m_ramp, ramp ? 1 : 0);
  }
  void Release() { m_program.release(); }

 private:
  QOpenGLShaderProgram m_program;
  int m_viewProjection = -1;
  int m_color = -1;
  int m_ramp = -1;
};

}  // namespace veltrane::preview
