// SPDX-License-Identifier: GPL-3.0-or-later
// A plate printed in two colours and standing, as lib3mf reads its 3MF: one object whose
// triangles carry their part's base material and its colour, placed on the bed by its build
// item's transform.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "formats/three_mf.h"
#include "job/colour_names.h"
#include "lib3mf_support.h"
#include "plate/plate_model.h"
#include "plate/print_jobs.h"
#include "walk_text.h"

namespace veltrane {
namespace {

#ifdef VELTRANE_HAVE_LIB3MF
TEST(PrintFiles, TheTwoPartsCarryTheirMaterialsAndStandOnTheBed) {
  plate::PlateOptions options;
  options.RaisedApart = true;
  options.Orient = plate::Orientation::Upright;
  options.Shape = plate::DotShape::Cone;
  plate::PlateModel model = plate::BuildPlateModel(test::CellsOf("Hello"), options);
  const std::size_t plateTriangles = model.Mesh.Triangles.size();
  const std::size_t raisedTriangles = model.Raised->Triangles.size();
  const plate::PlateColours colours{*job::ParseColour("navy"), *job::ParseColour("#FFCC00")};
  job::ObjectMetadata metadata;
  metadata.Title = "Hello";
  const job::PrintJob job = plate::ModelJob(std::move(model), metadata, "Braille plate", colours, "Raised dots");

  const test::Read3mf read = test::ReadPackage(formats::ThreeMfBytes(job));
  ASSERT_TRUE(read.Read);
  EXPECT_EQ(read.Warnings, 0u);
  using Material = std::pair<std::string, std::array<unsigned, 4>>;
  EXPECT_EQ(read.Materials, (std::vector<Material>{{"Plate", {0, 0, 128, 255}}, {"Raised", {255, 204, 0, 255}}}));
  ASSERT_EQ(read.Objects.size(), 1u);
  const std::vector<unsigned>& materials = read.Objects[0].Materials;
  ASSERT_EQ(materials.size(), plateTriangles + raisedTriangles);
  for (std::size_t t = 0; t < materials.size(); ++t) {
    ASSERT_EQ(materials[t], t < plateTriangles ? 0u : 1u) << "triangle " << t;
  }
  // A quarter turn about x: the plate's y up, its face (z) to the front (-y), nothing lifted:
  // the foot stands on the bed.
  ASSERT_EQ(read.Items.size(), 1u);
  const std::array<float, 12>& m = read.Items[0].Transform;
  EXPECT_EQ((std::array<float, 3>{m[0], m[1], m[2]}), (std::array<float, 3>{1, 0, 0}));
  EXPECT_EQ((std::array<float, 3>{m[3], m[4], m[5]}), (std::array<float, 3>{0, 0, 1}));
  EXPECT_EQ((std::array<float, 3>{m[6], m[7], m[8]}), (std::array<float, 3>{0, -1, 0}));
  EXPECT_EQ(m[11], 0);
}
#else
TEST(PrintFiles, TheTwoPartsCarryTheirMaterialsAndStandOnTheBed) {
  GTEST_SKIP() << "lib3mf is not installed (tools/install-deps --test installs it)";
}
#endif

}  // namespace
}  // namespace veltrane
