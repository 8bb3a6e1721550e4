// SPDX-License-Identifier: GPL-3.0-or-later
// The union of overlapping contours (a glyph's, a set of shapes'), by Clipper.
#pragma once

#include "shapes/plane.h"

namespace veltrane::shapes {

// Points of the union lie on a grid of this many millimetres (or font units).
inline constexpr double kUnionGrid = 1e-6;

// The region covered by `contours` under the non-zero winding rule (how TrueType and CFF fonts
// fill glyphs, whichever way their contours turn), as rings that neither cross nor touch
// themselves or each other: outer boundaries counter-clockwise, holes clockwise. Vertices closer
// than `clean` to their neighbours, or that far off the line through them, are left out.
// Coordinates must lie within 1e9 of the origin.
Rings UnionOfContours(const Rings& contours, double clean);

}  // namespace veltrane::shapes
