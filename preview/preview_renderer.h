// SPDX-License-Identifier: GPL-3.0-or-later
// PreviewRenderer: draws a PreviewScene with OpenGL, cel-shaded with black outlines, then the
// logo sprite. The widget owns one; benchmarks and tests may drive one on their own context.
//
// Every call except the constructor and the static helpers needs the renderer's GL context
// current. The context should be a desktop compatibility profile (wide smooth lines,
// glPolygonMode); instanced drawing is used when the context offers it (GL 3.3 or the ARB
// instancing extensions), one draw per object otherwise.
#pragma once

#include <QMatrix4x4>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "preview/preview_scene.h"
#include "preview/render_options.h"

class QOpenGLVertexArrayObject;

namespace veltrane::preview {

class CelProgram;
class OutlineProgram;
class SceneBatches;
class SilhouetteProgram;
class SpriteDrawable;

class PreviewRenderer {
 public:
  explicit PreviewRenderer(ShaderSources sources = ShaderSources::FromResources());
  ~PreviewRenderer();  // Release() must have run with the context current if Initialize() did
  PreviewRenderer(const PreviewRenderer&) = delete;
  PreviewRenderer& operator=(const PreviewRenderer&) = delete;

  // Builds the programs and buffers. When the cel program cannot be built (compile or link
  // error, logged with qWarning) the cel shading switches itself off: every frame then shows
  // the background only. When the outline program cannot (logged too), outlines are GL smooth
  // lines. Returns whether the cel shading is on.
  bool Initialize();

  // The view's size in device-independent pixels and its device pixel ratio. With `camera`, the
  // projection for its lens is set here; without, on the next Paint. Paint sets it again only
  // when the size or the camera's lens (focal length, depth of view, near plane bias) changed.
  void Resize(QSize viewSize, qreal devicePixelRatio, const scene::TGLCamera* camera = nullptr);

  // Draws one frame of `scene` into the bound framebuffer: clear to the background colour, the
  // sphere and the part instances in scene order (cel fill, then outline), then the sprite.
  // The per-object draw data is rebuilt only when the scene's ChangeCount moved, and uploaded
  // only when it differs from what the GPU holds. The silhouette lines are worked out again only
  // for objects that moved, or for all when the camera or the view's size changed.
  void Paint(PreviewScene& scene, const RenderOptions& options);

  // Frees every GL object; Initialize() may run again afterwards.
  void Release();

  bool CelShadingEnabled() const { return m_celEnabled; }
  // Whether the outline program built, so that LineDrawing::ShaderQuads draws quads; when it
  // did not (logged with qWarning), the silhouette lines are GL smooth lines whatever the
  // options say.
  bool ShaderQuadsAvailable() const { return m_outline != nullptr; }
  // Whether the silhouette program built (and the context draws instanced), so that
  // RenderOptions::SilhouettesOnGpu picks the lines on the GPU; when it did not (logged with
  // qWarning), they are picked on the CPU whatever the options say.
  bool GpuSilhouettesAvailable() const;
  // How often per-object data was uploaded to the GPU since Initialize() (tests use it to see
  // that an unchanged plate is not uploaded again).
  std::uint64_t InstanceUploads() const;
  // The objects the last Paint drew: those the view could show.
  std::size_t DrawnObjects() const;
  // The silhouette segments the CPU picked for the frame drawn last (tests and benchmarks
  // compare them); 0 before any.
  std::size_t OutlineSegments() const;
  // The objects the last Paint drew at a coarser level of detail than their meshes' own.
  std::size_t CoarserObjects() const;
  // The boxes of the last frame drawn as the solids of their unions (RenderOptions::UniteBoxes).
  std::size_t UnitedBoxes() const;

  // The camera's projection for a view of w x h pixels: near plane at
  // F * 2 * 96 / (25.4 * max(w, h)) * NearPlaneBias, far plane DepthOfView beyond it, the
  // frustum +-w / (2 max) by +-h / (2 max) at the near plane.
  static QMatrix4x4 Projection(const scene::TGLCamera& camera, int w, int h);
  // The distance from the camera to the corners of that near plane.
  static float NearPlaneReach(const scene::TGLCamera& camera, int w, int h);
  // Looks from the camera's position at its target's, up (0, 1, 0).
  static QMatrix4x4 View(const scene::TGLCamera& camera);

 private:
  ShaderSources m_sources;
  std::unique_ptr<CelProgram> m_cel;
  std::unique_ptr<OutlineProgram> m_outline;  // null: it did not build, GL lines instead
  std::unique_ptr<SilhouetteProgram> m_silhouette;  // null: it did not build, CPU picks lines
  std::unique_ptr<SceneBatches> m_batches;
  std::unique_ptr<SpriteDrawable> m_sprite;
  std::unique_ptr<QOpenGLVertexArrayObject> m_vertexArray;
  // The camera lens the projection was set for.
  struct Lens {
    float FocalLength, DepthOfView, NearPlaneBias;
    friend bool operator==(const Lens&, const Lens&) = default;
  };
  void SetProjection(const scene::TGLCamera& camera);

  QSize m_viewSize{800, 480};
  qreal m_devicePixelRatio = 1.0;
  std::optional<Lens> m_lens;  // none: the projection is to be set
  QMatrix4x4 m_projection;
  float m_nearReach = 0.0f;
  bool m_initialized = false;
  bool m_celEnabled = false;
};

}  // namespace veltrane::preview
