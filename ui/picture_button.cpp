#include "ui/picture_button.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace veltrane::ui {

PictureBox::PictureBox(QImage picture, QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture)) {
  setFocusPolicy(Qt::NoFocus);
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (m_picture.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), m_picture);
}

PictureButton::PictureButton(QImage picture, QSize designSize, QWidget* parent)
    : PictureBox(std::move(picture), parent) {
  resize(Picture().isNull() ? designSize : Picture().size());
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_leftPressed = true;
  event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  // Qt sends the release to the widget that took the press, wherever the pointer is now.
  const bool over = rect().contains(event->position().toPoint());
  const bool wasPressed = std::exchange(m_leftPressed, false);
  if (wasPressed && over) emit clicked();
}

}  // namespace veltrane::ui
