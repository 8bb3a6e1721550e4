// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/preview_renderer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLVertexArrayObject>
#include <QtDebug>

#include <algorithm>
#include <cmath>

#include "preview/cel_program.h"
#include "preview/outline_program.h"
#include "preview/scene_batches.h"
#include "preview/silhouette_program.h"
#include "preview/sprite_drawable.h"

namespace veltrane::preview {
namespace {

// Owns the GL programs and buffers and draws whole frames with them. Initialize builds them,
// leaving a null pointer for an optional program that fails, and Paint hands those pointers to the
// batches, which draw the objects before the sprite goes on top. The projection is kept between
// frames with the lens it was made for, and Paint makes it again when the two no longer match.
// Before Initialize, after Release or without the cel program, Paint only clears the view.
constexpr float kDotsPerInch = 96.0f;

}  // namespace

PreviewRenderer::PreviewRenderer(ShaderSources sources) : m_sources(std::move(sources)) {}

// Defined here because the unique_ptr members point to classes the header only declares, and
// deleting them needs the full types.
PreviewRenderer::~PreviewRenderer() = default;

// Returns only whether the cel program built; failures of the outline or silhouette program show
// up as null pointers. Because Release runs first, a call without a current context still leaves
// the renderer uninitialized.
bool PreviewRenderer::Initialize() {
  Release();
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context) {
    qWarning("Preview: no current GL context");
    return false;
  }
  m_cel = std::make_unique<CelProgram>();
  m_celEnabled = m_cel->Build(m_sources);
  if (!m_celEnabled) m_cel.reset();
  m_outline = std::make_unique<OutlineProgram>();
  if (!m_outline->Build(m_sources)) m_outline.reset();
  // Picking lines on the GPU needs instanced drawing and a geometry stage (GL 3.3).
  if (m_outline && context->format().version() >= qMakePair(3, 3) && !context->isOpenGLES()) {
    m_silhouette = std::make_unique<SilhouetteProgram>();
    if (!m_silhouette->Build(m_sources)) m_silhouette.reset();
  }
  m_batches = std::make_unique<SceneBatches>(*context);
  m_sprite = std::make_unique<SpriteDrawable>(*context);
  m_sprite->Build(m_sources);
  // A core profile draws nothing without a vertex array object; a compatibility one may use one.
  m_vertexArray = std::make_unique<QOpenGLVertexArrayObject>();
  // If this fails the pointer is dropped, and Paint draws without binding a vertex array.
  if (!m_vertexArray->create()) m_vertexArray.reset();
  m_initialized = true;
  return m_celEnabled;
}

// Clearing m_lens forces a new projection, since an empty optional equals no lens. The size has to
// be stored first because SetProjection reads it.
void PreviewRenderer::Resize(QSize viewSize, qreal devicePixelRatio,
                             const scene::TGLCamera* camera) {
  m_viewSize = viewSize;
  m_devicePixelRatio = devicePixelRatio;
  m_lens.reset();
  if (camera) SetProjection(*camera);
}

// Sets lens, projection and near reach together; changing one alone would let Paint keep a stale
// projection.
void PreviewRenderer::SetProjection(const scene::TGLCamera& camera) {
  m_lens = Lens{camera.FocalLength, camera.DepthOfView, camera.NearPlaneBias};
  m_projection = Projection(camera, m_viewSize.width(), m_viewSize.height());
  m_nearReach = NearPlaneReach(camera, m_viewSize.width(), m_viewSize.height());
}

// The lens and projection are plain values, not GL objects, so they outlive this and serve after
// another Initialize.
void PreviewRenderer::Release() {
  // The drawables free their GL objects in their destructors, with the context current.
  m_sprite.reset();
  m_batches.reset();
  m_cel.reset();
  m_outline.reset();
  m_silhouette.reset();
  m_vertexArray.reset();
  m_initialized = false;
  m_celEnabled = false;
}

bool PreviewRenderer::GpuSilhouettesAvailable() const { return m_silhouette != nullptr; }

// Like the counters below, gives 0 while there are no batches, before Initialize and after
// Release.
std::uint64_t PreviewRenderer::InstanceUploads() const {
  return m_batches ? m_batches->Uploads() : 0;
}

std::size_t PreviewRenderer::DrawnObjects() const {
  return m_batches ? m_batches->DrawnObjects() : 0;
}

std::size_t PreviewRenderer::CoarserObjects() const {
  return m_batches ? m_batches->CoarserObjects() : 0;
}

std::size_t PreviewRenderer::UnitedBoxes() const {
  return m_batches ? m_batches->UnitedBoxes() : 0;
}

std::size_t PreviewRenderer::OutlineSegments() const {
  return m_batches ? m_batches->OutlineSegments() : 0;
}

namespace {

struct Frustum {
  float Near, Far, HalfWidth, HalfHeight;
};

Frustum FrustumOf(const scene::TGLCamera& camera, int w, int h) {
  // An empty view counts as 1 x 1, which avoids a division by zero and a frustum of no width.
  w = std::max(w, 1);
  h = std::max(h, 1);
  const float m = static_cast<float>(std::max(w, h));
  // For 800 x 480, focal length 50 and bias 1: 50 * 2 * 96 / (25.4 * 800), about 0.472. The half
  // sizes are then 800 / 1600 = 0.5 and 480 / 1600 = 0.3.
  const float nearPlane =
      camera.FocalLength * 2.0f * kDotsPerInch / (25.4f * m) * camera.NearPlaneBias;
  return {nearPlane, nearPlane + camera.DepthOfView, static_cast<float>(w) / (2.0f * m),
          static_cast<float>(h) / (2.0f * m)};
}

}  // namespace

QMatrix4x4 PreviewRenderer::Projection(const scene::TGLCamera& camera, int w, int h) {
  const Frustum f = FrustumOf(camera, w, h);
  QMatrix4x4 projection;
  projection.frustum(-f.HalfWidth, f.HalfWidth, -f.HalfHeight, f.HalfHeight, f.Near, f.Far);
  return projection;
}

// The diagonal of near distance, half width and half height: 0.472, 0.5 and 0.3 give about 0.75.
float PreviewRenderer::NearPlaneReach(const scene::TGLCamera& camera, int w, int h) {
  const Frustum f = FrustumOf(camera, w, h);
  return std::sqrt(f.Near * f.Near + f.HalfWidth * f.HalfWidth + f.HalfHeight * f.HalfHeight);
}

QMatrix4x4 PreviewRenderer::View(const scene::TGLCamera& camera) {
  const scene::TAffineVector eye = camera.Position.AsAffineVector();
  const scene::TAffineVector target = camera.TargetPosition();
  const QVector3D from(eye.x, eye.y, eye.z);
  QVector3D to(target.x, target.y, target.z);
  QVector3D up(0, 1, 0);
  // lookAt has no answer on the target itself or looking straight along the up direction.
  const QVector3D direction = to - from;
  if (direction.isNull()) to = from + QVector3D(0, 0, -1);
  // `direction` still holds the null vector after the fallback above, and its cross product is
  // null too, hence the second test. Looking straight down, as from (0, 5, 0) to the origin, takes
  // (0, 0, -1) as up.
  if (QVector3D::crossProduct(direction, up).isNull() && !direction.isNull()) {
    up = QVector3D(0, 0, direction.y() < 0 ? -1 : 1);
  }
  QMatrix4x4 view;
  view.lookAt(from, to, up);
  return view;
}

void PreviewRenderer::Paint(PreviewScene& scene, const RenderOptions& options) {
  QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
  // Rounds to whole framebuffer pixels: 333 wide at ratio 1.5 is 499.5, so 500.
  const int pixelsWide = static_cast<int>(std::lround(m_viewSize.width() * m_devicePixelRatio));
  const int pixelsHigh = static_cast<int>(std::lround(m_viewSize.height() * m_devicePixelRatio));
  gl->glViewport(0, 0, pixelsWide, pixelsHigh);
  // glClear leaves the depth buffer alone while depth writes are masked, so this has to come
  // before it.
  gl->glDepthMask(GL_TRUE);
  gl->glClearColor(kBackgroundRed, kBackgroundGreen, kBackgroundBlue, 1.0f);
  gl->glClearDepthf(1.0f);
  gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without the cel program the drawing under way stops here.
  if (!m_initialized || !m_celEnabled || !scene.GLCamera1) return;

  // The boxes' lines are joined for the silhouette lines the CPU picks only.
  m_batches->Update(scene, options.UniteBoxes && m_cel->PerPixelAvailable() &&
                               options.Outline == OutlineMode::SilhouetteEdges &&
                               !options.SilhouettesOnGpu);

  const scene::TGLCamera& camera = *scene.GLCamera1;
  if (m_lens != Lens{camera.FocalLength, camera.DepthOfView, camera.NearPlaneBias}) {
    SetProjection(camera);
  }
  const QMatrix4x4 viewProjection = m_projection * View(camera);
  // Sets the fill's state afresh each frame instead of relying on what was left in the context;
  // OutlinePass::End returns to the same depth, culling and blend settings.
  gl->glEnable(GL_DEPTH_TEST);
  gl->glDepthFunc(GL_LESS);
  gl->glEnable(GL_CULL_FACE);
  gl->glCullFace(GL_BACK);
  gl->glFrontFace(GL_CCW);
  gl->glDisable(GL_BLEND);
  if (m_vertexArray) m_vertexArray->bind();
  m_cel->Bind(viewProjection);
  const scene::TAffineVector eye = camera.Position.AsAffineVector();
  // Pixels is in framebuffer pixels, while the sprite below gets the view's device-independent
  // size.
  m_batches->Draw(
      *m_cel, m_outline.get(), m_silhouette.get(), options,
      {.ViewProjection = viewProjection,
       .Pixels = QSizeF(pixelsWide, pixelsHigh),
       .DevicePixelScale = static_cast<float>(m_devicePixelRatio),
       .Eye = {eye.x, eye.y, eye.z},
       .NearReach = m_nearReach});
  m_cel->Release();

  // Blended objects last: the sprite, over everything.
  if (scene.GLHUDSprite1) m_sprite->Draw(*scene.GLHUDSprite1, QSizeF(m_viewSize));
  if (m_vertexArray) m_vertexArray->release();
  // Leaves the depth test on, whatever drawing the sprite did to it.
  gl->glEnable(GL_DEPTH_TEST);
}

}  // namespace veltrane::preview
