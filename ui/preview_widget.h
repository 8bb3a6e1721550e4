// SPDX-License-Identifier: GPL-3.0-or-later
// GLSceneViewer1: the QOpenGLWidget that draws a PreviewScene and orbits its camera on
// left-drag. Redraws only when the scene changes or the window system asks.
#pragma once

#include <QOpenGLWidget>

#include <memory>

#include "preview/preview_renderer.h"
#include "preview/preview_scene.h"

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
  // press), + and - bring it nearer the target and take it away (as five wheel steps).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnSceneChanged();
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
};

}  // namespace veltrane::ui
