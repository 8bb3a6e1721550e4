// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/scene_batches.h"

#include <QOpenGLContext>

#include <algorithm>
#include <optional>

#include "preview/outline_program.h"
#include "preview/silhouette_program.h"
#include "preview/vertex_data.h"

namespace veltrane::preview {
namespace {

// The instanced drawing functions when the context offers them (GL 3.3, desktop); else null.
QOpenGLExtraFunctions* InstancingOf(QOpenGLContext& context) {
  if (context.format().version() >= qMakePair(3, 3) && !context.isOpenGLES()) {
    return context.extraFunctions();
  }
  return nullptr;
}

}  // namespace

SceneBatches::SceneBatches(QOpenGLContext& context)
    : m_gl(context.functions()),
      m_instancing(InstancingOf(context)),
      m_polygonMode(reinterpret_cast<PolygonModeFn>(context.getProcAddress("glPolygonMode"))),
      m_outlineLines(m_gl, m_instancing) {}

void SceneBatches::Update(PreviewScene& scene) {
  const std::uint64_t changes = scene.GLScene1.ChangeCount();
  if (m_valid && m_scene == &scene && m_changeCount == changes) return;
  m_scene = &scene;
  m_changeCount = changes;

  const QVector3D light = LightPosition(scene);
  // Read into the vector of the reading before, whose storage is in use already: a camera that
  // moves in every frame brings a reading in every frame.
  std::vector<Object>& objects = m_spareObjects;
  objects.clear();
  Collect(scene.GLScene1.Objects(), light, objects);
  const auto sameLook = [](const Object& a, const Object& b) {
    return a.Mesh == b.Mesh && a.Material == b.Material && a.Data == b.Data;
  };
  if (m_valid && std::equal(objects.begin(), objects.end(), m_objects.begin(), m_objects.end(),
                            sameLook)) {
    return;
  }
  AssignFills(objects);
  AssignOutlines(objects);
  m_objects.swap(objects);
  Regroup();
  DropUnusedMeshes();
  m_valid = true;
}

void SceneBatches::Draw(CelProgram& program, OutlineProgram* outline,
                        SilhouetteProgram* silhouettes, const RenderOptions& options,
                        const View& view) {
  const bool silhouetteEdges = options.Outline == OutlineMode::SilhouetteEdges;
  OutlineProgram* quads =
      silhouetteEdges && options.Lines == LineDrawing::ShaderQuads ? outline : nullptr;
  const Pass pass{
      .Cel = program,
      .Quads = quads,
      .GpuPick = quads && options.SilhouettesOnGpu && m_instancing ? silhouettes : nullptr,
      .ViewProjection = view.ViewProjection,
      .Pixels = view.Pixels,
      .DevicePixelScale = view.DevicePixelScale,
      .Outlines = options.Outlines && m_polygonMode,
      .Silhouettes = silhouetteEdges};
  float reach = 0;  // how far an outline reaches beyond its object, in pixels
  if (pass.Outlines) {
    for (const Batch& batch : m_batches) {
      if (MaterialOutlines(batch.Material)) {
        reach = std::max(reach, batch.Material->Shader->OutlineWidth * pass.DevicePixelScale);
      }
    }
  }
  // Two pixels more than the widest outline: the quads' feather and caps, and rounding.
  UpdateVisibility(view, options.CullOutOfView, reach + 2);
  if (pass.Outlines && pass.GpuPick) {
    UpdatePickEyes(view.Eye, view.NearReach, options.LeaveOutHiddenLines);
  } else if (pass.Outlines && pass.Silhouettes) {
    UpdateLines(view.Eye, view.NearReach, options.LeaveOutHiddenLines);
    if (pass.Quads) m_outlineLines.UpdateQuads();
  }
  m_gl->glEnableVertexAttribArray(kPosition);
  if (options.Instancing && m_instancing) {
    DrawInstanced(pass);
  } else {
    DrawOneByOne(pass);
  }
  for (GLuint slot = kPosition; slot <= kLastCandidateSlot; ++slot) {
    m_gl->glDisableVertexAttribArray(slot);
    if (m_instancing) m_instancing->glVertexAttribDivisor(slot, 0);
  }
  m_gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

QVector3D SceneBatches::LightPosition(PreviewScene& scene) {
  if (!scene.GLLightSource1) return {};
  const scene::TMatrix4f world = scene.GLLightSource1->WorldMatrix();
  return {world[3][0], world[3][1], world[3][2]};
}

void SceneBatches::Collect(const scene::TGLBaseSceneObject& parent, const QVector3D& light,
                           std::vector<Object>& out) {
  parent.ForEachChild([&](scene::TGLBaseSceneObject& child) {
    if (!child.Visible) return;
    if (auto* freeForm = dynamic_cast<scene::TGLFreeForm*>(&child)) {
      const scene::TGLLibMaterial* material = freeForm->Material.LibMaterial();
      std::optional<ObjectData> data;
      for (int i = 0; i < freeForm->Meshes.Count(); ++i) {
        GpuMesh* gpu = MeshFor(freeForm->Meshes[i]);
        if (!gpu) continue;
        if (!data) data = MakeObjectData(freeForm->WorldMatrix(), light);
        out.push_back({gpu, gpu, material, *data});
      }
    } else if (auto* sphere = dynamic_cast<TGLSphere*>(&child)) {
      GpuMesh* gpu = SphereFor(*sphere);
      out.push_back({gpu, gpu, sphere->Material.LibMaterial(),
                     MakeObjectData(sphere->WorldMatrix(), light)});
    }
    Collect(child, light, out);
  });
}

SceneBatches::GpuMesh* SceneBatches::Upload(GpuMesh& gpu, const std::vector<float>& data,
                                            bool outlined) {
  const IndexedVertices mesh = IndexVertices(data, gpu.Mode);
  gpu.Buffer.create();
  gpu.Buffer.bind();
  gpu.Buffer.allocate(mesh.Vertices.data(),
                      static_cast<int>(mesh.Vertices.size() * sizeof(float)));
  gpu.Indices.create();
  gpu.Indices.bind();
  if (mesh.Vertices.size() / 6 <= 65536) {
    const std::vector<GLushort> shortIndices(mesh.Indices.begin(), mesh.Indices.end());
    gpu.IndexType = GL_UNSIGNED_SHORT;
    gpu.Indices.allocate(shortIndices.data(),
                         static_cast<int>(shortIndices.size() * sizeof(GLushort)));
  } else {
    gpu.IndexType = GL_UNSIGNED_INT;
    gpu.Indices.allocate(mesh.Indices.data(),
                         static_cast<int>(mesh.Indices.size() * sizeof(std::uint32_t)));
  }
  gpu.Count = static_cast<GLsizei>(mesh.Indices.size());
  gpu.Serial = ++m_meshSerials;
  gpu.Used = true;
  if (!outlined) return &gpu;
  gpu.Corners = TriangleCorners(data, gpu.Mode);
  gpu.Edges = std::make_unique<outline::SilhouetteEdges>(gpu.Corners);
  for (std::size_t i = 0; i + 3 <= gpu.Corners.size(); i += 3) {
    for (std::size_t c = 0; c < 3; ++c) {
      gpu.Min[c] = i ? std::min(gpu.Min[c], gpu.Corners[i + c]) : gpu.Corners[i + c];
      gpu.Max[c] = i ? std::max(gpu.Max[c], gpu.Corners[i + c]) : gpu.Corners[i + c];
    }
  }
  if (gpu.Mode == GL_TRIANGLES) {
    gpu.Data = data;
    gpu.Volume = outline::ConvexVolume::Of(*gpu.Edges, gpu.Corners);
  }
  return &gpu;
}

SceneBatches::GpuMesh* SceneBatches::MeshFor(const scene::TMeshObject& object) {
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
  gpu.Vertices = object.VertexList;
  gpu.Normals = object.NormalList;
  return Upload(gpu, Interleave(object));
}

SceneBatches::GpuMesh* SceneBatches::SphereFor(const TGLSphere& sphere) {
  const SphereKey key{sphere.Radius, sphere.Slices, sphere.Stacks};
  auto [it, added] = m_spheres.try_emplace(key);
  it->second.Used = true;
  if (!added) return &it->second;
  return Upload(it->second, SphereVertices(sphere.Radius, sphere.Slices, sphere.Stacks));
}

void SceneBatches::DropUnusedMeshes() {
  auto drop = [](auto& meshes) {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (!it->second.Used) {
        it = meshes.erase(it);
      } else {
        it->second.Used = false;  // to be marked again by the next walk
        ++it;
      }
    }
  };
  // The variants first: they are made from the meshes.
  for (auto it = m_fills.begin(); it != m_fills.end();) {
    if (!it->second.Used) {
      it = m_fills.erase(it);
    } else {
      it->second.Used = false;
      ++it;
    }
  }
  drop(m_outlines);
  drop(m_meshes);
  drop(m_spheres);
}

void SceneBatches::Regroup() {
  m_batches.clear();
  std::map<std::tuple<GpuMesh*, GpuMesh*, const scene::TGLLibMaterial*>, std::size_t> index;
  std::vector<std::size_t> batchOf(m_objects.size());
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    const Object& object = m_objects[i];
    const auto key = std::make_tuple(object.Fill, object.Mesh, object.Material);
    auto [it, added] = index.try_emplace(key, m_batches.size());
    if (added) m_batches.push_back({object.Fill, object.Mesh, object.Material, 0, 0});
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
  ++m_generation;
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    const int slot = next[batchOf[i]]++;
    m_bySlot[static_cast<std::size_t>(slot)] = i;
    m_slotOf[i] = slot;
    std::copy(m_objects[i].Data.begin(), m_objects[i].Data.end(),
              data.begin() + static_cast<std::ptrdiff_t>(slot) * kObjectFloats);
  }
  MakeSlotBounds();
  m_slotVisible.clear();
  ++m_slotsVersion;
  if (!m_objectBuffer.isCreated()) m_objectBuffer.create();
  m_objectBuffer.bind();
  m_objectBuffer.allocate(data.data(), static_cast<int>(data.size() * sizeof(float)));
  ++m_uploads;
}

void SceneBatches::BindMesh(GpuMesh& gpu) {
  gpu.Buffer.bind();
  gpu.Indices.bind();  // into the bound vertex array, which other draws bind their own to
  m_gl->glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  m_gl->glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
}

void SceneBatches::SetFill(const Pass& pass, const scene::TGLLibMaterial* material) {
  pass.Cel.SetColor(material ? material->FrontDiffuse : scene::TGLLibMaterial{}.FrontDiffuse,
                      true);
}

bool SceneBatches::MaterialOutlines(const scene::TGLLibMaterial* material) {
  return material && material->Shader && material->Shader->Outlines;
}

bool SceneBatches::HasOutline(const Pass& pass, const scene::TGLLibMaterial* material) {
  return pass.Outlines && MaterialOutlines(material);
}

void SceneBatches::BeginOutline(const Pass& pass, const scene::TGLLibMaterial& material) {
  const scene::TGLCelShader& shader = *material.Shader;
  m_gl->glEnable(GL_BLEND);
  m_gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  m_gl->glDepthFunc(GL_LEQUAL);
  if (pass.GpuPick) {
    m_gl->glDisable(GL_CULL_FACE);
    pass.GpuPick->Bind(pass.ViewProjection, pass.Pixels,
                       shader.OutlineWidth * pass.DevicePixelScale, shader.OutlineColor);
    return;
  }
  if (pass.Quads) {
    m_gl->glDisable(GL_CULL_FACE);
    pass.Quads->Bind(pass.ViewProjection, pass.Pixels, shader.OutlineWidth * pass.DevicePixelScale,
                     shader.OutlineColor);
    return;
  }
  pass.Cel.SetColor(shader.OutlineColor, false);
  if (!pass.Silhouettes) m_polygonMode(GL_FRONT_AND_BACK, GL_LINE);
  m_gl->glLineWidth(shader.OutlineWidth * pass.DevicePixelScale);
  m_gl->glEnable(GL_LINE_SMOOTH);
  m_gl->glCullFace(GL_FRONT);
}

void SceneBatches::EndOutline(const Pass& pass) {
  if (pass.Quads) {
    pass.Cel.Rebind();
    m_gl->glEnable(GL_CULL_FACE);
  }
  if (!pass.Silhouettes) m_polygonMode(GL_FRONT_AND_BACK, GL_FILL);
  m_gl->glDisable(GL_LINE_SMOOTH);
  m_gl->glDisable(GL_BLEND);
  m_gl->glCullFace(GL_BACK);
  m_gl->glDepthFunc(GL_LESS);
}

void SceneBatches::UpdateLines(const outline::Point3& eye, float nearReach, bool leaveOut) {
  if (leaveOut != m_linesLeaveOut) {
    m_linesLeaveOut = leaveOut;
    ++m_slotsVersion;  // every slot's lines change
  }
  m_outlineLines.Update(eye, nearReach, m_slotsVersion, m_bySlot.size(), [&](std::size_t slot) {
    const Object& object = m_objects[m_bySlot[slot]];
    if (!MaterialOutlines(object.Material) || !m_slotVisible[slot]) return OutlineLines::Source{};
    if (leaveOut && object.Outline) {
      return OutlineLines::Source{object.Mesh->Edges.get(), object.Outline->Serial, &object.Data,
                                  &object.Outline->Hidden};
    }
    return OutlineLines::Source{object.Mesh->Edges.get(), object.Mesh->Serial, &object.Data};
  });
}

void SceneBatches::PointAtObjects(int first) {
  const std::size_t base = static_cast<std::size_t>(first) * kObjectFloats;
  for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
    const std::size_t offset = (base + (slot - kFirstObjectSlot) * 3) * sizeof(float);
    m_gl->glVertexAttribPointer(slot, 3, GL_FLOAT, GL_FALSE, kObjectFloats * sizeof(float),
                                reinterpret_cast<const void*>(offset));
  }
}

template <typename Fn>
void SceneBatches::ForEachVisibleRun(int first, int count, Fn draw) const {
  const int end = first + count;
  for (int slot = first; slot < end;) {
    while (slot < end && !m_slotVisible[static_cast<std::size_t>(slot)]) ++slot;
    const int runFirst = slot;
    while (slot < end && m_slotVisible[static_cast<std::size_t>(slot)]) ++slot;
    if (slot > runFirst) draw(runFirst, slot - runFirst);
  }
}

void SceneBatches::DrawInstanced(const Pass& pass) {
  for (const Batch& batch : m_batches) {
    m_gl->glEnableVertexAttribArray(kNormal);
    for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
      m_gl->glEnableVertexAttribArray(slot);
      m_instancing->glVertexAttribDivisor(slot, 1);
    }
    BindMesh(*batch.Fill);
    m_objectBuffer.bind();
    SetFill(pass, batch.Material);
    // Each run of slots in view from its own place in the object buffer; all of the batch's
    // fill before its outline, as the outline blends over it.
    ForEachVisibleRun(batch.First, batch.Count, [&](int first, int count) {
      PointAtObjects(first);
      m_instancing->glDrawElementsInstanced(batch.Fill->Mode, batch.Fill->Count,
                                            batch.Fill->IndexType, nullptr, count);
    });
    if (HasOutline(pass, batch.Material)) {
      BeginOutline(pass, *batch.Material);
      if (pass.GpuPick) {
        DrawPickedInstanced(batch);
      } else if (pass.Silhouettes) {
        m_outlineLines.DrawSlots(batch.First, batch.Count, pass.Quads != nullptr);
      } else {
        if (batch.Fill != batch.Mesh) BindMesh(*batch.Mesh);
        m_objectBuffer.bind();
        ForEachVisibleRun(batch.First, batch.Count, [&](int first, int count) {
          PointAtObjects(first);
          m_instancing->glDrawElementsInstanced(batch.Mesh->Mode, batch.Mesh->Count,
                                                batch.Mesh->IndexType, nullptr, count);
        });
      }
      EndOutline(pass);
    }
  }
}

void SceneBatches::DrawOneByOne(const Pass& pass) {
  GpuMesh* bound = nullptr;
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    const Object& object = m_objects[i];
    if (!m_slotVisible[static_cast<std::size_t>(m_slotOf[i])]) continue;
    if (object.Fill != bound) {
      m_gl->glEnableVertexAttribArray(kNormal);
      for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
        m_gl->glDisableVertexAttribArray(slot);
      }
      BindMesh(*(bound = object.Fill));
    }
    for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
      m_gl->glVertexAttrib3fv(slot, &object.Data[(slot - kFirstObjectSlot) * 3]);
    }
    SetFill(pass, object.Material);
    m_gl->glDrawElements(object.Fill->Mode, object.Fill->Count, object.Fill->IndexType, nullptr);
    if (HasOutline(pass, object.Material)) {
      BeginOutline(pass, *object.Material);
      if (pass.GpuPick) {
        DrawPickedAlone(*object.Mesh, static_cast<std::size_t>(m_slotOf[i]));
        bound = nullptr;  // the candidate buffer is bound now
      } else if (pass.Silhouettes) {
        m_outlineLines.DrawSlots(m_slotOf[i], 1, pass.Quads != nullptr);
        bound = nullptr;  // the line buffer is bound now
      } else {
        if (object.Fill != object.Mesh) BindMesh(*(bound = object.Mesh));
        m_gl->glDrawElements(object.Mesh->Mode, object.Mesh->Count, object.Mesh->IndexType,
                             nullptr);
      }
      EndOutline(pass);
    }
  }
}

}  // namespace veltrane::preview
