// SPDX-License-Identifier: GPL-3.0-or-later
// SceneBatches: the plate, its parts and the sphere on the GPU, drawn cel-shaded with their
// outlines. One indexed, vertex-cache-ordered GPU mesh per distinct mesh storage (and per sphere
// shape), the objects' data in scene order and grouped by mesh and material for instanced
// drawing.
//
// Made, used and destroyed with its GL context current; its GL objects are freed with it.
// The scene stays the caller's: what is cached of it is keyed by its mesh storage, which the
// cache holds on to so that a key's address is not reused while its buffer lives.
#pragma once

#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QSizeF>
#include <QVector3D>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "preview/cel_program.h"
#include "preview/outline_lines.h"
#include "preview/render_options.h"
#include "preview/preview_scene.h"
#include "outline/buried_triangles.h"
#include "outline/hidden_edges.h"
#include "outline/silhouette_edges.h"

class QOpenGLContext;

namespace veltrane::preview {

class OutlineProgram;
class SilhouetteProgram;

class SceneBatches {
 public:
  explicit SceneBatches(QOpenGLContext& context);

  // Re-reads the scene when it has changed since the last call.
  void Update(PreviewScene& scene);

  // What one Draw needs of the view besides the scene.
  struct View {
    QMatrix4x4 ViewProjection;
    QSizeF Pixels;            // the framebuffer's size
    float DevicePixelScale = 1.0f;  // pixels of the framebuffer per view pixel
    outline::Point3 Eye{};            // the camera's position
    float NearReach = 0.0f;         // its distance to the near plane's corners
  };

  // Draws the objects in the bound framebuffer with `program`, which the caller bound and finds
  // bound again afterwards, with no vertex attribute array enabled and no array buffer bound.
  // `outline`: the quad program, null when it is not to be used; `silhouettes`: the program
  // that picks the silhouette lines on the GPU, null when it is not to be used.
  void Draw(CelProgram& program, OutlineProgram* outline, SilhouetteProgram* silhouettes,
            const RenderOptions& options, const View& view);

  std::uint64_t Uploads() const { return m_uploads; }
  // The objects the last Draw drew (all of them unless some were out of view).
  std::size_t DrawnObjects() const { return m_drawnObjects; }
  std::size_t OutlineSegments() const { return m_outlineLines.Segments(); }

 private:
  struct GpuMesh {
    QOpenGLBuffer Buffer{QOpenGLBuffer::VertexBuffer};  // each distinct vertex once
    QOpenGLBuffer Indices{QOpenGLBuffer::IndexBuffer};
    GLsizei Count = 0;  // indices
    GLenum IndexType = GL_UNSIGNED_SHORT;
    GLenum Mode = GL_TRIANGLES;
    // Held so that the storage the key names stays alive: its address cannot be reused by other
    // data while this buffer is cached.
    scene::TAffineVectorList Vertices;
    scene::TAffineVectorList Normals;
    std::unique_ptr<outline::SilhouetteEdges> Edges;
    // The candidate lines for the GPU's pick (outline::SilhouetteEdges), made on first use.
    QOpenGLBuffer EdgeCandidates{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer SideCandidates{QOpenGLBuffer::VertexBuffer};
    GLsizei EdgeCount = 0;
    GLsizei SideCount = 0;
    bool CandidatesMade = false;
    // Per variant of its outline (a row) and edge candidate, the silhouettes hidden there.
    std::unique_ptr<QOpenGLTexture> Marks;
    std::uint64_t Serial = 0;  // unique among the meshes made by this SceneBatches
    bool Used = false;
    // A triangle list's vertices as given (six floats each) and its triangles' corners (nine
    // floats each), with their bounds; the convex volume they enclose, if they do.
    std::vector<float> Data;
    std::vector<float> Corners;
    outline::Point3 Min{}, Max{};
    std::optional<outline::ConvexVolume> Volume;
  };

  // The fill of a mesh placed beside a convex one, without the triangles buried in it.
  struct FillVariant {
    bool Prunes = false;  // false: nothing is buried, the mesh itself is drawn
    GpuMesh Mesh;
    bool Used = false;
  };

  // The silhouettes of a mesh that its convex neighbours hide, for one set of neighbours
  // placed around it.
  struct OutlineVariant {
    outline::HiddenSilhouettes Hidden;
    bool HidesAny = false;    // false: the mesh's own lines are drawn
    std::uint64_t Serial = 0;  // unique among the meshes and variants of this SceneBatches
    bool Used = false;
    GpuMesh* Mesh = nullptr;
    int MarksRow = 0;  // 1 + its row in its mesh's marks texture for the GPU's pick; 0: none
  };

  // One drawn mesh object: what it looks like, nothing of the scene object itself.
  struct Object {
    GpuMesh* Mesh = nullptr;  // what the outline is drawn from
    GpuMesh* Fill = nullptr;  // what the fill is drawn from: Mesh, or Mesh without buried faces
    const scene::TGLLibMaterial* Material = nullptr;  // null: the default material
    ObjectData Data{};
    // The silhouettes its neighbours hide; null: none.
    const OutlineVariant* Outline = nullptr;
    friend bool operator==(const Object&, const Object&) = default;
  };

  struct Batch {
    GpuMesh* Fill;
    GpuMesh* Mesh;
    const scene::TGLLibMaterial* Material;
    int First;  // in the object buffer
    int Count;
  };

  using PolygonModeFn = void(QOPENGLF_APIENTRYP)(GLenum face, GLenum mode);

  static QVector3D LightPosition(PreviewScene& scene);
  void Collect(const scene::TGLBaseSceneObject& parent, const QVector3D& light,
               std::vector<Object>& out);
  // `outlined`: whether the mesh is outlined (its silhouette edges worked out), else a fill only.
  GpuMesh* Upload(GpuMesh& gpu, const std::vector<float>& data, bool outlined = true);
  // Gives each object that lies partly inside a convex mesh of another part (a dot sunk into
  // its tile) the fill without the triangles buried there: no eye outside can see them, and the
  // outline is still drawn from the whole mesh. Only placements that translate are looked at.
  void AssignFills(std::vector<Object>& objects);
  FillVariant& FillFor(GpuMesh& mesh, GpuMesh& container, const outline::Point3& offset);
  // Gives each outlined object that translates the silhouettes hidden by the convex parts that
  // overlap or touch it (the tiles around a tile, the tile under a dot), worked out once per
  // mesh and neighbours' meshes and offsets.
  void AssignOutlines(std::vector<Object>& objects);
  // An outlined mesh and its neighbours' meshes and offsets, in order.
  using Neighbours = std::vector<std::tuple<std::uint64_t, float, float, float>>;
  using OutlineKey = std::pair<std::uint64_t, Neighbours>;
  OutlineVariant& OutlineFor(GpuMesh& mesh, const OutlineKey& key,
                             const std::vector<outline::PlacedVolume>& volumes);
  // Whether an object's placement only translates it: its axes those of the world.
  static bool Translates(const ObjectData& data);
  // The buffer of a drawable mesh object, made on first use; null when it draws nothing.
  GpuMesh* MeshFor(const scene::TMeshObject& object);
  GpuMesh* SphereFor(const TGLSphere& sphere);
  void DropUnusedMeshes();
  // Groups the objects by mesh and material, in the order each group first appears, and
  // uploads their data in that order.
  void Regroup();
  void BindMesh(GpuMesh& gpu);

  // What one Draw does, worked out from its arguments.
  struct Pass {
    CelProgram& Cel;
    OutlineProgram* Quads;  // null: the silhouette lines as GL lines
    SilhouetteProgram* GpuPick;  // not null: the silhouette lines picked and drawn by it
    QMatrix4x4 ViewProjection;
    QSizeF Pixels;
    float DevicePixelScale;
    bool Outlines;     // drawn at all
    bool Silhouettes;  // the silhouette lines, else every back-face edge
  };

  // Fill: depth test less, back faces culled. Outline: the same triangles as smooth lines of the
  // outline width, front faces culled, blended, depth test less-or-equal; or the silhouette
  // lines with the same state.
  static void SetFill(const Pass& pass, const scene::TGLLibMaterial* material);
  static bool MaterialOutlines(const scene::TGLLibMaterial* material);
  static bool HasOutline(const Pass& pass, const scene::TGLLibMaterial* material);
  // The quads are the lines' own shapes, never culled; their program takes the colour and width.
  void BeginOutline(const Pass& pass, const scene::TGLLibMaterial& material);
  void EndOutline(const Pass& pass);

  // Works the silhouette lines out again for the objects or view that changed; `leaveOut`:
  // without the silhouettes the objects' neighbours hide.
  void UpdateLines(const outline::Point3& eye, float nearReach, bool leaveOut);

  // Marks the slots whose objects may show in the view (every slot when `cull` is false): an
  // object is left out when its bounds lie wholly beyond one side of the view by more than
  // `marginPixels`, or wholly in front of the near or beyond the far plane.
  void UpdateVisibility(const View& view, bool cull, float marginPixels);
  // The slots' bounds from their objects, after a regrouping.
  void MakeSlotBounds();
  // Calls `draw(first, count)` for each run of visible slots among [first, first + count).
  template <typename Fn>
  void ForEachVisibleRun(int first, int count, Fn draw) const;

  // Points the per-object attributes at the object buffer's slot `first` (the buffer bound).
  void PointAtObjects(int first);
  void DrawInstanced(const Pass& pass);
  void DrawOneByOne(const Pass& pass);

  // The GPU's pick: the eye in each slot's coordinates, and which slots need their mesh's side
  // candidates (see outline::SilhouetteEdges::NeedsSides), worked out again when the view or the
  // slots changed.
  void UpdatePickEyes(const outline::Point3& eye, float nearReach, bool leaveOut);
  // Gives each outline variant its row in its mesh's marks texture, made anew.
  void MakeMarks();
  // Binds the mesh's marks to their texture unit; null: none.
  void BindMarks(const GpuMesh* mesh);
  void MakeCandidates(GpuMesh& mesh);
  // Points the silhouette program's per-line slots at `buffer`.
  void BindCandidates(QOpenGLBuffer& buffer);
  // The candidate lines of the batch's instances, and those of the slots that need sides.
  void DrawPickedInstanced(const Batch& batch);
  // The candidate lines of one object, its placement given as constant attributes.
  void DrawPickedAlone(GpuMesh& mesh, std::size_t slot);

  using MeshKey = std::tuple<const void*, const void*, int, int>;
  using SphereKey = std::tuple<float, int, int>;
  using FillKey = std::tuple<std::uint64_t, std::uint64_t, float, float, float>;

  QOpenGLFunctions* m_gl;
  QOpenGLExtraFunctions* m_instancing = nullptr;  // null: no instanced drawing
  PolygonModeFn m_polygonMode = nullptr;          // null: no outlines (not desktop GL)
  std::map<MeshKey, GpuMesh> m_meshes;
  std::map<SphereKey, GpuMesh> m_spheres;
  std::map<FillKey, FillVariant> m_fills;
  std::map<OutlineKey, OutlineVariant> m_outlines;
  std::uint64_t m_meshSerials = 0;
  std::vector<Object> m_objects;  // scene order
  std::vector<Object> m_spareObjects;
  std::vector<Batch> m_batches;
  std::vector<std::size_t> m_bySlot;  // the object in each slot of the object buffer
  std::vector<int> m_slotOf;          // the slot of each object
  // Per slot: its object's world bounds as centre and half extents (x, y, z each), and
  // whether the last Draw found it in view.
  std::vector<std::array<float, 6>> m_slotBounds;
  std::vector<std::uint8_t> m_slotVisible;
  // Moves whenever the slots were regrouped or the visible ones changed: the outline lines'
  // key besides the view.
  std::uint64_t m_slotsVersion = 0;
  std::size_t m_drawnObjects = 0;
  std::uint64_t m_generation = 0;     // counts the regroupings
  QOpenGLBuffer m_objectBuffer;
  const PreviewScene* m_scene = nullptr;
  std::uint64_t m_changeCount = 0;
  std::uint64_t m_uploads = 0;
  bool m_valid = false;

  // The silhouette lines and their quads.
  OutlineLines m_outlineLines;
  bool m_linesLeaveOut = true;  // what the lines were last worked out for

  // The GPU's pick: per slot the eye in its coordinates and its handedness (x, y, z, sign; sign
  // 0 for no lines), as the instanced draw takes them (sign 0 too for the slots drawn from their
  // sides, one by one); those slots in order.
  std::vector<std::array<float, 4>> m_slotEyes;
  std::vector<std::array<float, 4>> m_instancedEyes;
  std::vector<std::size_t> m_sideSlots;
  QOpenGLBuffer m_eyeBuffer{QOpenGLBuffer::VertexBuffer};
  outline::Point3 m_sideEye{};
  float m_sideReach = 0.0f;
  std::uint64_t m_sideGeneration = 0;  // 0: not worked out
  bool m_sideLeaveOut = true;
  std::uint64_t m_marksGeneration = 0;  // 0: not made
};

}  // namespace veltrane::preview
