// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window's pictures and writes them as JPEG files:
//   convert.jpg 128 x 32   a six-dot cell and CONVERT          } orange #FF6F00 on white
//   save.jpg    160 x 32   a floppy disk and SAVE 3D MODEL     }
//   print.jpg   178 x 32   a nozzle over a build plate and     }
//                          HOW TO 3D PRINT                     }
//   exit.jpg    128 x 32   a cross and EXIT                    }
//   shadow.jpg   25 x 8    rows of gray 163 202 225 239 252 254 255 255, top to bottom
//   logo.jpg    300 x 71   the name Veltrane with a Braille-cell mark, dark on white
//
// Usage: make_pictures OUTPUT_FOLDER   (the committed pictures live in ui/pictures)
//
// And the README's picture of a door sign, drawn by the preview's renderer as the window shows
// it (needs a display, e.g. Xvfb, for its OpenGL context):
//   make_pictures --sign FILE.png        (the committed one is doc/pictures/door-sign.png)
// and of a sheet of door labels on the printer's bed:
//   make_pictures --sheet FILE.png       (the committed one is doc/pictures/sheet.png)
// and of the door sign in two colours, with screw holes and the foot it is printed upright on:
//   make_pictures --print FILE.png       (the committed one is doc/pictures/print-it.png)

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPolygonF>
#include <QSurfaceFormat>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "core/layout.h"
#include "plate/sign_conversion.h"
#include "sheet/sheet_conversion.h"
#include "sheet/sheet_scene.h"
#include "preview/button_face.h"
#include "preview/jpeg_image.h"
#include "preview/preview_renderer.h"
#include "preview/preview_scene.h"
#include "translate/louis_translator.h"

namespace {

const QColor kOrange(0xFF, 0x6F, 0x00);
const QColor kInk(0x26, 0x32, 0x38);       // the logo's name
const QColor kCellInk(0x4E, 0x34, 0x2E);   // the logo's raised dots
const QColor kCellFaint(0xB0, 0xA8, 0xA4); // the logo's flat dots

// Encodes `image` (EncodeJpeg) and writes it to `path`. Gray pictures keep one channel.
bool WriteJpeg(const QImage& image, const QString& path, bool gray, int quality) {
  std::string error;
  const QByteArray jpeg = veltrane::preview::EncodeJpeg(image, gray, quality, &error);
  if (jpeg.isEmpty()) {
    std::fprintf(stderr, "make_pictures: %s: %s\n", qPrintable(path), error.c_str());
    return false;
  }
  QFile file(path);
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(jpeg) == jpeg.size() && file.flush();
  if (!written) std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
  return written;
}

// A button face: the symbol drawn by `symbol` in the 32 x 32 square on the left, the words in
// capitals to its right, as large as fits.
QImage ButtonFace(int width, const QString& words, const std::function<void(QPainter&)>& symbol) {
  QImage image(width, 32, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kOrange);
  symbol(painter);

  veltrane::preview::DrawButtonCaption(painter, width, words);
  return image;
}

void CellSymbol(QPainter& painter) {
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 3; ++row) {
      painter.drawEllipse(QPointF(11.5 + 9 * column, 7.5 + 8.5 * row), 3.3, 3.3);
    }
  }
}

void FloppySymbol(QPainter& painter) {
  QPainterPath body;
  body.moveTo(5, 5);
  body.lineTo(23, 5);
  body.lineTo(27, 9);
  body.lineTo(27, 27);
  body.lineTo(5, 27);
  body.closeSubpath();
  painter.drawPath(body);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(10, 7, 11, 6));      // the shutter's opening
  painter.drawRect(QRectF(9, 16.5, 14, 8));     // the label
  painter.setBrush(kOrange);
  painter.drawRect(QRectF(16.5, 8, 2.5, 4));    // the disc behind the shutter
  painter.drawRect(QRectF(11, 19, 10, 1.2));    // lines on the label
  painter.drawRect(QRectF(11, 21.5, 10, 1.2));
}

void PrinterSymbol(QPainter& painter) {
  painter.drawRect(QRectF(4, 4, 24, 3));   // the gantry
  painter.drawRect(QRectF(12, 7, 8, 5));   // the print head
  painter.drawPolygon(QPolygonF({QPointF(13, 12), QPointF(19, 12), QPointF(16, 17)}));  // nozzle
  painter.drawRect(QRectF(11, 20, 10, 3)); // a first printed layer
  painter.drawRect(QRectF(3, 24, 26, 4));  // the build plate
}

void CrossSymbol(QPainter& painter) {
  painter.setPen(QPen(kOrange, 4.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(8, 8), QPointF(24, 24));
  painter.drawLine(QPointF(24, 8), QPointF(8, 24));
  painter.setPen(Qt::NoPen);
}

QImage Shadow() {
  static constexpr int kRows[8] = {163, 202, 225, 239, 252, 254, 255, 255};
  QImage image(25, 8, QImage::Format_Grayscale8);
  for (int y = 0; y < 8; ++y) {
    std::fill_n(image.scanLine(y), image.width(), static_cast<uchar>(kRows[y]));
  }
  return image;
}

QImage Logo() {
  QImage image(300, 71, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The cell of the letter v (dots 1, 2, 3 and 6), raised dots dark, flat ones faint.
  const bool raised[6] = {true, true, true, false, false, true};
  for (int dot = 0; dot < 6; ++dot) {
    const int column = dot / 3;
    const int row = dot % 3;
    painter.setBrush(raised[dot] ? kCellInk : kCellFaint);
    painter.drawEllipse(QPointF(22 + 16 * column, 19.5 + 16 * row), 5.5, 5.5);
  }
  QFont font(QStringLiteral("Roboto"));
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::Bold);
  font.setPixelSize(46);
  painter.setFont(font);
  painter.setPen(kInk);
  painter.drawText(QRect(62, 0, 234, 71), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Veltrane"));
  return image;
}

}  // namespace

// A scene the preview's renderer draws into `path` as the window's 3D view shows it: `build`
// fills it (and the status line) and returns false after an error it has reported; the camera
// stands `camera` from the target.
bool DrawPicture(const QString& path, const QSize& size, veltrane::scene::TAffineVector camera,
                 const std::function<bool(veltrane::preview::PreviewScene&,
                                          veltrane::plate::ConversionState&, std::string&)>& build) {
  using namespace veltrane;
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  QOpenGLContext context;
  context.setFormat(format);
  QOffscreenSurface surface;
  surface.setFormat(format);
  surface.create();
  if (!context.create() || !context.makeCurrent(&surface)) {
    std::fprintf(stderr, "make_pictures: no OpenGL context (is DISPLAY set?)\n");
    return false;
  }
  QOpenGLFramebufferObjectFormat fboFormat;
  fboFormat.setAttachment(QOpenGLFramebufferObject::Depth);
  QOpenGLFramebufferObject fbo(size, fboFormat);
  fbo.bind();

  preview::PreviewScene scene;
  plate::ConversionState state;
  std::string status;
  if (!build(scene, state, status)) return false;
  scene.GLHUDSprite1->Visible = false;
  const scene::TAffineVector target = scene.GLSphere1->Position.AsAffineVector();
  scene.GLCamera1->Position.SetPoint(target.x + camera.x, target.y + camera.y, target.z + camera.z);

  preview::PreviewRenderer renderer;
  if (!renderer.Initialize()) {
    std::fprintf(stderr, "make_pictures: the preview's programs did not build\n");
    return false;
  }
  renderer.Resize(size, 1.0);
  renderer.Paint(scene, {});
  context.functions()->glFinish();
  const QImage image = fbo.toImage().convertToFormat(QImage::Format_RGB888);
  renderer.Release();
  std::printf("%s\n", status.c_str());
  // PNG keeps the outlines crisp, as a JPEG would not.
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// The README's door sign: "ROOM 101" over "CONFERENCE" with their grade 2 braille, seen from
// above and in front as the window's 3D view shows it.
bool DrawSign(const QString& path) {
  using namespace veltrane;
  return DrawPicture(path, QSize(960, 520), {10, -50, 95},
                     [](preview::PreviewScene& scene, plate::ConversionState& state,
                        std::string& status) {
    state.ColLength = 12;
    const translate::LouisTranslator translator("en-ueb-g2.ctb");
    plate::SignOptions sign;
    sign.PrintText = "ROOM 101\nCONFERENCE";
    try {
      plate::ConvertTextToSign(state, scene.Plate(nullptr), "Room 101\nConference",
                               {&translator, core::WrapMode::Words}, {}, sign,
                               plate::OpenSignFont(""), status);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "make_pictures: %s\n", error.what());
      return false;
    }
    return true;
  });
}

// The README's sheet: twenty door labels, "Room 101" to "Room 120" in grade 2, on a 250 x 210 mm
// bed, as the window shows a Convert with one label per line.
bool DrawSheet(const QString& path) {
  using namespace veltrane;
  return DrawPicture(path, QSize(960, 640), {0, -32, 44},
                     [](preview::PreviewScene& scene, plate::ConversionState& state,
                        std::string& status) {
    const translate::LouisTranslator translator("en-ueb-g2.ctb");
    std::string text;
    for (int room = 101; room <= 120; ++room) text += "Room " + std::to_string(room) + "\n";
    sheet::SheetRequest request;
    request.Layout = {&translator, core::WrapMode::Words, 10};
    request.SizePreset = "ada";
    try {
      const sheet::SheetResult result = sheet::ConvertTextToSheet(text, request);
      sheet::ShowSheet(state, scene.Plate(nullptr), result.Beds, request.Bed);
      status = sheet::SheetStatus(result.Labels.size(), result.Plates, result.Beds.size());
    } catch (const std::exception& error) {
      std::fprintf(stderr, "make_pictures: %s\n", error.what());
      return false;
    }
    return true;
  });
}

// The README's "Print it": "Room 101" in grade 2, navy with white letters and dots, two
// countersunk M3 holes, on the foot it stands on when printed upright, seen from below the front
// edge so that the foot shows behind it.
bool DrawPrint(const QString& path) {
  using namespace veltrane;
  return DrawPicture(path, QSize(960, 400), {12, -30, 72},
                     [](preview::PreviewScene& scene, plate::ConversionState& state,
                        std::string& status) {
    state.ColLength = 12;
    const translate::LouisTranslator translator("en-ueb-g2.ctb");
    plate::PlateOptions options;
    options.RaisedApart = true;
    options.Orient = plate::Orientation::Upright;
    options.Shape = plate::DotShape::Cone;
    options.Screws = plate::FindScrewSize("M3");
    scene.SetPartColours(scene::ColorFromBytes(0, 0, 128), scene::ColorFromBytes(255, 255, 255));
    try {
      plate::ConvertTextToSign(state, scene.Plate(nullptr), "Room 101", {&translator, core::WrapMode::Words},
                               options, {}, plate::OpenSignFont(""), status);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "make_pictures: %s\n", error.what());
      return false;
    }
    return true;
  });
}

int main(int argc, char* argv[]) {
  if (argc == 3 && std::string(argv[1]) == "--print") {
    QGuiApplication app(argc, argv);
    return DrawPrint(QFile::decodeName(argv[2])) ? 0 : 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--sign") {
    QGuiApplication app(argc, argv);
    return DrawSign(QFile::decodeName(argv[2])) ? 0 : 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--sheet") {
    QGuiApplication app(argc, argv);
    return DrawSheet(QFile::decodeName(argv[2])) ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures OUTPUT_FOLDER | --sign FILE.png | --sheet FILE.png | --print FILE.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QFile::decodeName(argv[1]));
  if (!out.exists()) {
    std::fprintf(stderr, "make_pictures: no folder %s\n", argv[1]);
    return 1;
  }
  struct Picture {
    const char* name;
    QImage image;
    bool gray;
    int quality;
  };
  const Picture pictures[] = {
      {"convert.jpg", ButtonFace(128, QStringLiteral("CONVERT"), CellSymbol), false, 95},
      {"save.jpg", ButtonFace(160, QStringLiteral("SAVE 3D MODEL"), FloppySymbol), false, 95},
      {"print.jpg", ButtonFace(178, QStringLiteral("HOW TO 3D PRINT"), PrinterSymbol), false, 95},
      {"exit.jpg", ButtonFace(128, QStringLiteral("EXIT"), CrossSymbol), false, 95},
      {"shadow.jpg", Shadow(), true, 100},
      {"logo.jpg", Logo(), false, 95},
  };
  for (const Picture& picture : pictures) {
    if (!WriteJpeg(picture.image, out.filePath(QString::fromLatin1(picture.name)), picture.gray,
                   picture.quality)) {
      return 1;
    }
  }
  return 0;
}
