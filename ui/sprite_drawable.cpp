/*
 * Draws a picture from a JPEG file as a flat rectangle over the view, placed in view units with y
 * running down. Build must succeed first, or Draw does nothing. Draw fetches the texture when the
 * sprite's path changes, turns the rectangle into clip coordinates and sends it as a strip of four
 * vertices. The texture and the vertex buffer live until Release, and the GL context has to be
 * current for all of this.
 */
#include "ui/sprite_drawable.h"

#include <QImage>

#include "ui/jpeg_image.h"
#include "ui/shader_program.h"

namespace veltrane::ui {

bool SpriteDrawable::Build(const ShaderSources& sources) {
  m_ready = BuildProgram(m_program, "sprite", sources.SpriteVertex, sources.SpriteFragment,
                         {{"aPosition", 0}, {"aTexCoord", 1}});
  if (m_ready) m_textureUniform = m_program.uniformLocation("uTexture");
  return m_ready;
}

// Zeroing the names makes a second call harmless and lets a later Draw create both again; the
// program is kept.
void SpriteDrawable::Release() {
  ReleaseTexture();
  if (m_quadBuffer) m_gl->glDeleteBuffers(1, &m_quadBuffer);
  m_quadBuffer = 0;
}

void SpriteDrawable::Draw(const TGLHUDSprite& sprite, QSizeF view) {
  if (!m_ready || !sprite.Visible || !sprite.TextureEnabled) return;
  if (!EnsureTexture(sprite.TextureResource)) return;

  // Position is the sprite's centre. In a view 800 wide, a centre x of 100 and a width of 50 give
  // edges at 75 and 125, which become -0.8125 and -0.6875.
  const float cx = sprite.Position.X(), cy = sprite.Position.Y();
  const float hw = sprite.Width / 2, hh = sprite.Height / 2;
  auto ndcX = [&](float x) { return static_cast<float>(2.0 * x / view.width() - 1.0); };
  // Flipped, because clip space runs upwards: y 0 becomes 1 and the view's full height becomes -1.
  auto ndcY = [&](float y) { return static_cast<float>(1.0 - 2.0 * y / view.height()); };
  const float left = ndcX(cx - hw), right = ndcX(cx + hw);
  const float top = ndcY(cy - hh), bottom = ndcY(cy + hh);
  // Strip order; the picture's first row at the top.
  const float quad[16] = {left, top,    0, 0, left,  bottom, 0, 1,
                          right, top,   1, 0, right, bottom, 1, 1};

  // Neither is turned on again here, so later drawing that needs them must enable them itself.
  m_gl->glDisable(GL_DEPTH_TEST);
  m_gl->glDisable(GL_CULL_FACE);
  if (sprite.BlendingMode == TBlendingMode::bmModulate) {
    m_gl->glEnable(GL_BLEND);
    // Multiplies the sprite's colour by what is already drawn: white leaves the background as it
    // was, black turns it black.
    m_gl->glBlendFunc(GL_DST_COLOR, GL_ZERO);
  } else {
    m_gl->glDisable(GL_BLEND);
  }
  m_program.bind();
  m_program.setUniformValue(m_textureUniform, 0);
  m_gl->glActiveTexture(GL_TEXTURE0);
  m_gl->glBindTexture(GL_TEXTURE_2D, m_texture);
  if (!m_quadBuffer) m_gl->glGenBuffers(1, &m_quadBuffer);
  m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_quadBuffer);
  m_gl->glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  m_gl->glEnableVertexAttribArray(0);
  m_gl->glEnableVertexAttribArray(1);
  // Each vertex is four floats, 16 bytes: the position at byte 0, the texture coordinate at byte
  // 8.
  m_gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  m_gl->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<const void*>(2 * sizeof(float)));
  m_gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  m_gl->glDisableVertexAttribArray(0);
  m_gl->glDisableVertexAttribArray(1);
  m_gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
  m_gl->glBindTexture(GL_TEXTURE_2D, 0);
  m_program.release();
  m_gl->glDisable(GL_BLEND);
}

void SpriteDrawable::ReleaseTexture() {
  if (m_texture) m_gl->glDeleteTextures(1, &m_texture);
  m_texture = 0;
  m_loadedPath.reset();
}

bool SpriteDrawable::EnsureTexture(const QString& path) {
  // The path is noted before loading, so a picture that failed to load gives false here on later
  // draws without the file being read again, until the path changes or the texture is released.
  if (m_loadedPath && *m_loadedPath == path) return m_texture != 0;
  ReleaseTexture();
  m_loadedPath = path;
  const QImage picture = LoadJpeg(path);
  if (picture.isNull()) return false;  // no logo: no sprite
  const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
  m_gl->glGenTextures(1, &m_texture);
  m_gl->glBindTexture(GL_TEXTURE_2D, m_texture);
  m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  m_gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // RGBA rows are whole words
  m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba.constBits());
  m_gl->glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

}  // namespace veltrane::ui
