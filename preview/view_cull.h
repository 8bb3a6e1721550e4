// SPDX-License-Identifier: GPL-3.0-or-later
// Which boxes a view cannot show: the six sides of a view-projection as world planes, and the
// test of a box against them. Plain geometry, no GL calls.
#pragma once

#include <QMatrix4x4>

#include <array>

namespace veltrane::preview {

// A box as its centre (x, y, z) and half extents (x, y, z).
using CentredBox = std::array<float, 6>;

class ViewPlanes {
 public:
  // The sides of the view of `viewProjection` as planes of world coordinates, the four sides
  // pushed out by `reachX` and `reachY` in normalised device units (an outline's reach).
  ViewPlanes(const QMatrix4x4& viewProjection, double reachX, double reachY);

  // Whether `box` lies wholly beyond one side, or in front of the near or beyond the far plane,
  // by more than rounding in single precision could undo.
  bool WhollyOutside(const CentredBox& box) const;

 private:
  // a . (x, y, z, w) > 0 outside the view.
  using Plane = std::array<double, 4>;
  std::array<Plane, 6> m_planes;
};

// The box, as CentredBox, around a box of object coordinates [min, max] placed by the rows of
// a world matrix (x, y, z each of axes 0..2 and the translation, twelve floats), a little
// larger for the rounding of the sums.
CentredBox PlacedBox(const std::array<float, 3>& min, const std::array<float, 3>& max,
                     const float* worldRows);

}  // namespace veltrane::preview
