// SPDX-License-Identifier: GPL-3.0-or-later
// SceneBatches: the outlines that leave out the silhouettes the convex parts around a part hide.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "preview/scene_batches.h"

namespace veltrane::preview {

namespace {

// An outlined part looks among at most this many grid cells a side for its neighbours; a part
// wider than that keeps its whole outline.
constexpr std::int64_t kMostCells = 4;

// Both corners have to pass before cellOf sees them: std::clamp lets a NaN through, and casting
// one to an integer is undefined.
bool Finite(const outline::Point3& low, const outline::Point3& high) {
  return std::all_of(low.begin(), low.end(), [](float v) { return std::isfinite(v); }) &&
         std::all_of(high.begin(), high.end(), [](float v) { return std::isfinite(v); });
}

// x fills the upper half and the low 32 bits of y the lower, so cell (1, -1) becomes 0x1FFFFFFFF.
// Keys stay unique because cellOf clamps to 1e9 either way, which fits in 32 bits.
std::uint64_t CellKey(std::int64_t x, std::int64_t y) {
  return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}

}  // namespace

// Grids the convex parts that are only translated, then gathers for each closed, outlined part the
// volumes whose boxes meet its own and looks that set up in m_outlines. A part that is passed
// over, or whose variant hides nothing, keeps the Outline value it came with.
void SceneBatches::AssignOutlines(std::vector<Object>& objects) {
  // The convex parts, each in the grid cell of its lower corner; the cells as wide as the
  // widest part, so that a part overlapping a box has its corner in the cells from one below
  // the box's to the box's own.
  struct Container {
    std::uint64_t Cell;
    std::size_t Index;
    outline::Point3 Min, Max;  // world bounds
  };
  std::vector<Container> containers;
  float cell = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Object& object = objects[i];
    // With translation alone the world box is the mesh box plus data[9..11], and a single offset
    // says how two parts lie to each other.
    if (!object.Mesh->Volume || !Translates(object.Data)) continue;
    Container container{0, i, {}, {}};
    for (std::size_t c = 0; c < 3; ++c) {
      container.Min[c] = object.Mesh->Min[c] + object.Data[9 + c];
      container.Max[c] = object.Mesh->Max[c] + object.Data[9 + c];
    }
    if (!Finite(container.Min, container.Max)) continue;  // placed nowhere
    // Measured only after the test above, so a part without a finite place has no say in the cell
    // width.
    for (std::size_t c = 0; c < 3; ++c) {
      cell = std::max(cell, object.Mesh->Max[c] - object.Mesh->Min[c]);
    }
    containers.push_back(container);
  }
  // A zero width would divide by zero in cellOf, and the difference of two finite bounds can still
  // overflow to infinity.
  if (containers.empty() || !(cell > 0) || !std::isfinite(cell)) return;
  const auto cellOf = [cell](float v) {
    return static_cast<std::int64_t>(std::clamp(std::floor(v / cell), -1e9f, 1e9f));
  };
  for (Container& container : containers) {
    container.Cell = CellKey(cellOf(container.Min[0]), cellOf(container.Min[1]));
  }
  // Parts of one cell become neighbours in the list, so that a cell is just a range [k, end) of
  // it.
  std::sort(containers.begin(), containers.end(), [](const Container& a, const Container& b) {
    return a.Cell < b.Cell || (a.Cell == b.Cell && a.Index < b.Index);
  });
  std::unordered_map<std::uint64_t, std::pair<std::size_t, std::size_t>> cells;
  cells.reserve(containers.size());
  for (std::size_t k = 0; k < containers.size();) {
    std::size_t end = k;
    while (end < containers.size() && containers[end].Cell == containers[k].Cell) ++end;
    cells.emplace(containers[k].Cell, std::make_pair(k, end));
    k = end;
  }

  struct Found {
    std::tuple<std::uint64_t, float, float, float> Key;
    outline::PlacedVolume Volume;
  };
  std::vector<Found> found;
  OutlineKey key;
  std::vector<outline::PlacedVolume> volumes;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    Object& object = objects[i];
    const GpuMesh& mesh = *object.Mesh;
    if (!MaterialOutlines(object.Material) || !mesh.Edges || !mesh.Edges->Closed() ||
        !Translates(object.Data)) {
      continue;
    }
    outline::Point3 low, high;
    for (std::size_t c = 0; c < 3; ++c) {
      low[c] = mesh.Min[c] + object.Data[9 + c];
      high[c] = mesh.Max[c] + object.Data[9 + c];
    }
    if (!Finite(low, high)) continue;
    // With cells 10 wide, a part from x = 12 to 18 searches cells 0 and 1; a container from 5 to
    // 13 has its corner in cell 0 and would be missed without the extra cell.
    const std::int64_t x0 = cellOf(low[0]) - 1, x1 = cellOf(high[0]);
    const std::int64_t y0 = cellOf(low[1]) - 1, y1 = cellOf(high[1]);
    if (x1 - x0 >= kMostCells || y1 - y0 >= kMostCells) continue;
    found.clear();
    for (std::int64_t x = x0; x <= x1; ++x) {
      for (std::int64_t y = y0; y <= y1; ++y) {
        const auto range = cells.find(CellKey(x, y));
        if (range == cells.end()) continue;
        for (std::size_t k = range->second.first; k < range->second.second; ++k) {
          const Container& container = containers[k];
          // Only the part itself is skipped; another instance of the same mesh may hide its lines.
          if (container.Index == i) continue;
          bool overlap = true;
          for (std::size_t c = 0; c < 3; ++c) {
            // Boxes that merely touch count as overlapping. The grid knows x and y only, so z is
            // first tested here.
            overlap = overlap && low[c] <= container.Max[c] && container.Min[c] <= high[c];
          }
          if (!overlap) continue;
          const Object& other = objects[container.Index];
          // Added to a point of this mesh, it gives the point in the neighbour's coordinates:
          // parts at x = 5 and x = 2 have offset 3.
          const outline::Point3 offset{object.Data[9] - other.Data[9],
                                     object.Data[10] - other.Data[10],
                                     object.Data[11] - other.Data[11]};
          found.push_back({{other.Mesh->Serial, offset[0], offset[1], offset[2]},
                           {&*other.Mesh->Volume, offset}});
        }
      }
    }
    if (found.empty()) continue;
    // One key for one set of neighbours, whatever order the scene holds them in.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.Key < b.Key; });
    key.first = mesh.Serial;
    key.second.clear();
    for (const Found& f : found) key.second.push_back(f.Key);
    // Equal parts with equal neighbours at exactly equal offsets share one variant, and the
    // volumes are listed only on a miss.
    auto it = m_outlines.find(key);
    if (it == m_outlines.end()) {
      volumes.clear();
      for (const Found& f : found) volumes.push_back(f.Volume);
      OutlineVariant& variant = OutlineFor(*object.Mesh, key, volumes);
      if (variant.HidesAny) object.Outline = &variant;
      continue;
    }
    // OutlineFor marks the variants it returns; a hit bypasses it and has to do so here.
    it->second.Used = true;
    if (it->second.HidesAny) object.Outline = &it->second;
  }
}

// Searches once for each key. A variant that hides nothing is stored too, which spares the next
// part with that key the search.
SceneBatches::OutlineVariant& SceneBatches::OutlineFor(
    GpuMesh& mesh, const OutlineKey& key, const std::vector<outline::PlacedVolume>& volumes) {
  auto [it, added] = m_outlines.try_emplace(key);
  OutlineVariant& variant = it->second;
  variant.Used = true;
  if (!added) return variant;
  variant.Hidden = outline::FindHiddenSilhouettes(*mesh.Edges, volumes);
  variant.HidesAny = std::any_of(variant.Hidden.Edges.begin(), variant.Hidden.Edges.end(),
                                 [](std::uint8_t marks) { return marks != 0; });
  variant.Serial = ++m_meshSerials;
  variant.Mesh = &mesh;
  return variant;
}

}  // namespace veltrane::preview
