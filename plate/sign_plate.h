// SPDX-License-Identifier: GPL-3.0-or-later
// The sign: raised print letters set in a sans-serif font, the braille below them, on one plate,
// as one closed, oriented 2-manifold in millimetres.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/placed_cells.h"
#include "plate/plate_model.h"
#include "plate/plate_options.h"
#include "plate/relief_solid.h"
#include "plate/sign_options.h"
#include "scene/indexed_mesh.h"
#include "shapes/font.h"

namespace veltrane::plate {

// A sign whose print text holds no character to raise.
class ENoPrintText : public std::runtime_error {
 public:
  ENoPrintText();
};

// The most characters a sign's print text raises. (A sign has at most kMaxSolidFacets facets,
// as a solid plate.)
inline constexpr std::size_t kMaxPrintCharacters = 2000;
// Signs keep at least this much plate round their letters and dots.
inline constexpr double kMinSignMargin = 0.5;

// The print text's lines: `text` (UTF-8) split at line breaks (LF or CR LF), upper-cased, the
// word spaces at either end of a line and the empty lines before the first and after the last
// line with characters left out.
std::vector<std::u32string> PrintLines(std::string_view text);

struct SignFigures {
  std::string FontName;
  shapes::LetterFigures Letters;  // of the font's I and O at the sign's letter height
  double Gap = 0;                 // the gap the letters were set with
  double LeastGap = 0;            // measured between neighbours of a word; infinity when none
};

// The sign's model (its Mesh the plate with the letters and dots fused to it, or without them
// when they are Raised apart), with the figures it was built with.
struct Sign : PlateModel {
  SignFigures Figures;
  std::vector<std::string> Warnings;  // values built although they break a rule
};

// Builds the sign of `cells` (laid out as for the solid plate: Row 0.. downwards, Col 0..
// rightwards) under the print text sign.PrintText, or `text` when that is empty. The print lines
// stand above, the braille below them all, its top dots' feet sign.BrailleGap below the lowest
// ink; both start at one left edge, or are centred on one line (sign.Alignment), each print line
// and each braille row by itself. Dots keep the pitches of plate.Size. The plate is the box
// round letters and braille plus the margin (and a hole left of them, centred on its height), its
// bottom-left corner at the origin, its bottom on z = 0; letters stand sign.LetterDepth above
// its top, the dots plate.Size.DotHeight. Throws core::ETextTooLong (more than
// core::kMaxPlateCells cells), EPlateValue (CheckPlateOptions, CheckSignOptions, a margin below
// kMinSignMargin, a corner or hole the plate cannot hold, a print text or a plate too large),
// shapes::EFont (CheckSignFont, a character the font cannot raise), ENoPrintText and
// ENoBrailleCells (no dot to raise); nothing is built then.
Sign BuildSign(const core::PlacedCells& cells, std::string_view text, const PlateOptions& plate,
               const SignOptions& sign, const shapes::Font& font);

// What BuildSign builds the sign from: its relief's plan (in the plate's coordinates), the
// figures and the warnings. PlanSign throws what BuildSign throws before it builds anything;
// BuildSign(plan, plate) builds it as BuildSign does, stopping with core::ECancelled between its
// pieces once `cancel` is set.
struct SignPlan {
  ReliefPlan Plan;
  SignFigures Figures;
  std::vector<std::string> Warnings;
};
SignPlan PlanSign(const core::PlacedCells& cells, std::string_view text, const PlateOptions& plate,
                  const SignOptions& options, const shapes::Font& font);
Sign BuildSign(const SignPlan& plan, const PlateOptions& plate, const core::CancelFlag& cancel = {});

// The plate round `content` (the box of the letters and the dots' feet): the margin all round,
// and a hole, when plate.HoleDiameter asks for one, left of it and centred on the plate's height;
// corners as plate.CornerRadius and plate.CornerCut say (the cut as long as the margin). Letters
// and dots are moved so that the plate's bottom-left corner is the origin, by `moved`. Throws EPlateValue
// (naming `what`, "sign") for a plate over 1000 mm a side or over kMaxSolidFacets facets, and as
// FramePlate does (plate/plate_frame.h), which makes the plate's outline, holes, pockets and foot.
ReliefPlan PlanPlate(const shapes::Box2& content, const PlateOptions& plate, const std::string& what,
                     shapes::Rings letters, double letterDepth, std::vector<RaisedDots> dots,
                     shapes::Point2& moved);

// The dot centres of the braille rows of `cells`, the top dots' feet touching y = top, each row
// starting at `left` or centred on `centre`; `footprint` receives the box of every cell, blank
// ones too, and `anyDot` whether any cell has a dot.
std::vector<shapes::Point2> BrailleDots(const core::PlacedCells& cells, const BrailleSize& size, double top,
                                        double left, double centre, shapes::Align align, shapes::Box2& footprint,
                                        bool& anyDot);

// "Sign 98.4 x 67.1 x 2.8 mm, 23456 facets; letters 16 mm high, stroke 2.17 mm, gap 3.5 mm."
// (the gap left out when no word has two characters).
std::string SignStatus(const Sign& sign);

}  // namespace veltrane::plate
