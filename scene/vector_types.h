// SPDX-License-Identifier: GPL-3.0-or-later
// Plain value types shared by the mesh layer: single-float vectors and the 4 x 4 matrix.
#pragma once

#include <array>

namespace veltrane::scene {

// One (x, y, z) entry of a vector list, 12 bytes.
struct TAffineVector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend bool operator==(const TAffineVector&, const TAffineVector&) = default;
};

// Row-major 4 x 4 single-float matrix. Rows 0 to 2 are the scaled axes, row 3 the translation;
// a point is the row vector (x, y, z, 1) times the matrix, with no division by w.
using TMatrix4f = std::array<std::array<float, 4>, 4>;

constexpr TMatrix4f IdentityMatrix() {
  return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

}  // namespace veltrane::scene
