// SPDX-License-Identifier: GPL-3.0-or-later
// Print text set in a font as raised letters: each character's outline in millimetres, placed
// line by line, neighbours spaced by their closest points, as tactile signs are measured.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shapes/font.h"
#include "shapes/plane.h"

namespace veltrane::shapes {

enum class Align { Left, Center };

struct TextStyle {
  double Height = 16;        // mm, of the uppercase I's ink: the letter height signs are measured by
  double Gap = 3.5;          // mm, between the closest points of neighbouring characters
  double LineSpacing = 1.5;  // baseline to baseline, as a multiple of Height
  Align Alignment = Align::Left;
  double Tolerance = 0.01;   // mm, the most a chord may stand off a curve of a glyph
};

struct SetGlyph {
  char32_t Character = 0;
  std::size_t Line = 0;
  std::size_t Word = 0;  // counted over the whole text: neighbours in one word share it
  Rings Outline;         // mm, placed; the union of the glyph's contours (see UnionOfContours)
  Box2 Box;
};

struct SetText {
  std::vector<SetGlyph> Glyphs;  // line by line, left to right
  Box2 Box;                      // of all the ink
  double Scale = 0;              // mm per font unit
};

// The figures a sign's rules measure, taken from the font's own I and O set at `height`.
struct LetterFigures {
  double Height = 0;  // of the I's ink
  double Stroke = 0;  // the I's width half way up
  double OWidth = 0;  // of the O's ink
};

// Throws EFont when the font has no I or O, or their outlines are empty.
LetterFigures MeasureLetters(const Font& font, double height, double tolerance);

// Sets `lines` (already in the case they are to be raised in). The first line's baseline is
// y = 0, each further line LineSpacing * Height below; the ink of the widest line starts at
// x = 0, and every line starts there (Left) or is centred on the widest (Center). Spaces and
// tabs part words: a word space is the font's space wide, added to the gap; spaces that start or
// end a line are left out. Every other character is placed Gap from the closest point of every
// character before it on its line (words apart by Gap and the spaces between), never starting
// left of the character before it. Throws EFont for a character the font has no glyph for, or
// whose glyph has no outline (a control character, a zero-width space).
SetText SetLines(const Font& font, const std::vector<std::u32string>& lines, const TextStyle& style);

// The least distance between the outlines of neighbouring characters of one word: infinity
// when no word has two characters.
double LeastLetterGap(const SetText& text);

// Whether `ch` parts words on a sign (the space separators and the tab).
bool IsWordSpace(char32_t ch);

// `text` in capitals, character by character (ß becomes SS).
std::u32string UpperCase(std::u32string_view text);

}  // namespace veltrane::shapes
