// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_button.h"

#include <QFocusEvent>
#include <QKeyEvent>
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
  setFocusPolicy(Qt::TabFocus);
}

void PictureButton::paintEvent(QPaintEvent* event) {
  PictureBox::paintEvent(event);
  if (!m_focusRing.Shown(*this)) return;
  // The ring: two pixels of dark ink just inside the picture's edge.
  QPainter painter(this);
  painter.setPen(QPen(QColor(0x26, 0x32, 0x38), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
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


// Space presses on release, as push buttons do, so holding it down presses once; Enter presses
// at once.
void PictureButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
      if (!event->isAutoRepeat()) m_spacePressed = true;
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      if (!event->isAutoRepeat()) emit clicked();
      return;
    default:
      PictureBox::keyPressEvent(event);
  }
}

void PictureButton::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
    PictureBox::keyReleaseEvent(event);
    return;
  }
  event->accept();
  if (std::exchange(m_spacePressed, false)) emit clicked();
}

void PictureButton::focusInEvent(QFocusEvent* event) {
  m_focusRing.FocusIn(*this, *event);
  PictureBox::focusInEvent(event);
}

void PictureButton::focusOutEvent(QFocusEvent* event) {
  m_spacePressed = false;
  m_focusRing.FocusOut(*this, *event);
  PictureBox::focusOutEvent(event);
}

}  // namespace veltrane::ui
