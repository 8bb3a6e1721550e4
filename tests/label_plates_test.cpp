// SPDX-License-Identifier: GPL-3.0-or-later
// A batch's plates built side by side: the same meshes as one by one, in input order, every item
// once, and the failure of the first label that fails.
#include "sheet/label_plates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "core/layout.h"
#include "core/translator.h"
#include "plate/solid_plate.h"
#include "sheet/parallel_for.h"

namespace veltrane::sheet {
namespace {

core::PlacedCells Cells(const std::string& text) {
  const core::BasicTranslator basic;
  core::LayoutState state;
  core::PlacedCells cells;
  core::LayOutLines(state, basic.Translate(text).Lines, core::WrapMode::Cells,
                    [&cells](const core::PlacedCell& cell) { cells.push_back(cell); });
  return cells;
}

TEST(ParallelForTest, RunsEveryItemOnceAndPassesOutTheLowestFailure) {
  std::vector<std::atomic<int>> runs(1000);
  ParallelFor(runs.size(), 4, [&runs](std::size_t k) { ++runs[k]; });
  for (const std::atomic<int>& count : runs) EXPECT_EQ(count.load(), 1);
  ParallelFor(0, 4, [](std::size_t) { FAIL() << "no item to run"; });

  for (int repeat = 0; repeat < 20; ++repeat) {
    try {
      ParallelFor(200, 8, [](std::size_t k) {
        if (k == 37 || k == 150) throw std::runtime_error(std::to_string(k));
      });
      FAIL() << "no error";
    } catch (const std::runtime_error& error) {
      // 150 may have run and failed first on another thread; 37 is still the one reported,
      // unless it was never handed out because the failure of 150 stopped the loop first.
      EXPECT_TRUE(std::string(error.what()) == "37" || std::string(error.what()) == "150");
    }
  }
  try {
    ParallelFor(10, 1, [](std::size_t k) {
      if (k >= 3) throw std::runtime_error(std::to_string(k));
    });
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "3");  // one thread: the items in order, none after the failure
  }
}

TEST(LabelPlatesTest, BuildsTheSameMeshesAsOneByOneInInputOrder) {
  std::vector<core::PlacedCells> cells;
  for (const char* text : {"a", "Room 1", "ab\ncd", "xyz", "Exit"}) cells.push_back(Cells(text));
  std::vector<const core::PlacedCells*> pointers;
  for (const core::PlacedCells& c : cells) pointers.push_back(&c);
  const plate::PlateOptions options;
  std::atomic<std::size_t> told{0};
  const std::vector<scene::IndexedMesh> meshes =
      BuildSolidPlates(pointers, options, 3, [&told](std::size_t) { ++told; });
  ASSERT_EQ(meshes.size(), cells.size());
  EXPECT_EQ(told.load(), cells.size());
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const scene::IndexedMesh alone = plate::BuildSolidPlate(cells[k], options);
    EXPECT_EQ(meshes[k].Vertices, alone.Vertices) << k;
    EXPECT_EQ(meshes[k].Triangles, alone.Triangles) << k;
  }
  // One cell at the ada size: 2.5 + 1.55 + 2 x 4 mm wide, 2 x 2.5 + 1.55 + 2 x 4 mm deep.
  const Footprint one = FootprintOf(meshes[0]);
  EXPECT_NEAR(one.Width, 12.05, 1e-4);
  EXPECT_NEAR(one.Depth, 14.55, 1e-4);
}

TEST(LabelPlatesTest, TheFirstLabelThatCannotBeBuiltIsNamedWithItsCause) {
  const core::PlacedCells good = Cells("a");
  const core::PlacedCells empty;
  try {
    BuildSolidPlates({&good, &empty, &good, &empty}, {}, 2);
    FAIL() << "no error";
  } catch (const ELabelPlate& error) {
    EXPECT_EQ(error.Index(), 1u);
    EXPECT_THROW(std::rethrow_exception(error.Cause()), plate::ENoBrailleCells);
    EXPECT_STREQ(error.what(), plate::ENoBrailleCells().what());
  }
  EXPECT_EQ(LargerThanBedText({262.05, 14.55}, {250, 210}),
            "the plate is 262.05 x 14.55 mm, larger than the bed (250 x 210 mm)");
}

}  // namespace
}  // namespace veltrane::sheet
