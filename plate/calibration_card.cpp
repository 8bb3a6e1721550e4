// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/calibration_card.h"

#include <algorithm>
#include <cmath>

#include "plate/dot_profile.h"
#include "plate/sign_plate.h"
#include "plate/solid_plate.h"
#include "shapes/text_setting.h"

namespace veltrane::plate {
namespace {

// A size as a label shows it: at most two decimals, no trailing zeros.
std::string LabelNumber(double value) {
  // Rounding to hundredths comes first, so 1.547 becomes 154.7, then 155, then 1.55. The cut
  // relies on MmText ending in a three-character unit.
  const std::string mm = MmText(std::round(value * 100) / 100);
  return mm.substr(0, mm.size() - 3);
}

// The vertical room a row needs beyond its dots, so neighbouring rows read apart.
constexpr double kRowClearance = 3;

}  // namespace

// Tries five diameters, from one step below the preset to three above, each at three heights, so
// at most fifteen rows come back, ordered by diameter and then height.
std::vector<CalibrationRow> CalibrationRows(const PlateOptions& options) {
  std::vector<CalibrationRow> rows;
  const BrailleSize& preset = options.Size;
  for (int d = -1; d <= 3; ++d) {
    for (int h = -1; h <= 1; ++h) {
      PlateOptions row = options;
      // Rounding to thousandths drops the binary residue of the step arithmetic, so the row's
      // stored size is the one that gets checked, built and labelled.
      row.Size.DotDiameter = std::round((preset.DotDiameter + d * kCalibrationDiameterStep) * 1000) / 1000;
      row.Size.DotHeight = std::round((preset.DotHeight + h * kCalibrationHeightStep) * 1000) / 1000;
      if (row.Size.DotHeight <= 0) continue;
      try {
        // The check serves as a filter: a size it rejects with EPlateValue loses its row, while
        // any other exception still reaches the caller.
        CheckPlateOptions(row);
      } catch (const EPlateValue&) {
        continue;
      }
      // The final 0 is Top, which stays unset until BuildCalibrationCard has laid the row out.
      rows.push_back({row.Size.DotDiameter, row.Size.DotHeight,
                      "D" + LabelNumber(row.Size.DotDiameter) + " H" + LabelNumber(row.Size.DotHeight), 0});
    }
  }
  // Throwing here means a returned list has at least one row, which CalibrationStatus needs.
  if (rows.empty()) {
    throw EPlateValue("No dot size round " + MmText(preset.DotDiameter) + " across and " + MmText(preset.DotHeight) +
                      " high makes a sound dot at these pitches: there is nothing to calibrate");
  }
  return rows;
}

CalibrationCard BuildCalibrationCard(const PlateOptions& options, const shapes::Font& font, double letterDepth) {
  CheckPlateOptions(options);
  if (options.Margin < kMinSignMargin) {
    throw EPlateValue("Margin " + MmText(options.Margin) + " is too narrow for a card: letters and dots need at least " +
                      MmText(kMinSignMargin) + " of plate round them");
  }
  // Written as a negated range so that a depth that is not a number is refused too.
  if (!(letterDepth >= kMinLetterDepth && letterDepth <= kMaxLetterDepth)) {
    throw EPlateValue("Letter depth " + MmText(letterDepth) + " is outside " + MmText(kMinLetterDepth) + " to " +
                      MmText(kMaxLetterDepth));
  }
  if (font.Slanted()) {
    throw shapes::EFont("The font " + font.Name() + " is italic or oblique: tactile characters must be upright");
  }
  CalibrationCard card;
  card.Rows = CalibrationRows(options);
  const BrailleSize& size = options.Size;
  double largest = 0;
  for (const CalibrationRow& row : card.Rows) largest = std::max(largest, row.DotDiameter);
  // One pitch serves every row, so it is sized for the largest dot. With a dot pitch of 2.5 and a
  // largest dot of 1.9, the middle term is 5 + 1.9 + 3 = 9.9.
  const double pitch = std::max({size.LinePitch, 2 * size.DotPitch + largest + kRowClearance,
                                 kCalibrationLabelHeight + kRowClearance});

  // The labels, one line each, set as one text so that their rows keep the pitch.
  std::vector<std::u32string> lines;
  // Widens the label one char at a time, which is right only while labels stay plain ASCII.
  for (const CalibrationRow& row : card.Rows) lines.push_back(shapes::UpperCase(std::u32string(row.Label.begin(), row.Label.end())));
  shapes::TextStyle style;
  style.Height = kCalibrationLabelHeight;
  style.Gap = std::max(kMinPrintedGap, kDefaultLetterGap * kCalibrationLabelHeight / kMinSignLetterHeight);
  style.LineSpacing = pitch / kCalibrationLabelHeight;
  style.Tolerance = options.ChordTolerance;
  const shapes::SetText labels = shapes::SetLines(font, lines, style);

  // Row k's label stands on the baseline -k pitch; its cells are centred on the label's height.
  const double cellsLeft = labels.Box.MaxX + kCalibrationLabelGap;
  shapes::Box2 content = labels.Box;
  std::vector<RaisedDots> dots;
  for (std::size_t k = 0; k < card.Rows.size(); ++k) {
    CalibrationRow& row = card.Rows[k];
    PlateOptions rowOptions = options;
    rowOptions.Size.DotDiameter = row.DotDiameter;
    rowOptions.Size.DotHeight = row.DotHeight;
    const double r = row.DotDiameter / 2;
    // The middle dot of each three sits at this height, since Top is one dot pitch above it and
    // the dots step down from there.
    const double middle = -static_cast<double>(k) * pitch + kCalibrationLabelHeight / 2;
    row.Top = middle + size.DotPitch;
    RaisedDots group{BuildDotMesh(rowOptions), {}};
    for (int cell = 0; cell < kCalibrationCells; ++cell) {
      // Adding the row's own radius lines up the dots' left edges at cellsLeft in every row,
      // whatever the diameter.
      const double x = cellsLeft + r + cell * size.CellPitch;
      for (int column = 0; column < 2; ++column) {
        for (int dot = 0; dot < 3; ++dot) group.Centres.push_back({x + column * size.DotPitch, row.Top - dot * size.DotPitch});
      }
    }
    // These two opposite corners enclose the row's dots, radius included, so the plate is planned
    // round dots as well as labels.
    content.Add(shapes::Point2{cellsLeft, row.Top + r});
    content.Add(shapes::Point2{cellsLeft + (kCalibrationCells - 1) * size.CellPitch + size.DotPitch + 2 * r,
                               row.Top - 2 * size.DotPitch - r});
    // Each row is a separate group because its dot mesh has its own diameter and height.
    dots.push_back(std::move(group));
  }
  shapes::Rings outlines;
  for (const shapes::SetGlyph& glyph : labels.Glyphs) outlines.insert(outlines.end(), glyph.Outline.begin(), glyph.Outline.end());
  shapes::Point2 moved;
  // A card is felt, not mounted: it is printed flat, in one piece.
  PlateOptions flat = options;
  flat.Orient = Orientation::Flat;
  flat.Screws.reset();
  flat.Magnets.reset();
  flat.RaisedApart = false;
  ReliefPlan plan = PlanPlate(content, flat, "card", std::move(outlines), letterDepth, std::move(dots), moved);
  // Top was measured in the layout's coordinates; the shift PlanPlate reports in moved carries it
  // over to the plate's.
  for (CalibrationRow& row : card.Rows) row.Top += moved.y;
  card.Mesh = BuildRelief(plan);
  return card;
}

// The card must have at least one row, as front() on an empty vector is undefined.
std::string CalibrationStatus(const CalibrationCard& card) {
  double dMin = card.Rows.front().DotDiameter, dMax = dMin, hMin = card.Rows.front().DotHeight, hMax = hMin;
  for (const CalibrationRow& row : card.Rows) {
    dMin = std::min(dMin, row.DotDiameter);
    dMax = std::max(dMax, row.DotDiameter);
    hMin = std::min(hMin, row.DotHeight);
    hMax = std::max(hMax, row.DotHeight);
  }
  // Drops the unit from the lower end of each range, so it is printed once, after the upper end.
  auto number = [](double v) {
    const std::string mm = MmText(v);
    return mm.substr(0, mm.size() - 3);
  };
  return "Calibration card " + PlateSizeText(card.Mesh) + "; " + std::to_string(card.Rows.size()) + " rows, dots " +
         number(dMin) + " to " + MmText(dMax) + " across and " + number(hMin) + " to " + MmText(hMax) + " high.";
}

}  // namespace veltrane::plate
