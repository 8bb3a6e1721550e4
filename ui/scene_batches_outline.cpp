// SceneBatches: the outlines that leave out the silhouettes the convex parts around a part hide.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "ui/scene_batches.h"

namespace veltrane::ui {

namespace {

// An outlined part looks among at most this many grid cells a side for its neighbours; a part
// wider than that keeps its whole outline.
constexpr std::int64_t kMostCells = 3;

}  // namespace

// Gives an outlined part a variant of its outline when convex parts around it hide some of its
// silhouettes. Each part looks up its neighbours in a grid over x and y, narrows them by their
// bounds on all three axes and passes them to OutlineFor. A part that is skipped, has no
// neighbours or has nothing hidden keeps its Outline as it was.
void SceneBatches::AssignOutlines(std::vector<Object>& objects) {
  // The convex parts, by the cells of a grid as wide as the widest of them.
  struct Container {
    // The position in objects, while the grid stores positions in containers.
    std::size_t Index;
    scene::Point3 Min, Max;  // world bounds
  };
  std::vector<Container> containers;
  float cell = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Object& object = objects[i];
    // With a pure translation the world bounds are the mesh bounds moved by floats 9 to 11 of the
    // object data; a turned or scaled part would need more than that.
    if (!object.Mesh->Volume || !Translates(object.Data)) continue;
    Container container{i, {}, {}};
    for (std::size_t c = 0; c < 3; ++c) {
      container.Min[c] = object.Mesh->Min[c] + object.Data[9 + c];
      container.Max[c] = object.Mesh->Max[c] + object.Data[9 + c];
      cell = std::max(cell, object.Mesh->Max[c] - object.Mesh->Min[c]);
    }
    containers.push_back(container);
  }
  if (containers.empty() || !(cell > 0) || !std::isfinite(cell)) return;
  const auto cellOf = [cell](float v) {
    // The clamp keeps far-off values within what a 64-bit integer can hold, as converting a larger
    // float is undefined.
    return static_cast<std::int64_t>(std::clamp(std::floor(v / cell), -1e15f, 1e15f));
  };
  std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> grid;
  for (std::size_t k = 0; k < containers.size(); ++k) {
    const Container& container = containers[k];
    const std::int64_t x0 = cellOf(container.Min[0]), x1 = cellOf(container.Max[0]);
    const std::int64_t y0 = cellOf(container.Min[1]), y1 = cellOf(container.Max[1]);
    // No container is wider than a cell, so it touches at most two cells a side: with cells of 10,
    // one from 8 to 18 lies in cells 0 and 1.
    if (x1 - x0 > 1 || y1 - y0 > 1) continue;  // not a number, or too far out to place
    for (std::int64_t x = x0; x <= x1; ++x) {
      for (std::int64_t y = y0; y <= y1; ++y) grid[{x, y}].push_back(k);
    }
  }
  std::vector<std::size_t> near;
  Neighbours key;
  std::vector<scene::PlacedVolume> volumes;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    Object& object = objects[i];
    const GpuMesh& mesh = *object.Mesh;
    if (!MaterialOutlines(object.Material) || !mesh.Edges || !mesh.Edges->Closed() ||
        !Translates(object.Data)) {
      continue;
    }
    scene::Point3 low, high;
    for (std::size_t c = 0; c < 3; ++c) {
      low[c] = mesh.Min[c] + object.Data[9 + c];
      high[c] = mesh.Max[c] + object.Data[9 + c];
    }
    const std::int64_t x0 = cellOf(low[0]), x1 = cellOf(high[0]);
    const std::int64_t y0 = cellOf(low[1]), y1 = cellOf(high[1]);
    // With cells of 10, a part from 5 to 24 covers cells 0 to 2 and goes on; one from 5 to 31
    // covers four and is skipped.
    if (x1 - x0 >= kMostCells || y1 - y0 >= kMostCells) continue;
    near.clear();
    for (std::int64_t x = x0; x <= x1; ++x) {
      for (std::int64_t y = y0; y <= y1; ++y) {
        const auto found = grid.find({x, y});
        if (found == grid.end()) continue;
        near.insert(near.end(), found->second.begin(), found->second.end());
      }
    }
    // A container entered in several cells is found several times; sorting brings its copies
    // together for unique to drop.
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    key.clear();
    volumes.clear();
    for (std::size_t k : near) {
      const Container& container = containers[k];
      // A convex part with an outline finds itself in the grid and must not hide its own edges.
      if (container.Index == i) continue;
      bool overlap = true;
      for (std::size_t c = 0; c < 3; ++c) {
        // The grid ignores height, so z is compared only here. Bounds that just touch count as
        // overlapping.
        overlap = overlap && low[c] <= container.Max[c] && container.Min[c] <= high[c];
      }
      if (!overlap) continue;
      const Object& other = objects[container.Index];
      // Added to a point in this part's mesh coordinates, this gives the point in the neighbour's:
      // with x translations of 12 and 10 the offset is 2. Being relative, it is the same for equal
      // arrangements elsewhere on the plate, which can then share a variant.
      const scene::Point3 offset{object.Data[9] - other.Data[9], object.Data[10] - other.Data[10],
                                 object.Data[11] - other.Data[11]};
      key.emplace_back(other.Mesh->Serial, offset[0], offset[1], offset[2]);
      volumes.push_back({&*other.Mesh->Volume, offset});
    }
    if (key.empty()) continue;
    // One key for one set of neighbours, whatever order the scene holds them in.
    std::vector<std::size_t> order(key.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Sorting positions instead of the keys lets the key and the volumes be put in the same order.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return key[a] < key[b]; });
    Neighbours sortedKey;
    std::vector<scene::PlacedVolume> sortedVolumes;
    for (std::size_t k : order) {
      sortedKey.push_back(key[k]);
      sortedVolumes.push_back(volumes[k]);
    }
    OutlineVariant& variant = OutlineFor(*object.Mesh, std::move(sortedKey), sortedVolumes);
    if (variant.HidesAny) object.Outline = &variant;
  }
}

// Finds or computes the variant for a mesh and its sorted neighbours; the costly search runs only
// for a new combination. The key names meshes by serial, not by address.
SceneBatches::OutlineVariant& SceneBatches::OutlineFor(
    GpuMesh& mesh, Neighbours key, const std::vector<scene::PlacedVolume>& volumes) {
  auto [it, added] = m_outlines.try_emplace({mesh.Serial, std::move(key)});
  OutlineVariant& variant = it->second;
  variant.Used = true;
  if (!added) return variant;
  variant.Hidden = scene::FindHiddenSilhouettes(*mesh.Edges, volumes);
  variant.HidesAny = std::any_of(variant.Hidden.Edges.begin(), variant.Hidden.Edges.end(),
                                 [](std::uint8_t marks) { return marks != 0; });
  // Taken from the same counter as the mesh serials, so a variant and a mesh never have the same
  // number.
  variant.Serial = ++m_meshSerials;
  return variant;
}

}  // namespace veltrane::ui
