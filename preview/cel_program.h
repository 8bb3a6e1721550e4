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

// How a fill is shaded: the shade worked out at the vertices and interpolated, or worked out
// for every fragment (for large faces, whose shade the vertices alone would not follow).
enum class Shading { PerVertex, PerPixel };

class CelProgram {
 public:
  // Builds the program that shades per vertex and, from the same sources with PER_PIXEL
  // defined, the one that shades per pixel. False when the first does not build; when only the
  // second does not (logged too), PerPixelAvailable() is false and Use draws per vertex.
  bool Build(const ShaderSources& sources);
  bool PerPixelAvailable() const { return m_perPixelBuilt; }

  // Binds the program that shades per vertex with `viewProjection`, which both take.
  void Bind(const QMatrix4x4& viewProjection) {
    m_viewProjection = viewProjection;
    m_perPixel.Stale = true;
    m_perVertex.Stale = false;
    m_current = &m_perVertex;
    m_perVertex.Program.bind();
    m_perVertex.Program.setUniformValue(m_perVertex.ViewProjection, viewProjection);
  }
  // Binds the program of `shading`, with the view of the last Bind; its colour is then to be
  // set.
  void Use(Shading shading);
  // Binds the program in use again after another program, its uniforms as they were.
  void Rebind() { m_current->Program.bind(); }
  void SetColor(const scene::TGLColor& color, bool ramp) {
    m_current->Program.setUniformValue(m_current->Color, color.r, color.g, color.b, color.a);
    m_current->Program.setUniformValue(m_current->Ramp, ramp ? 1 : 0);
  }
  void Release() { m_current->Program.release(); }

 private:
  struct Variant {
    QOpenGLShaderProgram Program;
    int ViewProjection = -1;
    int Color = -1;
    int Ramp = -1;
    bool Stale = true;  // its view projection is not the last Bind's
  };
  static bool BuildVariant(Variant& variant, const char* name, const QByteArray& vertex,
                           const QByteArray& fragment);

  Variant m_perVertex;
  Variant m_perPixel;
  Variant* m_current = &m_perVertex;
  QMatrix4x4 m_viewProjection;
  bool m_perPixelBuilt = false;
};

}  // namespace veltrane::preview
