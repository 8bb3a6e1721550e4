// SPDX-License-Identifier: GPL-3.0-or-later
// Arithmetic on TAffineVector: the few operations the scene, the camera and the mesh files share.
#pragma once

#include <cmath>

#include "scene/vector_types.h"

namespace veltrane::scene {

constexpr TAffineVector operator+(TAffineVector a, TAffineVector b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr TAffineVector operator-(TAffineVector a, TAffineVector b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr TAffineVector operator*(TAffineVector a, float s) { return {a.x * s, a.y * s, a.z * s}; }

constexpr float Dot(TAffineVector a, TAffineVector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length(TAffineVector a) { return std::sqrt(Dot(a, a)); }

inline bool IsFinite(TAffineVector v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// a x b in single precision, each product and difference rounded on its own.
constexpr TAffineVector Cross(TAffineVector a, TAffineVector b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// a x b as an x87 single-precision expression gives it: each component's whole expression
// (a.y * b.z - a.z * b.y) is evaluated in extended precision and rounded to a single once. This
// is what decides the side of nearly flat facets, where rounding each product would give zero.
inline TAffineVector CrossRoundedOnce(TAffineVector a, TAffineVector b) {
  using ld = long double;
  return {static_cast<float>(ld{a.y} * ld{b.z} - ld{a.z} * ld{b.y}),
          static_cast<float>(ld{a.z} * ld{b.x} - ld{a.x} * ld{b.z}),
          static_cast<float>(ld{a.x} * ld{b.y} - ld{a.y} * ld{b.x})};
}

}  // namespace veltrane::scene
