// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/sprite_drawable.h"

#include <QImage>
#include <QOpenGLPixelTransferOptions>

#include "preview/jpeg_image.h"
#include "preview/shader_program.h"

namespace veltrane::preview {

// Draws one picture as a textured rectangle over the view. Build comes first and records whether
// the program is usable; Draw returns early without it, and asks EnsureTexture for the picture
// before it sets up any drawing state. The texture and the path it came from are kept between
// draws, so an unchanged path costs no new file read.
bool SpriteDrawable::Build(const ShaderSources& sources) {
  m_ready = BuildProgram(m_program, "sprite", sources.SpriteVertex, sources.SpriteFragment,
                         {{"aPosition", 0}, {"aTexCoord", 1}});
  if (m_ready) m_textureUniform = m_program.uniformLocation("uTexture");
  return m_ready;
}

void SpriteDrawable::Draw(const TGLHUDSprite& sprite, QSizeF view) {
  if (!m_ready || !sprite.Visible || !sprite.TextureEnabled) return;
  if (!EnsureTexture(sprite.TextureResource)) return;

  const float cx = sprite.Position.X(), cy = sprite.Position.Y();
  const float hw = sprite.Width / 2, hh = sprite.Height / 2;
  // View pixels count down from the top left, clip space up from the centre: in a view of 800 by
  // 600, x = 200 gives 2 * 200 / 800 - 1 = -0.5 and y = 150 gives 1 - 2 * 150 / 600 = 0.5.
  auto ndcX = [&](float x) { return static_cast<float>(2.0 * x / view.width() - 1.0); };
  auto ndcY = [&](float y) { return static_cast<float>(1.0 - 2.0 * y / view.height()); };
  const float left = ndcX(cx - hw), right = ndcX(cx + hw);
  const float top = ndcY(cy - hh), bottom = ndcY(cy + hh);
  // Strip order; the picture's first row at the top.
  const float quad[16] = {left, top,    0, 0, left,  bottom, 0, 1,
                          right, top,   1, 0, right, bottom, 1, 1};

  m_gl->glDisable(GL_DEPTH_TEST);
  m_gl->glDisable(GL_CULL_FACE);
  if (sprite.BlendingMode == TBlendingMode::bmModulate) {
    m_gl->glEnable(GL_BLEND);
    // The result is the picture's colour times the colour already there: white leaves the scene as
    // it is, black turns it black.
    m_gl->glBlendFunc(GL_DST_COLOR, GL_ZERO);
  } else {
    m_gl->glDisable(GL_BLEND);
  }
  m_program.bind();
  m_program.setUniformValue(m_textureUniform, 0);
  m_gl->glActiveTexture(GL_TEXTURE0);
  m_texture->bind();
  if (!m_quadBuffer.isCreated()) {
    m_quadBuffer.create();
    m_quadBuffer.setUsagePattern(QOpenGLBuffer::StreamDraw);
  }
  m_quadBuffer.bind();
  m_quadBuffer.allocate(quad, sizeof quad);
  m_gl->glEnableVertexAttribArray(0);
  m_gl->glEnableVertexAttribArray(1);
  m_gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  m_gl->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<const void*>(2 * sizeof(float)));
  m_gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  m_gl->glDisableVertexAttribArray(0);
  m_gl->glDisableVertexAttribArray(1);
  m_gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
  m_texture->release();
  m_program.release();
  m_gl->glDisable(GL_BLEND);
}

bool SpriteDrawable::EnsureTexture(const QString& path) {
  // A path whose picture did not load is remembered too, with a null texture, so the file is not
  // tried again on every draw.
  if (m_loadedPath && *m_loadedPath == path) return m_texture != nullptr;
  m_texture.reset();
  m_loadedPath = path;
  const QImage picture = LoadJpeg(path);
  if (picture.isNull()) return false;  // no logo: no sprite
  auto texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
  texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
  texture->setSize(picture.width(), picture.height());
  texture->setMipLevels(1);
  texture->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
  texture->setWrapMode(QOpenGLTexture::ClampToEdge);
  if (!texture->create()) return false;
  texture->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
  const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
  QOpenGLPixelTransferOptions rows;
  rows.setAlignment(4);  // RGBA rows are whole words
  texture->setData(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, rgba.constBits(), &rows);
  // Taken over only once it is filled: a failure further up leaves m_texture null, which later
  // calls with the same path report as false.
  m_texture = std::move(texture);
  return true;
}

}  // namespace veltrane::preview
