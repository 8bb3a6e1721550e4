// GLSceneViewer1: the QOpenGLWidget that draws a PreviewScene and orbits its camera on
// left-drag. Redraws only when the scene changes or the window system asks.
#pragma once

#include <QOpenGLWidget>

#include <memory>

#include "ui/preview_scene.h"

namespace veltrane::ui {

class PreviewRenderer;

class PreviewWidget : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit PreviewWidget(PreviewScene& scene, QWidget* parent = nullptr);
  ~PreviewWidget() override;

  // Completed paintGL calls since the widget was made.
  int PaintCount() const { return m_paintCount; }

  // The pointer moved over the view (or anywhere while a press that began on it is held):
  // orbits on a left-button drag, then remembers the pointer's place.
  void GLSceneViewer1MouseMove(Qt::MouseButtons buttons, int x, int y);

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  PreviewScene& m_scene;
  std::unique_ptr<PreviewRenderer> m_renderer;
  int m_listenerId = 0;
  int m_paintCount = 0;
  int m_prevViewerX = 0;  // PrevViewerX
  int m_prevViewerY = 0;  // PrevViewerY
};

}  // namespace veltrane::ui
