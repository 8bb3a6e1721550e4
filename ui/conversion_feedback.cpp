// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/conversion_feedback.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>

#include <algorithm>

namespace veltrane::ui {

ConversionFeedback::ConversionFeedback(QLabel& statusLine, Delays delays)
    : m_statusLine(statusLine),
      m_delays(delays),
      m_textBefore(statusLine.text()),
      m_geometryBefore(statusLine.geometry()) {
  m_clock.start();
}

ConversionFeedback::~ConversionFeedback() {
  if (m_busy) QGuiApplication::restoreOverrideCursor();
  if (m_shownPercent >= 0) {
    m_statusLine.setText(m_textBefore);
    m_statusLine.setGeometry(m_geometryBefore);
  }
}

QString ConversionFeedback::PercentText(int percent) {
  return QCoreApplication::translate("veltrane::ui::ConversionFeedback", "Converting: %1%").arg(percent);
}

void ConversionFeedback::Progress(std::size_t built, std::size_t total) {
  const std::chrono::milliseconds elapsed(m_clock.elapsed());
  if (!m_busy && elapsed >= m_delays.BusyAfter) {
    m_busy = true;
    // The window system is told at once, not on the next pass of the event loop.
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
  }
  if (total == 0 || elapsed < m_delays.PercentAfter) return;
  const int percent = static_cast<int>(std::min<std::size_t>(built, total) * 100 / total);
  if (percent == m_shownPercent) return;
  m_shownPercent = percent;
  m_statusLine.setText(PercentText(percent));
  // A status line wrapped over several lines is wide enough already; one line fits the text.
  if (!m_statusLine.wordWrap()) m_statusLine.adjustSize();
  // Painted now: the event loop does not run until the conversion is done. (A repaint() right
  // after setText() would not do: the label is already marked for the next pass.)
  QEvent paintNow(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(m_statusLine.window(), &paintNow);
}

}  // namespace veltrane::ui
