/*
 * Turns the visible free forms and spheres of a preview scene into batches that share a mesh and a
 * material, and draws them with fills and outlines through OpenGL. Update walks the scene into a
 * flat object list; when that list differs from the last one, Regroup sorts it into slots of one
 * per-object buffer. Draw then takes those batches instanced, or the objects one at a time when
 * instancing is not wanted or not offered. Vertex buffers are cached by key and shared between
 * equal shapes. Update must come before Draw, and the OpenGL context must be current for both and
 * for Release.
 */
#include "ui/scene_batches.h"

#include <QOpenGLContext>

#include <algorithm>
#include <optional>

#include "ui/outline_program.h"
#include "ui/vertex_data.h"

namespace veltrane::ui {
namespace {

// The instanced drawing functions when the context offers them (GL 3.3, desktop); else null.
QOpenGLExtraFunctions* InstancingOf(QOpenGLContext& context) {
  // Versions compare by major number, then minor: 4.0 passes and 3.2 does not. OpenGL ES counts
  // its versions separately, so it is ruled out whatever its number.
  if (context.format().version() >= qMakePair(3, 3) && !context.isOpenGLES()) {
    return context.extraFunctions();
  }
  return nullptr;
}

}  // namespace

// m_outlineLines is built from m_gl and m_instancing, so both must be declared before it in the
// class. glPolygonMode is looked up by name because OpenGL ES lacks it; with a null pointer Draw
// leaves out the outlines.
SceneBatches::SceneBatches(QOpenGLContext& context)
    : m_gl(context.functions()),
      m_instancing(InstancingOf(context)),
      m_polygonMode(reinterpret_cast<PolygonModeFn>(context.getProcAddress("glPolygonMode"))),
      m_outlineLines(m_gl, m_instancing) {}

// Clearing m_valid makes the next Update walk and upload everything again, even for the same scene
// with an unchanged change count.
void SceneBatches::Release() {
  for (auto& [key, gpu] : m_meshes) m_gl->glDeleteBuffers(1, &gpu.Buffer);
  for (auto& [key, gpu] : m_spheres) m_gl->glDeleteBuffers(1, &gpu.Buffer);
  m_meshes.clear();
  m_spheres.clear();
  if (m_objectBuffer) m_gl->glDeleteBuffers(1, &m_objectBuffer);
  m_objectBuffer = 0;
  m_outlineLines.Release();
  m_objects.clear();
  m_batches.clear();
  m_bySlot.clear();
  m_slotOf.clear();
  m_valid = false;
}

void SceneBatches::Update(PreviewScene& scene) {
  const std::uint64_t changes = scene.GLScene1.ChangeCount();
  // The first of two shortcuts: the same scene with the same change count is not even walked.
  if (m_valid && m_scene == &scene && m_changeCount == changes) return;
  m_scene = &scene;
  m_changeCount = changes;

  const QVector3D light = LightPosition(scene);
  std::vector<Object> objects;
  objects.reserve(m_objects.size());
  Collect(scene.GLScene1.Objects(), light, objects);
  // The second shortcut: the scene changed, but nothing that is drawn did, so the buffers and the
  // generation stay as they are.
  if (m_valid && objects == m_objects) return;
  m_objects = std::move(objects);
  Regroup();
  // Only after m_objects holds the new list, whose meshes the walk has just marked as used; the
  // old list could still point to a mesh erased here.
  DropUnusedMeshes();
  m_valid = true;
}

void SceneBatches::Draw(CelProgram& program, OutlineProgram* outline,
                        const RenderOptions& options, const View& view) {
  m_program = &program;
  m_lineWidth = view.LineScale;
  m_viewProjection = view.ViewProjection;
  m_pixels = view.Pixels;
  // Without glPolygonMode there are no outlines at all, not even the silhouette ones, which do not
  // call it.
  m_outlines = options.Outlines && m_polygonMode;
  m_silhouettes = options.Outline == OutlineMode::SilhouetteEdges;
  // Null unless silhouettes are drawn as shader quads; BeginOutline, EndOutline and the draw loops
  // take this pointer as the switch between quads and GL lines.
  m_quadProgram = m_silhouettes && options.Lines == LineDrawing::ShaderQuads ? outline : nullptr;
  // The lines must be current before UpdateQuads and before any DrawSlots call below.
  if (m_outlines && m_silhouettes) UpdateLines(view.Eye, view.NearReach);
  if (m_outlines && m_quadProgram) m_outlineLines.UpdateQuads();
  m_gl->glEnableVertexAttribArray(kPosition);
  if (options.Instancing && m_instancing) {
    DrawInstanced();
  } else {
    DrawOneByOne();
  }
  // Attribute arrays and divisors outlive this call in the context. A divisor left at 1 would make
  // later drawing code read that attribute once per instance instead of once per vertex.
  for (GLuint slot = kPosition; slot <= kLastObjectSlot; ++slot) {
    m_gl->glDisableVertexAttribArray(slot);
    if (m_instancing) m_instancing->glVertexAttribDivisor(slot, 0);
  }
  m_gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

QVector3D SceneBatches::LightPosition(PreviewScene& scene) {
  if (!scene.GLLightSource1) return {};
  // Row 3 of the matrix holds the translation. Without a light source the position is the origin.
  const scene::TMatrix4f world = scene.GLLightSource1->WorldMatrix();
  return {world[3][0], world[3][1], world[3][2]};
}

void SceneBatches::Collect(const scene::TGLBaseSceneObject& parent, const QVector3D& light,
                           std::vector<Object>& out) {
  parent.ForEachChild([&](scene::TGLBaseSceneObject& child) {
    // Returning here skips the children too, so an invisible object hides its whole subtree.
    if (!child.Visible) return;
    if (auto* freeForm = dynamic_cast<scene::TGLFreeForm*>(&child)) {
      const scene::TGLLibMaterial* material = freeForm->Material.LibMaterial();
      std::optional<ObjectData> data;
      for (int i = 0; i < freeForm->Meshes.Count(); ++i) {
        const GpuMesh* gpu = MeshFor(freeForm->Meshes[i]);
        if (!gpu) continue;
        // Computed once, at the first mesh that can be drawn, and shared by all meshes of the free
        // form, since they have the same world matrix.
        if (!data) data = MakeObjectData(freeForm->WorldMatrix(), light);
        out.push_back({gpu, material, *data});
      }
    } else if (auto* sphere = dynamic_cast<TGLSphere*>(&child)) {
      out.push_back({SphereFor(*sphere), sphere->Material.LibMaterial(),
                     MakeObjectData(sphere->WorldMatrix(), light)});
    }
    Collect(child, light, out);
  });
}

// Fills a new cache entry from interleaved vertices of six floats, position then normal: 216
// floats make 36 vertices. gpu.Mode must be set before the call, because the silhouette edges are
// built from triangles read in that mode. The serial is new for each upload, so it tells apart
// meshes that come to lie at the same address.
SceneBatches::GpuMesh* SceneBatches::Upload(GpuMesh& gpu, const std::vector<float>& data) {
  m_gl->glGenBuffers(1, &gpu.Buffer);
  m_gl->glBindBuffer(GL_ARRAY_BUFFER, gpu.Buffer);
  m_gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                     data.data(), GL_STATIC_DRAW);
  gpu.Count = static_cast<GLsizei>(data.size() / 6);
  gpu.Edges = std::make_unique<scene::SilhouetteEdges>(TriangleCorners(data, gpu.Mode));
  gpu.Serial = ++m_meshSerials;
  gpu.Used = true;
  return &gpu;
}

// Finds or uploads the buffer for a mesh object, or returns null when there is nothing to draw.
// Objects with the same vertex and normal storage, count and mode get the same entry, and that
// shared pointer is what lets Regroup put them into one batch.
const SceneBatches::GpuMesh* SceneBatches::MeshFor(const scene::TMeshObject& object) {
  const int count = object.VertexList.Count();
  GLenum mode = GL_TRIANGLES;
  switch (object.PrimitiveMode) {
    case scene::TMeshObjectMode::TriangleList:
      if (count == 0 || count % 3 != 0) return nullptr;  // as CollectTriangles: nothing
      break;
    case scene::TMeshObjectMode::TriangleStrip:
      if (count < 3) return nullptr;
      mode = GL_TRIANGLE_STRIP;
      break;
    case scene::TMeshObjectMode::FaceGroups:
      return nullptr;
  }
  if (!object.Visible) return nullptr;
  const MeshKey key{object.VertexList.StorageId(), object.NormalList.StorageId(), count,
                    static_cast<int>(mode)};
  auto [it, added] = m_meshes.try_emplace(key);
  GpuMesh& gpu = it->second;
  gpu.Used = true;
  if (!added) return &gpu;
  gpu.Mode = mode;
  // The entry keeps the lists its key was taken from for as long as it keeps the buffer.
  gpu.Vertices = object.VertexList;
  gpu.Normals = object.NormalList;
  return Upload(gpu, Interleave(object));
}

// Spheres of equal radius, slices and stacks share one buffer; their positions come from the
// object data.
const SceneBatches::GpuMesh* SceneBatches::SphereFor(const TGLSphere& sphere) {
  const SphereKey key{sphere.Radius, sphere.Slices, sphere.Stacks};
  auto [it, added] = m_spheres.try_emplace(key);
  it->second.Used = true;
  if (!added) return &it->second;
  return Upload(it->second, SphereVertices(sphere.Radius, sphere.Slices, sphere.Stacks));
}

void SceneBatches::DropUnusedMeshes() {
  auto drop = [this](auto& meshes) {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (!it->second.Used) {
        m_gl->glDeleteBuffers(1, &it->second.Buffer);
        it = meshes.erase(it);
      } else {
        it->second.Used = false;  // to be marked again by the next walk
        ++it;
      }
    }
  };
  drop(m_meshes);
  drop(m_spheres);
}

// A counting sort of the objects into batches, stable within each batch. For objects with the keys
// A, B, A the counts are 2 and 1, the batches start at slots 0 and 2, and the objects land in
// slots 0, 2 and 1. Batches keep the order in which their keys first appear in the scene.
void SceneBatches::Regroup() {
  m_batches.clear();
  std::map<std::pair<const GpuMesh*, const scene::TGLLibMaterial*>, std::size_t> index;
  std::vector<std::size_t> batchOf(m_objects.size());
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    const auto key = std::make_pair(m_objects[i].Mesh, m_objects[i].Material);
    auto [it, added] = index.try_emplace(key, m_batches.size());
    if (added) m_batches.push_back({key.first, key.second, 0, 0});
    batchOf[i] = it->second;
    ++m_batches[it->second].Count;
  }
  int first = 0;
  for (Batch& batch : m_batches) {
    batch.First = first;
    first += batch.Count;
  }
  std::vector<int> next(m_batches.size());
  for (std::size_t b = 0; b < m_batches.size(); ++b) next[b] = m_batches[b].First;
  std::vector<float> data(m_objects.size() * kObjectFloats);
  m_bySlot.assign(m_objects.size(), 0);
  m_slotOf.assign(m_objects.size(), 0);
  // Tells UpdateLines that slots may now mean other objects, so lines kept by slot are out of
  // date.
  ++m_generation;
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    // next holds the first free slot of each batch and moves on as the slot is taken.
    const int slot = next[batchOf[i]]++;
    // The two tables are inverses: m_bySlot leads from a slot to its object for UpdateLines,
    // m_slotOf from an object to its slot for DrawOneByOne.
    m_bySlot[static_cast<std::size_t>(slot)] = i;
    m_slotOf[i] = slot;
    std::copy(m_objects[i].Data.begin(), m_objects[i].Data.end(),
              data.begin() + static_cast<std::ptrdiff_t>(slot) * kObjectFloats);
  }
  if (!m_objectBuffer) m_gl->glGenBuffers(1, &m_objectBuffer);
  m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_objectBuffer);
  m_gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                     data.data(), GL_STATIC_DRAW);
  ++m_uploads;
}

void SceneBatches::BindMesh(const GpuMesh& gpu) {
  m_gl->glBindBuffer(GL_ARRAY_BUFFER, gpu.Buffer);
  m_gl->glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  // The normal follows the three position floats, so it starts 12 bytes into each 24-byte vertex.
  m_gl->glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
}

void SceneBatches::SetFill(const scene::TGLLibMaterial* material) {
  m_program->SetColor(material ? material->FrontDiffuse : scene::TGLLibMaterial{}.FrontDiffuse,
                      true);
}

bool SceneBatches::MaterialOutlines(const scene::TGLLibMaterial* material) {
  return material && material->Shader && material->Shader->Outlines;
}

// Also the guard for BeginOutline, which dereferences the material and its shader unchecked.
bool SceneBatches::HasOutline(const scene::TGLLibMaterial* material) const {
  return m_outlines && MaterialOutlines(material);
}

// Sets the state for one outline; EndOutline must follow before the next fill. It needs the fill
// drawn first, since the outline is tested against the fill's depth.
void SceneBatches::BeginOutline(const scene::TGLLibMaterial& material) {
  const scene::TGLCelShader& shader = *material.Shader;
  m_gl->glEnable(GL_BLEND);
  m_gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Lines lying exactly on the filled surface have its depth and would fail the GL_LESS test.
  m_gl->glDepthFunc(GL_LEQUAL);
  if (m_quadProgram) {
    // A quad's winding depends on how its line runs across the screen, so culling would drop some
    // of them.
    m_gl->glDisable(GL_CULL_FACE);
    m_quadProgram->Bind(m_viewProjection, m_pixels, shader.OutlineWidth * m_lineWidth,
                        shader.OutlineColor);
    return;
  }
  m_program->SetColor(shader.OutlineColor, false);
  if (!m_silhouettes) m_polygonMode(GL_FRONT_AND_BACK, GL_LINE);
  m_gl->glLineWidth(shader.OutlineWidth * m_lineWidth);
  m_gl->glEnable(GL_LINE_SMOOTH);
  // In wireframe mode this leaves the back faces, whose edges show only where they stick out
  // around the fill.
  m_gl->glCullFace(GL_FRONT);
}

// Puts back fixed values rather than saved ones: filled polygons, back faces culled, GL_LESS and
// no blending are what the fills are drawn with.
void SceneBatches::EndOutline() {
  if (m_quadProgram) {
    // The quads ran under another program, and the next SetColor and fill need the cel program
    // again.
    m_program->Rebind();
    m_gl->glEnable(GL_CULL_FACE);
  }
  if (!m_silhouettes) m_polygonMode(GL_FRONT_AND_BACK, GL_FILL);
  m_gl->glDisable(GL_LINE_SMOOTH);
  m_gl->glDisable(GL_BLEND);
  m_gl->glCullFace(GL_BACK);
  m_gl->glDepthFunc(GL_LESS);
}

// Offers the line builder one source per slot, in the order of the object buffer, so that a
// batch's lines can be drawn as one slot range. A slot whose material has no outline gives an
// empty source but keeps its number.
void SceneBatches::UpdateLines(const scene::Point3& eye, float nearReach) {
  m_outlineLines.Update(eye, nearReach, m_generation, m_bySlot.size(), [this](std::size_t slot) {
    const Object& object = m_objects[m_bySlot[slot]];
    if (!MaterialOutlines(object.Material)) return OutlineLines::Source{};
    return OutlineLines::Source{object.Mesh->Edges.get(), object.Mesh->Serial, &object.Data};
  });
}

void SceneBatches::DrawInstanced() {
  for (const Batch& batch : m_batches) {
    // Set up again for each batch, because drawing the outline lines of the batch before may have
    // changed the arrays.
    m_gl->glEnableVertexAttribArray(kNormal);
    for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
      m_gl->glEnableVertexAttribArray(slot);
      m_instancing->glVertexAttribDivisor(slot, 1);
    }
    BindMesh(*batch.Mesh);
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_objectBuffer);
    // The instanced call has no parameter for a first instance, so the attribute pointers start at
    // the batch's first slot instead. Each attribute takes three floats of the object's record.
    const std::size_t base = static_cast<std::size_t>(batch.First) * kObjectFloats;
    for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
      const std::size_t offset = (base + (slot - kFirstObjectSlot) * 3) * sizeof(float);
      m_gl->glVertexAttribPointer(slot, 3, GL_FLOAT, GL_FALSE, kObjectFloats * sizeof(float),
                                  reinterpret_cast<const void*>(offset));
    }
    SetFill(batch.Material);
    m_instancing->glDrawArraysInstanced(batch.Mesh->Mode, 0, batch.Mesh->Count, batch.Count);
    if (HasOutline(batch.Material)) {
      BeginOutline(*batch.Material);
      if (m_silhouettes) {
        m_outlineLines.DrawSlots(batch.First, batch.Count, m_quadProgram != nullptr);
      } else {
        m_instancing->glDrawArraysInstanced(batch.Mesh->Mode, 0, batch.Mesh->Count,
                                            batch.Count);
      }
      EndOutline();
    }
  }
}

// Draws in scene order, rebinding a mesh only when it differs from the one before. The object data
// goes in as constant attribute values, which OpenGL uses only while the matching arrays are
// disabled.
void SceneBatches::DrawOneByOne() {
  const GpuMesh* bound = nullptr;
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    const Object& object = m_objects[i];
    if (object.Mesh != bound) {
      m_gl->glEnableVertexAttribArray(kNormal);
      for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
        m_gl->glDisableVertexAttribArray(slot);
      }
      BindMesh(*(bound = object.Mesh));
    }
    for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
      m_gl->glVertexAttrib3fv(slot, &object.Data[(slot - kFirstObjectSlot) * 3]);
    }
    SetFill(object.Material);
    m_gl->glDrawArrays(object.Mesh->Mode, 0, object.Mesh->Count);
    if (HasOutline(object.Material)) {
      BeginOutline(*object.Material);
      if (m_silhouettes) {
        m_outlineLines.DrawSlots(m_slotOf[i], 1, m_quadProgram != nullptr);
        bound = nullptr;  // the line buffer is bound now
      } else {
        m_gl->glDrawArrays(object.Mesh->Mode, 0, object.Mesh->Count);
      }
      EndOutline();
    }
  }
}

}  // namespace veltrane::ui
