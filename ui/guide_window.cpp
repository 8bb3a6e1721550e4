// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/guide_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace veltrane::ui {

// Builds a non-modal dialog of a note, a text browser and a Close button, which the dialog owns as
// their Qt parent. The note starts hidden; ShowGuide loads the guide, sets the note and brings the
// window forward, and may be called again on the same window.
GuideWindow::GuideWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GuideWindow"));
  setWindowTitle(tr("How to 3D print"));
  setModal(false);
  resize(760, 640);

  m_note = new QLabel(this);
  m_note->setObjectName(QStringLiteral("GuideNote"));
  m_note->setWordWrap(true);
  // The note quotes an address, so markup in it must appear as typed.
  m_note->setTextFormat(Qt::PlainText);
  m_note->hide();
  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("GuideBrowser"));
  m_browser->setOpenExternalLinks(true);
  m_browser->setAccessibleName(tr("How to 3D print"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button has the reject role, so its click arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_note);
  layout->addWidget(m_browser, 1);
  layout->addWidget(buttons);
}

void GuideWindow::ShowGuide(const QString& guideFile, const QString& unopened) {
  m_browser->setSource(QUrl::fromLocalFile(guideFile));
  m_note->setText(unopened.isEmpty()
                      ? QString()
                      : tr("No web browser could open \"%1\"; here is the guide that "
                           "comes with Veltrane.")
                            .arg(unopened));
  // Set both ways, as an earlier call may have left the note showing.
  m_note->setVisible(!unopened.isEmpty());
  show();
  raise();
  activateWindow();
  // Focus on the browser lets the keyboard scroll the guide at once.
  m_browser->setFocus(Qt::OtherFocusReason);
}

}  // namespace veltrane::ui
