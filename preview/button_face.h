// SPDX-License-Identifier: GPL-3.0-or-later
// The caption of the window's picture buttons: words in bold orange capitals to the right of the
// 32 x 32 symbol, as large as fits (tools/make_pictures draws the faces with it, and the window
// draws a translated caption over a face with it).
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class QPainter;

namespace veltrane::preview {

inline const QColor kButtonFaceOrange(255, 111, 0);

// Draws `words` into the caption area of a face `width` pixels wide (from x 34 to 4 pixels
// before its right edge, the face's whole height of 32).
void DrawButtonCaption(QPainter& painter, int width, const QString& words);

// `face` with its caption area painted white and `words` drawn there instead; the symbol stays.
QImage WithButtonCaption(const QImage& face, const QString& words);

}  // namespace veltrane::preview
