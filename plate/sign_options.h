// SPDX-License-Identifier: GPL-3.0-or-later
// The sign's options: raised print letters above the braille, with the rules for tactile
// characters they are checked against (US ADA 2010 703.2 and 703.3).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shapes/font.h"
#include "shapes/text_setting.h"

namespace veltrane::plate {

// The rules, in millimetres unless said otherwise.
inline constexpr double kMinSignLetterHeight = 16;  // of the uppercase I
inline constexpr double kMaxSignLetterHeight = 51;
inline constexpr double kMinLetterHeight = 3;       // below this, letters do not print as letters
inline constexpr double kMinLetterDepth = 0.8;
inline constexpr double kMaxLetterDepth = 10;
inline constexpr double kMaxStrokeRatio = 0.15;     // of the height
inline constexpr double kMinOWidthRatio = 0.55;     // of the height
inline constexpr double kMaxOWidthRatio = 1.10;
inline constexpr double kMinLetterGap = 3.2;        // closest points of neighbours
inline constexpr double kMaxGapStrokes = 4;         // the gap at most this many strokes
inline constexpr double kMinLineSpacing = 135;      // percent of the height, baseline to baseline
inline constexpr double kMaxLineSpacing = 170;
inline constexpr double kMinBrailleGap = 9.5;       // braille to the nearest raised character

// The gap the letters get unless one is given: above the rule's least, since a printer spreads
// every outline by a tenth of a millimetre or two. Letters below the sign height get it scaled.
inline constexpr double kDefaultLetterGap = 3.5;
// The least gap given or scaled for small letters: less and neighbours print as one.
inline constexpr double kMinPrintedGap = 0.5;

struct SignOptions {
  std::string PrintText;  // UTF-8; empty: the text the braille is made of
  double LetterHeight = 16;
  double LetterDepth = 0.8;
  std::optional<double> LetterGap;  // none: kDefaultLetterGap (scaled below the sign height)
  double LineSpacing = 150;         // percent of the letter height
  double BrailleGap = 9.5;
  shapes::Align Alignment = shapes::Align::Left;
  std::string FontFile;  // empty: the default face, found by fontconfig (DefaultSignFonts)
};

// The families tried, in order, for a sign without a font file: sans-serif faces from Debian's
// font packages whose I and O meet the rules.
const std::vector<std::string>& DefaultSignFonts();

// The largest font file that is read.
inline constexpr std::uint64_t kMaxFontFileBytes = std::uint64_t{64} << 20;  // 64 MiB

// The font options.FontFile names, or the first of DefaultSignFonts that fontconfig finds. The
// file is checked (a regular file of at most kMaxFontFileBytes) before FreeType reads it.
// Throws files::EFileNotFound, files::EFOpenError, shapes::EFont (a file that is too large,
// not a regular file or not a font; no default font installed).
shapes::Font OpenSignFont(const std::string& fontFile);

// Throws EPlateValue for the first value outside its rule, naming the value and the rule; returns
// the warnings of values built although they break a rule (letters below the sign height).
std::vector<std::string> CheckSignOptions(const SignOptions& options);

// The letter figures of `font` at options.LetterHeight, checked against the rules for the stroke
// and the width of the O (shapes::EFont naming the font, the figure and the rule), and the gap
// the letters get: the one given, checked against its rule at and above the sign height
// (EPlateValue), or the default.
struct SignLetters {
  shapes::LetterFigures Figures;
  double Gap = 0;
};
SignLetters CheckSignFont(const shapes::Font& font, const SignOptions& options, double tolerance);

}  // namespace veltrane::plate
