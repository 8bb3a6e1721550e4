// SPDX-License-Identifier: GPL-3.0-or-later
// Plane figures in millimetres (or font units): points, closed rings of points, boxes, and the
// distances between ring sets that the sign's rules are measured by.
#pragma once

#include <limits>
#include <vector>

namespace veltrane::shapes {

struct Point2 {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point2&, const Point2&) = default;
};

// A closed polygon: the last point is joined to the first, which is not repeated.
using Ring = std::vector<Point2>;

// A set of rings that together bound a region: outer boundaries counter-clockwise, holes
// clockwise (so the region lies left of every edge).
using Rings = std::vector<Ring>;

struct Box2 {
  double MinX = std::numeric_limits<double>::infinity();
  double MinY = std::numeric_limits<double>::infinity();
  double MaxX = -std::numeric_limits<double>::infinity();
  double MaxY = -std::numeric_limits<double>::infinity();

  bool Empty() const { return MinX > MaxX; }
  double Width() const { return MaxX - MinX; }
  double Height() const { return MaxY - MinY; }
  void Add(Point2 p);
  void Add(const Box2& box);
};

// The area enclosed, positive for a counter-clockwise ring.
double SignedArea(const Ring& ring);

Box2 BoundsOf(const Rings& rings);

// Every point moved by (dx, dy).
void Translate(Rings& rings, double dx, double dy);

// The least distance between an edge of `a` and an edge of `b` (0 where they cross); infinity
// when either holds no edge.
double LeastDistance(const Rings& a, const Rings& b);

// The largest dx for which `b` moved by dx along x comes within `gap` of `a`, edge to edge:
// moved by more than that, b stays farther than `gap` from a. Minus infinity when b, moved
// anywhere along x, never comes that near (their heights lie more than `gap` apart).
double ContactOffset(const Rings& a, const Rings& b, double gap);

// The total length of the line y = `y` that lies inside the region of `rings` (even-odd).
double SpanAt(const Rings& rings, double y);

}  // namespace veltrane::shapes
