// SPDX-License-Identifier: GPL-3.0-or-later
// What the plate options dialog checks as values are typed, against what building the plate of a
// real text says.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/placed_cells.h"
#include "plate/plate_fit.h"
#include "plate/solid_plate.h"
#include "walk_text.h"

namespace veltrane::plate {
namespace {

struct FitCase {
  const char* Name;
  const char* Text;  // laid out 10 cells to a row; its rows are what the check is told
  std::function<void(PlateOptions&)> Adjust;
  bool Refused;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.Name; }

// One row of ada cells is 2 x 2.5 + 1.55 + 2 x 4 = 14.55 mm high and holds a hole of 12.55 mm
// (a rim of 1 mm above and below); each further row adds the line pitch, 10.1 mm.
const FitCase kFits[] = {
    {"PlainOneRow", "ab", [](PlateOptions&) {}, false},
    {"HoleOneRowFits", "ab", [](PlateOptions& o) { o.HoleDiameter = 12.5; }, false},
    {"HoleOneRowTooLarge", "ab", [](PlateOptions& o) { o.HoleDiameter = 12.6; }, true},
    {"HoleTwoRowsFits", "abcdefghij k", [](PlateOptions& o) { o.HoleDiameter = 22.6; }, false},
    {"HoleTwoRowsTooLarge", "abcdefghij k", [](PlateOptions& o) { o.HoleDiameter = 22.7; }, true},
    {"HoleThreeRowsRoundCorners", "abcdefghij klmnopqrst u",
     [](PlateOptions& o) {
       o.HoleDiameter = 20;
       o.CornerRadius = 3;
     },
     false},
    {"CornerRadiusTheMarginHolds", "ab", [](PlateOptions& o) { o.CornerRadius = 3.5; }, false},
    {"CornerRadiusBeyondTheMargin", "ab", [](PlateOptions& o) { o.CornerRadius = 3.6; }, true},
    {"CornerRadiusBeyondTheMarginOfAnyPlate", "abcdefghij klmnopqrst uvwxyz",
     [](PlateOptions& o) { o.CornerRadius = 30; }, true},
    {"WideMarginHoldsTheCorners", "ab",
     [](PlateOptions& o) {
       o.Margin = 40;
       o.CornerRadius = 30;
     },
     false},
    {"DotsThatTouch", "ab", [](PlateOptions& o) { o.Size.DotPitch = 1.6; }, true},
    {"DomeTooHigh", "ab", [](PlateOptions& o) { o.Size.DotHeight = 0.8; }, true},
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, RefusesWhatTheTextsOwnPlateRefuses) {
  const FitCase& c = GetParam();
  PlateOptions options;
  c.Adjust(options);
  core::LayoutState state;
  core::PlacedCells cells;
  test::WalkText(state, c.Text, cells);
  std::int64_t rows = 0;
  for (const core::PlacedCell& cell : cells) rows = std::max<std::int64_t>(rows, cell.Row + 1);

  std::string built, checked;
  try {
    BuildSolidPlate(cells, options);
  } catch (const EPlateValue& error) {
    built = error.what();
  }
  try {
    CheckPlateFits(options, rows);
  } catch (const EPlateValue& error) {
    checked = error.what();
  }
  EXPECT_EQ(!built.empty(), c.Refused) << built;
  EXPECT_EQ(checked, built) << "the check and the plate of the text disagree";
}

INSTANTIATE_TEST_SUITE_P(Plate, FitTest, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace veltrane::plate
