// SPDX-License-Identifier: GPL-3.0-or-later
// SceneBatches: the fills that leave out the faces a part buries in a convex part beside it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>

#include "preview/scene_batches.h"

namespace veltrane::preview {

bool SceneBatches::Translates(const ObjectData& data) {
  static constexpr float kAxes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  return std::equal(std::begin(kAxes), std::end(kAxes), data.begin());
}

void SceneBatches::AssignFills(std::vector<Object>& objects) {
  // The convex parts, by the cells of a grid as wide as the widest of them.
  struct Container {
    std::size_t Index;
    outline::Point3 Min, Max;  // world bounds
  };
  std::vector<Container> containers;
  float cell = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Object& object = objects[i];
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
    return static_cast<std::int64_t>(std::clamp(std::floor(v / cell), -1e15f, 1e15f));
  };
  std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> grid;
  for (std::size_t k = 0; k < containers.size(); ++k) {
    const Container& container = containers[k];
    const std::int64_t x0 = cellOf(container.Min[0]), x1 = cellOf(container.Max[0]);
    const std::int64_t y0 = cellOf(container.Min[1]), y1 = cellOf(container.Max[1]);
    if (x1 - x0 > 1 || y1 - y0 > 1) continue;  // not a number, or too far out to place
    for (std::int64_t x = x0; x <= x1; ++x) {
      for (std::int64_t y = y0; y <= y1; ++y) grid[{x, y}].push_back(k);
    }
  }
  for (Object& object : objects) {
    if (object.Mesh->Data.empty() || !Translates(object.Data)) continue;
    outline::Point3 low, high;
    for (std::size_t c = 0; c < 3; ++c) {
      low[c] = object.Mesh->Min[c] + object.Data[9 + c];
      high[c] = object.Mesh->Max[c] + object.Data[9 + c];
    }
    // A container that overlaps the object has a cell of the object's centre among its own.
    const auto found =
        grid.find({cellOf(0.5f * (low[0] + high[0])), cellOf(0.5f * (low[1] + high[1]))});
    if (found == grid.end()) continue;
    for (std::size_t k : found->second) {
      const Container& container = containers[k];
      const Object& other = objects[container.Index];
      // Another part: instances of one mesh draw in one batch, in scene order.
      if (other.Mesh == object.Mesh) continue;
      bool overlap = true;
      for (std::size_t c = 0; c < 3; ++c) {
        overlap = overlap && low[c] <= container.Max[c] && container.Min[c] <= high[c];
      }
      if (!overlap) continue;
      const outline::Point3 offset{object.Data[9] - other.Data[9], object.Data[10] - other.Data[10],
                                 object.Data[11] - other.Data[11]};
      FillVariant& variant = FillFor(*object.Mesh, *other.Mesh, offset);
      if (variant.Prunes) {
        object.Fill = &variant.Mesh;
        break;
      }
    }
  }
}

SceneBatches::FillVariant& SceneBatches::FillFor(GpuMesh& mesh, GpuMesh& container,
                                                const outline::Point3& offset) {
  const FillKey key{mesh.Serial, container.Serial, offset[0], offset[1], offset[2]};
  auto [it, added] = m_fills.try_emplace(key);
  FillVariant& variant = it->second;
  variant.Used = true;
  if (!added) return variant;
  const std::vector<std::uint8_t> buried =
      outline::BuriedTriangles(mesh.Corners, *container.Volume, offset);
  std::vector<float> data;
  data.reserve(mesh.Data.size());
  for (std::size_t t = 0; t < buried.size(); ++t) {
    if (!buried[t]) data.insert(data.end(), &mesh.Data[t * 18], &mesh.Data[t * 18 + 18]);
  }
  // Nothing buried, or everything: the mesh itself is drawn.
  variant.Prunes = !data.empty() && data.size() < mesh.Data.size();
  if (variant.Prunes) {
    variant.Mesh.Mode = GL_TRIANGLES;
    Upload(variant.Mesh, data, false);
  }
  return variant;
}

}  // namespace veltrane::preview
