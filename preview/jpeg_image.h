// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG pictures decoded and encoded with libjpeg-turbo.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>

namespace veltrane::preview {

// Decodes JPEG bytes into an RGB888 image; a null image when the bytes are not a JPEG picture.
QImage DecodeJpeg(const QByteArray& bytes);

// Decodes the JPEG file or Qt resource at `path` (":/pictures/convert.jpg"); null on failure.
QImage LoadJpeg(const QString& path);

// Encodes `image` as JPEG bytes at `quality` (1 to 100) with the accurate DCT: one gray channel
// when `gray`, else RGB without chroma subsampling. Empty on failure, with libjpeg-turbo's reason
// in `error` when given.
QByteArray EncodeJpeg(const QImage& image, bool gray, int quality, std::string* error = nullptr);

}  // namespace veltrane::preview
