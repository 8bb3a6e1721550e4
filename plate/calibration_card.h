// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration card: rows of one braille cell at several dot sizes round a preset, each row
// labelled in small raised characters with its dot diameter and height, so that a printed card
// shows by touch which dot size a printer makes readable.
#pragma once

#include <string>
#include <vector>

#include "plate/plate_options.h"
#include "scene/indexed_mesh.h"
#include "shapes/font.h"

namespace veltrane::plate {

struct CalibrationRow {
  double DotDiameter = 0;
  double DotHeight = 0;
  std::string Label;  // "D1.55 H0.75"
  double Top = 0;     // y of the row's top dots' centres on the card, mm
};

// The label's letters, the cells of a row and the gap between them.
inline constexpr double kCalibrationLabelHeight = 5;
inline constexpr int kCalibrationCells = 3;
inline constexpr double kCalibrationLabelGap = 4;

// Steps round the preset: diameters from 0.15 below it to 0.45 above in steps of 0.15 mm,
// heights 0.25 mm below, at and above it.
inline constexpr double kCalibrationDiameterStep = 0.15;
inline constexpr double kCalibrationHeightStep = 0.25;

// The rows round options.Size, thickest dots last: every diameter with every height that
// makes a sound dot of options.Shape at the preset's pitches (a dome no higher than its radius,
// dots that do not touch); Top is left 0. Throws EPlateValue when none does.
std::vector<CalibrationRow> CalibrationRows(const PlateOptions& options);

struct CalibrationCard {
  scene::IndexedMesh Mesh;
  std::vector<CalibrationRow> Rows;
};

// The card: CalibrationRows from the top down, one full cell (all six dots) kCalibrationCells
// times in each, every row LinePitch (or more, for the largest dots) below the one above; the
// labels left of the cells, letterDepth high; the plate round them as for a sign (PlanPlate),
// printed flat in one piece whatever options say of the orientation, mounting and raised part.
// Throws EPlateValue and shapes::EFont as BuildSign does.
CalibrationCard BuildCalibrationCard(const PlateOptions& options, const shapes::Font& font, double letterDepth);

// "Calibration card 88.5 x 120.3 x 3 mm, 45678 facets; 10 rows, dots 1.4 to 2 mm across and
// 0.5 to 1 mm high."
std::string CalibrationStatus(const CalibrationCard& card);

}  // namespace veltrane::plate
