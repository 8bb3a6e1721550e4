// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/view_cull.h"

#include <cmath>

namespace veltrane::preview {

ViewPlanes::ViewPlanes(const QMatrix4x4& viewProjection, double reachX, double reachY) {
  std::array<std::array<double, 4>, 4> rows{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) rows[r][c] = viewProjection(r, c);
  }
  // The view-projection's rows combined: clip x - kx w > 0 beyond the right side, and so on.
  const auto combine = [&](double sx, double sy, double sz, double sw) {
    Plane plane{};
    for (int c = 0; c < 4; ++c) {
      plane[c] = sx * rows[0][c] + sy * rows[1][c] + sz * rows[2][c] + sw * rows[3][c];
    }
    return plane;
  };
  const double kx = 1 + reachX, ky = 1 + reachY;
  m_planes = {combine(1, 0, 0, -kx), combine(-1, 0, 0, -kx), combine(0, 1, 0, -ky),
              combine(0, -1, 0, -ky), combine(0, 0, 1, -1), combine(0, 0, -1, -1)};
}

bool ViewPlanes::WhollyOutside(const CentredBox& box) const {
  for (const Plane& plane : m_planes) {
    double centre = plane[3], reach = 0, scale = std::abs(plane[3]);
    for (int c = 0; c < 3; ++c) {
      centre += plane[c] * box[c];
      reach += std::abs(plane[c]) * box[3 + c];
      scale += std::abs(plane[c] * box[c]);
    }
    if (centre - reach > 1e-5 * (scale + reach)) return true;
  }
  return false;
}

CentredBox PlacedBox(const std::array<float, 3>& min, const std::array<float, 3>& max,
                     const float* worldRows) {
  std::array<float, 3> centre{}, half{};
  for (std::size_t c = 0; c < 3; ++c) {
    centre[c] = 0.5f * (min[c] + max[c]);
    half[c] = 0.5f * (max[c] - min[c]);
  }
  // World = x * row 0 + y * row 1 + z * row 2 + row 3; the box of the placed box around it.
  CentredBox box{};
  for (std::size_t c = 0; c < 3; ++c) {
    float at = worldRows[9 + c], reach = 0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      at += centre[axis] * worldRows[axis * 3 + c];
      reach += half[axis] * std::abs(worldRows[axis * 3 + c]);
    }
    box[c] = at;
    // A little more than the box, for the rounding of the sums above.
    box[3 + c] = reach * (1 + 1e-5f) + 1e-6f * std::abs(at);
  }
  return box;
}

}  // namespace veltrane::preview
