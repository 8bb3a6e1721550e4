// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet's print jobs: one job per bed, one object per label on it, its copies placed as more
// placements of that one object, every plate lying on the bed where the packer put it.
#include "sheet/sheet_jobs.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/layout.h"
#include "core/translator.h"
#include "plate/solid_plate.h"

namespace veltrane::sheet {
namespace {

std::shared_ptr<const scene::IndexedMesh> Plate(const std::string& text) {
  const core::BasicTranslator basic;
  core::LayoutState state;
  core::PlacedCells cells;
  core::LayOutLines(state, basic.Translate(text).Lines, core::WrapMode::Cells,
                    [&cells](const core::PlacedCell& cell) { cells.push_back(cell); });
  return std::make_shared<const scene::IndexedMesh>(plate::BuildSolidPlate(cells, {}));
}

SheetLabel Label(const std::string& text, int copies) {
  SheetLabel label;
  label.Mesh = Plate(text);
  label.Name = "Label " + text;
  label.Metadata.SourceText = text;
  label.Metadata.Table = "basic";
  label.Metadata.SizePreset = "ada";
  label.Material = {"Braille plate", {243, 168, 45, 255}};
  label.Copies = copies;
  return label;
}

// Where a placement puts the plate's corners.
scene::MeshBounds Placed(const scene::IndexedMesh& mesh, const scene::TMatrix4f& m) {
  job::Object object;
  object.BuildTransform = m;
  object.Parts.push_back(job::Part{"", {}, std::make_shared<const scene::IndexedMesh>(mesh)});
  return job::BedBounds(object);
}

TEST(SheetJobsTest, CopiesArePlacementsOfTheLabelsObjectOnItsBed) {
  // Two labels 12.05 x 14.55 mm (one cell each, the ada size): 2 + 3 copies all on one bed.
  const std::vector<job::PrintJob> jobs =
      SheetJobs({Label("a", 2), Label("b", 3)}, {250, 210}, 5, "rooms");
  ASSERT_EQ(jobs.size(), 1u);
  const job::PrintJob& job = jobs[0];
  EXPECT_EQ(job.Title, "rooms");
  ASSERT_EQ(job.Objects.size(), 2u);
  EXPECT_EQ(job.Objects[0].Name, "Label a");
  EXPECT_EQ(job.Objects[0].Metadata.SourceText, "a");
  EXPECT_EQ(job.Objects[0].Metadata.SizePreset, "ada");
  EXPECT_EQ(job.Objects[0].CopyTransforms.size(), 1u);
  EXPECT_EQ(job.Objects[1].Name, "Label b");
  EXPECT_EQ(job.Objects[1].CopyTransforms.size(), 2u);
  ASSERT_EQ(job.Objects[1].Parts.size(), 1u);
  EXPECT_EQ(job.Objects[1].Parts[0].Name, "Braille plate");

  // The five copies lie flat on the bed, in one row 5 mm apart, in the bed's middle.
  std::vector<scene::MeshBounds> placed;
  for (const job::Object& object : job.Objects) {
    placed.push_back(job::BedBounds(object));
    for (const scene::TMatrix4f& copy : object.CopyTransforms) {
      placed.push_back(Placed(*object.Parts[0].Mesh, copy));
    }
  }
  const double row = 5 * 12.05 + 4 * 5;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    EXPECT_NEAR(placed[k].Min.z, 0, 1e-6);
    EXPECT_NEAR(placed[k].Min.y, (210 - 14.55) / 2, 1e-3);
    EXPECT_NEAR(placed[k].Min.x, (250 - row) / 2 + k * (12.05 + 5), 1e-3) << k;
  }
}

TEST(SheetJobsTest, CopiesSpillOverToTheNextBedAndATooLargeLabelIsNamed) {
  // Four one-cell plates to a bed of 30 x 30 mm (two across, 2 x 12.05 + 5 = 29.1; one down).
  const std::vector<job::PrintJob> jobs = SheetJobs({Label("a", 3), Label("b", 1)}, {30, 30}, 5, "");
  ASSERT_EQ(jobs.size(), 2u);
  ASSERT_EQ(jobs[0].Objects.size(), 1u);
  EXPECT_EQ(jobs[0].Objects[0].CopyTransforms.size(), 1u);
  ASSERT_EQ(jobs[1].Objects.size(), 2u);
  EXPECT_EQ(jobs[1].Objects[0].Name, "Label a");
  EXPECT_TRUE(jobs[1].Objects[0].CopyTransforms.empty());
  EXPECT_EQ(jobs[1].Objects[1].Name, "Label b");

  try {
    SheetJobs({Label("a", 1), Label("abc", 1)}, {25, 30}, 5, "");
    FAIL() << "no error";
  } catch (const ETooLargeForBed& error) {
    EXPECT_EQ(error.Index(), 1u);
  }
}

}  // namespace
}  // namespace veltrane::sheet
