// SPDX-License-Identifier: GPL-3.0-or-later
// The printing guide in a window of the program's own, Qt's text browser: How to 3D print shows
// it there when no program on the desktop opens the guide's address.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QTextBrowser;

namespace veltrane::ui {

class GuideWindow : public QDialog {
  Q_OBJECT

 public:
  explicit GuideWindow(QWidget* parent);

  // Shows the guide file `guideFile` (HTML, local) and raises the window. `unopened`, when not
  // empty, is the address no program could open: named above the guide.
  void ShowGuide(const QString& guideFile, const QString& unopened);

  QTextBrowser* Browser() const { return m_browser; }

 private:
  QLabel* m_note;
  QTextBrowser* m_browser;
};

}  // namespace veltrane::ui
