// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls placed for its size, and the column length kept between runs.
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include <algorithm>

#include "ui/main_window.h"
#include "ui/braille_panel.h"
#include "ui/model_controls.h"
#include "ui/picture_button.h"
#include "ui/preview_widget.h"
#include "ui/shape_widget.h"
#include "ui/slider_knob.h"

namespace veltrane::ui {
namespace {

constexpr int kStatusBarHeight = 33;
constexpr char kColLengthKey[] = "ColLength";
constexpr int kBraillePanelMost = 112;  // pixels of the view's top the panel may take
constexpr int kStatusMargin = 8;         // the status text's inset from the bar's left and top
constexpr int kStatusMostLines = 4;      // lines of status text the bar grows to show

QSettings WindowSettings() { return QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")); }

// Moves `widget` right by `dx` from its designed left edge `left`.
void PlaceAt(QWidget* widget, int left, int dx) {
  if (widget) widget->move(left + dx, widget->y());
}

}  // namespace

void TForm1::LayOut() {
  if (!Panel4) return;  // not built yet
  // The status bar alone follows a window smaller than designed; the rest stays, cut off.
  PlaceStatusBar();
  const QSize growth(std::max(0, width() - kClientWidth), std::max(0, height() - kClientHeight));
  const QSize shift = growth - m_growth;  // since the last placing
  m_growth = growth;
  const int dx = growth.width();
  const int dy = growth.height();

  Panel2->resize(800 + dx, 41);
  PlaceAt(m_modelControls, kModelControlsLeft, dx);
  Image7->resize(800 + dx, 8);

  Panel1->resize(801 + dx, 113);
  Edit4->resize(697 + dx, 23);
  Panel3->resize(689 + dx, 2);
  PlaceAt(Label8, 712, dx);
  PlaceAt(Shape2, 728, dx);
  Shape1->move(Shape1->x() + shift.width(), Shape1->y());
  PlaceAt(Image1, 664, dx);

  GLSceneViewer1->resize(800 + dx, 480 + dy);
  // The logo keeps its place by the view's bottom-right corner.
  auto& logo = m_scene.GLHUDSprite1->Position;
  logo.SetPoint(logo.X() + shift.width(), logo.Y() + shift.height(), 0);
  Image8->setGeometry(0, 664 + dy, 800 + dx, 8);
  // The braille panel lies along the top of the view: two rows in sight at the designed size,
  // more as the window grows; the rest scroll.
  if (m_braillePanel && m_braillePanel->isVisible()) {
    const int height = m_braillePanel->FitWithin(GLSceneViewer1->width(), kBraillePanelMost + dy / 3);
    m_braillePanel->setGeometry(0, GLSceneViewer1->y(), GLSceneViewer1->width(), height);
    GLSceneViewer1->SetCoveredTop(height);
  }
}

void TForm1::PlaceStatusBar() {
  if (!Panel4) return;  // not built yet
  // A text that fits one line is placed as ever; a longer one (what goes beyond the preset, a
  // warning) is wrapped, and the bar grows up over the view's bottom so no word of it is lost.
  const int room = width() - 2 * kStatusMargin;
  const QFontMetrics metrics = Label7->fontMetrics();
  int extra = 0;
  bool cut = false;
  if (metrics.horizontalAdvance(Label7->text()) <= width() - kStatusMargin) {
    Label7->setWordWrap(false);
    Label7->adjustSize();
  } else {
    Label7->setWordWrap(true);
    const int spacing = metrics.lineSpacing();
    const int needed = (Label7->heightForWidth(room) + spacing / 2) / spacing;
    const int lines = std::clamp(needed, 1, kStatusMostLines);
    Label7->resize(room, lines * spacing);
    extra = (lines - 1) * spacing;
    cut = needed > lines;
  }
  // More than the bar shows is in its tooltip (and read whole by a screen reader).
  Label7->setToolTip(cut ? Label7->text() : QString());
  const int barHeight = kStatusBarHeight + extra;
  Panel4->setGeometry(0, height() - barHeight, width(), barHeight);
}

void TForm1::RestoreColLength() {
  bool isNumber = false;
  const int kept = WindowSettings().value(QLatin1String(kColLengthKey)).toInt(&isNumber);
  if (isNumber && kept >= 1 && kept <= 20) Shape1ValueRequest(kept);
}

void TForm1::KeepColLength(int colLength) {
  WindowSettings().setValue(QLatin1String(kColLengthKey), colLength);
}

}  // namespace veltrane::ui
