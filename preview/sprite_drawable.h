// SPDX-License-Identifier: GPL-3.0-or-later
// SpriteDrawable: the head-up sprite, a textured quad placed in view pixels and drawn over the
// scene (no depth test; modulating blend or none), its picture a JPEG file loaded into a
// texture when the sprite's path changes.
//
// Made, used and destroyed with its GL context current; its GL objects are freed with it.
// When the sprite program does not build (logged with qWarning) or the picture does not load,
// Draw draws nothing.
#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

#include "preview/render_options.h"
#include "preview/preview_scene.h"

namespace veltrane::preview {

class SpriteDrawable {
 public:
  explicit SpriteDrawable(QOpenGLContext& context) : m_gl(context.functions()) {}

  // Builds the sprite program; returns whether it built.
  bool Build(const ShaderSources& sources);
  // Draws `sprite` in a view of `view` pixels (device-independent). When it draws, it leaves
  // blending, the depth test and face culling off and no program, texture or array buffer bound.
  void Draw(const TGLHUDSprite& sprite, QSizeF view);

 private:
  // Loads the picture when its path changed; false when there is none to draw.
  bool EnsureTexture(const QString& path);

  QOpenGLFunctions* m_gl;
  QOpenGLShaderProgram m_program;
  int m_textureUniform = -1;
  bool m_ready = false;
  std::unique_ptr<QOpenGLTexture> m_texture;  // null: no picture
  QOpenGLBuffer m_quadBuffer{QOpenGLBuffer::VertexBuffer};
  std::optional<QString> m_loadedPath;
};

}  // namespace veltrane::preview
