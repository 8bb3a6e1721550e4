// SPDX-License-Identifier: GPL-3.0-or-later
// A plain shape control: a rectangle or a circle with a fill colour and a one-pixel outline,
// used for the column-length slider's track and knob.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace veltrane::ui {

class ShapeWidget : public QWidget {
 public:
  enum class Kind { Rectangle, Circle };

  // (buttons held, x, y) with x and y in the shape's own pixels at the time of the movement.
  using MouseMoveHandler = std::function<void(Qt::MouseButtons, int, int)>;

  ShapeWidget(Kind kind, QColor fill, QColor outline, QWidget* parent);

  // Called for every movement of the pointer over the shape, and, while a press that began on
  // the shape is held, for every movement anywhere (Qt keeps the pointer with the widget that
  // took the press). Setting a handler turns mouse tracking on.
  void SetMouseMoveHandler(MouseMoveHandler handler);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Kind m_kind;
  QColor m_fill;
  QColor m_outline;
  MouseMoveHandler m_onMouseMove;
};

}  // namespace veltrane::ui
