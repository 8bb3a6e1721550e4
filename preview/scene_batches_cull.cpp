// SPDX-License-Identifier: GPL-3.0-or-later
// SceneBatches: which objects the view can show, tested on their bounds in every Draw.
#include <QMatrix4x4>

#include <algorithm>
#include <array>
#include <cmath>

#include "preview/scene_batches.h"

namespace veltrane::preview {

namespace {

// A half-space of clip coordinates, a . (x, y, z, w) > 0 outside the view.
using Plane = std::array<double, 4>;

// The six sides of the view as planes of world coordinates (the view-projection's rows
// combined), each positive beyond it; the four sides pushed out by `reachX` and `reachY` in
// normalised device units.
std::array<Plane, 6> ViewPlanes(const QMatrix4x4& viewProjection, double reachX, double reachY) {
  std::array<std::array<double, 4>, 4> rows{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) rows[r][c] = viewProjection(r, c);
  }
  const auto combine = [&](double sx, double sy, double sz, double sw) {
    Plane plane{};
    for (int c = 0; c < 4; ++c) {
      plane[c] = sx * rows[0][c] + sy * rows[1][c] + sz * rows[2][c] + sw * rows[3][c];
    }
    return plane;
  };
  const double kx = 1 + reachX, ky = 1 + reachY;
  return {combine(1, 0, 0, -kx), combine(-1, 0, 0, -kx), combine(0, 1, 0, -ky),
          combine(0, -1, 0, -ky), combine(0, 0, 1, -1), combine(0, 0, -1, -1)};
}

// Whether the box of `bounds` (centre, half extents) lies wholly on the outer side of a plane,
// by more than rounding in single precision could undo.
bool WhollyOutside(const std::array<Plane, 6>& planes, const std::array<float, 6>& bounds) {
  for (const Plane& plane : planes) {
    double centre = plane[3], reach = 0, scale = std::abs(plane[3]);
    for (int c = 0; c < 3; ++c) {
      centre += plane[c] * bounds[c];
      reach += std::abs(plane[c]) * bounds[3 + c];
      scale += std::abs(plane[c] * bounds[c]);
    }
    if (centre - reach > 1e-5 * (scale + reach)) return true;
  }
  return false;
}

}  // namespace

void SceneBatches::UpdateVisibility(const View& view, bool cull, float marginPixels) {
  std::size_t drawn = 0;
  bool changed = m_slotVisible.size() != m_slotBounds.size();
  m_slotVisible.resize(m_slotBounds.size(), 1);
  const double width = std::max(view.Pixels.width(), 1.0);
  const double height = std::max(view.Pixels.height(), 1.0);
  const std::array<Plane, 6> planes =
      ViewPlanes(view.ViewProjection, 2.0 * marginPixels / width, 2.0 * marginPixels / height);
  for (std::size_t slot = 0; slot < m_slotBounds.size(); ++slot) {
    const std::array<float, 6>& bounds = m_slotBounds[slot];
    const bool known = std::all_of(bounds.begin(), bounds.end(),
                                   [](float v) { return std::isfinite(v); });
    const std::uint8_t visible = !cull || !known || !WhollyOutside(planes, bounds);
    changed = changed || visible != m_slotVisible[slot];
    m_slotVisible[slot] = visible;
    drawn += visible;
  }
  if (changed) ++m_slotsVersion;
  m_drawnObjects = drawn;
}

void SceneBatches::MakeSlotBounds() {
  m_slotBounds.assign(m_objects.size(), {});
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    const Object& object = m_objects[i];
    const ObjectData& data = object.Data;
    std::array<float, 6>& bounds = m_slotBounds[static_cast<std::size_t>(m_slotOf[i])];
    outline::Point3 centre{}, half{};
    for (std::size_t c = 0; c < 3; ++c) {
      centre[c] = 0.5f * (object.Mesh->Min[c] + object.Mesh->Max[c]);
      half[c] = 0.5f * (object.Mesh->Max[c] - object.Mesh->Min[c]);
    }
    // World = x * row 0 + y * row 1 + z * row 2 + row 3; the box of the placed box around it.
    for (std::size_t c = 0; c < 3; ++c) {
      float at = data[9 + c], reach = 0;
      for (std::size_t axis = 0; axis < 3; ++axis) {
        at += centre[axis] * data[axis * 3 + c];
        reach += half[axis] * std::abs(data[axis * 3 + c]);
      }
      bounds[c] = at;
      // A little more than the box, for the rounding of the sums above.
      bounds[3 + c] = reach * (1 + 1e-5f) + 1e-6f * std::abs(at);
    }
  }
}

}  // namespace veltrane::preview
