// SPDX-License-Identifier: GPL-3.0-or-later
// SceneBatches: the plate, its parts and the sphere on the GPU, drawn cel-shaded with their
// outlines. It reads the scene into drawn objects (their meshes from the MeshCache), finds
// their convex neighbours once (NeighbourGrid) for the fills that leave out buried faces and
// the outlines that leave out hidden lines (OutlinePass), groups them for instanced drawing
// (ObjectSlots) and draws each frame: the fill of each batch, then its outline, picked on the
// CPU or by the GPU (SilhouettePick).
//
// Made, used and destroyed with its GL context current; its GL objects are freed with it.
// The scene stays the caller's.
#pragma once

#include <QMatrix4x4>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QSizeF>
#include <QVector3D>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "preview/box_slabs.h"
#include "preview/cel_program.h"
#include "preview/draw_objects.h"
#include "preview/mesh_cache.h"
#include "preview/neighbour_grid.h"
#include "preview/object_slots.h"
#include "preview/outline_pass.h"
#include "preview/preview_scene.h"
#include "preview/render_options.h"
#include "preview/silhouette_pick.h"

class QOpenGLContext;

namespace veltrane::preview {

class OutlineProgram;
class SilhouetteProgram;

class SceneBatches {
 public:
  explicit SceneBatches(QOpenGLContext& context);

  // Re-reads the scene when it has changed since the last call, or `uniteBoxes` did: whether
  // copies of box meshes are drawn as the solid of their union (RenderOptions::UniteBoxes).
  void Update(PreviewScene& scene, bool uniteBoxes);

  // What one Draw needs of the view besides the scene.
  struct View {
    QMatrix4x4 ViewProjection;
    QSizeF Pixels;                  // the framebuffer's size
    float DevicePixelScale = 1.0f;  // pixels of the framebuffer per view pixel
    outline::Point3 Eye{};          // the camera's position
    float NearReach = 0.0f;         // its distance to the near plane's corners
  };

  // Draws the objects in the bound framebuffer with `program`, which the caller bound and finds
  // bound again afterwards, with no vertex attribute array enabled and no array buffer bound.
  // `outline`: the quad program, null when it is not to be used; `silhouettes`: the program
  // that picks the silhouette lines on the GPU, null when it is not to be used.
  void Draw(CelProgram& program, OutlineProgram* outline, SilhouetteProgram* silhouettes,
            const RenderOptions& options, const View& view);

  std::uint64_t Uploads() const { return m_slots.Uploads(); }
  // The objects the last Draw drew (all of them unless some were out of view).
  std::size_t DrawnObjects() const { return m_slots.VisibleCount(); }
  std::size_t OutlineSegments() const { return m_outline.Segments(); }
  // The objects the last Draw drew at a coarser level of detail.
  std::size_t CoarserObjects() const { return m_slots.CoarserCount(); }
  std::size_t UnitedBoxes() const { return m_uniteBoxes ? m_slabs.UnitedBoxes() : 0; }

 private:
  static QVector3D LightPosition(PreviewScene& scene);
  void Collect(const scene::TGLBaseSceneObject& parent, const QVector3D& light,
               std::vector<DrawObject>& out);
  // The convex parts that only translate, for the neighbour grid.
  void FindNeighbours(const std::vector<DrawObject>& objects);
  // Gives each object that lies partly inside a convex mesh of another part (a dot sunk into
  // its tile) the fill without the triangles buried there: no eye outside can see them, and the
  // outline is still drawn from the whole mesh. Only placements that translate are looked at.
  void AssignFills(std::vector<DrawObject>& objects);

  void DrawInstanced(const FramePass& pass);
  void DrawOneByOne(const FramePass& pass);
  // Every back-face edge of the slots [first, first + count) in view as polygon-mode lines,
  // instanced from the mesh of `batch`.
  void DrawBackFaceEdges(const Batch& batch);

  QOpenGLFunctions* m_gl;
  QOpenGLExtraFunctions* m_instancing = nullptr;  // null: no instanced drawing
  MeshCache m_meshes;
  NeighbourGrid m_grid;
  RelationIds m_relations;
  ObjectSlots m_slots;
  OutlinePass m_outline;
  SilhouettePick m_pick;
  std::vector<DrawObject> m_reading;  // the scene read in this Update
  std::vector<DrawObject> m_read;     // the scene read when the slots were grouped last
  std::vector<DrawObject> m_united;   // what the slots were given, before they took it
  BoxSlabs m_slabs;
  std::vector<const NeighbourGrid::Part*> m_found;
  std::unordered_map<const GpuMesh*, std::size_t> m_instances;  // per mesh, while reading
  const PreviewScene* m_scene = nullptr;
  std::uint64_t m_changeCount = 0;
  bool m_uniteBoxes = false;
  bool m_valid = false;
};

}  // namespace veltrane::preview
