// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/united_boxes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "shapes/contour_union.h"
#include "shapes/face_triangulation.h"

namespace veltrane::preview {
namespace {

// Points of the union closer than this (millimetres) are one; far below any box's size.
constexpr double kClean = 1e-6;

// The face of a box a triangle lies in: axis times 2, plus 1 for the high side.
int FaceOf(const float* p0, const float* p1, const float* p2, const AxisBox& box) {
  for (int axis = 0; axis < 3; ++axis) {
    const float v = p0[axis];
    if (p1[axis] != v || p2[axis] != v) continue;
    if (v == box.Min[axis]) return axis * 2;
    if (v == box.Max[axis]) return axis * 2 + 1;
  }
  return -1;
}

// The value of `sorted` nearest to `v`.
float Nearest(const std::vector<float>& sorted, double v) {
  auto it = std::lower_bound(sorted.begin(), sorted.end(), v,
                             [](float a, double b) { return double{a} < b; });
  if (it == sorted.end()) return sorted.back();
  if (it != sorted.begin() && v - double{*(it - 1)} < double{*it} - v) --it;
  return *it;
}

std::vector<float> SortedUnique(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// The boxes as fewer rectangles of the same union: those of one strip (equal y range) that
// overlap or touch joined, then those of equal x range whose y ranges overlap or touch.
std::vector<AxisBox> Rectangles(std::vector<AxisBox> boxes) {
  const auto join = [](std::vector<AxisBox>& list, int along, int across) {
    std::sort(list.begin(), list.end(), [&](const AxisBox& a, const AxisBox& b) {
      return std::tie(a.Min[across], a.Max[across], a.Min[along]) <
             std::tie(b.Min[across], b.Max[across], b.Min[along]);
    });
    std::vector<AxisBox> joined;
    for (const AxisBox& box : list) {
      if (!joined.empty()) {
        AxisBox& last = joined.back();
        if (last.Min[across] == box.Min[across] && last.Max[across] == box.Max[across] &&
            box.Min[along] <= last.Max[along]) {
          last.Max[along] = std::max(last.Max[along], box.Max[along]);
          continue;
        }
      }
      joined.push_back(box);
    }
    list = std::move(joined);
  };
  join(boxes, 0, 1);
  join(boxes, 1, 0);
  return boxes;
}

void PutVertex(std::vector<float>& out, float x, float y, float z, float nx, float ny, float nz) {
  out.insert(out.end(), {x, y, z, nx, ny, nz});
}

}  // namespace

std::optional<AxisBox> AxisBoxOf(const std::vector<float>& data) {
  if (data.empty() || data.size() % 18 != 0) return std::nullopt;
  AxisBox box;
  for (std::size_t v = 0; v < data.size(); v += 6) {
    for (std::size_t c = 0; c < 3; ++c) {
      const float p = data[v + c];
      if (!std::isfinite(p)) return std::nullopt;
      box.Min[c] = v == 0 ? p : std::min(box.Min[c], p);
      box.Max[c] = v == 0 ? p : std::max(box.Max[c], p);
    }
  }
  for (std::size_t c = 0; c < 3; ++c) {
    if (!(box.Max[c] > box.Min[c])) return std::nullopt;
  }
  std::array<double, 6> area{};
  for (std::size_t t = 0; t < data.size(); t += 18) {
    const float* p[3] = {&data[t], &data[t + 6], &data[t + 12]};
    for (const float* corner : p) {
      for (std::size_t c = 0; c < 3; ++c) {
        if (corner[c] != box.Min[c] && corner[c] != box.Max[c]) return std::nullopt;
      }
    }
    const int face = FaceOf(p[0], p[1], p[2], box);
    if (face < 0) return std::nullopt;
    const int axis = face / 2;
    const double outward = face % 2 ? 1.0 : -1.0;
    // Twice the triangle's area along the face's outward normal: positive when it turns
    // counter-clockwise seen from outside. The other components are 0 in a plane of the axis.
    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
    const double twice = (double{p[1][u]} - p[0][u]) * (double{p[2][w]} - p[0][w]) -
                         (double{p[1][w]} - p[0][w]) * (double{p[2][u]} - p[0][u]);
    if (!(twice * outward > 0)) return std::nullopt;
    for (const float* corner : p) {
      const float* normal = corner + 3;
      if (normal[u] != 0 || normal[w] != 0 || !(normal[axis] * outward > 0)) return std::nullopt;
    }
    area[static_cast<std::size_t>(face)] += std::abs(twice) / 2;
  }
  for (int face = 0; face < 6; ++face) {
    const int axis = face / 2, u = (axis + 1) % 3, w = (axis + 2) % 3;
    const double expected = (double{box.Max[u]} - box.Min[u]) * (double{box.Max[w]} - box.Min[w]);
    if (std::abs(area[static_cast<std::size_t>(face)] - expected) > 1e-6 * expected) {
      return std::nullopt;
    }
  }
  return box;
}

std::vector<float> UnitedBoxes(std::vector<AxisBox> boxes) {
  if (boxes.empty()) return {};
  const float bottom = boxes.front().Min[2], top = boxes.front().Max[2];
  std::vector<float> xs, ys;
  xs.reserve(2 * boxes.size());
  ys.reserve(2 * boxes.size());
  for (const AxisBox& box : boxes) {
    if (box.Min[2] != bottom || box.Max[2] != top) return {};
    xs.insert(xs.end(), {box.Min[0], box.Max[0]});
    ys.insert(ys.end(), {box.Min[1], box.Max[1]});
  }
  // Every corner of the union is a corner of the boxes' lines: the union's points go back to
  // the boxes' own floats.
  xs = SortedUnique(std::move(xs));
  ys = SortedUnique(std::move(ys));

  shapes::Rings contours;
  for (const AxisBox& r : Rectangles(std::move(boxes))) {
    contours.push_back({{r.Min[0], r.Min[1]}, {r.Max[0], r.Min[1]}, {r.Max[0], r.Max[1]},
                        {r.Min[0], r.Max[1]}});
  }
  const shapes::Rings outline = shapes::UnionOfContours(contours, kClean);
  std::vector<shapes::Point2> points;
  std::vector<std::vector<std::uint32_t>> rings;
  for (const shapes::Ring& ring : outline) {
    std::vector<std::uint32_t>& indices = rings.emplace_back();
    for (const shapes::Point2& p : ring) {
      indices.push_back(static_cast<std::uint32_t>(points.size()));
      points.push_back({Nearest(xs, p.x), Nearest(ys, p.y)});
    }
  }
  std::vector<shapes::Triangle> triangles;
  try {
    triangles = shapes::TriangulateFace(points, rings);
  } catch (const shapes::EFaceTriangulation&) {
    return {};
  }
  if (triangles.empty()) return {};

  std::vector<float> data;
  data.reserve((triangles.size() * 6 + points.size() * 6) * 6);
  const auto x = [&](std::uint32_t i) { return static_cast<float>(points[i].x); };
  const auto y = [&](std::uint32_t i) { return static_cast<float>(points[i].y); };
  for (const shapes::Triangle& t : triangles) {
    for (std::uint32_t i : t) PutVertex(data, x(i), y(i), top, 0, 0, 1);
  }
  for (const shapes::Triangle& t : triangles) {
    for (std::uint32_t i : {t[0], t[2], t[1]}) PutVertex(data, x(i), y(i), bottom, 0, 0, -1);
  }
  // The region lies left of every ring edge: its outward normal points right of it.
  for (const std::vector<std::uint32_t>& ring : rings) {
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const std::uint32_t a = ring[k], b = ring[(k + 1) % ring.size()];
      const double dx = double{x(b)} - x(a), dy = double{y(b)} - y(a);
      const double length = std::hypot(dx, dy);
      if (!(length > 0)) continue;
      const float nx = static_cast<float>(dy / length), ny = static_cast<float>(-dx / length);
      PutVertex(data, x(a), y(a), bottom, nx, ny, 0);
      PutVertex(data, x(b), y(b), bottom, nx, ny, 0);
      PutVertex(data, x(b), y(b), top, nx, ny, 0);
      PutVertex(data, x(a), y(a), bottom, nx, ny, 0);
      PutVertex(data, x(b), y(b), top, nx, ny, 0);
      PutVertex(data, x(a), y(a), top, nx, ny, 0);
    }
  }
  return data;
}

}  // namespace veltrane::preview
