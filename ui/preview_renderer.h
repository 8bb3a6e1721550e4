// PreviewRenderer: draws a PreviewScene with OpenGL, cel-shaded with black outlines, then the
// logo sprite. The widget owns one; benchmarks and tests may drive one on their own context.
//
// Every call except the constructor and the static helpers needs the renderer's GL context
// current. The context should be a desktop compatibility profile (wide smooth lines,
// glPolygonMode); instanced drawing is used when the context offers it (GL 3.3 or the ARB
// instancing extensions), one draw per object otherwise.
#pragma once

#include <QByteArray>
#include <QMatrix4x4>
#include <QSize>

#include <cstdint>
#include <memory>

#include "ui/preview_scene.h"

class QOpenGLVertexArrayObject;

namespace veltrane::ui {

// Which lines the outline pass draws. Both draw 2-pixel smooth blended lines, depth test
// less-or-equal, and give the same picture but for a few anti-aliased fringe pixels.
enum class OutlineMode {
  // Every edge of every back-facing triangle: the meshes drawn again as polygon-mode lines with
  // front faces culled. The plain way, kept to compare against.
  AllBackFaceEdges,
  // Only the edges that can show, worked out on the CPU per object when the camera or the
  // object moved: on closed meshes the silhouette (between a back-facing and a front-facing
  // triangle), elsewhere every back-face edge (see scene/silhouette_edges.h).
  SilhouetteEdges,
};

// How the silhouette lines of OutlineMode::SilhouetteEdges reach the screen. Both draw 2-pixel
// black lines blended by their coverage, depth test less-or-equal, writing depth where they
// cover a pixel at all.
enum class LineDrawing {
  // GL_LINES with GL_LINE_SMOOTH: the driver's anti-aliased wide lines. Kept to compare against,
  // and used wherever the outline program does not build.
  GLSmoothLines,
  // Each segment a screen-aligned quad of two triangles, its coverage worked out per pixel from
  // the distance to the centre line and its ends (ui/shaders/outline.*), by the rule Mesa's
  // smooth lines follow. Far cheaper on software rasterisers, whose smooth wide lines go a slow
  // per-line way; the same picture but for a few fringe pixels and rare depth ties.
  ShaderQuads,
};

// How a frame is drawn.
struct RenderOptions {
  // False: the fill pass only, no outlines (the frame benchmark's baseline).
  bool Outlines = true;
  // False: one fill and one outline draw per object in scene order instead of one instanced
  // draw per distinct mesh and material. The opaque fill gives the same pixels either way.
  bool Instancing = true;
  OutlineMode Outline = OutlineMode::SilhouetteEdges;
  // AllBackFaceEdges always draws GL lines.
  LineDrawing Lines = LineDrawing::ShaderQuads;
};

// GLSL sources of the renderer's programs.
struct ShaderSources {
  QByteArray CelVertex;
  QByteArray CelFragment;
  QByteArray SpriteVertex;
  QByteArray SpriteFragment;
  QByteArray OutlineVertex;
  QByteArray OutlineFragment;

  // The sources stored in the program's resources (":/shaders/...").
  static ShaderSources FromResources();
};

class CelProgram;
class OutlineProgram;
class SceneBatches;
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

  // The view's size in device-independent pixels and its device pixel ratio.
  void Resize(QSize viewSize, qreal devicePixelRatio);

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
  // How often per-object data was uploaded to the GPU since Initialize() (tests use it to see
  // that an unchanged plate is not uploaded again).
  std::uint64_t InstanceUploads() const;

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
  std::unique_ptr<SceneBatches> m_batches;
  std::unique_ptr<SpriteDrawable> m_sprite;
  std::unique_ptr<QOpenGLVertexArrayObject> m_vertexArray;
  QSize m_viewSize{800, 480};
  qreal m_devicePixelRatio = 1.0;
  bool m_initialized = false;
  bool m_celEnabled = false;
};

}  // namespace veltrane::ui
