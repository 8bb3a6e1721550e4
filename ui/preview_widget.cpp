// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preview_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

#include <cstdint>

#include "ui/event_dispatch.h"

namespace veltrane::ui {

QSurfaceFormat PreviewWidget::ViewFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  // Asking for 2.1 without a profile gives the driver's highest compatibility profile (4.5 on
  // Mesa); through GLX, Qt turns a request for 3.0 or more into a core profile even when the
  // compatibility profile is asked for.
  format.setVersion(2, 1);
  format.setProfile(QSurfaceFormat::NoProfile);
  format.setDepthBufferSize(24);
  format.setSamples(0);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return format;
}

PreviewWidget::PreviewWidget(preview::PreviewScene& scene, QWidget* parent)
    : QOpenGLWidget(parent), m_scene(scene) {
  setFormat(ViewFormat());
  setMouseTracking(true);  // moves without a button update PrevViewerX, PrevViewerY
  m_listenerId = m_scene.GLScene1.AddChangeListener([this] { OnSceneChanged(); });
}

PreviewWidget::~PreviewWidget() {
  m_scene.GLScene1.RemoveChangeListener(m_listenerId);
  if (m_renderer) ReleaseContext();
  // ~QOpenGLWidget destroys the context after this object stopped being a PreviewWidget.
  if (context()) disconnect(context(), nullptr, this, nullptr);
}

void PreviewWidget::OnSceneChanged() {
  // Any number of changes before the next paint give one paint; changes made while drawing
  // do not ask for another.
  if (m_painting || m_updatePending) return;
  m_updatePending = true;
  update();
}

void PreviewWidget::SetRenderOptions(const preview::RenderOptions& options) {
  m_options = options;
  update();
}

void PreviewWidget::initializeGL() {
  // A new context (first show, or after reparenting): the old one's objects went with it.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &PreviewWidget::ReleaseContext,
          Qt::UniqueConnection);
  m_renderer = std::make_unique<preview::PreviewRenderer>();
  if (!m_renderer->Initialize()) {
    // Logged by the renderer; without the cel program there is nothing to draw but the
    // background, so no renderer is kept.
    ReleaseGL();
    return;
  }
  m_renderer->Resize(size(), devicePixelRatioF(), m_scene.GLCamera1);
}

void PreviewWidget::ReleaseContext() {
  makeCurrent();
  ReleaseGL();
  doneCurrent();
}

void PreviewWidget::ReleaseGL() {
  if (!m_renderer) return;
  m_renderer->Release();
  m_renderer.reset();
}

void PreviewWidget::resizeGL(int, int) {
  if (m_renderer) m_renderer->Resize(size(), devicePixelRatioF(), m_scene.GLCamera1);
}

void PreviewWidget::paintGL() {
  m_painting = true;
  m_updatePending = false;
  if (m_renderer) {
    m_renderer->Paint(m_scene, m_options);
  } else {
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(preview::kBackgroundRed, preview::kBackgroundGreen, preview::kBackgroundBlue, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  m_painting = false;
  ++m_paintCount;
}

void PreviewWidget::GLSceneViewer1MouseMove(Qt::MouseButtons buttons, int x, int y) {
  if ((buttons & Qt::LeftButton) && m_scene.GLCamera1) {
    // In 64 bits: the difference of two 32-bit coordinates may not fit in 32.
    m_scene.GLCamera1->OrbitAroundTarget(
        static_cast<float>(static_cast<std::int64_t>(m_prevViewerY) - y),
        static_cast<float>(static_cast<std::int64_t>(m_prevViewerX) - x));
  }
  m_prevViewerX = x;
  m_prevViewerY = y;
}

void PreviewWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const Qt::MouseButtons buttons = event->buttons();
  Dispatch([&] { GLSceneViewer1MouseMove(buttons, at.x(), at.y()); });
}

void PreviewWidget::keyPressEvent(QKeyEvent* event) {
  constexpr float kOrbitStep = 5.0f;  // degrees, as a drag of five pixels
  constexpr int kZoomWheelDelta = 5 * 120;
  float pitch = 0, turn = 0, distance = 1;
  switch (event->key()) {
    case Qt::Key_Left:
      turn = kOrbitStep;
      break;
    case Qt::Key_Right:
      turn = -kOrbitStep;
      break;
    case Qt::Key_Up:
      pitch = kOrbitStep;
      break;
    case Qt::Key_Down:
      pitch = -kOrbitStep;
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      distance = scene::TGLCamera::WheelFactor(-kZoomWheelDelta);
      break;
    case Qt::Key_Minus:
      distance = scene::TGLCamera::WheelFactor(kZoomWheelDelta);
      break;
    default:
      QOpenGLWidget::keyPressEvent(event);
      return;
  }
  event->accept();
  scene::TGLCamera* camera = m_scene.GLCamera1;
  if (!camera) return;
  Dispatch([&] {
    if (pitch != 0 || turn != 0) camera->OrbitAroundTarget(pitch, turn);
    if (distance != 1) camera->ScaleDistanceToTarget(distance);
  });
}

}  // namespace veltrane::ui
