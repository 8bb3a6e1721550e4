// The window's pictures: a picture stretched over its control (the shadow strips) and a picture
// that works as a button (the four action faces).
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

namespace veltrane::ui {

// Draws its picture stretched to the widget's whole area. Takes no focus and no mouse input.
class PictureBox : public QWidget {
 public:
  PictureBox(QImage picture, QWidget* parent);

  const QImage& Picture() const { return m_picture; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_picture;
};

// A picture sized to itself that emits clicked() for a press and a release of the left button
// over it (the release outside the picture cancels the click). It has no pressed or hover look
// and keeps the pointer's shape. `designSize` is the size it takes when the picture is null.
class PictureButton : public PictureBox {
  Q_OBJECT

 public:
  PictureButton(QImage picture, QSize designSize, QWidget* parent);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool m_leftPressed = false;
};

}  // namespace veltrane::ui
