// SPDX-License-Identifier: GPL-3.0-or-later
// The solid plate: closed and oriented, the volume and box it should have, every dot where the
// braille code puts it, and the values it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "core/braille_cell.h"
#include "core/cancellation.h"
#include "core/placed_cells.h"
#include "core/plate_limits.h"
#include "mesh_checks.h"
#include "plate/part_library.h"
#include "plate/plate_model.h"
#include "plate/sign_plate.h"
#include "plate/plate_options.h"
#include "plate/solid_conversion.h"
#include "plate/solid_plate.h"
#include "test_support.h"
#include "walk_text.h"

namespace veltrane::plate {
namespace {

using test::Vec;
constexpr double kPi = std::numbers::pi;

core::PlacedCells CellsOf(const std::string& text, int colLength) {
  core::LayoutState state;
  state.ColLength = colLength;
  core::PlacedCells cells;
  test::WalkText(state, text, cells);
  return cells;
}

PlateOptions WithPreset(const char* name) {
  PlateOptions options;
  options.Size = *FindSizePreset(name);
  return options;
}

struct PlateCase {
  const char* Name;
  const char* Text;
  int ColLength;
  std::function<void(PlateOptions&)> Adjust;
};

void Plain(PlateOptions&) {}

const PlateCase kPlates[] = {
    {"OneCell", "a", 10, Plain},
    {"FullRow", "abcdefghij", 10, Plain},
    {"UnequalRows", "Braille plate", 4, Plain},
    {"BlankCells", "a  b", 10, Plain},
    {"AllSixPositions", "qy", 10, Plain},  // q: dots 1-5, y: dots 1, 3-6
    {"Marburg", "marburg 12", 6, [](PlateOptions& o) { o = WithPreset("marburg"); }},
    {"Nls", "nls; ok!", 10, [](PlateOptions& o) { o = WithPreset("nls"); }},
    {"Classic", "Classic", 10, [](PlateOptions& o) { o = WithPreset("classic"); }},
    {"Hole", "key", 10, [](PlateOptions& o) { o.HoleDiameter = 5; }},
    {"HoleTwoRows", "key ring", 4, [](PlateOptions& o) { o.HoleDiameter = 8; }},
    {"RoundedCorners", "round", 10, [](PlateOptions& o) { o.CornerRadius = 2; }},
    {"CornerAsLargeAsMargin", "round", 10, [](PlateOptions& o) { o.CornerRadius = 3.525; }},
    {"CornerCut", "cut", 10, [](PlateOptions& o) { o.CornerCut = true; }},
    {"Cone", "cone", 10, [](PlateOptions& o) { o.Shape = DotShape::Cone; }},
    {"EverythingAtOnce", "All at once", 5,
     [](PlateOptions& o) {
       o = WithPreset("marburg");
       o.Shape = DotShape::Cone;
       o.HoleDiameter = 4;
       o.CornerRadius = 1.5;
       o.CornerCut = true;
       o.Margin = 3;
       o.Base = 1.2;
     }},
};

class SolidPlateTest : public ::testing::TestWithParam<PlateCase> {
 protected:
  void SetUp() override {
    GetParam().Adjust(m_options);
    m_cells = CellsOf(GetParam().Text, GetParam().ColLength);
    m_mesh = BuildSolidPlate(m_cells, m_options);
  }

  double R() const { return m_options.Size.DotDiameter / 2; }
  double HoleSpace() const {
    return m_options.HoleDiameter > 0 ? m_options.HoleDiameter + m_options.Margin : 0;
  }
  int Cols() const {
    int cols = 0;
    for (const auto& c : m_cells) cols = std::max(cols, c.Col + 1);
    return cols;
  }
  int Rows() const {
    int rows = 0;
    for (const auto& c : m_cells) rows = std::max(rows, c.Row + 1);
    return rows;
  }
  // The plate's outline before corners: braille extent plus the margin all round.
  double Width() const {
    const BrailleSize& s = m_options.Size;
    return (Cols() - 1) * s.CellPitch + s.DotPitch + s.DotDiameter + 2 * m_options.Margin + HoleSpace();
  }
  double Height() const {
    const BrailleSize& s = m_options.Size;
    return (Rows() - 1) * s.LinePitch + 2 * s.DotPitch + s.DotDiameter + 2 * m_options.Margin;
  }

  struct Dot {
    double X, Y;
  };
  // Where the braille code puts each raised dot: dots 1-3 down the left column of the cell, 4-6
  // down the right, dot 1 at the top.
  std::vector<Dot> ExpectedDots() const {
    const BrailleSize& s = m_options.Size;
    std::vector<Dot> dots;
    for (const auto& c : m_cells) {
      for (int dot = 1; dot <= 6; ++dot) {
        if (!c.Cell.Dot(dot)) continue;
        const double x = HoleSpace() + m_options.Margin + R() + c.Col * s.CellPitch + (dot > 3 ? s.DotPitch : 0);
        const double y = Height() - m_options.Margin - R() - c.Row * s.LinePitch - ((dot - 1) % 3) * s.DotPitch;
        dots.push_back({x, y});
      }
    }
    return dots;
  }

  double DotVolume() const {
    const double r = R(), h = m_options.Size.DotHeight;
    auto cap = [](double radius, double height) { return kPi * height * height * (3 * radius - height) / 3; };
    if (m_options.Shape == DotShape::Dome) return cap((r * r + h * h) / (2 * h), h);
    // A frustum up to where the side touches the tip sphere, the sphere's cap above.
    const double tip = kConeTipRatio * std::min(r, h), c = h - tip;
    const double d2 = r * r + c * c;
    const double tz = c + tip * (tip * c + r * std::sqrt(d2 - tip * tip)) / d2;
    const double tx = std::sqrt(tip * tip - (tz - c) * (tz - c));
    return kPi * tz * (r * r + r * tx + tx * tx) / 3 + cap(tip, h - tz);
  }

  // Measured from the mesh: how far the cut reaches along the top and the right edge.
  std::pair<double, double> CutLegs() const {
    const auto b = scene::BoundsOf(m_mesh);
    double topRight = 0, rightTop = 0;
    for (const auto& v : m_mesh.Vertices) {
      if (std::abs(v.y - b.Max.y) < 1e-4) topRight = std::max<double>(topRight, v.x);
      if (std::abs(v.x - b.Max.x) < 1e-4) rightTop = std::max<double>(rightTop, v.y);
    }
    return {b.Max.x - topRight, b.Max.y - rightTop};
  }

  double ExpectedVolume() const {
    double area = Width() * Height();
    const int rounded = m_options.CornerRadius > 0 ? (m_options.CornerCut ? 3 : 4) : 0;
    area -= rounded * m_options.CornerRadius * m_options.CornerRadius * (1 - kPi / 4);
    if (m_options.CornerCut) {
      const auto [legX, legY] = CutLegs();
      area -= legX * legY / 2;
    }
    area -= kPi * m_options.HoleDiameter * m_options.HoleDiameter / 4;
    return area * m_options.Base + static_cast<double>(ExpectedDots().size()) * DotVolume();
  }

  // Every edge in two triangles, once each way; no vertex unused, repeated or twice in one
  // triangle; one solid, with a hole through it when it has one.
  void ExpectOneClosedOrientedManifold() const {
    const test::EdgeReport edges = test::CheckEdges(m_mesh);
    EXPECT_EQ(edges.Repeated, 0u);
    EXPECT_EQ(edges.Unpaired, 0u);
    EXPECT_EQ(edges.UnusedVertices, 0u);
    EXPECT_EQ(edges.DuplicateVertices, 0u);
    EXPECT_EQ(edges.Degenerate, 0u);
    EXPECT_EQ(edges.Directed, 3 * m_mesh.Triangles.size());
    const int holes = m_options.HoleDiameter > 0 ? 1 : 0;
    EXPECT_EQ(test::EulerCharacteristic(m_mesh), 2 - 2 * holes);
  }

  PlateOptions m_options;
  core::PlacedCells m_cells;
  scene::IndexedMesh m_mesh;
};

TEST_P(SolidPlateTest, IsOneClosedOrientedManifold) { ExpectOneClosedOrientedManifold(); }

TEST_P(SolidPlateTest, FlatFacesFaceAwayFromThePlateAndNoTriangleIsASliver) {
  const float base = static_cast<float>(m_options.Base);
  for (const auto& t : m_mesh.Triangles) {
    const Vec a = test::At(m_mesh, t[0]), b = test::At(m_mesh, t[1]), c = test::At(m_mesh, t[2]);
    const Vec n = test::Cross(test::Sub(b, a), test::Sub(c, a));
    if (a.z == base && b.z == base && c.z == base) {
      ASSERT_GT(n.z, 0) << "top face triangle points down";
    } else if (a.z == 0 && b.z == 0 && c.z == 0) {
      ASSERT_LT(n.z, 0) << "bottom face triangle points up";
    } else if (a.z <= base && b.z <= base && c.z <= base) {
      ASSERT_NEAR(n.z, 0, 1e-9) << "a wall is not upright";
    }
  }
  EXPECT_GT(test::SmallestAngle(m_mesh), 0.5);  // a sliver: a far corner seeing a short ring edge edge-on
}

TEST_P(SolidPlateTest, HasTheAnalyticVolumeAndBox) {
  EXPECT_NEAR(test::SignedVolume(m_mesh) / ExpectedVolume(), 1.0, 0.005);
  const auto b = scene::BoundsOf(m_mesh);
  EXPECT_NEAR(b.Min.x, 0, 1e-5);
  EXPECT_NEAR(b.Min.y, 0, 1e-5);
  EXPECT_NEAR(b.Min.z, 0, 1e-5);
  EXPECT_NEAR(b.Max.x, Width(), 1e-4);
  EXPECT_NEAR(b.Max.y, Height(), 1e-4);
  EXPECT_NEAR(b.Max.z, m_options.Base + m_options.Size.DotHeight, 1e-5);
}

TEST_P(SolidPlateTest, EveryDotStandsWhereTheBrailleCodePutsIt) {
  const std::vector<Dot> dots = ExpectedDots();
  const double r = R(), base = m_options.Base, top = base + m_options.Size.DotHeight;
  std::vector<Vec> apex(dots.size(), Vec{0, 0, -1});
  std::vector<Vec> footSum(dots.size(), Vec{0, 0, 0});
  std::vector<int> footCount(dots.size(), 0);
  for (const auto& v : m_mesh.Vertices) {
    const bool raised = v.z > base + 1e-5;
    std::size_t owner = dots.size();
    for (std::size_t k = 0; k < dots.size(); ++k) {
      if (std::hypot(v.x - dots[k].X, v.y - dots[k].Y) <= r + (raised ? 1e-3 : 0.04)) owner = k;
    }
    if (raised) {
      ASSERT_LT(owner, dots.size()) << "a raised point at " << v.x << ", " << v.y << " belongs to no dot";
      if (v.z > apex[owner].z) apex[owner] = {v.x, v.y, v.z};
    } else if (owner < dots.size() && std::abs(v.z - base) < 1e-5) {
      footSum[owner] = {footSum[owner].x + v.x, footSum[owner].y + v.y, 0};
      ++footCount[owner];
    }
  }
  for (std::size_t k = 0; k < dots.size(); ++k) {
    SCOPED_TRACE("dot at " + std::to_string(dots[k].X) + ", " + std::to_string(dots[k].Y));
    EXPECT_LT(test::Length(test::Sub(apex[k], Vec{dots[k].X, dots[k].Y, top})), 0.005);
    ASSERT_GE(footCount[k], 8);
    const Vec centre{footSum[k].x / footCount[k], footSum[k].y / footCount[k], 0};
    EXPECT_LT(std::hypot(centre.x - dots[k].X, centre.y - dots[k].Y), 0.005);
  }
}

// The count made before building, which the facet limit is checked against, is never below
// what is built, and close to it.
TEST_P(SolidPlateTest, FacetBoundHoldsAndIsClose) {
  const std::uint64_t bound = SolidPlateFacetBound(m_cells, m_options);
  EXPECT_GE(bound, m_mesh.Triangles.size());
  EXPECT_LT(static_cast<double>(bound), 1.15 * static_cast<double>(m_mesh.Triangles.size()) + 1500);
}

TEST_P(SolidPlateTest, SameInputGivesTheSameMesh) {
  const scene::IndexedMesh again = BuildSolidPlate(m_cells, m_options);
  EXPECT_EQ(again.Vertices, m_mesh.Vertices);
  EXPECT_EQ(again.Triangles, m_mesh.Triangles);
}

// The bottom edges of a mesh's upright walls (x, y of both ends): the plate's outline, its
// hole's included.
std::vector<std::array<double, 4>> WallFeet(const scene::IndexedMesh& mesh) {
  std::vector<std::array<double, 4>> feet;
  for (const auto& t : mesh.Triangles) {
    const Vec a = test::At(mesh, t[0]), b = test::At(mesh, t[1]), c = test::At(mesh, t[2]);
    const Vec n = test::Cross(test::Sub(b, a), test::Sub(c, a));
    if (std::abs(n.z) > 1e-9 * test::Length(n)) continue;
    const Vec corners[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
      const Vec& p = corners[k];
      const Vec& q = corners[(k + 1) % 3];
      if (p.z == 0 && q.z == 0) feet.push_back({p.x, p.y, q.x, q.y});
    }
  }
  return feet;
}

// Whether (x, y) lies within `tolerance` of one of the segments.
bool OnSegments(double x, double y, const std::vector<std::array<double, 4>>& segments,
                double tolerance) {
  return std::any_of(segments.begin(), segments.end(), [&](const std::array<double, 4>& s) {
    const double dx = s[2] - s[0], dy = s[3] - s[1];
    const double along = std::clamp(((x - s[0]) * dx + (y - s[1]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - s[0] - along * dx, y - s[1] - along * dy) <= tolerance;
  });
}

// What a preview draws of the plate: the same outline, a flat top, the dots where the solid has
// them.
TEST_P(SolidPlateTest, PartsHaveTheSolidsOutlineAndItsDotsPlaces) {
  const SolidPlateParts parts = BuildSolidPlateParts(m_cells, m_options);
  const test::EdgeReport edges = test::CheckEdges(parts.Base);
  EXPECT_EQ(edges.Unpaired + edges.Repeated + edges.Degenerate + edges.DuplicateVertices, 0u);
  EXPECT_EQ(test::EulerCharacteristic(parts.Base), m_options.HoleDiameter > 0 ? 0 : 2);
  const double dots = static_cast<double>(ExpectedDots().size()) * DotVolume();
  EXPECT_NEAR(test::SignedVolume(parts.Base) / (ExpectedVolume() - dots), 1.0, 0.005);
  // Few triangles: the top is not cut for the dots.
  EXPECT_LT(parts.Base.Triangles.size(), 600u);
  const auto b = scene::BoundsOf(parts.Base), full = scene::BoundsOf(m_mesh);
  EXPECT_EQ(b.Min.x, full.Min.x);
  EXPECT_EQ(b.Min.y, full.Min.y);
  EXPECT_EQ(b.Max.x, full.Max.x);
  EXPECT_EQ(b.Max.y, full.Max.y);
  EXPECT_NEAR(b.Max.z, m_options.Base, 1e-6);

  // The same outline either way round, to a hundredth of a millimetre.
  const auto solidFeet = WallFeet(m_mesh), baseFeet = WallFeet(parts.Base);
  ASSERT_FALSE(baseFeet.empty());
  for (const auto& foot : solidFeet) {
    ASSERT_TRUE(OnSegments(foot[0], foot[1], baseFeet, 0.01)) << foot[0] << ", " << foot[1];
  }
  for (const auto& foot : baseFeet) {
    ASSERT_TRUE(OnSegments(foot[0], foot[1], solidFeet, 0.01)) << foot[0] << ", " << foot[1];
  }

  std::vector<Dot> expected = ExpectedDots();
  ASSERT_EQ(parts.Dots.size(), expected.size());
  for (const scene::TAffineVector& dot : parts.Dots) {
    EXPECT_FLOAT_EQ(dot.z, static_cast<float>(m_options.Base));
    const auto match = std::find_if(expected.begin(), expected.end(), [&](const Dot& d) {
      return std::hypot(d.X - dot.x, d.Y - dot.y) < 0.001;
    });
    ASSERT_NE(match, expected.end()) << "no dot at " << dot.x << ", " << dot.y;
    expected.erase(match);
  }
}

INSTANTIATE_TEST_SUITE_P(Plates, SolidPlateTest, ::testing::ValuesIn(kPlates),
                         [](const auto& param) { return std::string(param.param.Name); });

// Plates at the edges of what is accepted: the least sizes, a low cone, 400 m of blank rows where
// 32-bit coordinates are coarsest, dots whose facets the step limit makes coarse. Their
// triangles may be long (a grid cell of a blank row, a tiny hole seen from its block's corners),
// but each is still one closed solid of the right volume.
const PlateCase kBoundaryPlates[] = {
    // The least sizes that are accepted: still one sound solid.
    {"SmallestDome", "qy", 10,
     [](PlateOptions& o) {
       o.Size = {0.1, 0.05, 0.21, 0.42, 0.63};
       o.Base = kMinBase;
       o.Margin = kMinFeature;
     }},
    {"SmallestCone", "qy", 10,
     [](PlateOptions& o) {
       o.Shape = DotShape::Cone;
       o.Size = {kMinFeature, kMinFeature, 0.16, 0.32, 0.48};
       o.Margin = 0.5;
     }},
    {"LowCone", "low", 10,
     [](PlateOptions& o) {
       o.Shape = DotShape::Cone;
       o.Size.DotHeight = kMinFeature;
     }},
    {"SmallestHoleAndCorners", "key", 10,
     [](PlateOptions& o) {
       o.HoleDiameter = kMinFeature;
       o.CornerRadius = kMinFeature;
       o.Margin = 0.2;
     }},
    // Far from the plate's corner, where 32-bit coordinates are coarsest: 400 m of blank rows
    // between two rows of cells, and a dot larger than the chord tolerance would mesh finely.
    {"FarFromTheCorner", "a\n\n\n\nb", 10, [](PlateOptions& o) { o.Size.LinePitch = 1000; }},
    {"LargeDots", "ab", 10,
     [](PlateOptions& o) {
       o.Size = {300, 100, 310, 620, 930};
       o.Margin = 50;
     }},
};

class BoundaryPlateTest : public SolidPlateTest {};

TEST_P(BoundaryPlateTest, IsOneClosedOrientedManifoldOfTheRightVolume) {
  ExpectOneClosedOrientedManifold();
  EXPECT_NEAR(test::SignedVolume(m_mesh) / ExpectedVolume(), 1.0, 0.01);
  EXPECT_GE(SolidPlateFacetBound(m_cells, m_options), m_mesh.Triangles.size());
}

INSTANTIATE_TEST_SUITE_P(Plates, BoundaryPlateTest, ::testing::ValuesIn(kBoundaryPlates),
                         [](const auto& param) { return std::string(param.param.Name); });

// A hand-placed cell shows the braille layout without the text walk: dots 1 and 6 of the cell
// in row 1, column 2, beside an empty first row.
TEST(SolidPlateLayout, DotOneIsTopLeftAndDotSixBottomRight) {
  core::PlacedCell blank;
  core::PlacedCell cell;
  cell.Row = 1;
  cell.Col = 2;
  cell.Cell.SetDot(1, 1);
  cell.Cell.SetDot(6, 1);
  const PlateOptions options;  // ada
  const scene::IndexedMesh mesh = BuildSolidPlate({blank, cell}, options);
  const auto b = scene::BoundsOf(mesh);
  // Row 1 lies one line pitch below row 0, whose dot 1 is margin and radius below the top edge.
  const double left = 4 + 0.775, top = b.Max.y - 4 - 0.775;
  const double x1 = left + 2 * 7.6, y1 = top - 10.1;
  std::vector<std::pair<double, double>> apexes;
  for (const auto& v : mesh.Vertices) {
    if (std::abs(v.z - 2.75f) < 1e-5) apexes.emplace_back(v.x, v.y);
  }
  ASSERT_EQ(apexes.size(), 2u);
  std::sort(apexes.begin(), apexes.end(), [](auto& p, auto& q) { return p.second > q.second; });
  EXPECT_NEAR(apexes[0].first, x1, 1e-4);
  EXPECT_NEAR(apexes[0].second, y1, 1e-4);
  EXPECT_NEAR(apexes[1].first, x1 + 2.5, 1e-4);
  EXPECT_NEAR(apexes[1].second, y1 - 2 * 2.5, 1e-4);
  EXPECT_NEAR(b.Max.x, 2 * 7.6 + 2.5 + 1.55 + 8, 1e-4);
  EXPECT_NEAR(b.Max.y, 10.1 + 5 + 1.55 + 8, 1e-4);
}

TEST(SolidPlateLayout, FinerToleranceGivesMoreFacetsAndCloserVolume) {
  const core::PlacedCells cells = CellsOf("the", 10);
  PlateOptions coarse;
  coarse.ChordTolerance = 0.05;
  PlateOptions fine;
  fine.ChordTolerance = 0.002;
  const auto a = BuildSolidPlate(cells, coarse), b = BuildSolidPlate(cells, fine);
  EXPECT_GT(b.Triangles.size(), a.Triangles.size());
  EXPECT_GT(test::SignedVolume(b), test::SignedVolume(a));
}

TEST(SolidPlateStatusLine, GivesSizeAndFacets) {
  const scene::IndexedMesh mesh = BuildSolidPlate(CellsOf("a", 10), PlateOptions{});
  const std::string expected = "Solid plate 12.05 x 14.55 x 2.75 mm, " +
                               std::to_string(mesh.Triangles.size()) + " facets.";
  EXPECT_EQ(SolidPlateStatus(mesh), expected);
}

struct RefusedCase {
  const char* Name;
  std::function<void(PlateOptions&)> Adjust;
  const char* Message;
};

const RefusedCase kRefused[] = {
    {"ZeroDiameter", [](PlateOptions& o) { o.Size.DotDiameter = 0; },
     "Dot diameter must be more than zero, not 0 mm"},
    {"NegativeBase", [](PlateOptions& o) { o.Base = -1; }, "Base must be more than zero, not -1 mm"},
    {"NotANumber", [](PlateOptions& o) { o.Margin = std::nan(""); },
     "Margin must be a number of millimetres"},
    {"Huge", [](PlateOptions& o) { o.Size.LinePitch = 5000; }, "Line pitch 5000 mm is more than 1000 mm"},
    {"DotsOfACellTouch", [](PlateOptions& o) { o.Size.DotDiameter = 2.45; },
     "Dot diameter 2.45 mm does not fit the dot pitch 2.5 mm: the dots would touch or overlap; "
     "they need 0.1 mm between them"},
    {"CellsTouch", [](PlateOptions& o) { o.Size.CellPitch = 4; },
     "Cell pitch 4 mm leaves no room between cells for dots of 1.55 mm at a dot pitch of 2.5 mm: "
     "the dots would touch or overlap; they need 0.1 mm between them"},
    {"RowsTouch", [](PlateOptions& o) { o.Size.LinePitch = 6.5; },
     "Line pitch 6.5 mm leaves no room between rows for dots of 1.55 mm at a dot pitch of 2.5 mm: "
     "the dots would touch or overlap; they need 0.1 mm between them"},
    {"DomeHigherThanRadius", [](PlateOptions& o) { o.Size.DotHeight = 0.9; },
     "Dot height 0.9 mm is more than the dot's radius 0.775 mm: a dome cannot be that high; take "
     "the cone"},
    {"NegativeHole", [](PlateOptions& o) { o.HoleDiameter = -2; },
     "Hole diameter must be zero or more, not -2 mm"},
    {"CornerLargerThanMargin", [](PlateOptions& o) { o.CornerRadius = 3.6; },
     "Corner radius 3.6 mm is more than the margin allows: at most 3.525 mm"},
    {"HoleTallerThanPlate", [](PlateOptions& o) { o.HoleDiameter = 13; },
     "Hole diameter 13 mm is too large for this plate: at most 12.55 mm"},
    // Sizes finer than a printer makes, or subnormal, made NaN vertices, facets without area and
    // solids of many parts; each is refused naming the option, its value and the bound.
    {"SubnormalHeight", [](PlateOptions& o) { o.Size.DotHeight = 1e-310; },
     "Dot height 1e-310 mm is less than 0.05 mm: no printer makes a feature that small"},
    {"SmallestSubnormal", [](PlateOptions& o) { o.Size.DotDiameter = 4.9e-324; },
     "Dot diameter 5e-324 mm is less than 0.05 mm: no printer makes a feature that small"},
    {"TinyHole", [](PlateOptions& o) { o.HoleDiameter = 1e-6; },
     "Hole diameter 1e-06 mm is less than 0.05 mm: no printer makes a feature that small"},
    {"TinyMargin", [](PlateOptions& o) { o.Margin = 1e-9; },
     "Margin 1e-09 mm is less than 0.05 mm: no printer makes a feature that small"},
    {"TinyCorner", [](PlateOptions& o) { o.CornerRadius = 1e-12; },
     "Corner radius 1e-12 mm is less than 0.05 mm: no printer makes a feature that small"},
    {"JustBelowTheFinest", [](PlateOptions& o) { o.Size.DotDiameter = std::nextafter(0.05, 0.0); },
     "Dot diameter 0.049999999999999996 mm is less than 0.05 mm: no printer makes a feature that "
     "small"},
    {"ThinBase", [](PlateOptions& o) { o.Base = 1e-12; },
     "Base 1e-12 mm is less than 0.4 mm: a thinner plate does not hold together"},
    {"JustAboveTheLargest", [](PlateOptions& o) { o.Size.LinePitch = 1000.0001; },
     "Line pitch 1000.0001 mm is more than 1000 mm"},
    {"HugeDiameter", [](PlateOptions& o) { o.Size.DotDiameter = 1e308; },
     "Dot diameter 1e+308 mm is more than 1000 mm"},
    {"DiameterJustTooLarge", [](PlateOptions& o) { o.Size.DotDiameter = 2.4000001; },
     "Dot diameter 2.4000001 mm does not fit the dot pitch 2.5 mm: the dots would touch or "
     "overlap; they need 0.1 mm between them"},
    {"NoTolerance", [](PlateOptions& o) { o.ChordTolerance = 0; },
     "The chord tolerance must be from 0.001 to 1 mm"},
    {"HoleIntoRoundedCorner", [](PlateOptions& o) {
       o.HoleDiameter = 7;
       o.CornerRadius = 1;
     },
     "Hole diameter 7 mm is too large for this plate: at most 6.5 mm"},
};

class RefusedValueTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedValueTest, IsRefusedWithItsMessage) {
  PlateOptions options;
  GetParam().Adjust(options);
  try {
    BuildSolidPlate(CellsOf("a", 10), options);
    FAIL() << "not refused";
  } catch (const EPlateValue& error) {
    EXPECT_STREQ(error.what(), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, RefusedValueTest, ::testing::ValuesIn(kRefused),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(SolidPlateRefused, AnEmptyTextHasNothingToPrint) {
  EXPECT_THROW(BuildSolidPlate(CellsOf("", 10), PlateOptions{}), ENoBrailleCells);
  EXPECT_THROW(BuildSolidPlate(CellsOf("\xc3\xa9", 10), PlateOptions{}), ENoBrailleCells);
}

// A plate is bounded by its facets, not only its cells: large dots on many cells once built
// 160 million facets in 2.8 GB. The count is checked before anything is allocated.
TEST(SolidPlateRefused, MoreFacetsThanAPlateMayHave) {
  PlateOptions options;
  options.Size = {332, 166, 333, 666, 1000};
  const core::PlacedCells cells = CellsOf(std::string(1000, 'q'), 10);
  EXPECT_GT(SolidPlateFacetBound(cells, options), kMaxSolidFacets);
  try {
    BuildSolidPlate(cells, options);
    FAIL() << "not refused";
  } catch (const EPlateValue& error) {
    EXPECT_STREQ(error.what(), "The solid plate would have about 39.8 million facets, more than "
                               "the 16 million it may have: take fewer cells or smaller dots");
  }
  // The largest plate of the standard sizes: 10,000 cells of six dots.
  core::PlacedCells full = CellsOf(std::string(core::kMaxPlateCells, 'a'), 20);
  for (core::PlacedCell& cell : full) cell.Cell = core::CellFromBits(63);
  for (const char* preset : {"ada", "marburg", "nls", "classic"}) {
    EXPECT_LE(SolidPlateFacetBound(full, WithPreset(preset)), kMaxSolidFacets) << preset;
  }
}

// 32-bit coordinates keep about 2^-23 of their size: far from the corner a detail finer than a
// few of those steps folds up. A low cone's tip 39 m away is refused, with how far it may go.
TEST(SolidPlateRefused, DetailsTooFineForTheirDistanceFromTheCorner) {
  PlateOptions options;
  options.Shape = DotShape::Cone;
  options.Size.DotHeight = 0.2;
  options.Size.LinePitch = 1000;
  try {
    BuildSolidPlate(CellsOf(std::string(40, 'a'), 1), options);
    FAIL() << "not refused";
  } catch (const EPlateValue& error) {
    EXPECT_STREQ(error.what(),
                 "The plate would be 39014.55 mm across, too large for the dots' finest facets "
                 "(0.0098 mm): 32-bit coordinates that far from its corner cannot keep their "
                 "shape; at most 10270 mm with these sizes");
  }
  options.Size.LinePitch = 250;
  EXPECT_NO_THROW(BuildSolidPlate(CellsOf(std::string(40, 'a'), 1), options));
}

// The plate limit holds for the solid plate too: one cell more is refused before building.
TEST(SolidPlateRefused, MoreCellsThanAPlateHolds) {
  const core::PlacedCells atLimit = CellsOf(std::string(core::kMaxPlateCells, 'a'), 20);
  const core::PlacedCells beyond = CellsOf(std::string(core::kMaxPlateCells + 1, 'a'), 20);
  EXPECT_THROW(BuildSolidPlate(beyond, PlateOptions{}), core::ETextTooLong);
  EXPECT_GT(BuildSolidPlate(atLimit, PlateOptions{}).Triangles.size(), 0u);
}

}  // namespace
}  // namespace veltrane::plate

namespace veltrane::plate {
namespace {

// A model shown whole holds its facets several times over in the window: beyond
// kMaxShownFacets it is refused before anything changes. Shown as a base and its dots, the same
// model is shown.
TEST(WholeModelShown, BeyondWhatTheWindowShowsIsRefusedUnlessShownAsABaseAndDots) {
  scene::TGLScene root;
  PartLibrary parts(test::DataDir());
  const PlateScene plate{&root.Objects(), nullptr, nullptr, &parts};
  ConversionState state;
  std::string status;
  // One triangle's worth of vertices, used kMaxShownFacets + 1 times.
  scene::IndexedMesh huge;
  huge.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  huge.Triangles.assign(kMaxShownFacets + 1, {0, 1, 2});
  const WholeModel model = [&](const core::PlacedCells&, std::string& modelStatus, const core::CancelFlag&) {
    modelStatus = "Huge.";
    PlateModel built;
    built.Mesh = huge;
    return built;
  };
  const WholeModelPreview small = [](const core::PlacedCells&, const core::CancelFlag&) {
    scene::IndexedMesh base;
    base.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    base.Triangles = {{0, 1, 2}};
    return WholePreview{base, {{0, 0, 0}, {1, 1, 0}}, PreviewDot(PlateOptions{}), {}, false};
  };
  ConvertTextToWhole(state, plate, "a", {}, model, status, nullptr, small);
  ASSERT_EQ(state.FreeForms.size(), 1u);
  EXPECT_EQ(state.FreeForms.front()->ChildCount(), 2);
  const scene::TGLFreeForm* shown = state.FreeForms.front();
  try {
    ConvertTextToWhole(state, plate, "ab", {}, model, status);
    FAIL() << "the model shown whole was not refused";
  } catch (const EPlateValue& error) {
    EXPECT_STREQ(error.what(),
                 "The plate has 2.5 million facets, more than the 2.5 million the window shows: "
                 "take fewer cells, or write it with veltrane-cli");
  }
  ASSERT_EQ(state.FreeForms.size(), 1u);
  EXPECT_EQ(state.FreeForms.front(), shown);
}

// Every builder a Convert runs off the window's thread looks at its cancel flag as it builds:
// once the flag is set it stops with core::ECancelled, whatever it builds.
TEST(CancelledBuild, EveryBuilderStopsOnceItsFlagIsSet) {
  const core::PlacedCells cells = CellsOf("Room 1", 10);
  PlateOptions apart;
  apart.RaisedApart = true;
  PlateOptions upright;
  upright.Orient = Orientation::Upright;
  upright.Shape = DotShape::Cone;
  const shapes::Font font = OpenSignFont("");
  const struct {
    const char* Name;
    std::function<void(const core::CancelFlag&)> Build;
  } builders[] = {
      {"solid plate", [&](const core::CancelFlag& c) { BuildSolidPlate(cells, {}, c); }},
      {"its preview's base", [&](const core::CancelFlag& c) { BuildSolidPlateParts(cells, {}, c); }},
      {"two parts", [&](const core::CancelFlag& c) { BuildPlateModel(cells, apart, c); }},
      {"upright", [&](const core::CancelFlag& c) { BuildPlateModel(cells, upright, c); }},
      {"sign", [&](const core::CancelFlag& c) { BuildSign(PlanSign(cells, "Room 1", {}, {}, font), {}, c); }},
  };
  std::atomic<bool> cancel{false};
  for (const auto& builder : builders) {
    EXPECT_NO_THROW(builder.Build(core::CancelFlag(&cancel))) << builder.Name;
    cancel = true;
    EXPECT_THROW(builder.Build(core::CancelFlag(&cancel)), core::ECancelled) << builder.Name;
    cancel = false;
  }
}

// A conversion whose build is cancelled changes nothing: the plate shown, its cells and the
// status line stay.
TEST(CancelledBuild, ConversionLeavesThePlateShown) {
  scene::TGLScene root;
  PartLibrary parts(test::DataDir());
  const PlateScene plate{&root.Objects(), nullptr, nullptr, &parts};
  ConversionState state;
  std::string status;
  ConvertTextToSolid(state, plate, "ab", {}, {}, status);
  const FreeFormList shown = state.FreeForms;
  const std::string before = status;
  std::atomic<bool> cancel{false};
  TextOptions options;
  options.RunBuild = [&](const TextOptions::Build& build) {
    cancel = true;  // as the window's Cancel does while the build runs
    build(core::CancelFlag(&cancel));
  };
  EXPECT_THROW(ConvertTextToSolid(state, plate, "Room 101", options, {}, status), core::ECancelled);
  EXPECT_EQ(state.FreeForms, shown);
  EXPECT_EQ(state.Cells.size(), 2u);
  EXPECT_EQ(status, before);
}

}  // namespace
}  // namespace veltrane::plate
