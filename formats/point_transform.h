// SPDX-License-Identifier: GPL-3.0-or-later
// Moving an instance's local points into the plate: the vertices the export writes.
#pragma once

#include "scene/vector_types.h"

namespace veltrane::formats {

// The point p moved by the matrix m (row vector times matrix, no division by w): each component's
// whole sum x * m[0][k] + y * m[1][k] + z * m[2][k] + m[3][k] in extended precision, rounded to a
// single once.
scene::TAffineVector TransformPoint(const scene::TAffineVector& p, const scene::TMatrix4f& m);

// TransformPoint by one matrix, for many points. The matrices the plate uses (a translation and a
// uniform scale by a power of two, 1 for every part) take a fast path in double arithmetic whose
// result is TransformPoint's bit for bit; any other matrix, and any point that is not finite,
// takes TransformPoint itself.
class PointTransform {
 public:
  explicit PointTransform(const scene::TMatrix4f& m);

  // Whether the fast path applies to this matrix.
  bool IsFast() const { return m_fast; }

  scene::TAffineVector operator()(const scene::TAffineVector& p) const;

 private:
  scene::TMatrix4f m_matrix;
  bool m_fast = false;
  double m_scale = 1;
  double m_x = 0, m_y = 0, m_z = 0;  // the translation
};

}  // namespace veltrane::formats
