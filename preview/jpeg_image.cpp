// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/jpeg_image.h"

#include <turbojpeg.h>

#include <QFile>

#include <memory>

namespace veltrane::preview {
namespace {

// Converts between JPEG bytes and QImage through libjpeg-turbo's handle API, with the handle freed
// by a unique_ptr on each return path. Decoding reads the header first to size the image, then
// decompresses straight into its rows; failures come back as null images or empty bytes, not
// exceptions.
struct TjDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

QImage DecodeJpeg(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  std::unique_ptr<void, TjDeleter> handle(tjInitDecompress());
  if (!handle) return {};
  auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto size = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  // The dimensions are bounded before anything is allocated: 16384 by 16384 in RGB already takes
  // about 805 MB.
  if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) !=
          0 ||
      width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    return {};
  }
  QImage image(width, height, QImage::Format_RGB888);
  if (image.isNull()) return {};
  // QImage pads its rows to four bytes, so the stride is passed along: 5 pixels take 15 bytes in a
  // row of 16.
  if (tjDecompress2(handle.get(), data, size, image.bits(), width,
                    static_cast<int>(image.bytesPerLine()), height, TJPF_RGB,
                    TJFLAG_ACCURATEDCT) != 0) {
    return {};
  }
  return image;
}

QByteArray EncodeJpeg(const QImage& image, bool gray, int quality, std::string* error) {
  const QImage pixels =
      image.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  std::unique_ptr<void, TjDeleter> handle(tjInitCompress());
  if (!handle) {
    // There is no handle to ask, so null fetches the library's general error.
    if (error) *error = tjGetErrorStr2(nullptr);
    return {};
  }
  // Left null so that tjCompress2 allocates the buffer, which tjFree must release.
  unsigned char* jpeg = nullptr;
  unsigned long jpegSize = 0;
  const int failed =
      tjCompress2(handle.get(), pixels.constBits(), pixels.width(),
                  static_cast<int>(pixels.bytesPerLine()), pixels.height(),
                  gray ? TJPF_GRAY : TJPF_RGB, &jpeg, &jpegSize, gray ? TJSAMP_GRAY : TJSAMP_444,
                  quality, TJFLAG_ACCURATEDCT);
  QByteArray bytes;
  if (failed != 0) {
    if (error) *error = tjGetErrorStr2(handle.get());
  } else {
    // Copies the bytes, so the library's buffer can be freed below.
    bytes = QByteArray(reinterpret_cast<const char*>(jpeg), static_cast<qsizetype>(jpegSize));
  }
  if (jpeg) tjFree(jpeg);
  return bytes;
}

QImage LoadJpeg(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return DecodeJpeg(file.readAll());
}

}  // namespace veltrane::preview
