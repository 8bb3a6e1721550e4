// SPDX-License-Identifier: GPL-3.0-or-later
// The closed cube the mesh and preview tests build their fixtures from.
#pragma once

#include <array>

#include "scene/vector_types.h"

namespace veltrane::test {

struct CubeFace {
  scene::TAffineVector Normal;
  std::array<scene::TAffineVector, 6> Corners;  // two triangles
};

// A closed cube of half size `half` about the origin: its six faces, the +Z face first, each as
// two triangles facing outward (counter-clockwise seen from outside).
inline std::array<CubeFace, 6> CubeFaces(float half) {
  using V = scene::TAffineVector;
  auto face = [&](V n, V u, V v) {
    // Corners centre +- u +- v with u x v = n.
    auto corner = [&](float su, float sv) {
      return V{half * (n.x + su * u.x + sv * v.x), half * (n.y + su * u.y + sv * v.y),
               half * (n.z + su * u.z + sv * v.z)};
    };
    const V a = corner(-1, -1), b = corner(1, -1), c = corner(1, 1), d = corner(-1, 1);
    return CubeFace{n, {a, b, c, a, c, d}};
  };
  return {face({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), face({0, 0, -1}, {0, 1, 0}, {1, 0, 0}),
          face({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), face({-1, 0, 0}, {0, 0, 1}, {0, 1, 0}),
          face({0, 1, 0}, {0, 0, 1}, {1, 0, 0}), face({0, -1, 0}, {1, 0, 0}, {0, 0, 1})};
}

}  // namespace veltrane::test
