// SPDX-License-Identifier: GPL-3.0-or-later
// ConversionFeedback: what the window shows while a conversion runs long, so that it never looks
// frozen. Past BusyAfter the pointer is the busy cursor over the whole application; past
// PercentAfter the status line reads "Converting: 42%" and is repainted at once whenever the
// percentage moves. Both end with the object, which gives the pointer back and the status line
// the text it had, where it had it (the caller then writes the outcome, or leaves it when the conversion failed).
#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QString>

#include <chrono>
#include <cstddef>

class QLabel;

namespace veltrane::ui {

class ConversionFeedback {
 public:
  struct Delays {
    std::chrono::milliseconds BusyAfter{300};
    std::chrono::milliseconds PercentAfter{1000};
  };

  // Starts the clock. `statusLine` must outlive the object.
  ConversionFeedback(QLabel& statusLine, Delays delays);
  ~ConversionFeedback();
  ConversionFeedback(const ConversionFeedback&) = delete;
  ConversionFeedback& operator=(const ConversionFeedback&) = delete;

  // `built` of `total` cells are built (total 0: nothing to tell).
  void Progress(std::size_t built, std::size_t total);

  // The status text for `percent` done.
  static QString PercentText(int percent);

 private:
  QLabel& m_statusLine;
  Delays m_delays;
  QElapsedTimer m_clock;
  QString m_textBefore;
  QRect m_geometryBefore;
  bool m_busy = false;
  int m_shownPercent = -1;  // -1: the status line shows its own text
};

}  // namespace veltrane::ui
