// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/outline_pass.h"

#include <algorithm>

#include "outline/hidden_edges.h"
#include "preview/outline_program.h"
#include "preview/silhouette_program.h"

namespace veltrane::preview {
namespace {

// The serials of hidden outlines, apart from the meshes' (which count up from 1).
constexpr std::uint64_t kHiddenSerials = std::uint64_t{1} << 63;

}  // namespace

// Finds which silhouettes of an object its neighbours hide, picks the lines to draw and switches
// GL between the fill's state and the outline's. AssignHidden makes a key from an object's mesh
// and its neighbours, and Find keeps one result per key in m_hidden, so objects that stand alike
// share it. The objects hold plain pointers into that map, which last only until a later
// AssignHidden drops the entry. UpdateLines reads those pointers, so it belongs after
// AssignHidden; Begin and End then bracket the drawing.
void OutlinePass::AssignHidden(std::vector<DrawObject>& objects, const NeighbourGrid& grid,
                               RelationIds& relations) {
  // Key and volume stay together through the sort, so the volumes end up in the order of the key.
  struct Found {
    std::pair<std::uint64_t, std::uint32_t> Key;
    outline::PlacedVolume Volume;
  };
  std::vector<const NeighbourGrid::Part*> parts;
  std::vector<Found> found;
  Key key;
  std::vector<outline::PlacedVolume> volumes;
  for (std::size_t i = 0; i < objects.size() && !grid.Empty(); ++i) {
    DrawObject& object = objects[i];
    const GpuMesh& mesh = *object.Mesh;
    if (!MaterialOutlines(object.Material) || !mesh.Edges || !mesh.Edges->Closed() ||
        !Translates(object.Data)) {
      continue;
    }
    outline::Point3 low, high;
    // Adding the translation in Data[9..11] is enough, since objects that fail Translates were
    // skipped above: Min 1 and Max 3 at translation 10 give 11 to 13.
    for (std::size_t c = 0; c < 3; ++c) {
      low[c] = mesh.Min[c] + object.Data[9 + c];
      high[c] = mesh.Max[c] + object.Data[9 + c];
    }
    if (!grid.Overlapping(low, high, parts)) continue;
    found.clear();
    for (const NeighbourGrid::Part* part : parts) {
      // An object's box overlaps itself, so without this it could count as its own neighbour.
      if (part->Index == i) continue;
      const DrawObject& other = objects[part->Index];
      // The object's place as seen from the neighbour: 10 against 8 gives +2.
      const outline::Point3 offset{object.Data[9] - other.Data[9],
                                   object.Data[10] - other.Data[10],
                                   object.Data[11] - other.Data[11]};
      const std::uint32_t relation = relations.Of(mesh.Serial, other.Mesh->Serial,
                                                  *other.Mesh->Volume, offset, mesh.Min, mesh.Max);
      // Neighbours with relation 0 stay out of both key and volumes, so objects that differ only
      // in these share a result.
      if (relation == 0) continue;
      found.push_back({{other.Mesh->Serial, relation}, {&*other.Mesh->Volume, offset}});
    }
    if (found.empty()) continue;
    // One key for one set of neighbours, whatever order the scene holds them in.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.Key < b.Key; });
    key.second.clear();
    for (const Found& f : found) key.second.push_back(f.Key);
    volumes.clear();
    for (const Found& f : found) volumes.push_back(f.Volume);
    // The same neighbours hide lines of every level.
    for (std::size_t level = 0; level < mesh.LevelCount(); ++level) {
      const GpuMesh& atLevel = object.MeshAt(level);
      if (!atLevel.Edges->Closed()) continue;
      // Only the object's own serial changes with the level; the neighbours' part of the key is
      // reused.
      key.first = atLevel.Serial;
      const HiddenOutline& hidden = Find(atLevel, key, volumes);
      // A result that hides nothing stays cached but is not handed out, so it need not be worked
      // out again.
      if (hidden.HidesAny) object.Outlines[level] = &hidden;
    }
  }
  // This must follow the loop: an entry is marked as used only once Find has met an object that
  // needs it.
  DropUnused();
}

// The key alone decides a hit, so `volumes` must match it; they are read only when the entry is
// new. References stay good while others are added, as std::map does not move its nodes.
HiddenOutline& OutlinePass::Find(const GpuMesh& mesh, const Key& key,
                                 const std::vector<outline::PlacedVolume>& volumes) {
  auto [it, added] = m_hidden.try_emplace(key);
  HiddenOutline& hidden = it->second;
  hidden.Used = true;
  if (!added) return hidden;
  hidden.Hidden = outline::FindHiddenSilhouettes(*mesh.Edges, volumes);
  hidden.HidesAny = std::any_of(hidden.Hidden.Edges.begin(), hidden.Hidden.Edges.end(),
                                [](std::uint8_t marks) { return marks != 0; });
  // The top bit keeps these apart from mesh serials: the first is 2^63 + 1.
  hidden.Serial = kHiddenSerials | ++m_serials;
  hidden.Mesh = &mesh;
  return hidden;
}

void OutlinePass::DropUnused() { SweepUnused(m_hidden); }

void OutlinePass::UpdateLines(const ObjectSlots& objectSlots, const outline::Point3& eye,
                              float nearReach, bool leaveOut, bool quads) {
  if (leaveOut != m_leaveOut || objectSlots.VisibleVersion() != m_slotsVersion) {
    m_leaveOut = leaveOut;
    m_slotsVersion = objectSlots.VisibleVersion();
    ++m_version;  // every slot's lines may change
  }
  m_lines.Update(eye, nearReach, m_version, objectSlots.Count(), quads, [&](std::size_t slot) {
    const DrawObject& object = objectSlots.InSlot(slot);
    if (!MaterialOutlines(object.Material) || !objectSlots.Visible(slot)) return OutlineLines::Source{};
    if (const UnitedOutline* united = object.United) {
      return OutlineLines::Source{.MeshSerial = united->Serials[leaveOut ? 0 : 1],
                                  .Data = &object.Data,
                                  .Boxes = &united->Lines,
                                  .LeaveOut = leaveOut};
    }
    const std::size_t level = objectSlots.Level(slot);
    const GpuMesh& mesh = object.MeshAt(level);
    // With leaveOut off, or nothing hidden at this level, the mesh's own serial and full edges are
    // used instead.
    if (const HiddenOutline* hidden = object.Outlines[level]; leaveOut && hidden) {
      return OutlineLines::Source{mesh.Edges.get(), hidden->Serial, &object.Data, &hidden->Hidden};
    }
    return OutlineLines::Source{mesh.Edges.get(), mesh.Serial, &object.Data};
  });
}

void OutlinePass::Begin(const FramePass& pass, const scene::TGLLibMaterial& material) {
  const scene::TGLCelShader& shader = *material.Shader;
  m_gl->glEnable(GL_BLEND);
  m_gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Less-or-equal lets outline fragments at exactly the fill's depth pass; the fill's GL_LESS
  // would reject them.
  m_gl->glDepthFunc(GL_LEQUAL);
  // GpuPick is tested first, so it wins when Quads is set too.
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

// Needs the same pass as Begin, since its fields decide what is put back. The unconditional calls
// change nothing where Begin took a quad path and left that state alone.
void OutlinePass::End(const FramePass& pass) {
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

}  // namespace veltrane::preview
