// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icon and writes it as the files of the hicolor icon theme:
//   com.quorvel.Veltrane.svg          the scalable icon, a 256 x 256 view box
//   com.quorvel.Veltrane-48.png       } the same shapes painted at 48, 128 and 256 pixels
//   com.quorvel.Veltrane-128.png      }
//   com.quorvel.Veltrane-256.png      }
// The icon is an amber tile holding a cream plate with the Braille cell of the letter v (dots 1,
// 2, 3 and 6) raised in orange with black outlines, as the 3D view draws the plate; flat dots are
// faint marks. Every shape is listed once and drawn into both formats from that list.
//
// Usage: make_icon OUTPUT_FOLDER   (the committed icons live in data/icons)
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

constexpr char kIconName[] = "com.quorvel.Veltrane";
constexpr double kViewBox = 256;

struct Shape {
  enum class Kind { RoundedRect, Circle } kind;
  QRectF box;         // a circle's box is its bounding square
  double radius;      // corner radius of a rounded rectangle
  QColor fill;
  double strokeWidth; // 0: no outline; outlines are black
};

std::vector<Shape> IconShapes() {
  const QColor amber(0xFF, 0xC1, 0x07);
  const QColor cream(0xFF, 0xF8, 0xE1);
  const QColor orange(0xFF, 0x6F, 0x00);
  const QColor faint(0xD9, 0xCF, 0xB4);
  std::vector<Shape> shapes = {
      {Shape::Kind::RoundedRect, QRectF(8, 8, 240, 240), 48, amber, 0},
      {Shape::Kind::RoundedRect, QRectF(52, 28, 152, 200), 24, cream, 6},
  };
  const bool raised[6] = {true, true, true, false, false, true};  // dots 1 to 6
  for (int dot = 0; dot < 6; ++dot) {
    const QPointF centre(100 + 56 * (dot / 3), 72 + 56 * (dot % 3));
    const double r = raised[dot] ? 22 : 10;
    shapes.push_back({Shape::Kind::Circle, QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0,
                      raised[dot] ? orange : faint, raised[dot] ? 6.0 : 0.0});
  }
  return shapes;
}

QString Svg(const std::vector<Shape>& shapes) {
  QString text;
  QTextStream out(&text);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kViewBox << "\" height=\""
      << kViewBox << "\" viewBox=\"0 0 " << kViewBox << ' ' << kViewBox << "\">\n";
  for (const Shape& s : shapes) {
    const QString stroke = s.strokeWidth > 0
                               ? QStringLiteral(" stroke=\"#000000\" stroke-width=\"%1\"")
                                     .arg(s.strokeWidth)
                               : QString();
    if (s.kind == Shape::Kind::RoundedRect) {
      out << "  <rect x=\"" << s.box.x() << "\" y=\"" << s.box.y() << "\" width=\""
          << s.box.width() << "\" height=\"" << s.box.height() << "\" rx=\"" << s.radius
          << "\" fill=\"" << s.fill.name() << '"' << stroke << "/>\n";
    } else {
      out << "  <circle cx=\"" << s.box.center().x() << "\" cy=\"" << s.box.center().y()
          << "\" r=\"" << s.box.width() / 2 << "\" fill=\"" << s.fill.name() << '"' << stroke
          << "/>\n";
    }
  }
  out << "</svg>\n";
  return text;
}

QImage Png(const std::vector<Shape>& shapes, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / kViewBox, size / kViewBox);
  for (const Shape& s : shapes) {
    painter.setPen(s.strokeWidth > 0 ? QPen(Qt::black, s.strokeWidth) : QPen(Qt::NoPen));
    painter.setBrush(s.fill);
    if (s.kind == Shape::Kind::RoundedRect) {
      painter.drawRoundedRect(s.box, s.radius, s.radius);
    } else {
      painter.drawEllipse(s.box);
    }
  }
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUTPUT_FOLDER\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QFile::decodeName(argv[1]));
  if (!out.exists()) {
    std::fprintf(stderr, "make_icon: no folder %s\n", argv[1]);
    return 1;
  }
  const std::vector<Shape> shapes = IconShapes();
  const QString name = QString::fromLatin1(kIconName);

  QFile svg(out.filePath(name + QStringLiteral(".svg")));
  const QByteArray svgBytes = Svg(shapes).toUtf8();
  if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      svg.write(svgBytes) != svgBytes.size() || !svg.flush()) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(svg.fileName()));
    return 1;
  }
  for (const int size : {48, 128, 256}) {
    const QString path = out.filePath(QStringLiteral("%1-%2.png").arg(name).arg(size));
    if (!Png(shapes, size).save(path, "PNG")) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
