// SPDX-License-Identifier: GPL-3.0-or-later
// Plane shapes: faces cut into triangles, unions of contours, distances and contacts between
// outlines, fonts read by FreeType and print text set with closest-point spacing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shapes/contour_union.h"
#include "shapes/face_triangulation.h"
#include "shapes/font.h"
#include "shapes/plane.h"
#include "shapes/text_setting.h"
#include "test_support.h"

namespace veltrane::shapes {
namespace {

Ring Square(double x0, double y0, double side, bool counterClockwise = true) {
  Ring ring{{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
  if (!counterClockwise) std::reverse(ring.begin(), ring.end());
  return ring;
}

// The points of `rings` and the rings as indices into them, for TriangulateFace.
struct FaceInput {
  std::vector<Point2> Points;
  std::vector<std::vector<std::uint32_t>> Rings;
  explicit FaceInput(const std::vector<Ring>& rings) {
    for (const Ring& ring : rings) {
      Rings.emplace_back();
      for (const Point2 p : ring) {
        Rings.back().push_back(static_cast<std::uint32_t>(Points.size()));
        Points.push_back(p);
      }
    }
  }
};

double TriangleArea(const std::vector<Point2>& p, const Triangle& t) {
  return SignedArea({p[t[0]], p[t[1]], p[t[2]]});
}

struct FaceCase {
  const char* Name;
  std::vector<Ring> Rings;
  double Area;
};

class TriangulateFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(TriangulateFaceTest, CoversTheFaceWithTrianglesOfItsPointsAlone) {
  const FaceInput input(GetParam().Rings);
  const std::vector<Triangle> triangles = TriangulateFace(input.Points, input.Rings);
  double area = 0;
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  for (const Triangle& t : triangles) {
    const double a = TriangleArea(input.Points, t);
    EXPECT_GT(a, 0) << "a triangle turns clockwise";
    area += a;
    for (int k = 0; k < 3; ++k) ++edges[{std::min(t[k], t[(k + 1) % 3]), std::max(t[k], t[(k + 1) % 3])}];
  }
  EXPECT_NEAR(area, GetParam().Area, 1e-9);
  // Every ring edge borders the face exactly once: the walls raised on it meet it.
  for (const auto& ring : input.Rings) {
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const std::uint32_t a = ring[k], b = ring[(k + 1) % ring.size()];
      const std::pair<std::uint32_t, std::uint32_t> edge{std::min(a, b), std::max(a, b)};
      EXPECT_EQ(edges[edge], 1) << "ring edge " << a << "-" << b;
    }
  }
  EXPECT_EQ(TriangulateFace(input.Points, input.Rings), triangles) << "not the same twice";
}

const FaceCase kFaces[] = {
    {"Square", {Square(0, 0, 4)}, 16},
    {"SquareWithAHole", {Square(0, 0, 4), Square(1, 1, 2, false)}, 12},
    // the hole turned the same way as the edge: nesting, not turning, tells them apart
    {"HoleTurnedLikeTheEdge", {Square(0, 0, 4), Square(1, 1, 2)}, 12},
    {"IslandInAHole", {Square(0, 0, 6), Square(1, 1, 4, false), Square(2, 2, 2)}, 36 - 16 + 4},
    {"TwoHoles", {Square(0, 0, 10), Square(1, 1, 2, false), Square(5, 5, 3, false)}, 100 - 4 - 9},
    {"Concave", {Ring{{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}}, 16 - 6},
};
INSTANTIATE_TEST_SUITE_P(Faces, TriangulateFaceTest, ::testing::ValuesIn(kFaces),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(TriangulateFace, RefusesRingsThatCrossTouchOrShareAPlace) {
  struct Bad {
    const char* Name;
    std::vector<Ring> Rings;
    const char* Message;
  };
  const Bad cases[] = {
      {"crossing", {Square(0, 0, 4), Square(3, 3, 2)}, "Two outlines of the face cross or touch"},
      {"point on an edge", {Square(0, 0, 4), Ring{{4, 2}, {5, 1}, {5, 3}}}, "A point of the face lies on an outline"},
      {"one place twice", {Square(0, 0, 4), Ring{{4, 4}, {5, 4}, {5, 5}}}, "Two points of the face lie at one place"},
  };
  for (const Bad& bad : cases) {
    const FaceInput input(bad.Rings);
    try {
      TriangulateFace(input.Points, input.Rings);
      ADD_FAILURE() << bad.Name << ": no error";
    } catch (const EFaceTriangulation& error) {
      EXPECT_STREQ(error.what(), bad.Message) << bad.Name;
    }
  }
}

TEST(UnionOfContours, MergesOverlapsAndTurnsOuterRingsCounterClockwise) {
  // Two overlapping squares, both clockwise as TrueType draws outer contours.
  const Rings merged = UnionOfContours({Square(0, 0, 2, false), Square(1, 1, 2, false)}, 1e-4);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_NEAR(SignedArea(merged[0]), 7, 1e-9);
  // An outer contour and a counter turned the other way: the counter stays a hole, clockwise.
  const Rings ring = UnionOfContours({Square(0, 0, 4), Square(1, 1, 2, false)}, 1e-4);
  ASSERT_EQ(ring.size(), 2u);
  std::multiset<double> areas;
  for (const Ring& r : ring) areas.insert(std::round(SignedArea(r) * 1e6) / 1e6);
  EXPECT_EQ(areas, (std::multiset<double>{-4, 16}));
  // A point that only bends the line by less than the cleaning distance is left out.
  const Rings cleaned = UnionOfContours({Ring{{0, 0}, {2, 0}, {4, 1e-6}, {4, 4}, {0, 4}}}, 1e-4);
  ASSERT_EQ(cleaned.size(), 1u);
  EXPECT_EQ(cleaned[0].size(), 4u);
}

TEST(PlaneDistances, LeastDistanceSpanAndContact) {
  const Rings a{Square(0, 0, 1)};
  EXPECT_NEAR(LeastDistance(a, {Square(1.5, 0, 1)}), 0.5, 1e-12);
  EXPECT_NEAR(LeastDistance(a, {Square(1.3, 1.4, 1)}), 0.5, 1e-12);  // corner to corner: 0.3, 0.4
  EXPECT_EQ(LeastDistance(a, {Square(0.5, 0.5, 1)}), 0);
  EXPECT_NEAR(SpanAt({Square(0, 0, 4), Square(1, 1, 2, false)}, 2), 2, 1e-12);

  constexpr double kNever = -std::numeric_limits<double>::infinity();
  const Rings tee{Ring{{1, 0}, {2, 0}, {2, 2}, {3, 2}, {3, 3}, {0, 3}, {0, 2}, {1, 2}}};
  struct Contact {
    const char* Name;
    Rings A, B;
    double Gap, Offset;
  };
  const Contact cases[] = {
      {"side by side", a, {Square(0, 0, 1)}, 0.5, 1.5},
      // b's bottom-left corner meets a's top-right corner 0.5 apart: 0.3 up, so 0.4 across
      {"corner to corner", a, {Square(0, 1.3, 1)}, 0.5, 1.4},
      {"too high to meet", a, {Square(0, 2, 1)}, 0.5, kNever},
      // a small square slides under the tee's bar until it is `gap` from the stem
      {"under an overhang", tee, {Square(0, 0, 0.5)}, 0.5, 2.5},
  };
  for (const Contact& c : cases) {
    const double offset = ContactOffset(c.A, c.B, c.Gap);
    if (std::isinf(c.Offset)) {
      EXPECT_EQ(offset, c.Offset) << c.Name;
    } else {
      EXPECT_NEAR(offset, c.Offset, 1e-12) << c.Name;
    }
  }
}

TEST(UpperCase, RaisesLettersOfEveryScriptAndSpellsSharpSAsTwo) {
  EXPECT_EQ(UpperCase(U"Room 101"), U"ROOM 101");
  EXPECT_EQ(UpperCase(U"Straße"), U"STRASSE");
  EXPECT_EQ(UpperCase(U"café ёж"), U"CAFÉ ЁЖ");
  EXPECT_TRUE(IsWordSpace(U' ') && IsWordSpace(U'\t') && IsWordSpace(U'\u00A0') && IsWordSpace(U'\u2003'));
  EXPECT_FALSE(IsWordSpace(U'\u200B') || IsWordSpace(U'A') || IsWordSpace(U'\n'));
}

// The default sign font, as the package depends on it.
Font LiberationSans() {
  const std::optional<std::string> file = FindFontFile("Liberation Sans");
  if (!file) ADD_FAILURE() << "fontconfig finds no Liberation Sans (fonts-liberation2)";
  return Font(test::ReadFile(file.value_or("")), file.value_or(""));
}

TEST(Font, FindsFacesByFamilyOnlyAndRefusesWhatIsNoFont) {
  const std::optional<std::string> found = FindFontFile("Liberation Sans");
  ASSERT_TRUE(found);
  EXPECT_EQ(std::filesystem::path(*found).filename(), "LiberationSans-Regular.ttf");
  EXPECT_FALSE(FindFontFile("No Such Family Anywhere"));
  try {
    Font("plain text, no font", "/tmp/notes.ttf");
    ADD_FAILURE() << "no error";
  } catch (const EFont& error) {
    EXPECT_STREQ(error.what(), "Font file \"/tmp/notes.ttf\" is not a font FreeType can read");
  }
  const Font font = LiberationSans();
  EXPECT_EQ(font.Name(), "Liberation Sans");
  EXPECT_FALSE(font.Slanted());
  try {
    font.Outline(U'中', 1);
    ADD_FAILURE() << "no error";
  } catch (const EFont& error) {
    EXPECT_EQ(std::string(error.what()), "The font Liberation Sans has no character \"中\" (U+4E2D)");
  }
}

TEST(Font, FlattensCurvesWithinTheTolerance) {
  const Font font = LiberationSans();
  constexpr double kTolerance = 2;  // font units
  const GlyphOutline coarse = font.Outline(U'O', kTolerance);
  const GlyphOutline fine = font.Outline(U'O', kTolerance / 1000);
  ASSERT_EQ(coarse.Contours.size(), 2u);
  EXPECT_EQ(coarse.Advance, 1593);
  // The fine outline's points lie on the curves; no chord of the coarse one strays further.
  double worst = 0;
  for (const Ring& ring : fine.Contours) {
    for (const Point2 p : ring) worst = std::max(worst, LeastDistance({Ring{p, p, p}}, coarse.Contours));
  }
  EXPECT_LE(worst, kTolerance * 1.001);
  EXPECT_GT(worst, kTolerance / 4) << "far finer than asked: too many facets";
  // A tolerance that would cut the curves of an @ into more points than a glyph may have.
  try {
    font.Outline(U'@', 1e-9);
    ADD_FAILURE() << "no error";
  } catch (const EFont& error) {
    EXPECT_EQ(std::string(error.what()),
              "The font Liberation Sans draws its character \"@\" (U+0040) with more than 20000 outline points: too "
              "many to raise");
  }
}

TEST(LetterFigures, MeasureTheFontsIAndO) {
  // Liberation Sans draws its I from (189, 0) to (380, 1409) and its O 1398 units wide.
  const LetterFigures f = MeasureLetters(LiberationSans(), 16, 0.01);
  EXPECT_NEAR(f.Height, 16, 1e-9);
  EXPECT_NEAR(f.Stroke, 16.0 * 191 / 1409, 1e-6);
  EXPECT_NEAR(f.OWidth, 16.0 * 1398 / 1409, 1e-3);
}

double GapBetween(const SetText& text, std::size_t a, std::size_t b) {
  return LeastDistance(text.Glyphs.at(a).Outline, text.Glyphs.at(b).Outline);
}

TEST(SetLines, NeighboursStandTheGapApartAtTheirClosestPoints) {
  const Font font = LiberationSans();
  TextStyle style;
  // Straight, round, slanted and overhanging neighbours alike.
  for (const char32_t* pair : {U"II", U"OO", U"AV", U"LT", U"T.", U"WA", U"-Y", U"1A"}) {
    const SetText text = SetLines(font, {pair}, style);
    ASSERT_EQ(text.Glyphs.size(), 2u);
    EXPECT_NEAR(GapBetween(text, 0, 1), style.Gap, 1e-9) << std::string(pair, pair + 2).c_str();
    EXPECT_GE(text.Glyphs[1].Box.MinX, text.Glyphs[0].Box.MinX);
  }
  // A word space adds the space's width (569 units of the I's 1409 at 16 mm) to the gap.
  const SetText words = SetLines(font, {U"I  I"}, style);
  EXPECT_NEAR(GapBetween(words, 0, 1), style.Gap + 2 * 569 * 16.0 / 1409, 1e-9);
  EXPECT_EQ(LeastLetterGap(words), std::numeric_limits<double>::infinity());
  // A letter three back is kept the gap away too: the bar of the second T from the first's.
  const SetText bars = SetLines(font, {U"T.T"}, style);
  EXPECT_GE(GapBetween(bars, 0, 2), style.Gap - 1e-9);
  EXPECT_NEAR(LeastLetterGap(bars), style.Gap, 1e-9);
}

TEST(SetLines, LinesKeepTheirSpacingAndAlignment) {
  const Font font = LiberationSans();
  TextStyle style;
  style.LineSpacing = 1.5;
  const SetText left = SetLines(font, {U"III", U"I"}, style);
  ASSERT_EQ(left.Glyphs.size(), 4u);
  EXPECT_NEAR(left.Glyphs[0].Box.MinY - left.Glyphs[3].Box.MinY, 24, 1e-9);
  EXPECT_NEAR(left.Glyphs[0].Box.MinX, 0, 1e-9);
  EXPECT_NEAR(left.Glyphs[3].Box.MinX, 0, 1e-9);
  style.Alignment = Align::Center;
  const SetText centred = SetLines(font, {U"III", U"I"}, style);
  EXPECT_NEAR(centred.Glyphs[3].Box.MinX + centred.Glyphs[3].Box.MaxX,
              centred.Glyphs[1].Box.MinX + centred.Glyphs[1].Box.MaxX, 1e-9);
  // An empty line keeps its place.
  const SetText gap = SetLines(font, {U"I", U"", U"I"}, style);
  EXPECT_NEAR(gap.Glyphs[0].Box.MinY - gap.Glyphs[1].Box.MinY, 48, 1e-9);
}

TEST(SetLines, RefusesACharacterWithoutAnOutline) {
  try {
    SetLines(LiberationSans(), {U"A\u200BB"}, {});
    ADD_FAILURE() << "no error";
  } catch (const EFont& error) {
    EXPECT_EQ(std::string(error.what()), "The font Liberation Sans has no outline for its character \"\u200B\" (U+200B)");
  }
}

}  // namespace
}  // namespace veltrane::shapes
