// SPDX-License-Identifier: GPL-3.0-or-later
// The column-length slider's knob: the shape the pointer drags, which also takes Tab focus and
// the arrow keys, and tells assistive technology its value.
#pragma once

#include <QColor>

#include <functional>

#include "ui/focus_ring.h"
#include "ui/shape_widget.h"

namespace veltrane::ui {

class SliderKnob : public ShapeWidget {
 public:
  // Asks for the value `value` (already within the range); the owner moves the knob and calls
  // SetValue.
  using ValueRequest = std::function<void(int value)>;

  SliderKnob(QColor fill, QColor outline, int minimum, int maximum, QWidget* parent);

  int Value() const { return m_value; }
  int Minimum() const { return m_minimum; }
  int Maximum() const { return m_maximum; }
  // The value the knob's place stands for; sends a value-change event to assistive technology
  // when it changes.
  void SetValue(int value);

  // Left and Down one less, Right and Up one more, Page Down and Page Up five, Home and End the
  // ends of the range. Also used by assistive technology to set a value.
  void SetValueRequestHandler(ValueRequest handler) { m_onValueRequest = std::move(handler); }
  void RequestValue(int value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int m_minimum;
  int m_maximum;
  int m_value;
  FocusRing m_focusRing;
  ValueRequest m_onValueRequest;
};

}  // namespace veltrane::ui
