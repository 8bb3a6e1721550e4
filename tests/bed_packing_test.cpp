// SPDX-License-Identifier: GPL-3.0-or-later
// The bed packer over a table of batches: every piece wholly on its bed, the spacing kept
// between any two on one bed, as few beds as the shelves allow, and a piece larger than the bed
// refused by its index.
#include "sheet/bed_packing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace veltrane::sheet {
namespace {

constexpr double kTolerance = 1e-6;

// The gap between two rectangles: the larger of their gaps along X and along Y (negative when
// they overlap).
double Gap(const Placement& a, const Footprint& fa, const Placement& b, const Footprint& fb) {
  const double gapX = std::max(b.X - (a.X + fa.Width), a.X - (b.X + fb.Width));
  const double gapY = std::max(b.Y - (a.Y + fa.Depth), a.Y - (b.Y + fb.Depth));
  return std::max(gapX, gapY);
}

void ExpectSoundPacking(const std::vector<Footprint>& pieces, const Footprint& bed,
                        double spacing, const std::vector<Placement>& placements) {
  ASSERT_EQ(placements.size(), pieces.size());
  std::size_t beds = 0;
  for (const Placement& p : placements) beds = std::max(beds, p.Bed + 1);
  std::vector<bool> used(beds, false);
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const Placement& p = placements[k];
    used[p.Bed] = true;
    EXPECT_GE(p.X, -kTolerance) << k;
    EXPECT_GE(p.Y, -kTolerance) << k;
    EXPECT_LE(p.X + pieces[k].Width, bed.Width + kTolerance) << k;
    EXPECT_LE(p.Y + pieces[k].Depth, bed.Depth + kTolerance) << k;
    for (std::size_t j = 0; j < k; ++j) {
      if (placements[j].Bed != p.Bed) continue;
      EXPECT_GE(Gap(placements[j], pieces[j], p, pieces[k]), spacing - kTolerance)
          << "pieces " << j << " and " << k;
    }
  }
  EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](bool u) { return u; })) << "a bed left empty";
}

struct PackCase {
  const char* Name;
  std::vector<Footprint> Pieces;
  Footprint Bed;
  double Spacing;
  std::size_t Beds;  // 0: no more than twice the beds that the pieces' area needs at least
};

void PrintTo(const PackCase& c, std::ostream* out) { *out << c.Name; }

std::vector<Footprint> Repeated(Footprint piece, std::size_t count) {
  return std::vector<Footprint>(count, piece);
}

// "Room 100" in UEB grade 2 at the ada size: 80.45 x 14.55 mm. Two fit across a 250 mm bed
// (2 x 80.45 + 5 = 165.9; three take 251.35), ten shelves in 210 mm (10 x 14.55 + 9 x 5 =
// 190.5): twenty labels to a bed.
constexpr Footprint kRoom{80.45, 14.55};
constexpr Footprint kMk3Bed{250, 210};

std::vector<Footprint> Mixed() {
  std::vector<Footprint> pieces;
  for (int k = 0; k < 30; ++k) {
    pieces.push_back({20.0 + (k * 37) % 90, 10.0 + (k * 13) % 40});
  }
  return pieces;
}

class BedPackingTest : public testing::TestWithParam<PackCase> {};

TEST_P(BedPackingTest, PlacesEveryPieceOnABedWithoutOverlap) {
  const PackCase& c = GetParam();
  const std::vector<Placement> placements = PackOnBeds(c.Pieces, c.Bed, c.Spacing);
  ExpectSoundPacking(c.Pieces, c.Bed, c.Spacing, placements);
  std::size_t beds = 0;
  for (const Placement& p : placements) beds = std::max(beds, p.Bed + 1);
  if (c.Beds > 0) {
    EXPECT_EQ(beds, c.Beds);
  } else {
    double area = 0;
    for (const Footprint& piece : c.Pieces) area += piece.Width * piece.Depth;
    EXPECT_LE(beds, 2 * static_cast<std::size_t>(std::ceil(area / (c.Bed.Width * c.Bed.Depth))));
  }
}

const PackCase kPackCases[] = {
    {"OneLabel", {kRoom}, kMk3Bed, 5, 1},
    {"OneBedFull", Repeated(kRoom, 20), kMk3Bed, 5, 1},
    {"OneMoreTakesASecondBed", Repeated(kRoom, 21), kMk3Bed, 5, 2},
    {"FiveHundredDoors", Repeated(kRoom, 500), kMk3Bed, 5, 25},
    {"NoSpacing", Repeated({50, 30}, 35), kMk3Bed, 0, 1},  // 5 x 7 fill the bed exactly
    {"ExactlyTheBed", {{250, 210}, {250, 210}}, kMk3Bed, 5, 2},
    {"MixedSizes", Mixed(), kMk3Bed, 5, 0},
    // A shallow piece fills the rest of a deep piece's shelf on the first bed.
    {"SmallFillsAGapOfAnEarlierBed", {{200, 150}, {200, 150}, {40, 20}}, kMk3Bed, 5, 2},
};

INSTANTIATE_TEST_SUITE_P(Batches, BedPackingTest, testing::ValuesIn(kPackCases),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(BedPackingTest, OneLabelSitsInTheMiddleAndEqualOnesKeepTheirOrder) {
  const std::vector<Placement> one = PackOnBeds({{80, 20}}, kMk3Bed, 5);
  EXPECT_EQ(one.front(), (Placement{0, 85, 95}));
  // Four equal labels, two to a shelf (three would take 3 x 90 + 2 x 5 = 280 mm): the first
  // from the back left, as a page reads.
  const std::vector<Placement> four = PackOnBeds(Repeated({90, 20}, 4), kMk3Bed, 5);
  const double left = (250 - 185) / 2.0, front = (210 - 45) / 2.0;
  EXPECT_EQ(four, (std::vector<Placement>{{0, left, front + 25},
                                          {0, left + 95, front + 25},
                                          {0, left, front},
                                          {0, left + 95, front}}));
}

TEST(BedPackingTest, RefusesAPieceLargerThanTheBedByItsIndex) {
  try {
    PackOnBeds({kRoom, {260, 10}, {10, 300}}, kMk3Bed, 5);
    FAIL() << "no error";
  } catch (const ETooLargeForBed& error) {
    EXPECT_EQ(error.Index(), 1u);
  }
  EXPECT_FALSE(FitsOnBed({10, 210.1}, kMk3Bed));
  EXPECT_TRUE(FitsOnBed({250, 210}, kMk3Bed));
  EXPECT_THROW(PackOnBeds({kRoom}, kMk3Bed, -1), std::invalid_argument);
  EXPECT_THROW(PackOnBeds({{0, 10}}, kMk3Bed, 5), std::invalid_argument);
  EXPECT_THROW(PackOnBeds({kRoom}, {0, 210}, 5), std::invalid_argument);
}

}  // namespace
}  // namespace veltrane::sheet
