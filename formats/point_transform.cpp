// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/point_transform.h"

#include <cmath>

#include "scene/vector_math.h"

namespace veltrane::formats {
namespace {

bool IsPowerOfTwo(float s) {
  int exponent = 0;
  return std::isfinite(s) && std::fabs(std::frexp(s, &exponent)) == 0.5f;
}

// A translation that the fast path gives as TransformPoint does: finite, and not -0 (to which
// TransformPoint's sum of a zero product and the zero terms adds up as +0).
bool IsPlainTranslation(float t) { return std::isfinite(t) && !(t == 0 && std::signbit(t)); }

}  // namespace

scene::TAffineVector TransformPoint(const scene::TAffineVector& p, const scene::TMatrix4f& m) {
  using ld = long double;
  const ld x = p.x, y = p.y, z = p.z;
  scene::TAffineVector r;
  r.x = static_cast<float>(x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0]);
  r.y = static_cast<float>(x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1]);
  r.z = static_cast<float>(x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]);
  return r;
}

// Why the fast path gives the same bits. With the axes scaled by s = ±2^k and the other entries
// of the upper 3 x 3 zero, TransformPoint's sum for x is ((x*s + y*0) + z*0) + t: for finite
// y, z the zero products change nothing (a nonzero x*s stays, zeros add up to a zero that the
// translation then replaces, or to +0 when t is +0; hence no -0 translation). x*s is exact in
// double and in extended precision (a 24-bit significand scaled by a power of two, far from
// either format's limits), so both paths round the same exact sum a + t of two 24-bit
// significands once, to 53 or to 64 bits, and then to a single. Rounding first to q >= 2p + 1
// bits and then to p = 24 bits gives the correctly rounded sum (double rounding is innocuous for
// the sum of two p-bit numbers when q >= 2p + 1; Figueroa, 1995), so both paths give it. Where
// the single is subnormal, its grid of 2^-149 is coarser still: a sum that rounds to one of its
// halfway points in double or extended precision without being one would need a bit of a + t
// below 2^-173, which a 24-bit a near such a point does not have.
PointTransform::PointTransform(const scene::TMatrix4f& m) : m_matrix(m) {
  const float s = m[0][0];
  m_fast = IsPowerOfTwo(s) && m[1][1] == s && m[2][2] == s && m[0][1] == 0 && m[0][2] == 0 &&
           m[1][0] == 0 && m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0 &&
           IsPlainTranslation(m[3][0]) && IsPlainTranslation(m[3][1]) &&
           IsPlainTranslation(m[3][2]);
  m_scale = s;
  m_x = m[3][0];
  m_y = m[3][1];
  m_z = m[3][2];
}

scene::TAffineVector PointTransform::operator()(const scene::TAffineVector& p) const {
  // An infinite or NaN coordinate turns the zero products into NaN: the full sum decides.
  if (!m_fast || !scene::IsFinite(p)) return TransformPoint(p, m_matrix);
  return {static_cast<float>(double{p.x} * m_scale + m_x),
          static_cast<float>(double{p.y} * m_scale + m_y),
          static_cast<float>(double{p.z} * m_scale + m_z)};
}

}  // namespace veltrane::formats
