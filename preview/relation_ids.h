// SPDX-License-Identifier: GPL-3.0-or-later
// RelationIds: how a mesh's instance stands to a convex neighbour (outline::RelationTo) as a
// small number, the same for every placement that stands alike, worked out once per mesh,
// neighbour and offset: the keys of the fills and hidden outlines shared by such placements.
// Plain C++, no GL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

#include "outline/buried_triangles.h"

namespace veltrane::preview {

class RelationIds {
 public:
  // The relation's number; 0 when the part stands apart from the neighbour (Apart).
  // `meshSerial`, `volumeSerial`: numbers that name the mesh and the neighbour's volume;
  // `min`, `max`: the mesh's bounds in its coordinates.
  std::uint32_t Of(std::uint64_t meshSerial, std::uint64_t volumeSerial,
                   const outline::ConvexVolume& volume, const outline::Point3& offset,
                   const outline::Point3& min, const outline::Point3& max);

  // Forgets what no reading needs any more; numbers already given keep their meaning.
  void ForgetPlacements() { m_placements.clear(); }

 private:
  using Placement = std::tuple<std::uint64_t, std::uint64_t, float, float, float>;
  struct PlacementHash {
    std::size_t operator()(const Placement& p) const;
  };
  std::unordered_map<Placement, std::uint32_t, PlacementHash> m_placements;
  std::map<std::tuple<std::uint64_t, std::uint64_t, outline::VolumeRelation>, std::uint32_t>
      m_ids;
};

}  // namespace veltrane::preview
