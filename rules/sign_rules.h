// SPDX-License-Identifier: GPL-3.0-or-later
// The figures tactile sign standards set for braille and raised letters, one table of rules for
// each standard. doc/sign-rules.md holds the same table with its sources; a test keeps the two
// alike.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::rules {

// What a rule measures.
enum class Figure {
  DotDiameter,      // at the dot's foot
  DotHeight,
  DotPitch,         // between the dots of a cell, centre to centre
  CellPitch,        // between corresponding dots of neighbouring cells
  LinePitch,        // between corresponding dots of neighbouring rows
  LetterHeight,     // of the uppercase I
  LetterStroke,     // the I's width half way up
  LetterSpacing,    // the closest points of neighbouring letters
  LetterRelief,     // how far the letters stand above the plate
  BrailleDistance,  // from the lowest raised letter to the braille's top dots
  BrailleGrade,     // contracted or uncontracted braille
};

// How a bound is given: in millimetres, in percent of the letter height (the stroke), in strokes
// (the spacing), or as a grade (1 uncontracted, 2 contracted).
enum class Unit { Millimetres, PercentOfHeight, Strokes, Grade };

inline constexpr double kOpen = std::numeric_limits<double>::infinity();

struct Bound {
  double Value = kOpen;  // -kOpen for no least, kOpen for no most
  Unit In = Unit::Millimetres;
};

struct Rule {
  Figure What;
  Bound Least;
  Bound Most;
  std::string Section;  // where the standard sets it: "703.3.1"
};

struct Standard {
  std::string Name;   // as --check takes it: "ada"
  std::string Title;  // "US ADA 2010 §703"
  std::string Short;  // "ADA", in the check's lines
  std::vector<Rule> Rules;
};

// ada, california, australia, din, in that order.
const std::vector<Standard>& Standards();

// The standard of that name, or null.
const Standard* FindStandard(std::string_view name);

// "dot diameter", "letter stroke", "braille grade", as the table and the check's lines name it.
std::string FigureName(Figure figure);

// A bound as the table writes it: "1.5 mm", "15 % of the height", "4 strokes", "contracted" or
// "uncontracted"; empty for an open bound.
std::string BoundText(const Bound& bound);

// A millimetre figure to at most three decimals, no trailing zeros: "1.55", "10", "0.8".
std::string Number(double value);

}  // namespace veltrane::rules
