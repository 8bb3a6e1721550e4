// JPEG pictures decoded with libjpeg-turbo.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace veltrane::ui {

// Decodes JPEG bytes into an RGB888 image; a null image when the bytes are not a JPEG picture.
QImage DecodeJpeg(const QByteArray& bytes);

// Decodes the JPEG file or Qt resource at `path` (":/pictures/convert.jpg"); null on failure.
QImage LoadJpeg(const QString& path);

}  // namespace veltrane::ui
