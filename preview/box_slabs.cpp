// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/box_slabs.h"

#include <cmath>

#include "preview/cel_program.h"

namespace veltrane::preview {

// Replaces large groups of boxes that share a material, a bottom and a top height with one mesh of
// their union. The key worked out here picks a box's group. Unite sorts the objects into groups,
// makes or reuses a slab for each group that is big enough, copies the list out with the slab in
// place of its boxes, and last frees the slabs no group claimed. Slabs outlive the call, so it
// ends by resetting their Used and Placed flags.
bool BoxSlabs::KeyOf(const DrawObject& object, Key& key, AxisBox& world) {
  if (!object.Mesh->Box || !Translates(object.Data)) return false;
  for (std::size_t c = 0; c < 3; ++c) {
    // As the cel program places the corners: products with 0 and 1 are exact.
    world.Min[c] = object.Mesh->Box->Min[c] + object.Data[9 + c];
    world.Max[c] = object.Mesh->Box->Max[c] + object.Data[9 + c];
    // A NaN in the key would break the ordering std::map relies on, so such a box stays an
    // ordinary object.
    if (!std::isfinite(world.Min[c]) || !std::isfinite(world.Max[c])) return false;
  }
  key = Key{object.Material, world.Min[2], world.Max[2]};
  return true;
}

void BoxSlabs::Unite(const std::vector<DrawObject>& objects, const QVector3D& light,
                     MeshCache& serials, std::vector<DrawObject>& out) {
  // The entries stay so that their vectors' storage is reused; a key that gets no box this time is
  // dropped in the loop below.
  for (auto& [key, boxes] : m_groups) boxes.clear();
  for (auto& [key, members] : m_members) members.clear();
  Key key;
  AxisBox world;
  for (const DrawObject& object : objects) {
    if (KeyOf(object, key, world)) {
      m_groups[key].push_back(world);
      m_members[key].push_back(&object);
    }
  }
  m_united = 0;
  for (auto it = m_groups.begin(); it != m_groups.end();) {
    std::vector<AxisBox>& boxes = it->second;
    if (boxes.empty()) {
      // The key lives in the m_groups node, so this erase has to come before that node goes.
      m_members.erase(it->first);
      it = m_groups.erase(it);
      continue;
    }
    if (boxes.size() >= kFewestUnited) {
      Slab& slab = m_slabs[it->first];
      slab.Used = true;
      // The same boxes as before keep their mesh (or stay as they are, if it could not be made).
      if (slab.Boxes != boxes) {
        // Stored before the union is tried, so a set whose union came out empty compares equal
        // next time and is not tried again.
        slab.Boxes = boxes;
        slab.Mesh.reset();
        const std::vector<float> data = preview::UnitedBoxes(boxes);
        if (!data.empty()) {
          slab.Mesh = std::make_unique<GpuMesh>();
          slab.Mesh->Upload(data, true, serials.NewSerial());
          slab.Mesh->ShadedPerPixel = true;
        }
      }
      // The outline from this reading's silhouettes of the boxes, which may differ (another
      // neighbour, another material's outline).
      slab.Outline.reset();
      if (slab.Mesh) {
        std::vector<outline::BoxSilhouettes::Placed> placed;
        placed.reserve(boxes.size());
        for (const DrawObject* box : m_members[it->first]) {
          const HiddenOutline* hidden = box->Outlines[0];
          placed.push_back({box->Mesh->Edges.get(), hidden ? &hidden->Hidden : nullptr,
                            {box->Data[9], box->Data[10], box->Data[11]}});
        }
        auto outline = std::make_unique<UnitedOutline>();
        if (outline->Lines.Build(placed)) {
          outline->Serials = {serials.NewSerial(), serials.NewSerial()};
          slab.Outline = std::move(outline);
        } else {
          slab.Mesh.reset();  // drawn as its boxes
          // With Boxes empty the next reading's comparison fails, so the union and its outline are
          // tried afresh.
          slab.Boxes.clear();
        }
      }
      if (slab.Mesh) m_united += boxes.size();
    }
    ++it;
  }

  const ObjectData placed = MakeObjectData(scene::IdentityMatrix(), light);
  for (const DrawObject& object : objects) {
    if (KeyOf(object, key, world)) {
      const auto slab = m_slabs.find(key);
      if (slab != m_slabs.end() && slab->second.Used && slab->second.Mesh) {
        Slab& united = slab->second;
        if (!united.Placed) {  // where its first box stands
          united.Placed = true;
          DrawObject drawn = DrawObject::Of(united.Mesh.get(), object.Material, placed);
          drawn.Stands = static_cast<std::uint32_t>(united.Boxes.size());
          drawn.United = united.Outline.get();
          out.push_back(drawn);
        }
        continue;
      }
    }
    out.push_back(object);
  }
  // A group that fell from 1000 boxes to 999 did not mark its slab, which is freed here.
  for (auto it = m_slabs.begin(); it != m_slabs.end();) {
    if (!it->second.Used) {
      it = m_slabs.erase(it);
    } else {
      it->second.Used = false;
      it->second.Placed = false;
      ++it;
    }
  }
}

}  // namespace veltrane::preview
