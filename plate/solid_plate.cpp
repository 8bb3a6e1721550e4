// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/solid_plate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "core/plate_limits.h"
#include "plate/dot_profile.h"

namespace veltrane::plate {

ENoBrailleCells::ENoBrailleCells()
    : std::runtime_error("There is nothing to print: the text gives no braille cells") {}

EBrokenSolid::EBrokenSolid(const std::string& what)
    : EPlateValue("The solid plate cannot be built from these values: " + what) {}

namespace {

// The construction. The top face is cut by a rectilinear grid: one vertical strip for every dot
// column and one horizontal strip for every dot row, their borders half way between neighbouring
// dots, and a band of margin all round. Every grid line runs across the whole plate, so every
// grid cell meets its neighbours corner to corner and no edge ends on another (no T-junctions).
// A grid cell that holds a raised dot is stitched from its four corners to the dot's foot ring;
// the other cells are two triangles. The corner cells carry the rounded corners and the corner
// cut; the hole has a column of the left band to itself (two more lines, which cross no dot)
// and takes the cells of that column around it as one block. The bottom face repeats
// the plane's vertices at z = 0, and a wall runs under every outline edge of the top face.

constexpr double kPi = std::numbers::pi;
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
constexpr double kSnap = 0.01;          // a corner radius this close to its cell's side is that side
constexpr double kHoleClearance = 0.5;  // the least plate between a hole and its block's sides
constexpr double kPrecisionSteps = 8;   // float steps the finest detail spans at the far corner

struct PlaneVertex {
  std::uint32_t Top;
  std::uint32_t Bottom;
};

// A convex loop of plane vertices, counter-clockwise from above; Outline[k] tells whether the
// edge from Ids[k] to the next one lies on the plate's outline.
struct Loop {
  std::vector<std::uint32_t> Ids;  // plane vertex indices
  std::vector<bool> Outline;
  void Add(std::uint32_t id, bool outlineAfter) {
    Ids.push_back(id);
    Outline.push_back(outlineAfter);
  }
};

// The facets of the plate, counted from its grid and its dot: every grid cell two triangles on
// each face; a dot cell its side, its stitch to the cell's corners and two below; walls round the
// outline; the corners' arcs and the hole at their finest. Dots fill at most all their cells.
std::uint64_t FacetBound(const core::PlacedCells& cells, const PlateOptions& options,
                         const DotMesh& dot) {
  if (cells.empty()) return 0;
  std::int64_t minRow = cells.front().Row, maxRow = minRow;
  std::int64_t minCol = cells.front().Col, maxCol = minCol;
  std::uint64_t dots = 0;
  for (const core::PlacedCell& cell : cells) {
    minRow = std::min<std::int64_t>(minRow, cell.Row);
    maxRow = std::max<std::int64_t>(maxRow, cell.Row);
    minCol = std::min<std::int64_t>(minCol, cell.Col);
    maxCol = std::max<std::int64_t>(maxCol, cell.Col);
    for (int k = 1; k <= 6; ++k) dots += cell.Cell.Dot(k) == 1 ? 1 : 0;
  }
  const auto columns = static_cast<std::uint64_t>(2 * (maxCol - minCol + 1)) +
                       (options.HoleDiameter > 0 ? 6 : 4);
  const auto rows = static_cast<std::uint64_t>(3 * (maxRow - minRow + 1)) + 4;
  const std::uint64_t gridCells = (columns - 1) * (rows - 1);
  const std::uint64_t perDot = dot.Side.size() + dot.RingSize + 4 + 2;
  const std::uint64_t arcs = 4 * 4 * (kMaxArcSteps / 4 + 2) + 6 * kMaxArcSteps + 4 * rows;
  return dots * perDot + (gridCells - std::min(dots, gridCells)) * 4 + 4 * (columns + rows) + arcs;
}

class SolidBuilder {
  struct Point {
    double x, y;
  };

 public:
  SolidBuilder(const core::PlacedCells& cells, const PlateOptions& options, const core::CancelFlag& cancel)
      : m_options(options), m_cancel(cancel), m_r(options.Size.DotDiameter / 2) {
    Layout(cells);
  }

  scene::IndexedMesh Build() {
    m_gridPlane.assign(m_xs.size() * m_ys.size(), kNone);
    const auto dots = static_cast<std::size_t>(std::count(m_raised.begin(), m_raised.end(), 1));
    const std::size_t gridCells = (m_xs.size() - 1) * (m_ys.size() - 1);
    m_x0 = m_xs.front();
    m_y0 = m_ys.front();
    m_vertices.reserve(dots * m_dot.Offsets.size() + 2 * m_xs.size() * m_ys.size());
    m_triangles.reserve(dots * (m_dot.Side.size() + m_dot.RingSize + 8) + 4 * gridCells);
    const int cellsX = static_cast<int>(m_xs.size()) - 1;
    const int cellsY = static_cast<int>(m_ys.size()) - 1;
    for (int j = 0; j < cellsY; ++j) {
      m_cancel.Check();
      for (int i = 0; i < cellsX; ++i) {
        if (m_hole && i == 1 && j >= m_holeFirst && j <= m_holeLast) {
          if (j == m_holeFirst) HoleBlock();
          continue;
        }
        const bool left = i == 0, right = i == cellsX - 1;
        const bool bottom = j == 0, top = j == cellsY - 1;
        if ((left || right) && (bottom || top)) {
          Corner(i, j, right, top);
        } else if (m_withDots && i >= m_dotCell0 && i < m_dotCell0 + m_dotCols && j >= 1 &&
                   j <= m_dotRows && Raised(i - m_dotCell0, j - 1)) {
          DotCell(i, j);
        } else {
          PlainCell(i, j);
        }
      }
    }
    return Finish();
  }

  // The plate without its dots, and where each dot's foot is centred: the same layout, the
  // top face cut only by the grid lines the outline needs (those of the bands that hold the
  // corners, and the hole's column), so that the same corners and hole close the same outline.
  SolidPlateParts BuildParts() {
    SolidPlateParts parts;
    m_x0 = m_xs.front();
    m_y0 = m_ys.front();
    for (std::int64_t b = 0; b < m_dotRows; ++b) {
      for (std::int64_t a = 0; a < m_dotCols; ++a) {
        if (!Raised(static_cast<int>(a), static_cast<int>(b))) continue;
        const std::uint32_t id = AddVertex(m_dotX[static_cast<std::size_t>(a)],
                                           m_dotY[static_cast<std::size_t>(b)], m_options.Base);
        parts.Dots.push_back(m_vertices[id]);
      }
    }
    m_vertices.clear();
    const auto keep = [](const std::vector<double>& lines, std::size_t lowLines) {
      std::vector<double> kept(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lowLines));
      for (std::size_t k = std::max(lowLines, lines.size() - 2); k < lines.size(); ++k) {
        kept.push_back(lines[k]);
      }
      return kept;
    };
    m_xs = keep(m_xs, m_hole ? 3 : 2);
    m_ys = keep(m_ys, 2);
    m_withDots = false;
    if (m_hole) PlaceHole();
    parts.Base = Build();
    return parts;
  }

 private:
  void Layout(const core::PlacedCells& cells) {
    if (cells.empty()) throw ENoBrailleCells();
    std::int64_t minRow = cells.front().Row, maxRow = minRow;
    std::int64_t minCol = cells.front().Col, maxCol = minCol;
    for (const core::PlacedCell& cell : cells) {
      minRow = std::min<std::int64_t>(minRow, cell.Row);
      maxRow = std::max<std::int64_t>(maxRow, cell.Row);
      minCol = std::min<std::int64_t>(minCol, cell.Col);
      maxCol = std::max<std::int64_t>(maxCol, cell.Col);
    }
    m_dotCols = 2 * (maxCol - minCol + 1);
    m_dotRows = 3 * (maxRow - minRow + 1);
    if (m_dotCols * m_dotRows > std::int64_t{1} << 28) {
      throw EPlateValue("The plate would be " + std::to_string(maxCol - minCol + 1) +
                        " cells wide and " + std::to_string(maxRow - minRow + 1) +
                        " rows high: too large to build");
    }
    if (const std::uint64_t facets = FacetBound(cells, m_options, m_dot); facets > kMaxSolidFacets) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "The solid plate would have about %.1f million facets, more than the %g "
                    "million it may have: take fewer cells or smaller dots",
                    static_cast<double>(facets) / 1e6, static_cast<double>(kMaxSolidFacets) / 1e6);
      throw EPlateValue(text);
    }
    m_raised.assign(static_cast<std::size_t>(m_dotCols * m_dotRows), 0);
    for (const core::PlacedCell& cell : cells) {
      for (int dot = 1; dot <= 6; ++dot) {
        if (cell.Cell.Dot(dot) != 1) continue;
        const std::int64_t a = 2 * (cell.Col - minCol) + (dot > 3 ? 1 : 0);
        const std::int64_t b = 3 * (maxRow - cell.Row) + 2 - (dot - 1) % 3;
        m_raised[static_cast<std::size_t>(b * m_dotCols + a)] = 1;
      }
    }

    const BrailleSize& s = m_options.Size;
    std::vector<double> dotX, dotY;  // ascending
    for (std::int64_t a = 0; a < m_dotCols; ++a) {
      dotX.push_back(static_cast<double>(a / 2) * s.CellPitch + static_cast<double>(a % 2) * s.DotPitch);
    }
    for (std::int64_t b = 0; b < m_dotRows; ++b) {
      const std::int64_t row = maxRow - minRow - b / 3;  // rows from the bottom up
      dotY.push_back(-static_cast<double>(row) * s.LinePitch -
                     static_cast<double>(2 - b % 3) * s.DotPitch);
    }
    const double margin = m_options.Margin;
    auto lines = [&](const std::vector<double>& dots, double lowEdge, std::vector<double>& out) {
      double half = std::numeric_limits<double>::max();
      for (std::size_t k = 1; k < dots.size(); ++k) half = std::min(half, (dots[k] - dots[k - 1]) / 2);
      const double end = std::min(half, m_r + margin / 2);
      out.push_back(lowEdge);
      out.push_back(dots.front() - end);
      for (std::size_t k = 1; k < dots.size(); ++k) out.push_back((dots[k - 1] + dots[k]) / 2);
      out.push_back(dots.back() + end);
      out.push_back(dots.back() + m_r + margin);
    };
    double left = dotX.front() - m_r - margin;
    m_hole = m_options.HoleDiameter > 0;
    if (m_hole) {
      m_holeCentreX = left - m_options.HoleDiameter / 2;
      left = m_holeCentreX - m_options.HoleDiameter / 2 - margin;
    }
    lines(dotX, left, m_xs);
    if (m_hole) {
      // Two more lines through the left band frame the hole's column, so the cells round it are
      // about as wide as the hole and none is a long sliver; they cross no dot.
      const double clearance = std::min(kHoleClearance, margin / 4);
      const double radius = m_options.HoleDiameter / 2;
      m_xs.insert(m_xs.begin() + 1, {m_holeCentreX - radius - clearance, m_holeCentreX + radius + clearance});
      m_dotCell0 = 3;
    }
    lines(dotY, dotY.front() - m_r - margin, m_ys);
    m_dotX = std::move(dotX);
    m_dotY = std::move(dotY);

    // The bands round the braille hold the corners: a corner radius must fit in them.
    const double bandX = m_xs.back() - m_xs[m_xs.size() - 2];
    const double bandY = m_ys.back() - m_ys[m_ys.size() - 2];
    const double band = std::min({bandX, bandY, m_xs[1] - m_xs[0]});
    m_cornerRadius = m_options.CornerRadius;
    if (m_cornerRadius > band + 1e-9) {
      throw EPlateValue("Corner radius " + MmTextBeside(m_cornerRadius, band) +
                        " is more than the margin allows: at most " + MmText(band));
    }
    if (m_cornerRadius > 0 && band - m_cornerRadius < kSnap) m_cornerRadius = band;
    if (m_hole) PlaceHole();
    CheckPrecision();
  }

  // A 32-bit coordinate keeps about 2^-23 of its size: at the plate's far corner its finest
  // detail (the shortest edge of a dot, the narrowest strip of the grid, a step of the hole or a
  // corner) must still span kPrecisionSteps such steps, or facets there fold up to nothing.
  void CheckPrecision() const {
    const double extent = std::max(m_xs.back() - m_xs.front(), m_ys.back() - m_ys.front());
    double finest = std::numeric_limits<double>::max();
    const char* what = "the dots' finest facets";
    for (const auto& t : m_dot.Side) {
      for (int k = 0; k < 3; ++k) {
        const DotPoint& a = m_dot.Offsets[t[k]];
        const DotPoint& b = m_dot.Offsets[t[(k + 1) % 3]];
        finest = std::min(finest, std::hypot(a.x - b.x, a.y - b.y, a.z - b.z));
      }
    }
    auto consider = [&](double size, const char* name) {
      if (size < finest) {
        finest = size;
        what = name;
      }
    };
    for (const std::vector<double>* lines : {&m_xs, &m_ys}) {
      for (std::size_t k = 1; k < lines->size(); ++k) {
        consider((*lines)[k] - (*lines)[k - 1], "the narrowest strip round the dots");
      }
    }
    if (m_hole) {
      const double r = m_options.HoleDiameter / 2;
      consider(2 * r * std::sin(kPi / RingCount(r, m_options.ChordTolerance)), "the hole's facets");
    }
    if (m_cornerRadius > 0) {
      const double R = m_cornerRadius;
      const int segments =
          std::max(2, static_cast<int>(std::ceil((kPi / 2) / ArcStep(R, m_options.ChordTolerance))));
      consider(2 * R * std::sin(kPi / 4 / segments), "the corners' facets");
    }
    const double largest = finest / (kPrecisionSteps * 0x1p-23);
    if (extent > largest) {
      char fine[32];
      std::snprintf(fine, sizeof fine, "%.2g mm", finest);
      throw EPlateValue("The plate would be " + MmText(extent) + " across, too large for " + what +
                        " (" + fine + "): 32-bit coordinates that far from its corner cannot "
                        "keep their shape; at most " + MmText(std::floor(largest)) +
                        " with these sizes");
    }
  }

  void PlaceHole() {
    const double bottom = m_ys.front(), top = m_ys.back();
    m_holeCentreY = (bottom + top) / 2;
    // With rounded corners the hole keeps out of the corner cells.
    const double reach = m_cornerRadius > 0
                             ? std::min(m_holeCentreY - m_ys[1], m_ys[m_ys.size() - 2] - m_holeCentreY) -
                                   kHoleClearance
                             : std::min(m_holeCentreY - bottom, top - m_holeCentreY) - kHoleRim;
    const double largest = 2 * reach;
    const double d = m_options.HoleDiameter;
    if (d > largest) {
      if (largest <= 0) {
        throw EPlateValue("Hole diameter " + MmText(d) + " does not fit: this plate has no room for a hole");
      }
      throw EPlateValue("Hole diameter " + MmTextBeside(d, largest) +
                        " is too large for this plate: at most " + MmText(largest));
    }
    const double low = m_holeCentreY - d / 2 - kHoleClearance;
    const double high = m_holeCentreY + d / 2 + kHoleClearance;
    const int cellsY = static_cast<int>(m_ys.size()) - 1;
    m_holeFirst = 0;
    while (m_holeFirst + 1 < cellsY && m_ys[static_cast<std::size_t>(m_holeFirst + 1)] <= low) ++m_holeFirst;
    m_holeLast = m_holeFirst;
    while (m_holeLast + 1 < cellsY && m_ys[static_cast<std::size_t>(m_holeLast + 1)] < high) ++m_holeLast;
  }

  bool Raised(int a, int b) const {
    return m_raised[static_cast<std::size_t>(b) * static_cast<std::size_t>(m_dotCols) +
                    static_cast<std::size_t>(a)] != 0;
  }

  // The mesh holds the vertices moved so that the plate's bottom-left corner is the origin;
  // differences that cancel leave a few ulps, which are written as zero.
  std::uint32_t AddVertex(double x, double y, double z) {
    auto clean = [](double v) { return static_cast<float>(std::abs(v) < 1e-9 ? 0.0 : v); };
    m_vertices.push_back({clean(x - m_x0), clean(y - m_y0), clean(z)});
    return static_cast<std::uint32_t>(m_vertices.size() - 1);
  }

  // A mesh vertex in the plane's coordinates (double precision of its float).
  Point At(std::uint32_t id) const {
    return {double{m_vertices[id].x} + m_x0, double{m_vertices[id].y} + m_y0};
  }

  std::uint32_t AddPlane(double x, double y) {
    m_plane.push_back({AddVertex(x, y, m_options.Base), AddVertex(x, y, 0)});
    m_planePoints.push_back({x, y});
    return static_cast<std::uint32_t>(m_plane.size() - 1);
  }

  std::uint32_t GridPlane(int i, int j) {
    std::uint32_t& id = m_gridPlane[static_cast<std::size_t>(j) * m_xs.size() + static_cast<std::size_t>(i)];
    if (id == kNone) id = AddPlane(m_xs[static_cast<std::size_t>(i)], m_ys[static_cast<std::size_t>(j)]);
    return id;
  }

  // Grid vertex (i, j) to (i2, j2), one step along a grid line.
  bool OnOutline(int i, int j, int i2, int j2) const {
    const int lastX = static_cast<int>(m_xs.size()) - 1, lastY = static_cast<int>(m_ys.size()) - 1;
    if (j == j2) return j == 0 || j == lastY;
    if (i == i2) return i == 0 || i == lastX;
    return false;
  }

  // The cell's corners from the bottom left, counter-clockwise. A `skipped` corner (0 to 3) is
  // left out and not made: its place holds kNone.
  Loop CellLoop(int i, int j, int skipped = -1) {
    const int corners[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
    Loop loop;
    for (int k = 0; k < 4; ++k) {
      const int* a = corners[k];
      const int* b = corners[(k + 1) % 4];
      loop.Add(k == skipped ? kNone : GridPlane(a[0], a[1]), OnOutline(a[0], a[1], b[0], b[1]));
    }
    return loop;
  }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { m_triangles.push_back({a, b, c}); }

  // The plane triangle a, b, c on the top face and mirrored on the bottom face.
  void PlaneTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Triangle(m_plane[a].Top, m_plane[b].Top, m_plane[c].Top);
    Triangle(m_plane[a].Bottom, m_plane[c].Bottom, m_plane[b].Bottom);
  }

  // A wall under every outline edge of the loop.
  void Walls(const Loop& loop) {
    const std::size_t n = loop.Ids.size();
    for (std::size_t k = 0; k < n; ++k) {
      if (!loop.Outline[k]) continue;
      const PlaneVertex a = m_plane[loop.Ids[k]], b = m_plane[loop.Ids[(k + 1) % n]];
      Triangle(b.Top, a.Top, a.Bottom);
      Triangle(b.Top, a.Bottom, b.Bottom);
    }
  }

  // Triangles from loop vertex `from` to every other edge of the (convex) loop.
  void Fan(const Loop& loop, std::size_t from) {
    const std::size_t n = loop.Ids.size();
    for (std::size_t m = 1; m + 1 < n; ++m) {
      PlaneTriangle(loop.Ids[from], loop.Ids[(from + m) % n], loop.Ids[(from + m + 1) % n]);
    }
  }

  void PlainCell(int i, int j) {
    const Loop loop = CellLoop(i, j);
    Fan(loop, 0);
    Walls(loop);
  }

  // A circle of `count` vertices at angles (k + 1/2) 2 pi / count.
  template <typename Make>
  std::vector<std::uint32_t> Ring(double cx, double cy, double radius, int count, Make make) {
    std::vector<std::uint32_t> ring;
    ring.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
      const double a = (k + 0.5) * 2 * kPi / count;
      ring.push_back(make(cx + radius * std::cos(a), cy + radius * std::sin(a)));
    }
    return ring;
  }

  // Stitches the band between a convex loop `outer` and a circle `ring` inside it (both
  // counter-clockwise, mesh vertex indices) with triangles facing up. From a first spoke between
  // the loop vertex of smallest angle and the ring vertex just before it in angle, each step
  // either moves along the ring or along the loop: of the two triangles that would make, the one
  // whose new spoke stays clear of the ring and whose smallest angle is larger.
  template <typename Emit>
  void StitchRingToLoop(const std::vector<std::uint32_t>& outer, const std::vector<std::uint32_t>& ring, double cx,
           double cy, Emit emit) {
    const std::size_t n = outer.size(), m = ring.size();
    auto angle = [&](std::uint32_t id) {
      const Point p = At(id);
      const double a = std::atan2(p.y - cy, p.x - cx);
      return a < 0 ? a + 2 * kPi : a;
    };
    std::size_t start = 0;
    for (std::size_t k = 1; k < n; ++k) {
      if (angle(outer[k]) < angle(outer[start])) start = k;
    }
    const double startAngle = angle(outer[start]);
    // Ring vertex k lies at (k + 1/2) 2 pi / m; the last one at or before the start vertex.
    std::size_t first = static_cast<std::size_t>(std::floor(startAngle * static_cast<double>(m) / (2 * kPi) - 0.5 + static_cast<double>(m))) % m;
    auto outerAt = [&](std::size_t i) { return outer[(start + i) % n]; };
    auto ringAt = [&](std::size_t k) { return ring[(first + k) % m]; };
    // Whether ring vertex v is seen from loop vertex p past the ring's tangent at v.
    auto clear = [&](std::uint32_t p, std::uint32_t v) {
      const Point a = At(p);
      const Point b = At(v);
      return (a.x - b.x) * (b.x - cx) + (a.y - b.y) * (b.y - cy) > 1e-12;
    };
    std::size_t i = 0, k = 0;
    while (i < n || k < m) {
      bool ringNext = i == n;
      if (k < m && i < n) {
        const std::uint32_t o = outerAt(i), o2 = outerAt(i + 1), r = ringAt(k), r2 = ringAt(k + 1);
        const bool ringOk = clear(o, r2) && Area(r2, r, o) > 0;
        const bool outerOk = clear(o2, r) && Area(o, o2, r) > 0;
        ringNext = ringOk && (!outerOk || MinAngle(r2, r, o) >= MinAngle(o, o2, r));
      }
      if (ringNext) {
        emit(ringAt(k + 1), ringAt(k), outerAt(i));
        ++k;
      } else {
        emit(outerAt(i), outerAt(i + 1), ringAt(k));
        ++i;
      }
    }
  }

  // Twice the signed area of the plane triangle a, b, c.
  double Area(std::uint32_t a, std::uint32_t b, std::uint32_t c) const {
    const Point p = At(a), q = At(b), r = At(c);
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  }

  // The smallest angle of the plane triangle a, b, c (as its cosine's complement: larger is better).
  double MinAngle(std::uint32_t a, std::uint32_t b, std::uint32_t c) const {
    const std::uint32_t ids[3] = {a, b, c};
    double smallest = kPi;
    for (int k = 0; k < 3; ++k) {
      const Point p = At(ids[k]), q = At(ids[(k + 1) % 3]), r = At(ids[(k + 2) % 3]);
      const double ux = q.x - p.x, uy = q.y - p.y, vx = r.x - p.x, vy = r.y - p.y;
      smallest = std::min(smallest, std::abs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy)));
    }
    return smallest;
  }

  // How a dot cell is stitched from its corners to the dot's foot, found once for every shape
  // of cell (its corners' offsets from the dot's centre): a triangle's entries are ring vertex
  // numbers, or -1 - c for the cell's corner c.
  struct Stitch {
    std::array<double, 4> Corners;
    std::vector<std::array<std::int32_t, 3>> Triangles;
  };

  const Stitch& StitchFor(const std::array<double, 4>& corners, const std::vector<std::uint32_t>& outer,
                          std::uint32_t firstRing, double cx, double cy) {
    for (const Stitch& stitch : m_stitches) {
      bool same = true;
      for (int k = 0; k < 4; ++k) same = same && std::abs(stitch.Corners[k] - corners[k]) < 1e-7;
      if (same) return stitch;
    }
    Stitch stitch{corners, {}};
    std::vector<std::uint32_t> ring(m_dot.RingSize);
    for (std::size_t k = 0; k < ring.size(); ++k) ring[k] = firstRing + static_cast<std::uint32_t>(k);
    auto code = [&](std::uint32_t id) {
      for (std::size_t c = 0; c < outer.size(); ++c) {
        if (outer[c] == id) return -1 - static_cast<std::int32_t>(c);
      }
      return static_cast<std::int32_t>(id - firstRing);
    };
    StitchRingToLoop(outer, ring, cx, cy, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
      stitch.Triangles.push_back({code(a), code(b), code(c)});
    });
    m_stitches.push_back(std::move(stitch));
    return m_stitches.back();
  }

  void DotCell(int i, int j) {
    const Loop loop = CellLoop(i, j);
    const double cx = m_dotX[static_cast<std::size_t>(i - m_dotCell0)], cy = m_dotY[static_cast<std::size_t>(j - 1)];
    const double base = m_options.Base;
    const auto first = static_cast<std::uint32_t>(m_vertices.size());
    for (const DotPoint& offset : m_dot.Offsets) AddVertex(cx + offset.x, cy + offset.y, base + offset.z);
    std::vector<std::uint32_t> outer;
    for (std::uint32_t id : loop.Ids) outer.push_back(m_plane[id].Top);
    const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
    const std::array<double, 4> corners{m_xs[ui] - cx, m_xs[ui + 1] - cx, m_ys[uj] - cy, m_ys[uj + 1] - cy};
    const Stitch& stitch = StitchFor(corners, outer, first, cx, cy);
    auto id = [&](std::int32_t code) {
      return code < 0 ? outer[static_cast<std::size_t>(-1 - code)] : first + static_cast<std::uint32_t>(code);
    };
    for (const auto& t : stitch.Triangles) Triangle(id(t[0]), id(t[1]), id(t[2]));
    for (const auto& t : m_dot.Side) Triangle(first + t[0], first + t[1], first + t[2]);
    // The bottom under a dot is plain.
    for (std::size_t m = 1; m + 1 < loop.Ids.size(); ++m) {
      const std::uint32_t a = m_plane[loop.Ids[0]].Bottom, b = m_plane[loop.Ids[m]].Bottom,
                          c = m_plane[loop.Ids[m + 1]].Bottom;
      Triangle(a, c, b);
    }
  }

  void Corner(int i, int j, bool right, bool top) {
    // The loop's vertex at the plate's corner: 0 bottom left, 1 bottom right, 2 top right, 3 top left.
    const std::size_t c = right ? (top ? 2 : 1) : (top ? 3 : 0);
    const bool cut = m_options.CornerCut && right && top;
    if (!cut && m_cornerRadius <= 0) {
      const Loop cell = CellLoop(i, j);
      Fan(cell, (c + 1) % 4);  // the diagonal away from the corner
      Walls(cell);
      return;
    }
    const Loop cell = CellLoop(i, j, static_cast<int>(c));
    // The three other corners from the one after the plate's corner, then in its place either
    // nothing (the cut from the third back to the first) or the arc.
    Loop loop;
    for (std::size_t k = 1; k <= 3; ++k) {
      const std::size_t at = (c + k) % 4;
      loop.Add(cell.Ids[at], cell.Outline[at] || k == 3);
    }
    if (!cut) {
      const Point corner{m_xs[static_cast<std::size_t>(right ? i + 1 : i)],
                         m_ys[static_cast<std::size_t>(top ? j + 1 : j)]};
      const Point prev = PlanePoint(cell.Ids[(c + 3) % 4]), next = PlanePoint(cell.Ids[(c + 1) % 4]);
      const double toPrev = std::hypot(prev.x - corner.x, prev.y - corner.y);
      const double toNext = std::hypot(next.x - corner.x, next.y - corner.y);
      const Point uIn{(prev.x - corner.x) / toPrev, (prev.y - corner.y) / toPrev};
      const Point uOut{(next.x - corner.x) / toNext, (next.y - corner.y) / toNext};
      const double R = m_cornerRadius;
      const Point centre{corner.x + (uIn.x + uOut.x) * R, corner.y + (uIn.y + uOut.y) * R};
      const double from = std::atan2(-uOut.y, -uOut.x);
      const int segments =
          std::max(2, static_cast<int>(std::ceil((kPi / 2) / ArcStep(R, m_options.ChordTolerance))));
      // An end of the arc that falls on the cell's next corner is that corner.
      const int firstStep = toPrev - R < 1e-9 ? 1 : 0;
      const int lastStep = toNext - R < 1e-9 ? segments - 1 : segments;
      for (int s = firstStep; s <= lastStep; ++s) {
        const double a = from + (kPi / 2) * static_cast<double>(s) / segments;
        loop.Add(AddPlane(centre.x + R * std::cos(a), centre.y + R * std::sin(a)), true);
      }
    }
    Fan(loop, 1);  // from the corner opposite the plate's corner
    Walls(loop);
  }

  Point PlanePoint(std::uint32_t planeId) const {
    return m_planePoints[planeId];
  }

  void HoleBlock() {
    const int first = m_holeFirst, last = m_holeLast;
    Loop loop;
    // The hole's column of the left band, cells `first` to `last`, every grid vertex of its
    // outline in order.
    loop.Add(GridPlane(1, first), OnOutline(1, first, 2, first));
    for (int j = first; j <= last; ++j) loop.Add(GridPlane(2, j), false);
    loop.Add(GridPlane(2, last + 1), OnOutline(2, last + 1, 1, last + 1));
    for (int j = last + 1; j > first; --j) loop.Add(GridPlane(1, j), false);
    const double cx = m_holeCentreX, cy = m_holeCentreY, radius = m_options.HoleDiameter / 2;
    const int count = RingCount(radius, m_options.ChordTolerance);
    const std::vector<std::uint32_t> ring = Ring(cx, cy, radius, count, [&](double x, double y) { return AddPlane(x, y); });
    std::vector<std::uint32_t> outerTop, outerBottom, ringTop, ringBottom;
    for (std::uint32_t id : loop.Ids) {
      outerTop.push_back(m_plane[id].Top);
      outerBottom.push_back(m_plane[id].Bottom);
    }
    for (std::uint32_t id : ring) {
      ringTop.push_back(m_plane[id].Top);
      ringBottom.push_back(m_plane[id].Bottom);
    }
    StitchRingToLoop(outerTop, ringTop, cx, cy, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) { Triangle(a, b, c); });
    StitchRingToLoop(outerBottom, ringBottom, cx, cy, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) { Triangle(a, c, b); });
    Walls(loop);
    // The hole's wall, facing its axis.
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
      const PlaneVertex a = m_plane[ring[k]], b = m_plane[ring[(k + 1) % n]];
      Triangle(a.Top, b.Top, b.Bottom);
      Triangle(a.Top, b.Bottom, a.Bottom);
    }
  }

  scene::IndexedMesh Finish() {
    scene::IndexedMesh mesh;
    mesh.Vertices = std::move(m_vertices);
    mesh.Triangles = std::move(m_triangles);
    CheckBuiltSolid(mesh);
    return mesh;
  }

  const PlateOptions& m_options;
  const core::CancelFlag& m_cancel;
  const double m_r;
  DotMesh m_dot = BuildDotMesh(m_options);
  std::vector<Stitch> m_stitches;
  std::int64_t m_dotCols = 0, m_dotRows = 0;
  std::vector<std::uint8_t> m_raised;  // by dot row (from the bottom) and dot column
  std::vector<double> m_dotX, m_dotY;
  std::vector<double> m_xs, m_ys;  // grid lines, ascending
  double m_cornerRadius = 0;
  bool m_hole = false;
  int m_dotCell0 = 1;  // the grid column of the first dot strip
  bool m_withDots = true;  // false: every dot cell is built plain
  double m_holeCentreX = 0, m_holeCentreY = 0;
  int m_holeFirst = 0, m_holeLast = 0;

  double m_x0 = 0, m_y0 = 0;  // the plate's bottom-left corner
  std::vector<scene::TAffineVector> m_vertices;
  std::vector<Point> m_planePoints;  // by plane vertex
  std::vector<PlaneVertex> m_plane;
  std::vector<std::uint32_t> m_gridPlane;
  std::vector<std::array<std::uint32_t, 3>> m_triangles;
};

}  // namespace

void CheckBuiltSolid(const scene::IndexedMesh& mesh) {
  for (const scene::TAffineVector& v : mesh.Vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      throw EBrokenSolid("a vertex is not a finite number");
    }
  }
  for (const auto& t : mesh.Triangles) {
    const scene::TAffineVector& a = mesh.Vertices[t[0]];
    const scene::TAffineVector& b = mesh.Vertices[t[1]];
    const scene::TAffineVector& c = mesh.Vertices[t[2]];
    const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, uz = double{b.z} - a.z;
    const double vx = double{c.x} - a.x, vy = double{c.y} - a.y, vz = double{c.z} - a.z;
    if (uy * vz - uz * vy == 0 && uz * vx - ux * vz == 0 && ux * vy - uy * vx == 0) {
      char at[96];
      std::snprintf(at, sizeof at, "a facet at (%.4f, %.4f, %.4f) mm has no area", double{a.x}, double{a.y},
                    double{a.z});
      throw EBrokenSolid(at);
    }
  }
}

scene::IndexedMesh BuildSolidPlate(const core::PlacedCells& cells, const PlateOptions& options,
                                   const core::CancelFlag& cancel) {
  // The same plate limit as the tiles plate (plate::ConvertText), before anything is built.
  core::CheckPlateCells(cells.size());
  CheckPlateOptions(options);
  SolidBuilder builder(cells, options, cancel);
  return builder.Build();
}

std::uint64_t SolidPlateFacetBound(const core::PlacedCells& cells, const PlateOptions& options) {
  return FacetBound(cells, options, BuildDotMesh(options));
}

SolidPlateParts BuildSolidPlateParts(const core::PlacedCells& cells, const PlateOptions& options,
                                     const core::CancelFlag& cancel) {
  core::CheckPlateCells(cells.size());
  CheckPlateOptions(options);
  SolidBuilder builder(cells, options, cancel);
  return builder.BuildParts();
}

std::string PlateSizeText(const scene::IndexedMesh& mesh) {
  return BoxSizeText(scene::BoundsOf(mesh), mesh.Triangles.size());
}

std::string BoxSizeText(const scene::MeshBounds& b, std::size_t facets) {
  auto number = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return number(b.Max.x - b.Min.x) + " x " + number(b.Max.y - b.Min.y) + " x " + number(b.Max.z - b.Min.z) +
         " mm, " + std::to_string(facets) + " facets";
}

std::string SolidPlateStatus(const scene::IndexedMesh& mesh) { return "Solid plate " + PlateSizeText(mesh) + "."; }

}  // namespace veltrane::plate
