// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pictures: a picture stretched over its control (the shadow strips) and a picture
// that works as a button (the four action faces).
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include "ui/focus_ring.h"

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
//
// It takes the focus from the Tab key only (a click leaves the focus where it was) and is
// pressed with Space or Enter; while it has the focus from the keyboard it shows a ring.
class PictureButton : public PictureBox {
  Q_OBJECT

 public:
  PictureButton(QImage picture, QSize designSize, QWidget* parent);

  // Emits clicked(), as a click would; assistive technology presses the button through it.
  void Press() { emit clicked(); }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool m_leftPressed = false;
  bool m_spacePressed = false;
  FocusRing m_focusRing;
};

}  // namespace veltrane::ui
