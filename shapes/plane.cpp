// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/plane.h"

#include <algorithm>
#include <cmath>

namespace veltrane::shapes {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Interval {
  double Low = kInfinity;
  double High = -kInfinity;
  bool Empty() const { return Low > High; }
  void Cover(double lo, double hi) {
    Low = std::min(Low, lo);
    High = std::max(High, hi);
  }
};

// The square of the distance from p to the segment a-b. (Coordinates are millimetres or font
// units: their squares neither overflow nor vanish, so std::hypot's care is not needed.)
double PointSegmentDistance2(Point2 p, Point2 a, Point2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}

double Cross(Point2 o, Point2 a, Point2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool SegmentsCross(Point2 a, Point2 b, Point2 c, Point2 d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double SegmentDistance(Point2 a, Point2 b, Point2 c, Point2 d) {
  if (SegmentsCross(a, b, c, d)) return 0;
  return std::sqrt(std::min({PointSegmentDistance2(a, c, d), PointSegmentDistance2(b, c, d),
                             PointSegmentDistance2(c, a, b), PointSegmentDistance2(d, a, b)}));
}

// The x of the points of the line y = `y` that lie within `gap` of the segment a-b: the capsule
// round the segment is convex, so they form one interval, the hull of what its two end discs
// and its middle band give.
Interval CapsuleSpan(double y, Point2 a, Point2 b, double length, double gap) {
  Interval span;
  for (Point2 e : {a, b}) {
    const double dy = y - e.y;
    if (std::abs(dy) <= gap) {
      const double half = std::sqrt(gap * gap - dy * dy);
      span.Cover(e.x - half, e.x + half);
    }
  }
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (length == 0) return span;
  // Along the segment t = ((x - a.x) dx + (y - a.y) dy) / length in [0, length]; across it
  // u = ((x - a.x) dy - (y - a.y) dx) / length in [-gap, gap]. Both are linear in x.
  Interval band{-kInfinity, kInfinity};
  auto limit = [&](double slope, double offset, double lo, double hi) {
    if (slope == 0) {
      if (offset < lo || offset > hi) band = Interval{};
      return;
    }
    double x1 = (lo - offset) / slope, x2 = (hi - offset) / slope;
    if (x1 > x2) std::swap(x1, x2);
    band.Low = std::max(band.Low, x1);
    band.High = std::min(band.High, x2);
  };
  limit(dx / length, (-a.x * dx + (y - a.y) * dy) / length, 0, length);
  limit(dy / length, (-a.x * dy - (y - a.y) * dx) / length, -gap, gap);
  if (!band.Empty()) span.Cover(band.Low, band.High);
  return span;
}

template <typename EachEdge>
void ForEachEdge(const Rings& rings, EachEdge each) {
  for (const Ring& ring : rings) {
    for (std::size_t k = 0; k < ring.size(); ++k) each(ring[k], ring[(k + 1) % ring.size()]);
  }
}

}  // namespace

void Box2::Add(Point2 p) {
  MinX = std::min(MinX, p.x);
  MinY = std::min(MinY, p.y);
  MaxX = std::max(MaxX, p.x);
  MaxY = std::max(MaxY, p.y);
}

void Box2::Add(const Box2& box) {
  if (box.Empty()) return;
  Add(Point2{box.MinX, box.MinY});
  Add(Point2{box.MaxX, box.MaxY});
}

double SignedArea(const Ring& ring) {
  double sum = 0;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const Point2 a = ring[k], b = ring[(k + 1) % ring.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2;
}

Box2 BoundsOf(const Rings& rings) {
  Box2 box;
  for (const Ring& ring : rings) {
    for (Point2 p : ring) box.Add(p);
  }
  return box;
}

void Translate(Rings& rings, double dx, double dy) {
  for (Ring& ring : rings) {
    for (Point2& p : ring) p = {p.x + dx, p.y + dy};
  }
}

double LeastDistance(const Rings& a, const Rings& b) {
  double least = kInfinity;
  ForEachEdge(a, [&](Point2 p, Point2 q) {
    const double yLow = std::min(p.y, q.y) - least, yHigh = std::max(p.y, q.y) + least;
    ForEachEdge(b, [&](Point2 r, Point2 s) {
      if (std::max(r.y, s.y) < yLow || std::min(r.y, s.y) > yHigh) return;
      least = std::min(least, SegmentDistance(p, q, r, s));
    });
  });
  return least;
}

double ContactOffset(const Rings& a, const Rings& b, double gap) {
  // Edge to edge, the least distance is always reached at a vertex of one ring set; so b comes
  // within `gap` of a exactly when some vertex of b comes within it of an edge of a, or some
  // vertex of a within it of an edge of b (which b's move carries the other way).
  double offset = -kInfinity;
  auto meet = [&](const Rings& edges, const Rings& vertices, bool vertexMoves) {
    ForEachEdge(edges, [&](Point2 s, Point2 t) {
      const double yLow = std::min(s.y, t.y) - gap, yHigh = std::max(s.y, t.y) + gap;
      const double length = std::sqrt((t.x - s.x) * (t.x - s.x) + (t.y - s.y) * (t.y - s.y));
      for (const Ring& ring : vertices) {
        for (Point2 p : ring) {
          if (p.y < yLow || p.y > yHigh) continue;
          const Interval span = CapsuleSpan(p.y, s, t, length, gap);
          if (!span.Empty()) offset = std::max(offset, vertexMoves ? span.High - p.x : p.x - span.Low);
        }
      }
    });
  };
  meet(a, b, true);
  meet(b, a, false);
  return offset;
}

double SpanAt(const Rings& rings, double y) {
  std::vector<double> crossings;
  ForEachEdge(rings, [&](Point2 p, Point2 q) {
    if ((p.y <= y) != (q.y <= y)) crossings.push_back(p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x));
  });
  std::sort(crossings.begin(), crossings.end());
  double length = 0;
  for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) length += crossings[k + 1] - crossings[k];
  return length;
}

}  // namespace veltrane::shapes
