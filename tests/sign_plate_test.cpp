// SPDX-License-Identifier: GPL-3.0-or-later
// The sign: one closed, oriented solid whose raised letters measure what the rules for tactile
// characters ask (height and stroke of the I, width of the O, the gap between neighbours, line
// spacing, the braille's distance), the dots where the braille code puts them, and the values
// it refuses. Every figure is measured on the mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/layout.h"
#include "mesh_checks.h"
#include "plate/dot_profile.h"
#include "plate/part_library.h"
#include "plate/plate_options.h"
#include "plate/sign_conversion.h"
#include "plate/sign_options.h"
#include "plate/sign_plate.h"
#include "plate/solid_conversion.h"
#include "plate/solid_plate.h"
#include "scene/scene_object.h"
#include "sign_measure.h"
#include "test_support.h"
#include "walk_text.h"

namespace veltrane::plate {
namespace {

using shapes::Point2;

using test::CellsOf;

const shapes::Font& DefaultFont() {
  static const shapes::Font font = OpenSignFont("");
  return font;
}

std::string FontFolderFile(const char* family, const char* file) {
  const std::optional<std::string> found = shapes::FindFontFile(family);
  return found ? (std::filesystem::path(*found).parent_path() / file).string() : file;
}

struct SignCase {
  const char* Name;
  const char* Text;     // the braille's
  const char* Print;    // the raised letters: "II O", or two lines with the I's first
  int Cols;
  std::function<void(PlateOptions&, SignOptions&)> Adjust;
};

void Plain(PlateOptions&, SignOptions&) {}
void Preset(PlateOptions& p, const char* name) { p.Size = *FindSizePreset(name); }

const SignCase kSigns[] = {
    {"OneLetter", "I", "I", 10, Plain},
    {"Figures", "Office", "II O", 10, Plain},
    {"TwoLines", "Room 12", "II\nIO", 10, Plain},
    {"Centred", "Wide braille row", "II\nIO", 20,
     [](PlateOptions&, SignOptions& s) { s.Alignment = shapes::Align::Center; }},
    {"CentredTwoRows", "Two rows here", "II O", 5,
     [](PlateOptions&, SignOptions& s) { s.Alignment = shapes::Align::Center; }},
    {"Hole", "Key", "II O", 10, [](PlateOptions& p, SignOptions&) { p.HoleDiameter = 5; }},
    {"RoundedAndCut", "Cut", "II O", 10,
     [](PlateOptions& p, SignOptions&) {
       p.CornerRadius = 3;
       p.CornerCut = true;
     }},
    {"KeyTag", "Tag", "II O", 10, [](PlateOptions&, SignOptions& s) { s.LetterHeight = 5; }},
    {"Marburg", "Marburg", "II O", 10, [](PlateOptions& p, SignOptions&) { Preset(p, "marburg"); }},
    {"Nls", "Nls", "II O", 10, [](PlateOptions& p, SignOptions&) { Preset(p, "nls"); }},
    {"ClassicCones", "Classic", "II O", 10,
     [](PlateOptions& p, SignOptions&) {
       Preset(p, "classic");
       p.Shape = DotShape::Cone;
     }},
    {"TallDeepWideSpaced", "Big", "II\nIO", 10,
     [](PlateOptions& p, SignOptions& s) {
       s.LetterHeight = 51;
       s.LetterDepth = 1.5;
       s.LineSpacing = 170;
       s.LetterGap = 5;
       s.BrailleGap = 12;
       p.Base = 3;
     }},
};

class SignTest : public ::testing::TestWithParam<SignCase> {
 protected:
  void SetUp() override {
    GetParam().Adjust(m_plate, m_sign);
    m_sign.PrintText = GetParam().Print;
    m_cells = CellsOf(GetParam().Text, GetParam().Cols);
    m_built = BuildSign(m_cells, GetParam().Text, m_plate, m_sign, DefaultFont());
  }

  const scene::IndexedMesh& Mesh() const { return m_built.Mesh; }
  float Top() const { return static_cast<float>(m_plate.Base + m_sign.LetterDepth); }
  float Apex() const { return static_cast<float>(m_plate.Base + m_plate.Size.DotHeight); }
  bool TwoLines() const { return std::string(GetParam().Print).find('\n') != std::string::npos; }

  // Where the braille code puts each raised dot, relative to the first row's left edge (or its
  // middle, centred): dots 1-3 down the left column, 4-6 down the right, rows LinePitch apart.
  std::vector<Point2> ExpectedDots() const {
    const BrailleSize& s = m_plate.Size;
    std::map<int, int> lastCol;
    for (const auto& c : m_cells) lastCol[c.Row] = std::max(lastCol[c.Row], c.Col);
    std::vector<Point2> dots;
    for (const auto& c : m_cells) {
      const double width = lastCol[c.Row] * s.CellPitch + s.DotPitch + s.DotDiameter;
      const double left = m_sign.Alignment == shapes::Align::Center ? -width / 2 : 0;
      for (int dot = 1; dot <= 6; ++dot) {
        if (!c.Cell.Dot(dot)) continue;
        dots.push_back({left + s.DotDiameter / 2 + c.Col * s.CellPitch + (dot > 3 ? s.DotPitch : 0),
                        -c.Row * s.LinePitch - ((dot - 1) % 3) * s.DotPitch});
      }
    }
    std::sort(dots.begin(), dots.end(), [](auto a, auto b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    return dots;
  }

  PlateOptions m_plate;
  SignOptions m_sign;
  core::PlacedCells m_cells;
  Sign m_built;
};

TEST_P(SignTest, IsOneClosedOrientedManifoldOfTheSameBytesEachTime) {
  const test::EdgeReport edges = test::CheckEdges(Mesh());
  EXPECT_EQ(edges.Repeated, 0u);
  EXPECT_EQ(edges.Unpaired, 0u);  // a T-junction leaves an edge whose reverse no triangle has
  EXPECT_EQ(edges.UnusedVertices, 0u);
  EXPECT_EQ(edges.DuplicateVertices, 0u);
  EXPECT_EQ(edges.Degenerate, 0u);
  EXPECT_EQ(test::CoincidentTriangles(Mesh()), 0u);
  const int holes = m_plate.HoleDiameter > 0 ? 1 : 0;
  EXPECT_EQ(test::EulerCharacteristic(Mesh()), 2 - 2 * holes);

  // Outward normals and no face over another: the volume is the plate's, the letters' and the
  // dots', each counted once.
  const DotMesh dot = BuildDotMesh(m_plate);
  const double expected = m_plate.Base * test::AreaAt(Mesh(), 0.0f) +
                          m_sign.LetterDepth * test::AreaAt(Mesh(), Top()) +
                          static_cast<double>(test::Apexes(Mesh(), Apex()).size()) * test::DotVolume(dot);
  EXPECT_NEAR(test::SignedVolume(Mesh()) / expected, 1.0, 1e-5);
  for (const auto& t : Mesh().Triangles) {
    const test::Vec a = test::At(Mesh(), t[0]), b = test::At(Mesh(), t[1]), c = test::At(Mesh(), t[2]);
    const double nz = test::Cross(test::Sub(b, a), test::Sub(c, a)).z;
    if (a.z == b.z && b.z == c.z) {
      ASSERT_TRUE(a.z == 0 ? nz < 0 : nz > 0) << "a flat face points inwards at z " << a.z;
    }
  }

  const Sign again = BuildSign(m_cells, GetParam().Text, m_plate, m_sign, DefaultFont());
  EXPECT_EQ(again.Mesh.Vertices, Mesh().Vertices);
  EXPECT_EQ(again.Mesh.Triangles, Mesh().Triangles);
  const auto b = scene::BoundsOf(Mesh());
  EXPECT_EQ(b.Min.x, 0);
  EXPECT_EQ(b.Min.y, 0);
  EXPECT_EQ(b.Min.z, 0);
  EXPECT_EQ(b.Max.z, std::max(Top(), Apex()));
}

TEST_P(SignTest, LettersMeasureWhatTheRulesAsk) {
  const std::vector<test::LetterTop> letters = test::LetterTops(Mesh(), Top());
  const double h = m_sign.LetterHeight;
  const std::string print = GetParam().Print;
  ASSERT_EQ(letters.size(), static_cast<std::size_t>(std::count_if(print.begin(), print.end(), [](char c) {
              return c != ' ' && c != '\n';
            })));
  // The I: its height, and its stroke half way up (Liberation Sans: 191 of 1409 units).
  const test::LetterTop& i = letters[0];
  EXPECT_NEAR(i.Box.Height(), h, 1e-4);
  const double stroke = shapes::SpanAt(i.Outline, (i.Box.MinY + i.Box.MaxY) / 2);
  EXPECT_NEAR(stroke, h * 191 / 1409, 1e-4);
  EXPECT_LE(stroke, kMaxStrokeRatio * h);
  if (letters.size() == 1) return;

  const test::LetterTop& o = letters.back();
  EXPECT_GE(o.Box.Width(), kMinOWidthRatio * h);
  EXPECT_LE(o.Box.Width(), kMaxOWidthRatio * h);
  // The gap in "II", closest points, and the least gap between any two letters of a word.
  const double gap = shapes::LeastDistance(letters[0].Outline, letters[1].Outline);
  EXPECT_NEAR(gap, m_sign.LetterGap.value_or(h >= 16 ? kDefaultLetterGap : kDefaultLetterGap * h / 16), 1e-4);
  if (h >= kMinSignLetterHeight) {
    EXPECT_GE(gap, kMinLetterGap - 1e-4);
    EXPECT_LE(gap, kMaxGapStrokes * stroke + 1e-4);
  }
  EXPECT_NEAR(m_built.Figures.LeastGap, gap, 1e-4);
  if (TwoLines()) {
    // Baseline to baseline: the bottoms of the two lines' first I.
    EXPECT_NEAR(letters[0].Box.MinY - letters[2].Box.MinY, m_sign.LineSpacing / 100 * h, 1e-4);
    if (m_sign.Alignment == shapes::Align::Center) {
      EXPECT_NEAR(letters[0].Box.MinX + letters[1].Box.MaxX, letters[2].Box.MinX + letters[3].Box.MaxX, 1e-4);
    } else {
      EXPECT_NEAR(letters[0].Box.MinX, letters[2].Box.MinX, 1e-4);
    }
  }
}

TEST_P(SignTest, BrailleStandsBelowTheLettersAtItsPresetPitches) {
  const std::vector<Point2> apexes = test::Apexes(Mesh(), Apex());
  const std::vector<Point2> expected = ExpectedDots();
  ASSERT_EQ(apexes.size(), expected.size());
  const double dx = apexes[0].x - expected[0].x, dy = apexes[0].y - expected[0].y;
  for (std::size_t k = 0; k < apexes.size(); ++k) {
    EXPECT_NEAR(apexes[k].x, expected[k].x + dx, 1e-4) << "dot " << k;
    EXPECT_NEAR(apexes[k].y, expected[k].y + dy, 1e-4) << "dot " << k;
  }
  // Every foot at least the braille gap from every letter, all of them below the lowest ink.
  shapes::Rings letters;
  double lowest = std::numeric_limits<double>::infinity();
  for (const test::LetterTop& letter : test::LetterTops(Mesh(), Top())) {
    letters.insert(letters.end(), letter.Outline.begin(), letter.Outline.end());
    lowest = std::min(lowest, letter.Box.MinY);
  }
  const double r = m_plate.Size.DotDiameter / 2;
  double nearest = std::numeric_limits<double>::infinity();
  for (const Point2 p : apexes) {
    nearest = std::min(nearest, shapes::LeastDistance({shapes::Ring{p, p, p}}, letters) - r);
    EXPECT_LT(p.y + r, lowest);
  }
  EXPECT_GE(nearest, m_sign.BrailleGap - 1e-4);
  EXPECT_LE(nearest, m_sign.BrailleGap + 2 * m_plate.Size.DotPitch + 1e-4) << "the braille is not under the text";
  // Left aligned, the braille and the print start at one edge.
  if (m_sign.Alignment == shapes::Align::Left) {
    double leftInk = std::numeric_limits<double>::infinity();
    for (const auto& ring : letters) {
      for (const Point2 p : ring) leftInk = std::min(leftInk, p.x);
    }
    EXPECT_NEAR(dx, leftInk, 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Signs, SignTest, ::testing::ValuesIn(kSigns),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(SignValues, RefusedWithTheValueAndTheRule) {
  struct Refused {
    std::function<void(PlateOptions&, SignOptions&)> Adjust;
    std::string Message;
  };
  // "ROOM 101" stands as high as its O (-20 to 1430 of the I's 1409 units); its braille, two
  // rows, 10.1 + 2 x 2.5 + 1.55; the margins 4 each, the hole's rim 1 each.
  const double plateHeight = 16.0 * 1450 / 1409 + 9.5 + 10.1 + 2 * 2.5 + 1.55 + 2 * 4;
  // 180 I's, each 191 units wide, 3.5 apart, and the margins.
  const double iWidth = 16.0 * 191 / 1409, rowWidth = 180 * iWidth + 179 * 3.5 + 2 * 4;
  const Refused cases[] = {
      {[](PlateOptions&, SignOptions& s) { s.LetterHeight = 2; },
       "Letter height 2 mm is less than 3 mm, the least that prints as letters"},
      {[](PlateOptions&, SignOptions& s) { s.LetterHeight = 52; },
       "Letter height 52 mm is more than 51 mm, the most the ADA allows for tactile characters (16 to 51 mm)"},
      {[](PlateOptions&, SignOptions& s) { s.LetterDepth = 0.79; },
       "Letter depth 0.79 mm is less than 0.8 mm, the least the ADA allows for raised characters"},
      {[](PlateOptions&, SignOptions& s) { s.LetterDepth = 11; }, "Letter depth 11 mm is more than 10 mm"},
      {[](PlateOptions&, SignOptions& s) { s.LineSpacing = 134; },
       "Line spacing 134 % is outside the ADA range of 135 to 170 % of the letter height, baseline to baseline"},
      {[](PlateOptions&, SignOptions& s) { s.LineSpacing = 171; },
       "Line spacing 171 % is outside the ADA range of 135 to 170 % of the letter height, baseline to baseline"},
      {[](PlateOptions&, SignOptions& s) { s.BrailleGap = 9.4; },
       "Braille gap 9.4 mm is less than 9.5 mm, the least the ADA allows between braille and raised characters"},
      {[](PlateOptions&, SignOptions& s) { s.LetterGap = 3.1; },
       "Letter gap 3.1 mm is outside the ADA range of 3.2 mm to 4 strokes (" + MmText(4 * iWidth) +
           " for these letters)"},
      {[](PlateOptions&, SignOptions& s) { s.LetterGap = 8.7; },
       "Letter gap 8.7 mm is outside the ADA range of 3.2 mm to 4 strokes (" + MmText(4 * iWidth) +
           " for these letters)"},
      {[](PlateOptions&, SignOptions& s) { s.LetterGap = 0.4; },
       "Letter gap 0.4 mm is less than 0.5 mm: neighbouring letters would print as one"},
      {[](PlateOptions&, SignOptions& s) { s.LetterHeight = std::nan(""); }, "Letter height must be a number"},
      {[](PlateOptions& p, SignOptions&) { p.Margin = 0.4; },
       "Margin 0.4 mm is too narrow for a sign: letters and dots need at least 0.5 mm of plate round them"},
      {[](PlateOptions& p, SignOptions&) { p.CornerRadius = 4.5; },
       "Corner radius 4.5 mm is more than the margin allows: at most 4 mm"},
      {[](PlateOptions& p, SignOptions&) { p.HoleDiameter = 60; },
       "Hole diameter 60 mm is too large for this plate: at most " + MmText(plateHeight - 2)},
      {[](PlateOptions&, SignOptions& s) { s.PrintText = std::string(2001, 'I'); },
       "The print text has 2001 characters: more than the limit of 2000"},
      {[](PlateOptions&, SignOptions& s) { s.PrintText = std::string(180, 'I'); },
       "The sign would be " + MmText(rowWidth) + " wide: more than 1000 mm"},
      {[](PlateOptions& p, SignOptions&) { p.Size.DotHeight = 0.9; },
       "Dot height 0.9 mm is more than the dot's radius 0.775 mm: a dome cannot be that high; take the cone"},
  };
  for (const Refused& refused : cases) {
    PlateOptions plate;
    SignOptions sign;
    sign.PrintText = "Room 101";
    refused.Adjust(plate, sign);
    try {
      BuildSign(CellsOf("Room 101"), "Room 101", plate, sign, DefaultFont());
      ADD_FAILURE() << "built: " << refused.Message;
    } catch (const EPlateValue& error) {
      EXPECT_EQ(error.what(), refused.Message);
    }
  }
}

// Counted before anything is built: 2400 cells of five finely faceted dots, rows close enough
// for the plate to stay under a metre.
TEST(SignValues, MoreFacetsThanASolidMayHaveAreRefusedBeforeBuilding) {
  PlateOptions plate;
  plate.ChordTolerance = 0.001;
  plate.Size.LinePitch = 8;
  SignOptions sign;
  sign.PrintText = "II";
  try {
    BuildSign(CellsOf(std::string(2400, 'y'), 20), "y", plate, sign, DefaultFont());
    ADD_FAILURE() << "built";
  } catch (const EPlateValue& error) {
    const std::string message = error.what();
    EXPECT_TRUE(message.starts_with("The sign would have about ")) << message;
    EXPECT_TRUE(message.ends_with(" million facets, more than the 16 million it may have: take fewer letters or cells"))
        << message;
  }
}

TEST(SignValues, KeyTagHeightsAreBuiltWithAWarning) {
  SignOptions sign;
  sign.LetterHeight = 3;
  const Sign tag = BuildSign(CellsOf("Key"), "Key", {}, sign, DefaultFont());
  EXPECT_EQ(tag.Warnings,
            std::vector<std::string>{"Letter height 3 mm is below the ADA minimum of 16 mm for tactile characters"});
  EXPECT_TRUE(BuildSign(CellsOf("Key"), "Key", {}, {}, DefaultFont()).Warnings.empty());
}

TEST(SignText, PrintLinesAreCapitalsWithoutEmptyEnds) {
  EXPECT_EQ(PrintLines("\n Room 101 \r\n\nConference\n\n"),
            (std::vector<std::u32string>{U"ROOM 101", U"", U"CONFERENCE"}));
  EXPECT_TRUE(PrintLines(" \n\t").empty());
}

TEST(SignText, WithoutLettersOrDotsOrAGlyphThereIsNoSign) {
  auto message = [](const std::string& text, const std::string& print) -> std::string {
    SignOptions sign;
    sign.PrintText = print;
    try {
      BuildSign(CellsOf(text), text, {}, sign, DefaultFont());
    } catch (const std::exception& error) {
      return error.what();
    }
    return "built";
  };
  EXPECT_EQ(message("Room", " \n "), "There is no print text for the sign: it needs letters to raise above the braille");
  EXPECT_EQ(message("-", "-"), "There is nothing to print: the text gives no braille cells");
  EXPECT_EQ(message("Room", "R\u4E2D"), "The font Liberation Sans has no character \"\u4E2D\" (U+4E2D)");
  // The braille keeps the text's case; the letters are capitals of the text itself.
  SignOptions sign;
  const Sign own = BuildSign(CellsOf("ab"), "ab", {}, sign, DefaultFont());
  sign.PrintText = "AB";
  const Sign given = BuildSign(CellsOf("ab"), "ab", {}, sign, DefaultFont());
  EXPECT_EQ(own.Mesh.Vertices, given.Mesh.Vertices);
}

TEST(SignFont, RefusesFacesThatCannotMakeTactileCharacters) {
  auto refusal = [](const std::string& file) -> std::string {
    try {
      const shapes::Font font = OpenSignFont(file);
      BuildSign(CellsOf("Ok"), "Ok", {}, {}, font);
    } catch (const std::exception& error) {
      return error.what();
    }
    return "built";
  };
  EXPECT_EQ(refusal(FontFolderFile("DejaVu Sans", "DejaVuSans-Bold.ttf")),
            "The font DejaVu Sans Bold cannot make tactile characters: the stroke of its I is 25.8 % of its "
            "height, and the ADA allows at most 15 %");
  EXPECT_EQ(refusal(FontFolderFile("Liberation Sans", "LiberationSans-Italic.ttf")),
            "The font Liberation Sans Italic is italic or oblique: tactile characters must be upright");
  EXPECT_EQ(refusal(FontFolderFile("DejaVu Sans", "DejaVuSans.ttf")), "built");

  test::TempDir dir;
  test::WriteFile(dir / "notes.ttf", "not a font");
  EXPECT_EQ(refusal((dir / "notes.ttf").string()),
            "Font file \"" + (dir / "notes.ttf").string() + "\" is not a font FreeType can read");
  EXPECT_EQ(refusal("/dev/zero"), "Font file \"/dev/zero\" is not a regular file");
  EXPECT_EQ(refusal((dir / "missing.ttf").string()), "File not found: \"" + (dir / "missing.ttf").string() + "\"");
  // A file over the limit is refused before a byte of it is read: a sparse one costs nothing.
  const auto large = dir / "large.ttf";
  test::WriteFile(large, "");
  std::filesystem::resize_file(large, kMaxFontFileBytes + 1);
  EXPECT_EQ(refusal(large.string()),
            "Font file \"" + large.string() + "\" is larger than the limit of 64 MiB for font files");
}

TEST(SignStatusLine, NamesTheSizeFacetsAndLetterFigures) {
  SignOptions sign;
  sign.PrintText = "II";
  const Sign built = BuildSign(CellsOf("II"), "II", {}, sign, DefaultFont());
  const std::string status = SignStatus(built);
  EXPECT_EQ(status, "Sign " + PlateSizeText(built.Mesh) + "; letters 16 mm high, stroke 2.17 mm, gap 3.5 mm.");
  sign.PrintText = "I";
  EXPECT_EQ(SignStatus(BuildSign(CellsOf("I"), "I", {}, sign, DefaultFont())).find("gap"), std::string::npos);
}


// What the window shows of a sign: in one colour the plate with its letters and the dots in the
// tiles' material; in two colours the plate in the plate's colour, and the letters and every dot
// in the raised part's, the letters a mesh of their own standing on the plate's top.
TEST(SignShown, InTwoColoursThePlateAndTheRaisedPartTakeTheirColours) {
  struct Case {
    const char* Name;
    bool Apart;
    const char* Plate;
    const char* Raised;
  };
  const Case cases[] = {{"one colour", false, SupportMaterial, SupportMaterial},
                        {"two colours", true, PlateColourMaterial, RaisedColourMaterial}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    scene::TGLScene root;
    PartLibrary parts(test::DataDir());
    ConversionState state;
    std::string status;
    PlateOptions options;
    options.RaisedApart = c.Apart;
    SignOptions sign;
    sign.PrintText = "II";
    ConvertTextToSign(state, {&root.Objects(), nullptr, nullptr, &parts}, "ab", {}, options, sign,
                      DefaultFont(), status);
    ASSERT_EQ(state.FreeForms.size(), 1u);
    const scene::TGLFreeForm& shown = *state.FreeForms.front();
    EXPECT_EQ(shown.Material.LibMaterialName(), c.Plate);
    // The plate's own mesh reaches the letters' tops only when the letters are part of it.
    float top = -1e9f;
    for (int m = 0; m < shown.Meshes.Count(); ++m) {
      const scene::TAffineVectorList& vertices = shown.Meshes[m].VertexList;
      for (int v = 0; v < vertices.Count(); ++v) top = std::max(top, vertices[v].z);
    }
    const float plateTop = static_cast<float>(options.Base) * kPreviewScale;
    const float letterTop = static_cast<float>(options.Base + sign.LetterDepth) * kPreviewScale;
    EXPECT_NEAR(top, c.Apart ? plateTop : letterTop, 1e-4f);
    // "a" and "b": three dots, and the letters apart in two colours.
    EXPECT_EQ(shown.ChildCount(), c.Apart ? 4 : 3);
    shown.ForEachChild([&](const scene::TGLBaseSceneObject& child) {
      EXPECT_EQ(dynamic_cast<const scene::TGLFreeForm&>(child).Material.LibMaterialName(), c.Raised);
    });
  }
}
}  // namespace
}  // namespace veltrane::plate
