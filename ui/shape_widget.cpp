// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shape_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace veltrane::ui {

ShapeWidget::ShapeWidget(Kind kind, QColor fill, QColor outline, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_fill(fill), m_outline(outline) {
  setFocusPolicy(Qt::NoFocus);
}

void ShapeWidget::SetMouseMoveHandler(MouseMoveHandler handler) {
  m_onMouseMove = std::move(handler);
  setMouseTracking(static_cast<bool>(m_onMouseMove));
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_kind == Kind::Rectangle) {
    painter.fillRect(rect(), m_outline);
    if (width() > 2 && height() > 2) painter.fillRect(rect().adjusted(1, 1, -1, -1), m_fill);
    return;
  }
  // The circle fills the largest square centred in the control; the pen's width stays inside.
  const int side = qMin(width(), height());
  const QRectF square((width() - side) / 2.0 + 0.5, (height() - side) / 2.0 + 0.5, side - 1.0,
                      side - 1.0);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(m_outline, 1.0));
  painter.setBrush(m_fill);
  painter.drawEllipse(square);
}

void ShapeWidget::mousePressEvent(QMouseEvent* event) {
  // Taking the press keeps the following movements with this shape until the release.
  event->accept();
}

void ShapeWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!m_onMouseMove) {
    event->ignore();
    return;
  }
  event->accept();
  const QPoint at = event->position().toPoint();
  m_onMouseMove(event->buttons(), at.x(), at.y());
}

}  // namespace veltrane::ui
