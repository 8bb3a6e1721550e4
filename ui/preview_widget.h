// SPDX-License-Identifier: GPL-3.0-or-later
// GLSceneViewer1: the QOpenGLWidget that draws a PreviewScene and orbits its camera on
// left-drag. Redraws only when the scene changes or the window system asks. Its Fit view action
// (the key Home, and the small button in its top right corner) shows the whole plate again.
#pragma once

#include <QOpenGLWidget>
#include <QPointF>

#include <memory>
#include <optional>

#include "preview/preview_renderer.h"
#include "preview/preview_scene.h"

class QToolButton;

namespace veltrane::ui {

class PreviewWidget : public QOpenGLWidget {
  Q_OBJECT

 public:
  // Draws `scene`, which is not owned and must outlive the widget (the window holds it in a base
  // that is destroyed after its child widgets).
  explicit PreviewWidget(preview::PreviewScene& scene, QWidget* parent = nullptr);
  ~PreviewWidget() override;

  // The surface format the view asks for: the compatibility profile (wide smooth lines,
  // glPolygonMode), depth buffer 24 bits, double-buffered, no multisampling.
  static QSurfaceFormat ViewFormat();

  QSize sizeHint() const override { return {800, 480}; }

  // Completed paintGL calls since the widget was made.
  int PaintCount() const { return m_paintCount; }

  // PrevViewerX, PrevViewerY: the pointer's place at its last movement over the view.
  int PrevViewerX() const { return m_prevViewerX; }
  int PrevViewerY() const { return m_prevViewerY; }

  // The pointer moved over the view (or anywhere while a press that began on it is held):
  // orbits on a left-button drag, then remembers the pointer's place.
  void GLSceneViewer1MouseMove(Qt::MouseButtons buttons, int x, int y);

  // Takes the camera's target as the plate's middle and shows the plate (FitView): after every
  // Convert.
  void FitNewPlate();
  // Aims the camera at the plate's middle again and places it to show the whole plate (see
  // preview::FitView): the Fit view action.
  void FitView();
  // The top `pixels` of the view are hidden by a panel laid over it (the braille panel): the
  // Fit view button goes under them, and a fitted plate keeps clear of them.
  void SetCoveredTop(int pixels);
  // Moves the camera `factor` times as far from the point of the scene under `at` (view
  // pixels), its target with it, so that the point stays where it is on the screen; where no
  // part of the plate is under `at`, from the point where the line of sight meets the plate's
  // plane. Without a drawn view, or where that point is behind the eye, the camera's distance
  // to its target is scaled instead.
  void ZoomToward(QPointF at, float factor);

  // Drawing options (tests and benchmarks); repaints.
  void SetRenderOptions(const preview::RenderOptions& options);
  const preview::RenderOptions& Options() const { return m_options; }

  // The renderer while the view has a GL context on which the cel program built, else null
  // (the view then shows its background only).
  const preview::PreviewRenderer* Renderer() const { return m_renderer.get(); }

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // With the keyboard focus: the arrow keys orbit the camera as a drag would (five degrees a
  // press), + and - bring it nearer the target and take it away (as five wheel steps), Home
  // fits the view.
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnSceneChanged();
  // The point of the scene drawn at `at` (view pixels), from the depth buffer; none where
  // nothing is drawn.
  std::optional<scene::TAffineVector> PointUnder(QPointF at);
  void ReleaseGL();       // with the context current
  void ReleaseContext();  // makes the context current for ReleaseGL

  preview::PreviewScene& m_scene;
  std::unique_ptr<preview::PreviewRenderer> m_renderer;
  preview::RenderOptions m_options;
  int m_listenerId = 0;
  int m_paintCount = 0;
  bool m_updatePending = false;
  bool m_painting = false;
  int m_prevViewerX = 0;  // PrevViewerX
  int m_prevViewerY = 0;  // PrevViewerY
  scene::TAffineVector m_home{};  // the plate's middle, where Fit view aims the camera
  QToolButton* m_fitButton = nullptr;
  int m_coveredTop = 0;
};

}  // namespace veltrane::ui
