// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/relation_ids.h"

#include <bit>
#include <utility>

namespace veltrane::preview {

// Numbers how a mesh stands to a convex volume through two tables: a hash table from the exact
// placement to its number and, behind it, an ordered map from the computed relation, so that
// different offsets with an equal relation share one number.
std::size_t RelationIds::PlacementHash::operator()(const Placement& p) const {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(std::get<0>(p));
  mix(std::get<1>(p));
  mix(std::bit_cast<std::uint32_t>(std::get<2>(p)));
  mix(std::bit_cast<std::uint32_t>(std::get<3>(p)));
  mix(std::bit_cast<std::uint32_t>(std::get<4>(p)));
  return static_cast<std::size_t>(h);
}

std::uint32_t RelationIds::Of(std::uint64_t meshSerial, std::uint64_t volumeSerial,
                              const outline::ConvexVolume& volume, const outline::Point3& offset,
                              const outline::Point3& min, const outline::Point3& max) {
  const Placement placement{meshSerial, volumeSerial, offset[0], offset[1], offset[2]};
  if (const auto known = m_placements.find(placement); known != m_placements.end()) {
    return known->second;
  }
  outline::VolumeRelation relation = outline::RelationTo(volume, offset, min, max);
  std::uint32_t id = 0;
  if (!relation.Apart) {
    // The size is read before the insertion: with two relations stored, a new one gets 3. Numbers
    // start at 1, which leaves 0 for parts that stand apart.
    const auto [it, added] = m_ids.try_emplace(
        std::make_tuple(meshSerial, volumeSerial, std::move(relation)),
        static_cast<std::uint32_t>(m_ids.size() + 1));
    id = it->second;
  }
  m_placements.emplace(placement, id);
  return id;
}

}  // namespace veltrane::preview
