// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration card: the rows round a preset, and on the mesh each row's dots measure what
// its label says, its label's letters standing beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mesh_checks.h"
#include "plate/calibration_card.h"
#include "plate/sign_options.h"
#include "plate/solid_plate.h"
#include "sign_measure.h"

namespace veltrane::plate {
namespace {

const shapes::Font& DefaultFont() {
  static const shapes::Font font = OpenSignFont("");
  return font;
}

struct Expected {
  double Diameter, Height;
  const char* Label;
};

std::vector<Expected> RowsOf(const std::vector<CalibrationRow>& rows) {
  std::vector<Expected> out;
  for (const CalibrationRow& row : rows) out.push_back({row.DotDiameter, row.DotHeight, row.Label.c_str()});
  return out;
}

bool operator==(const Expected& a, const Expected& b) {
  return std::abs(a.Diameter - b.Diameter) < 1e-9 && std::abs(a.Height - b.Height) < 1e-9 &&
         std::string(a.Label) == b.Label;
}
std::ostream& operator<<(std::ostream& out, const Expected& e) { return out << e.Label; }

TEST(CalibrationRows, SpanThePresetAndKeepOnlySoundDots) {
  // ada: 1.4 to 2.0 across in steps of 0.15, 0.5 to 1.0 high; a dome no higher than its radius.
  const std::vector<Expected> domes = {
      {1.4, 0.5, "D1.4 H0.5"},   {1.55, 0.5, "D1.55 H0.5"}, {1.55, 0.75, "D1.55 H0.75"},
      {1.7, 0.5, "D1.7 H0.5"},   {1.7, 0.75, "D1.7 H0.75"}, {1.85, 0.5, "D1.85 H0.5"},
      {1.85, 0.75, "D1.85 H0.75"}, {2.0, 0.5, "D2 H0.5"},   {2.0, 0.75, "D2 H0.75"},
      {2.0, 1.0, "D2 H1"},
  };
  EXPECT_EQ(RowsOf(CalibrationRows({})), domes);
  PlateOptions cones;
  cones.Shape = DotShape::Cone;
  EXPECT_EQ(CalibrationRows(cones).size(), 15u);
  // Dots that would touch at the preset's pitch are left out.
  PlateOptions tight;
  tight.Size.DotPitch = 2.0;
  tight.Size.CellPitch = 6;
  for (const CalibrationRow& row : CalibrationRows(tight)) EXPECT_LE(row.DotDiameter, 2.0 - kMinDotGap + 1e-9);
  PlateOptions none;
  none.Size.DotPitch = 1.2;  // every diameter from 1.4 up touches its neighbour
  EXPECT_THROW(CalibrationRows(none), EPlateValue);
}

TEST(CalibrationCard, EachRowsDotsMeasureItsLabel) {
  PlateOptions options;
  const CalibrationCard card = BuildCalibrationCard(options, DefaultFont(), 0.8);
  const scene::IndexedMesh& mesh = card.Mesh;
  const test::EdgeReport edges = test::CheckEdges(mesh);
  EXPECT_EQ(edges.Repeated + edges.Unpaired + edges.UnusedVertices + edges.DuplicateVertices + edges.Degenerate, 0u);
  EXPECT_EQ(test::EulerCharacteristic(mesh), 2);

  const float base = static_cast<float>(options.Base);
  const std::vector<test::LetterTop> letters = test::LetterTops(mesh, static_cast<float>(options.Base + 0.8), 0.5);
  std::size_t letter = 0;
  for (const CalibrationRow& row : card.Rows) {
    const double r = row.DotDiameter / 2, low = row.Top - 2 * options.Size.DotPitch - r, high = row.Top + r;
    // Three full cells: eighteen tips at the row's height, each on a foot of the row's diameter.
    std::vector<shapes::Point2> tips;
    for (const shapes::Point2 p : test::Apexes(mesh, static_cast<float>(options.Base + row.DotHeight))) {
      if (p.y > low && p.y < high) tips.push_back(p);
    }
    ASSERT_EQ(tips.size(), 6u * kCalibrationCells) << row.Label;
    for (const shapes::Point2 tip : tips) {
      double nearest = 1e9, farthest = 0;
      for (const auto& v : mesh.Vertices) {
        const double d = std::hypot(v.x - tip.x, v.y - tip.y);
        if (v.z == base && d < options.Size.DotPitch / 2) {
          nearest = std::min(nearest, d);
          farthest = std::max(farthest, d);
        }
      }
      EXPECT_NEAR(2 * nearest, row.DotDiameter, 1e-4) << row.Label;
      EXPECT_NEAR(2 * farthest, row.DotDiameter, 1e-4) << row.Label;
    }
    // The label's letters (one for each of its characters but the space) beside the cells.
    std::size_t characters = 0;
    for (char c : row.Label) characters += c != ' ';
    for (std::size_t k = 0; k < characters; ++k, ++letter) {
      ASSERT_LT(letter, letters.size());
      const shapes::Box2& box = letters[letter].Box;
      EXPECT_GT(box.MinY, low - kCalibrationLabelHeight) << row.Label;
      EXPECT_LT(box.MaxY, high + kCalibrationLabelHeight) << row.Label;
      EXPECT_LT(box.MaxX, tips.front().x - r) << row.Label;
    }
  }
  EXPECT_EQ(letter, letters.size());
  EXPECT_EQ(CalibrationStatus(card), "Calibration card " + PlateSizeText(mesh) +
                                         "; 10 rows, dots 1.4 to 2 mm across and 0.5 to 1 mm high.");
}

}  // namespace
}  // namespace veltrane::plate
