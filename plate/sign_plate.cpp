// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/sign_plate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/plate_limits.h"
#include "core/unicode_text.h"
#include "plate/dot_profile.h"
#include "plate/plate_frame.h"
#include "plate/relief_solid.h"
#include "plate/solid_plate.h"
#include "shapes/text_setting.h"

namespace veltrane::plate {
namespace {

using shapes::Box2;
using shapes::Point2;

// Turns braille cells and a print text into a plan for one raised plate, and then into the sign
// model. PlanSign checks the options, sets the print lines as letter outlines, hangs the braille
// below their box through BrailleDots, and gives the joint box to PlanPlate, which sizes the plate
// and shifts everything to its origin. Size and facet limits are checked on the plan, so an
// oversized sign is refused before any mesh of the whole sign is built. BuildSign makes the model
// from a finished plan, and SignStatus words its figures.
constexpr double kLargestSide = 1000;

}  // namespace

// `cells` must not be empty, since the first cell seeds the row search; PlanSign refuses an empty
// list before calling. Rows are counted from the topmost one present, but columns from 0, so blank
// columns at the left keep their width.
std::vector<Point2> BrailleDots(const core::PlacedCells& cells, const BrailleSize& size, double top, double left,
                                double centre, shapes::Align align, Box2& footprint, bool& anyDot) {
  std::int32_t firstRow = cells.front().Row;
  std::map<std::int32_t, std::int32_t> lastCol;  // by row
  for (const core::PlacedCell& cell : cells) {
    firstRow = std::min(firstRow, cell.Row);
    auto [it, added] = lastCol.emplace(cell.Row, cell.Col);
    if (!added) it->second = std::max(it->second, cell.Col);
  }
  const double r = size.DotDiameter / 2;
  auto rowLeft = [&](std::int32_t row) {
    // Runs from column 0 to the far edge of the row's last cell. With last column 3, cell pitch 6,
    // dot pitch 2.5 and dot diameter 1.5 the row is 3 * 6 + 2.5 + 1.5 = 22 wide, and a centred row
    // starts 11 left of `centre`.
    const double width = lastCol[row] * size.CellPitch + size.DotPitch + size.DotDiameter;
    return align == shapes::Align::Center ? centre - width / 2 : left;
  };
  for (const auto& [row, col] : lastCol) {
    const double x = rowLeft(row), y = top - (row - firstRow) * size.LinePitch;
    footprint.Add(Point2{x, y});
    footprint.Add(Point2{x + col * size.CellPitch + size.DotPitch + size.DotDiameter, y - 2 * size.DotPitch - size.DotDiameter});
  }
  std::vector<Point2> centres;
  anyDot = false;
  for (const core::PlacedCell& cell : cells) {
    // Centre of the cell's dot 1: one radius in from the row's left edge and one below its top, so
    // that the foot touches both.
    const double x0 = rowLeft(cell.Row) + r + cell.Col * size.CellPitch;
    const double y0 = top - r - (cell.Row - firstRow) * size.LinePitch;
    for (int dot = 1; dot <= 6; ++dot) {
      if (cell.Cell.Dot(dot) != 1) continue;
      anyDot = true;
      // Dots 1 to 3 run down the left column and 4 to 6 down the right. Dot 5 gives (5 - 1) % 3 =
      // 1: right column, one pitch down.
      centres.push_back({x0 + (dot > 3 ? size.DotPitch : 0), y0 - ((dot - 1) % 3) * size.DotPitch});
    }
  }
  return centres;
}

ReliefPlan PlanPlate(const Box2& content, const PlateOptions& plate, const std::string& what, shapes::Rings letters,
                     double letterDepth, std::vector<RaisedDots> dots, Point2& moved) {
  const double margin = plate.Margin;
  const double left = content.MinX - margin - LeftEnd(plate);
  const double bottom = content.MinY - margin;
  const double width = content.MaxX + margin + RightEnd(plate) - left, height = content.MaxY + margin - bottom;
  // Width is tested first, so a plate too large both ways is reported as too wide. A side of
  // exactly kLargestSide passes.
  for (const auto& [side, size] : {std::pair{"wide", width}, std::pair{"high", height}}) {
    if (size > kLargestSide) {
      throw EPlateValue("The " + what + " would be " + MmText(size) + " " + side + ": more than " + MmText(kLargestSide));
    }
  }
  ReliefPlan plan;
  plan.Base = plate.Base;
  plan.LetterDepth = letterDepth;
  FramePlate(plan, width, height, plate, what);
  // The letters and every dot centre get this same shift, which keeps their spacing to each other
  // and to the frame.
  moved = {-left, -bottom};
  shapes::Translate(letters, -left, -bottom);
  plan.Letters = std::move(letters);
  for (RaisedDots& group : dots) {
    for (Point2& p : group.Centres) p = {p.x - left, p.y - bottom};
  }
  plan.Dots = std::move(dots);
  // Counted only once the frame, letters and dots are all in the plan, as each adds facets.
  const std::size_t facets = ReliefFacets(plan, plate.RaisedApart);
  if (facets > kMaxSolidFacets) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "The %s would have about %.1f million facets, more than the %g million it may have: take "
                  "fewer letters or cells",
                  what.c_str(), static_cast<double>(facets) / 1e6, static_cast<double>(kMaxSolidFacets) / 1e6);
    throw EPlateValue(text);
  }
  return plan;
}

ENoPrintText::ENoPrintText()
    : std::runtime_error("There is no print text for the sign: it needs letters to raise above the braille") {}

std::vector<std::u32string> PrintLines(std::string_view text) {
  // Starts with one empty line so that back() is valid from the first character on.
  std::vector<std::u32string> lines(1);
  for (const char32_t ch : core::DecodeUtf8(text)) {
    if (ch == U'\n') {
      // Only a CR directly before the LF is dropped here.
      if (!lines.back().empty() && lines.back().back() == U'\r') lines.back().pop_back();
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  for (std::u32string& line : lines) {
    line = shapes::UpperCase(line);
    while (!line.empty() && shapes::IsWordSpace(line.back())) line.pop_back();
    std::size_t start = 0;
    while (start < line.size() && shapes::IsWordSpace(line[start])) ++start;
    line.erase(0, start);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Empty lines between lines with characters stay, as they space the print. " exit \r\n\n"
  // becomes the single line "EXIT"; a text of nothing but spaces and breaks gives no lines at all.
  std::size_t first = 0;
  while (first < lines.size() && lines[first].empty()) ++first;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
  return lines;
}

SignPlan PlanSign(const core::PlacedCells& cells, std::string_view text, const PlateOptions& plate,
                  const SignOptions& options, const shapes::Font& font) {
  core::CheckPlateCells(cells.size());
  CheckPlateOptions(plate);
  SignPlan sign;
  sign.Warnings = CheckSignOptions(options);
  if (plate.Margin < kMinSignMargin) {
    throw EPlateValue("Margin " + MmText(plate.Margin) + " is too narrow for a sign: letters and dots need at least " +
                      MmText(kMinSignMargin) + " of plate round them");
  }
  const std::vector<std::u32string> lines = PrintLines(options.PrintText.empty() ? text : options.PrintText);
  std::size_t characters = 0;
  // Spaces inside a line count towards the limit; line breaks and the trimmed ends do not.
  for (const std::u32string& line : lines) characters += line.size();
  if (characters == 0) throw ENoPrintText();
  if (characters > kMaxPrintCharacters) {
    throw EPlateValue("The print text has " + std::to_string(characters) + " characters: more than the limit of " +
                      std::to_string(kMaxPrintCharacters));
  }
  // Has to come before BrailleDots, which reads the first cell.
  if (cells.empty()) throw ENoBrailleCells();

  const SignLetters letters = CheckSignFont(font, options, plate.ChordTolerance);
  shapes::TextStyle style;
  style.Height = options.LetterHeight;
  style.Gap = letters.Gap;
  // The option is a percentage, the style a factor: 150 becomes 1.5.
  style.LineSpacing = options.LineSpacing / 100;
  style.Alignment = options.Alignment;
  style.Tolerance = plate.ChordTolerance;
  const shapes::SetText set = shapes::SetLines(font, lines, style);

  Box2 content = set.Box;
  Box2 braille;
  bool anyDot = false;
  const std::vector<Point2> dots =
      BrailleDots(cells, plate.Size, set.Box.MinY - options.BrailleGap, set.Box.MinX,
                  (set.Box.MinX + set.Box.MaxX) / 2, options.Alignment, braille, anyDot);
  // Cells can be present and all blank, which the earlier check for an empty list lets through.
  if (!anyDot) throw ENoBrailleCells();
  // The footprint includes blank cells, so they too widen the plate.
  content.Add(braille);

  shapes::Rings outlines;
  // The outlines are copied, not moved out, because LeastLetterGap still measures `set` further
  // down.
  for (const shapes::SetGlyph& glyph : set.Glyphs) outlines.insert(outlines.end(), glyph.Outline.begin(), glyph.Outline.end());
  std::vector<RaisedDots> raised{{BuildDotMesh(plate), dots}};
  Point2 moved;
  sign.Plan = PlanPlate(content, plate, "sign", std::move(outlines), options.LetterDepth, std::move(raised), moved);
  sign.Figures = {font.Name(), letters.Figures, letters.Gap, shapes::LeastLetterGap(set)};
  return sign;
}

Sign BuildSign(const SignPlan& plan, const PlateOptions& plate, const core::CancelFlag& cancel) {
  Sign sign;
  // Assigns only the PlateModel part of the sign; the figures and warnings come from the plan.
  // `plate` should be the options the plan was made with, since the plan already holds measures
  // taken from them.
  static_cast<PlateModel&>(sign) = ModelOfPlan(plan.Plan, plate, cancel);
  sign.Figures = plan.Figures;
  sign.Warnings = plan.Warnings;
  return sign;
}

Sign BuildSign(const core::PlacedCells& cells, std::string_view text, const PlateOptions& plate,
               const SignOptions& options, const shapes::Font& font) {
  return BuildSign(PlanSign(cells, text, plate, options, font), plate);
}

std::string SignStatus(const Sign& sign) {
  const SignFigures& f = sign.Figures;
  // Figures to a hundredth, as the plate's size.
  auto mm = [](double v) { return MmText(std::round(v * 100) / 100); };
  std::string status = "Sign " + ModelSizeText(sign) + "; letters " + mm(f.Letters.Height) + " high, stroke " +
                       mm(f.Letters.Stroke);
  // LeastGap is infinite when no word has two neighbouring letters to measure between, and then
  // the gap is left out.
  if (std::isfinite(f.LeastGap)) status += ", gap " + mm(f.LeastGap);
  return status + ModelWayText(sign) + ".";
}

}  // namespace veltrane::plate
