// SPDX-License-Identifier: GPL-3.0-or-later
// The print job's helpers: the materials a file lists, the language it states, the transforms
// that place parts and objects.
#include "job/print_job.h"
#include "job/colour_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace veltrane::job {
namespace {

// Builds the one mesh that every part in these tests holds: a single triangle spanning x 0..2, y
// 0..1 and z 0..0.5. With one triangle a part, a triangle count equals the number of parts placed,
// and the uneven sides show which axis a turn has moved. Each call allocates a new mesh, so
// comparing pointers tells a shared mesh from an equal copy.
std::shared_ptr<const scene::IndexedMesh> Triangle() {
  auto mesh = std::make_shared<scene::IndexedMesh>();
  mesh->Vertices = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0.5f}};
  mesh->Triangles = {{0, 1, 2}};
  return mesh;
}

// The offset goes into row 3, as points are row vectors multiplied from the left; in column 3 it
// would not move them.
scene::TMatrix4f Translation(float x, float y, float z) {
  scene::TMatrix4f m = scene::IdentityMatrix();
  m[3] = {x, y, z, 1};
  return m;
}

// A quarter turn about z: x onto y, y onto -x.
scene::TMatrix4f QuarterTurn() {
  return {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

TEST(PrintJob, ListsEachMaterialOnceInTheOrderOfFirstUse) {
  const Material plate{"Plate", {243, 168, 45}};
  const Material dots{"Dots", {204, 204, 204}};
  const Material dotsInRed{"Dots", {255, 0, 0}};
  PrintJob job;
  job.Objects.resize(2);
  job.Objects[0].Parts = {{"a", dots, Triangle()}, {"b", {}, Triangle()}, {"c", plate, Triangle()}};
  job.Objects[1].Parts = {{"d", plate, Triangle()}, {"e", dotsInRed, Triangle()}, {"f", dots, Triangle()}};
  // "b" has no material and adds no entry; "c" and "d" share plate, which is listed once. The red
  // Dots stay apart from the grey ones, since the colour counts as well as the name.
  EXPECT_EQ(DistinctMaterials(job), (std::vector<Material>{dots, plate, dotsInRed}));
  EXPECT_EQ(TriangleCount(job), 6u);
  job.Objects[1].CopyTransforms = {Translation(50, 0, 0), Translation(100, 0, 0)};
  EXPECT_EQ(TriangleCount(job), 3u + 3u * 3u);  // the second object printed three times
  ASSERT_EQ(Placements(job.Objects[1]).size(), 3u);
  // Index 2 is the second copy, [3][0] its x offset: copies follow in the order they were given.
  EXPECT_EQ(Placements(job.Objects[1])[2][3][0], 100.0f);
}

TEST(PrintJob, StatesTheObjectsLanguageOnlyWhereTheyAgree) {
  struct Case {
    std::vector<std::string> Languages;
    std::string Stated;
  };
  // An object without a language counts as disagreeing: "en" beside "" gives "und", not "en".
  const Case cases[] = {
      {{}, "und"},           {{""}, "und"},      {{"de"}, "de"},
      {{"de", "de"}, "de"},  {{"de", "fr"}, "und"}, {{"en", ""}, "und"},
  };
  for (const Case& c : cases) {
    PrintJob job;
    for (const std::string& language : c.Languages) job.Objects.emplace_back().Metadata.Language = language;
    EXPECT_EQ(JobLanguage(job), c.Stated) << c.Languages.size() << " objects";
  }
}

TEST(PrintJob, TransformsApplyThePartsFirstAndTheBuildAfter) {
  EXPECT_TRUE(IsIdentity(scene::IdentityMatrix()));
  scene::TMatrix4f negativeZero = scene::IdentityMatrix();
  // -0.0f equals 0.0f but differs in its sign bit, so a bytewise comparison would fail here.
  negativeZero[3][0] = -0.0f;
  EXPECT_TRUE(IsIdentity(negativeZero));
  // No tolerance: even an offset of 1e-30 makes the matrix something other than the identity.
  EXPECT_FALSE(IsIdentity(Translation(0, 0, 1e-30f)));

  // Moved 10 along x, then turned: the point lands on y = 10.
  const scene::TMatrix4f both = Then(Translation(10, 0, 0), QuarterTurn());
  EXPECT_EQ(both[3][0], 0.0f);
  EXPECT_EQ(both[3][1], 10.0f);
  // In the other order the turn leaves the origin where it is and the move then takes it to x =
  // 10.
  EXPECT_EQ(Then(QuarterTurn(), Translation(10, 0, 0))[3][0], 10.0f);

  Object object;
  object.Parts = {{"a", {}, Triangle(), Translation(10, 0, 0)}, {"b", {}, Triangle()}};
  object.BuildTransform = QuarterTurn();
  const scene::MeshBounds bounds = BedBounds(object);
  // Part a spans x 10..12, part b 0..2, y 0..1; turned: x from -1 to 0, y from 0 to 12.
  EXPECT_EQ(bounds.Min, (scene::TAffineVector{-1, 0, 0}));
  EXPECT_EQ(bounds.Max, (scene::TAffineVector{0, 12, 0.5f}));
  // An object without parts gives a zero corner, not the infinite or inverted limits of an empty
  // search.
  EXPECT_EQ(BedBounds(Object{}).Max, (scene::TAffineVector{}));
}

TEST(PrintJob, OfOneMeshHoldsItUnmovedWithoutAMaterial) {
  const auto mesh = Triangle();
  const PrintJob job = SingleMeshJob(mesh, "Room 101", "Door");
  EXPECT_EQ(job.Title, "Room 101");
  ASSERT_EQ(job.Objects.size(), 1u);
  EXPECT_EQ(job.Objects[0].Name, "Door");
  ASSERT_EQ(job.Objects[0].Parts.size(), 1u);
  // Compares pointers: the job shares the caller's mesh instead of copying it.
  EXPECT_EQ(job.Objects[0].Parts[0].Mesh, mesh);
  EXPECT_TRUE(job.Objects[0].Parts[0].Material.IsNone());
  EXPECT_TRUE(IsIdentity(job.Objects[0].Parts[0].Transform));
  EXPECT_TRUE(IsIdentity(job.Objects[0].BuildTransform));
}

// Colours as --colors and the window name them: CSS names in any case and #RRGGBB, the rest
// refused.
TEST(JobColours, NamesAndHexReadAsCssReadsThem) {
  struct Case {
    const char* Text;
    Colour Expected;
  };
  const Case cases[] = {
      {"black", {0, 0, 0, 255}},       {"WHITE", {255, 255, 255, 255}}, {"Grey", {128, 128, 128, 255}},
      {"gray", {128, 128, 128, 255}},  {"orange", {255, 165, 0, 255}},  {"navy", {0, 0, 128, 255}},
      {"#1a2B3c", {26, 43, 60, 255}}, {"#FFFFFF", {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    const std::optional<Colour> colour = ParseColour(c.Text);
    ASSERT_TRUE(colour) << c.Text;
    EXPECT_EQ(*colour, c.Expected) << c.Text;
  }
  // Refused are wrong lengths, non-hex digits, a missing #, and names with extra letters or
  // spaces; nothing is trimmed.
  for (const char* bad : {"", "#12345", "#1234567", "#GG0000", "1a2b3c", "blackk", " black", "dark blue"}) {
    EXPECT_FALSE(ParseColour(bad)) << bad;
  }
  // Hex comes out in capitals, whatever case was read: 26, 43, 60 are 1A, 2B, 3C.
  EXPECT_EQ(ColourText({26, 43, 60, 255}), "#1A2B3C");
  EXPECT_EQ(ColourName({255, 255, 255, 255}), "white");
  // Both spellings parse to this colour, but only "gray" is written back.
  EXPECT_EQ(ColourName({128, 128, 128, 255}), "gray");
  // A colour without a name falls back to its hex text.
  EXPECT_EQ(ColourName({26, 43, 60, 255}), "#1A2B3C");
}

}  // namespace
}  // namespace veltrane::job
