// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/button_face.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace veltrane::preview {
namespace {

// Sizes and paints a button's caption beside its symbol, either straight onto a painter or over a
// blanked copy of a finished face.
constexpr int kCaptionLeft = 34;
constexpr int kFaceHeight = 32;

QFont FaceFont(int pixelSize) {
  QFont font(QStringLiteral("Roboto"));
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::Bold);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

void DrawButtonCaption(QPainter& painter, int width, const QString& words) {
  const int room = width - kCaptionLeft - 4;
  // A width of 130 leaves 130 - 34 - 4 = 92 pixels of room; the size drops from 16 one pixel at a
  // time until the words fit, and stops at 8 even if they do not.
  int size = 16;
  while (size > 8 && QFontMetrics(FaceFont(size)).horizontalAdvance(words) > room) --size;
  painter.setFont(FaceFont(size));
  painter.setPen(kButtonFaceOrange);
  painter.drawText(QRect(kCaptionLeft, 0, room, kFaceHeight), Qt::AlignLeft | Qt::AlignVCenter, words);
}

QImage WithButtonCaption(const QImage& face, const QString& words) {
  QImage captioned = face.convertToFormat(QImage::Format_RGB32);
  QPainter painter(&captioned);
  painter.setRenderHint(QPainter::Antialiasing);
  // Blanks from x 33, one pixel left of the words, through the right edge.
  painter.fillRect(QRect(kCaptionLeft - 1, 0, captioned.width() - kCaptionLeft + 1, captioned.height()), Qt::white);
  DrawButtonCaption(painter, captioned.width(), words);
  return captioned;
}

}  // namespace veltrane::preview
