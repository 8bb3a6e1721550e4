// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/scene_batches.h"

#include <QOpenGLContext>

#include <algorithm>
#include <optional>

#include "preview/outline_program.h"
#include "preview/silhouette_program.h"

namespace veltrane::preview {
namespace {

// The instanced drawing functions when the context offers them (GL 3.3, desktop); else null.
QOpenGLExtraFunctions* InstancingOf(QOpenGLContext& context) {
  // Pairs compare the major number first: 4.0 passes, 3.2 does not.
  if (context.format().version() >= qMakePair(3, 3) && !context.isOpenGLES()) {
    return context.extraFunctions();
  }
  return nullptr;
}

}  // namespace

// The members are built in the order they are declared, so m_gl and m_instancing are set before
// the slots, the outline and the pick take them. glPolygonMode is looked up by name because Qt's
// function classes used here do not offer it.
SceneBatches::SceneBatches(QOpenGLContext& context)
    : m_gl(context.functions()),
      m_instancing(InstancingOf(context)),
      m_slots(m_gl),
      m_outline(m_gl, m_instancing,
                reinterpret_cast<OutlinePass::PolygonModeFn>(context.getProcAddress("glPolygonMode"))),
      m_pick(m_gl, m_instancing) {}

void SceneBatches::Update(PreviewScene& scene, bool uniteBoxes) {
  // A camera that moves changes nothing read here.
  const std::uint64_t changes = scene.GLScene1.ContentChangeCount();
  // The first of two gates: with the same scene, change count and option the scene is not walked
  // at all.
  if (m_valid && m_scene == &scene && m_changeCount == changes && m_uniteBoxes == uniteBoxes) {
    return;
  }
  m_scene = &scene;
  m_changeCount = changes;

  // Read into the vector of the reading before last, whose storage is in use already: an
  // object that moves in every frame brings a reading in every frame.
  std::vector<DrawObject>& objects = m_reading;
  objects.clear();
  const QVector3D light = LightPosition(scene);
  Collect(scene.GLScene1.Objects(), light, objects);
  // Fills are left out of the comparison because AssignFills alters them after the reading.
  const auto sameLook = [](const DrawObject& a, const DrawObject& b) {
    return a.Mesh == b.Mesh && a.Material == b.Material && a.Data == b.Data;
  };
  // The second gate: a change that leaves each mesh, material and data as they were keeps the
  // grouping. The count is stored by now, so such a change costs one reading. Colours are fetched
  // through the material pointer while drawing and need no regrouping.
  if (m_valid && m_uniteBoxes == uniteBoxes &&
      std::equal(objects.begin(), objects.end(), m_read.begin(), m_read.end(), sameLook)) {
    return;
  }
  m_uniteBoxes = uniteBoxes;
  // The meshes of more than one instance (the dots) are drawn at the detail the view can show.
  m_instances.clear();
  for (DrawObject& object : objects) {
    // Only the count of exactly 2 matches, so a mesh with many instances gets its levels once and
    // a mesh with one instance gets none.
    if (++m_instances[object.Mesh] == 2) m_meshes.MakeLevels(*object.Mesh);
  }
  // Made anew now that the levels exist: the first instance of a mesh was read before them. This
  // must come before AssignFills, whose changes to Fills it would undo.
  for (DrawObject& object : objects) object = DrawObject::Of(object.Mesh, object.Material, object.Data);
  // The neighbours are the boxes themselves, united or not: the union covers what they cover.
  FindNeighbours(objects);
  // Only the offsets of the last reading go; relation numbers stay valid for fills already keyed
  // by them.
  m_relations.ForgetPlacements();
  AssignFills(objects);
  m_outline.AssignHidden(objects, m_grid, m_relations);
  std::vector<DrawObject>& shown = m_united;
  shown.clear();
  if (uniteBoxes) {
    m_slabs.Unite(objects, light, m_meshes, shown);
  } else {
    m_slabs.Unite({}, light, m_meshes, shown);  // frees the unions read before
    shown = objects;
  }
  m_slots.Regroup(shown);
  // Keeps the objects as read, before any union, for the next comparison. m_reading gets the older
  // vector, which is cleared before it is read again.
  m_read.swap(objects);
  m_meshes.DropUnused();
  m_valid = true;
}

// Without a light this gives the origin. Row 3 of the world matrix holds the translation.
QVector3D SceneBatches::LightPosition(PreviewScene& scene) {
  if (!scene.GLLightSource1) return {};
  const scene::TMatrix4f world = scene.GLLightSource1->WorldMatrix();
  return {world[3][0], world[3][1], world[3][2]};
}

void SceneBatches::Collect(const scene::TGLBaseSceneObject& parent, const QVector3D& light,
                           std::vector<DrawObject>& out) {
  parent.ForEachChild([&](scene::TGLBaseSceneObject& child) {
    // Returns before the recursion below, so an invisible object hides its whole subtree.
    if (!child.Visible) return;
    if (auto* freeForm = dynamic_cast<scene::TGLFreeForm*>(&child)) {
      const scene::TGLLibMaterial* material = freeForm->Material.LibMaterial();
      // Worked out at the first usable mesh and shared by the object's other meshes, as they all
      // have the same world matrix.
      std::optional<ObjectData> data;
      for (int i = 0; i < freeForm->Meshes.Count(); ++i) {
        GpuMesh* gpu = m_meshes.MeshFor(freeForm->Meshes[i]);
        if (!gpu) continue;
        if (!data) data = MakeObjectData(freeForm->WorldMatrix(), light);
        out.push_back(DrawObject::Of(gpu, material, *data));
      }
    } else if (auto* sphere = dynamic_cast<TGLSphere*>(&child)) {
      GpuMesh* gpu = m_meshes.SphereFor(*sphere);
      out.push_back(DrawObject::Of(gpu, sphere->Material.LibMaterial(),
                                   MakeObjectData(sphere->WorldMatrix(), light)));
    }
    // Reached for every visible child, so one that draws nothing itself, such as a dummy cube,
    // still passes its children on.
    Collect(child, light, out);
  });
}

void SceneBatches::FindNeighbours(const std::vector<DrawObject>& objects) {
  std::vector<NeighbourGrid::Part> parts;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const DrawObject& object = objects[i];
    // Without rotation or scale the mesh's bounds can be moved by adding the offset alone.
    if (!object.Mesh->Volume || !Translates(object.Data)) continue;
    // The part keeps its index into objects, which AssignFills uses to find it again, so the
    // vector must keep its order until then.
    NeighbourGrid::Part part{i, {}, {}};
    for (std::size_t c = 0; c < 3; ++c) {
      // Data[9] to Data[11] hold the translation: bounds from -1 to 1 placed at 5 become 4 to 6.
      part.Min[c] = object.Mesh->Min[c] + object.Data[9 + c];
      part.Max[c] = object.Mesh->Max[c] + object.Data[9 + c];
    }
    parts.push_back(part);
  }
  m_grid.Build(std::move(parts));
}

void SceneBatches::AssignFills(std::vector<DrawObject>& objects) {
  if (m_grid.Empty()) return;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    DrawObject& object = objects[i];
    if (object.Mesh->Data.empty() || !Translates(object.Data)) continue;
    outline::Point3 low, high;
    for (std::size_t c = 0; c < 3; ++c) {
      low[c] = object.Mesh->Min[c] + object.Data[9 + c];
      high[c] = object.Mesh->Max[c] + object.Data[9 + c];
    }
    if (!m_grid.Overlapping(low, high, m_found)) continue;
    for (const NeighbourGrid::Part* part : m_found) {
      const DrawObject& other = objects[part->Index];
      // Another part: instances of one mesh draw in one batch, in scene order.
      if (other.Mesh == object.Mesh) continue;
      // The offset is the object's position as seen from the neighbour: 5 beside 3 gives 2. Pairs
      // set apart alike give the same offset wherever they stand.
      const outline::Point3 offset{object.Data[9] - other.Data[9], object.Data[10] - other.Data[10],
                                   object.Data[11] - other.Data[11]};
      GpuMesh* fill = m_meshes.PrunedFill(*object.Mesh, *other.Mesh, offset, m_relations);
      // With no pruned fill for this neighbour, the next one found is tried.
      if (!fill) continue;
      // Its levels beside the same neighbour.
      object.Fills[0] = fill;
      // Level 0 is done above. A coarser level with no pruned fill of its own is drawn whole.
      for (std::size_t level = 1; level < object.Mesh->LevelCount(); ++level) {
        GpuMesh& mesh = object.MeshAt(level);
        GpuMesh* pruned = m_meshes.PrunedFill(mesh, *other.Mesh, offset, m_relations);
        object.Fills[level] = pruned ? pruned : &mesh;
      }
      // The first neighbour that yields a pruned fill decides; triangles buried in further ones
      // are still drawn.
      break;
    }
  }
}

void SceneBatches::Draw(CelProgram& program, OutlineProgram* outline,
                        SilhouetteProgram* silhouettes, const RenderOptions& options,
                        const View& view) {
  const bool silhouetteEdges = options.Outline == OutlineMode::SilhouetteEdges;
  // Null here means GL lines, and it also rules out the GPU pick below, which needs the quad
  // program, the option and instancing together.
  OutlineProgram* quads =
      silhouetteEdges && options.Lines == LineDrawing::ShaderQuads ? outline : nullptr;
  const FramePass pass{
      .Cel = program,
      .Quads = quads,
      .GpuPick = quads && options.SilhouettesOnGpu && m_instancing ? silhouettes : nullptr,
      .ViewProjection = view.ViewProjection,
      .Pixels = view.Pixels,
      .DevicePixelScale = view.DevicePixelScale,
      .Outlines = options.Outlines && m_outline.Available(),
      .Silhouettes = silhouetteEdges};
  float reach = 0;  // how far an outline reaches beyond its object, in pixels
  if (pass.Outlines) {
    for (const Batch& batch : m_slots.Batches()) {
      if (MaterialOutlines(batch.Material)) {
        // The widest outline sets the margin for all objects: a width of 2 at a scale of 1.5
        // reaches 3 pixels, so 5 are allowed for below.
        reach = std::max(reach, batch.Material->Shader->OutlineWidth * pass.DevicePixelScale);
      }
    }
  }
  // Two pixels more than the widest outline: the quads' feather and caps, and rounding.
  m_slots.UpdateVisibility(view.ViewProjection, view.Pixels, options.CullOutOfView, reach + 2);
  // The tolerance is given in view pixels and scaled to the framebuffer's: 0.5 at a scale of 2
  // becomes 1.
  m_slots.UpdateLevels(view.ViewProjection, view.Pixels,
                       options.DetailPixels * view.DevicePixelScale, options.LevelsOfDetail);
  // The lines are picked after visibility and levels are settled for this frame, since both ways
  // read them from the slots. Back-face edges need no pick.
  if (pass.Outlines && pass.GpuPick) {
    m_pick.Update(m_slots, view.Eye, view.NearReach, options.LeaveOutHiddenLines);
  } else if (pass.Outlines && pass.Silhouettes) {
    m_outline.UpdateLines(m_slots, view.Eye, view.NearReach, options.LeaveOutHiddenLines,
                          options.LineRuns && pass.Quads && pass.Quads->RunsAvailable());
    if (pass.Quads) m_outline.UpdateQuads();
  }
  m_gl->glEnableVertexAttribArray(kPosition);
  if (options.Instancing && m_instancing) {
    DrawInstanced(pass);
  } else {
    DrawOneByOne(pass);
  }
  // Divisors outlast the draw calls, so one left at 1 would make a later draw step that attribute
  // per instance. The range has to cover every slot that either way of drawing enables.
  for (GLuint slot = kPosition; slot <= kLastCandidateSlot; ++slot) {
    m_gl->glDisableVertexAttribArray(slot);
    if (m_instancing) m_instancing->glVertexAttribDivisor(slot, 0);
  }
  m_gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SceneBatches::DrawInstanced(const FramePass& pass) {
  for (const Batch& batch : m_slots.Batches()) {
    // Set for each batch, as the outline of the batch before may have left other attributes
    // enabled.
    m_gl->glEnableVertexAttribArray(kNormal);
    for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
      m_gl->glEnableVertexAttribArray(slot);
      // A divisor of 1 moves on to the next object's data once per instance instead of once per
      // vertex.
      m_instancing->glVertexAttribDivisor(slot, 1);
    }
    pass.Cel.Use(batch.Mesh->ShadedPerPixel ? Shading::PerPixel : Shading::PerVertex);
    pass.Cel.SetColor(batch.Material ? batch.Material->FrontDiffuse
                                     : scene::TGLLibMaterial{}.FrontDiffuse,
                      true);
    // Each run of slots in view at one level from its own place in the object buffer; all of
    // the batch's fill before its outline, as the outline blends over it.
    const GpuMesh* bound = nullptr;
    m_slots.ForEachRun(batch.First, batch.Count, [&](int first, int count, std::size_t level) {
      GpuMesh& fill = *batch.Fills[level];
      // Runs at different levels can have different fills, so buffers are bound only when the fill
      // changes. The slots are bound after the mesh, so that PointAt refers to the object buffer.
      if (&fill != bound) {
        fill.Bind(*m_gl);
        m_slots.Bind();
        bound = &fill;
      }
      // Instanced attributes are read from the start of their pointer, so the pointer itself is
      // moved: a run of 3 from slot 10 reads slots 10, 11 and 12.
      m_slots.PointAt(first);
      m_instancing->glDrawElementsInstanced(fill.Mode, fill.Count, fill.IndexType, nullptr, count);
    });
    if (!pass.HasOutline(batch.Material)) continue;
    m_outline.Begin(pass, *batch.Material);
    if (pass.GpuPick) {
      m_pick.DrawInstanced(batch, m_slots);
    } else if (pass.Silhouettes) {
      m_outline.DrawLines(batch.First, batch.Count, pass.Quads);
    } else {
      DrawBackFaceEdges(batch);
    }
    m_outline.End(pass);
  }
}

void SceneBatches::DrawBackFaceEdges(const Batch& batch) {
  m_slots.ForEachRun(batch.First, batch.Count, [&](int first, int count, std::size_t level) {
    // Takes the whole mesh of the level, not the batch's fill, which may lack buried triangles and
    // with them their edges.
    GpuMesh& mesh = batch.Mesh->Level(level);
    mesh.Bind(*m_gl);
    m_slots.Bind();
    m_slots.PointAt(first);
    m_instancing->glDrawElementsInstanced(mesh.Mode, mesh.Count, mesh.IndexType, nullptr, count);
  });
}

void SceneBatches::DrawOneByOne(const FramePass& pass) {
  GpuMesh* bound = nullptr;
  const std::vector<DrawObject>& objects = m_slots.Objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const DrawObject& object = objects[i];
    // Objects are walked in scene order, while visibility and level are kept by slot, hence the
    // lookup.
    const auto slot = static_cast<std::size_t>(m_slots.SlotOf(i));
    if (!m_slots.Visible(slot)) continue;
    const std::size_t level = m_slots.Level(slot);
    GpuMesh* fill = object.Fills[level];
    if (fill != bound) {
      m_gl->glEnableVertexAttribArray(kNormal);
      for (GLuint at = kFirstObjectSlot; at <= kLastObjectSlot; ++at) {
        // An enabled array would override the constant values set by glVertexAttrib3fv below.
        m_gl->glDisableVertexAttribArray(at);
      }
      (bound = fill)->Bind(*m_gl);
    }
    for (GLuint at = kFirstObjectSlot; at <= kLastObjectSlot; ++at) {
      // Each slot takes three floats: the second object slot reads Data[3] to Data[5].
      m_gl->glVertexAttrib3fv(at, &object.Data[(at - kFirstObjectSlot) * 3]);
    }
    pass.Cel.Use(object.Mesh->ShadedPerPixel ? Shading::PerPixel : Shading::PerVertex);
    pass.Cel.SetColor(object.Material ? object.Material->FrontDiffuse
                                      : scene::TGLLibMaterial{}.FrontDiffuse,
                      true);
    m_gl->glDrawElements(fill->Mode, fill->Count, fill->IndexType, nullptr);
    if (!pass.HasOutline(object.Material)) continue;
    m_outline.Begin(pass, *object.Material);
    if (pass.GpuPick) {
      m_pick.DrawAlone(m_slots, slot);
      bound = nullptr;  // the candidate buffer is bound now
    } else if (pass.Silhouettes) {
      m_outline.DrawLines(static_cast<int>(slot), 1, pass.Quads);
      bound = nullptr;  // the line buffer is bound now
    } else {
      GpuMesh& mesh = object.MeshAt(level);
      // The outline needs the unpruned mesh. Noting it as bound makes the next object bind its own
      // fill again if that differs.
      if (fill != &mesh) (bound = &mesh)->Bind(*m_gl);
      m_gl->glDrawElements(mesh.Mode, mesh.Count, mesh.IndexType, nullptr);
    }
    m_outline.End(pass);
  }
}

}  // namespace veltrane::preview
