// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preview_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QToolButton>
#include <QVector4D>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "preview/view_fit.h"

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
  // Off the keyboard's way round the window: the focused view takes Home for it.
  m_fitButton = new QToolButton(this);
  m_fitButton->setObjectName(QStringLiteral("FitViewButton"));
  m_fitButton->setText(tr("Fit view"));
  m_fitButton->setToolTip(tr("Show the whole plate (Home)"));
  m_fitButton->setAccessibleName(tr("Fit view"));
  m_fitButton->setAccessibleDescription(tr("Shows the whole plate again"));
  m_fitButton->setFocusPolicy(Qt::NoFocus);
  m_fitButton->setCursor(Qt::ArrowCursor);
  m_fitButton->adjustSize();
  connect(m_fitButton, &QToolButton::clicked, this, [this] { Dispatch([this] { FitView(); }); });
}

void PreviewWidget::resizeEvent(QResizeEvent* event) {
  QOpenGLWidget::resizeEvent(event);
  SetCoveredTop(m_coveredTop);
}

void PreviewWidget::SetCoveredTop(int pixels) {
  constexpr int kInset = 6;
  m_coveredTop = std::max(pixels, 0);
  m_fitButton->move(width() - m_fitButton->width() - kInset, m_coveredTop + kInset);
}

void PreviewWidget::FitNewPlate() {
  if (!m_scene.GLSphere1) return;
  m_home = m_scene.GLSphere1->Position.AsAffineVector();
  FitView();
}

void PreviewWidget::FitView() {
  if (!m_scene.GLCamera1 || !m_scene.GLSphere1) return;
  preview::FitView(m_scene, m_home, size(), m_coveredTop);
}

std::optional<scene::TAffineVector> PreviewWidget::PointUnder(QPointF at) {
  if (!m_renderer || !m_scene.GLCamera1 || !context()) return std::nullopt;
  const qreal scale = devicePixelRatioF();
  const int pixelsWide = static_cast<int>(std::lround(width() * scale));
  const int pixelsHigh = static_cast<int>(std::lround(height() * scale));
  const int x = static_cast<int>(std::floor(at.x() * scale));
  const int y = pixelsHigh - 1 - static_cast<int>(std::floor(at.y() * scale));
  if (x < 0 || y < 0 || x >= pixelsWide || y >= pixelsHigh) return std::nullopt;
  makeCurrent();
  QOpenGLFunctions* gl = context()->functions();
  gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
  GLfloat depth = 1.0f;
  gl->glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  doneCurrent();
  if (!(depth < 1.0f)) return std::nullopt;  // the background
  const scene::TGLCamera& camera = *m_scene.GLCamera1;
  bool invertible = false;
  const QMatrix4x4 toWorld = (preview::PreviewRenderer::Projection(camera, width(), height()) *
                              preview::PreviewRenderer::View(camera))
                                 .inverted(&invertible);
  if (!invertible) return std::nullopt;
  const QVector4D world = toWorld * QVector4D((x + 0.5f) / pixelsWide * 2 - 1,
                                              (y + 0.5f) / pixelsHigh * 2 - 1, 2 * depth - 1, 1);
  if (!(std::abs(world.w()) > 0)) return std::nullopt;
  return scene::TAffineVector{world.x() / world.w(), world.y() / world.w(), world.z() / world.w()};
}

void PreviewWidget::ZoomToward(QPointF at, float factor) {
  scene::TGLCamera* camera = m_scene.GLCamera1;
  if (!camera) return;
  const scene::TAffineVector eye = camera->Position.AsAffineVector();
  const scene::TAffineVector target = camera->TargetPosition();
  std::optional<scene::TAffineVector> point = PointUnder(at);
  if (!point && m_renderer) {
    // The line of sight through `at` to the plate's plane, z of the target.
    bool invertible = false;
    const QMatrix4x4 toWorld = (preview::PreviewRenderer::Projection(*camera, width(), height()) *
                                preview::PreviewRenderer::View(*camera))
                                   .inverted(&invertible);
    const float nx = static_cast<float>(at.x() / std::max(width(), 1) * 2 - 1);
    const float ny = static_cast<float>(1 - at.y() / std::max(height(), 1) * 2);
    const QVector4D nearPoint = toWorld * QVector4D(nx, ny, -1, 1);
    const QVector4D farPoint = toWorld * QVector4D(nx, ny, 1, 1);
    if (invertible && nearPoint.w() != 0 && farPoint.w() != 0) {
      const QVector3D from = nearPoint.toVector3DAffine(), to = farPoint.toVector3DAffine();
      const float dz = to.z() - from.z();
      const float t = dz != 0 ? (target.z - from.z()) / dz : -1;
      if (t > 0) {
        const QVector3D p = from + (to - from) * t;
        point = scene::TAffineVector{p.x(), p.y(), p.z()};
      }
    }
  }
  const auto distance = [](const scene::TAffineVector& a, const scene::TAffineVector& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
  };
  // A point far beyond the target (a line of sight all but along the plane) would fling the
  // camera away: the plain zoom then.
  if (!point || distance(*point, eye) > 4 * distance(target, eye) + 1e-3f) {
    camera->ScaleDistanceToTarget(factor);
    return;
  }
  const scene::TAffineVector p = *point;
  const auto toward = [&](const scene::TAffineVector& v) {
    return scene::TAffineVector{p.x + (v.x - p.x) * factor, p.y + (v.y - p.y) * factor,
                                p.z + (v.z - p.z) * factor};
  };
  const scene::TAffineVector newEye = toward(eye), newTarget = toward(target);
  if (!std::isfinite(newEye.x + newEye.y + newEye.z + newTarget.x + newTarget.y + newTarget.z)) {
    return;
  }
  if (camera->TargetObject) camera->TargetObject->Position.SetPoint(newTarget);
  camera->Position.SetPoint(newEye);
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
    case Qt::Key_Home:
      event->accept();
      Dispatch([this] { FitView(); });
      return;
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
