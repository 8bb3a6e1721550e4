// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/slider_knob.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace veltrane::ui {
namespace {

constexpr int kPageStep = 5;

}  // namespace

// The value starts at `minimum`, which must not exceed `maximum`: std::clamp is undefined for a
// reversed range.
SliderKnob::SliderKnob(QColor fill, QColor outline, int minimum, int maximum, QWidget* parent)
    : ShapeWidget(Kind::Circle, fill, outline, parent),
      m_minimum(minimum),
      m_maximum(maximum),
      m_value(minimum) {
  // Tab only: a click on the knob starts a drag and leaves the focus where it was.
  setFocusPolicy(Qt::TabFocus);
}

// Does not call the request handler, so the handler can call this without starting a loop. An
// unchanged value returns before the event is sent.
void SliderKnob::SetValue(int value) {
  value = std::clamp(value, m_minimum, m_maximum);
  if (value == m_value) return;
  m_value = value;
  QAccessibleValueChangeEvent event(this, m_value);
  QAccessible::updateAccessibility(&event);
}

// Only asks: m_value stays as it is until the owner calls SetValue. Without a handler the request
// is dropped.
void SliderKnob::RequestValue(int value) {
  if (m_onValueRequest) m_onValueRequest(std::clamp(value, m_minimum, m_maximum));
}

void SliderKnob::keyPressEvent(QKeyEvent* event) {
  // The sums may leave the range, as RequestValue clamps them: with a maximum of 10, Page Up at 8
  // gives 13 and asks for 10.
  int value = m_value;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
      value -= 1;
      break;
    case Qt::Key_Right:
    case Qt::Key_Up:
      value += 1;
      break;
    case Qt::Key_PageDown:
      value -= kPageStep;
      break;
    case Qt::Key_PageUp:
      value += kPageStep;
      break;
    case Qt::Key_Home:
      value = m_minimum;
      break;
    case Qt::Key_End:
      value = m_maximum;
      break;
    default:
      ShapeWidget::keyPressEvent(event);
      return;
  }
  event->accept();
  RequestValue(value);
}

void SliderKnob::focusInEvent(QFocusEvent* event) {
  m_focusRing.FocusIn(*this, *event);
  ShapeWidget::focusInEvent(event);
}

void SliderKnob::focusOutEvent(QFocusEvent* event) {
  m_focusRing.FocusOut(*this, *event);
  ShapeWidget::focusOutEvent(event);
}

void SliderKnob::paintEvent(QPaintEvent* event) {
  ShapeWidget::paintEvent(event);
  if (!m_focusRing.Shown(*this)) return;
  // The ring: the knob's square, dotted in black, around the circle.
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen draws the right and bottom sides one pixel past the rectangle's size, so a
  // 40-pixel knob needs a width of 39 to keep them inside.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace veltrane::ui
