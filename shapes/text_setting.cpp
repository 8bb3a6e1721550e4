// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/text_setting.h"

#include <utf8proc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "core/unicode_text.h"
#include "shapes/contour_union.h"

namespace veltrane::shapes {
namespace {

// Sets lines of text as outlines in millimetres, spacing letters by the distance between their
// shapes and adding the font's advance only for word spaces. SetLines scales the font by the
// height of its I, takes each glyph from a GlyphCache, and places it by its contact with the
// characters before it on the line. Once all lines are set, a second pass aligns them against the
// widest. MeasureLetters uses the same scale and cache, so its figures match the letters SetLines
// places for equal height and tolerance.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Outline points closer than this to their neighbours (or that far off the line through them)
// are left out of a letter: far below what a printer makes, far above a float's step.
constexpr double kCleanDistance = 1e-4;

struct CachedGlyph {
  Rings Outline;  // mm, from the glyph's origin
  Box2 Box;
};

class GlyphCache {
 public:
  // The tolerance comes in millimetres and the font wants its own units: 0.05 mm at a scale of
  // 0.01 is 5 units.
  GlyphCache(const Font& font, double scale, double tolerance)
      : m_font(font), m_scale(scale), m_fontTolerance(tolerance / scale) {}

  // The reference stays valid as more glyphs are added, since std::map does not move its entries;
  // Placed relies on this.
  const CachedGlyph& Get(char32_t ch) {
    const auto found = m_glyphs.find(ch);
    if (found != m_glyphs.end()) return found->second;
    GlyphOutline outline = m_font.Outline(ch, m_fontTolerance);
    for (Ring& ring : outline.Contours) {
      for (Point2& p : ring) p = {p.x * m_scale, p.y * m_scale};
    }
    CachedGlyph glyph{UnionOfContours(outline.Contours, kCleanDistance), {}};
    if (glyph.Outline.empty()) {
      throw EFont("The font " + m_font.Name() + " has no outline for its character " + core::CharacterName(ch));
    }
    glyph.Box = BoundsOf(glyph.Outline);
    return m_glyphs.emplace(ch, std::move(glyph)).first->second;
  }

  // Kept apart from Get, which throws for a character without an outline such as the space.
  double Advance(char32_t ch) {
    const auto found = m_advances.find(ch);
    if (found != m_advances.end()) return found->second;
    const double advance = m_font.Outline(ch, m_fontTolerance).Advance * m_scale;
    return m_advances.emplace(ch, advance).first->second;
  }

 private:
  const Font& m_font;
  double m_scale;
  double m_fontTolerance;
  std::map<char32_t, CachedGlyph> m_glyphs;
  std::map<char32_t, double> m_advances;
};

// The ink height of the font's I, in font units.
double IHeight(const Font& font, double tolerance) {
  const GlyphOutline outline = font.Outline(U'I', tolerance);
  const Box2 box = BoundsOf(outline.Contours);
  if (box.Empty() || box.Height() <= 0) throw EFont("The font " + font.Name() + " has no outline for its I");
  return box.Height();
}

struct Placed {
  const CachedGlyph* Glyph;
  double Dx;
  double SpaceBefore;  // the word spaces on the line before it
};

}  // namespace

bool IsWordSpace(char32_t ch) {
  if (ch == U'\t') return true;
  if (ch > 0x10FFFF) return false;
  return utf8proc_category(static_cast<utf8proc_int32_t>(ch)) == UTF8PROC_CATEGORY_ZS;
}

std::u32string UpperCase(std::u32string_view text) {
  std::u32string upper;
  upper.reserve(text.size());
  for (const char32_t ch : text) {
    // utf8proc_toupper gives one character for one, so the pair is written here and the result can
    // outgrow the input.
    if (ch == U'ß') {
      upper += U"SS";
    } else if (ch <= 0x10FFFF) {
      upper += static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(ch)));
    } else {
      upper += ch;
    }
  }
  return upper;
}

LetterFigures MeasureLetters(const Font& font, double height, double tolerance) {
  const double scale = height / IHeight(font, 1.0);
  GlyphCache cache(font, scale, tolerance);
  const CachedGlyph& i = cache.Get(U'I');
  const CachedGlyph& o = cache.Get(U'O');
  return {i.Box.Height(), SpanAt(i.Outline, (i.Box.MinY + i.Box.MaxY) / 2), o.Box.Width()};
}

SetText SetLines(const Font& font, const std::vector<std::u32string>& lines, const TextStyle& style) {
  SetText text;
  text.Scale = style.Height / IHeight(font, 1.0);
  GlyphCache cache(font, text.Scale, style.Tolerance);
  // Raised before a word's first glyph and never reset between lines, so glyphs on different lines
  // never share a number.
  std::size_t word = 0;
  std::vector<Box2> lineBoxes(lines.size());
  std::vector<std::size_t> lineStarts;
  for (std::size_t lineNumber = 0; lineNumber < lines.size(); ++lineNumber) {
    const std::u32string& line = lines[lineNumber];
    const double baseline = -static_cast<double>(lineNumber) * style.LineSpacing * style.Height;
    lineStarts.push_back(text.Glyphs.size());
    std::vector<Placed> placed;
    double spaces = 0;  // the word spaces since the line's first character
    bool newWord = true;
    for (const char32_t ch : line) {
      if (IsWordSpace(ch)) {
        // Spaces before the first character of a line add nothing; a tab counts as one space.
        if (!placed.empty()) spaces += cache.Advance(U' ');
        newWord = true;
        continue;
      }
      const CachedGlyph& glyph = cache.Get(ch);
      double dx = -glyph.Box.MinX;
      if (!placed.empty()) {
        double best = -kInfinity;
        // Every character before it on the line, nearest first; one that ends too far left to
        // push it beyond the best so far is passed over without measuring.
        for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
          // With a Gap of 2 and one space of 5, letters of the same word keep 2 and those before
          // the space keep 7.
          const double gap = style.Gap + (spaces - p->SpaceBefore);
          if (p->Glyph->Box.MaxX + p->Dx + gap - glyph.Box.MinX <= best) continue;
          Rings before = p->Glyph->Outline;
          Translate(before, p->Dx, 0);
          best = std::max(best, ContactOffset(before, glyph.Outline, gap));
        }
        const Placed& last = placed.back();
        // No earlier character comes near in height, as with a low mark after a high one, so the
        // boxes are set side by side.
        if (best == -kInfinity) {
          best = last.Glyph->Box.MaxX + last.Dx + style.Gap + (spaces - last.SpaceBefore) - glyph.Box.MinX;
        }
        // Keeps a character from sliding under the last one and starting left of it.
        dx = std::max(best, last.Glyph->Box.MinX + last.Dx - glyph.Box.MinX);
      }
      if (newWord) ++word;
      newWord = false;
      placed.push_back({&glyph, dx, spaces});
      SetGlyph set{ch, lineNumber, word, glyph.Outline, {}};
      Translate(set.Outline, dx, baseline);
      set.Box = BoundsOf(set.Outline);
      lineBoxes[lineNumber].Add(set.Box);
      text.Glyphs.push_back(std::move(set));
    }
  }
  double widest = 0;
  for (const Box2& box : lineBoxes) {
    if (!box.Empty()) widest = std::max(widest, box.Width());
  }
  // Closes the range of the last line for the lookup of lineNumber + 1 below.
  lineStarts.push_back(text.Glyphs.size());
  for (std::size_t lineNumber = 0; lineNumber < lines.size(); ++lineNumber) {
    const Box2& box = lineBoxes[lineNumber];
    if (box.Empty()) continue;
    const double shift = (style.Alignment == Align::Center ? (widest - box.Width()) / 2 : 0) - box.MinX;
    for (std::size_t g = lineStarts[lineNumber]; g < lineStarts[lineNumber + 1]; ++g) {
      Translate(text.Glyphs[g].Outline, shift, 0);
      text.Glyphs[g].Box = BoundsOf(text.Glyphs[g].Outline);
      text.Box.Add(text.Glyphs[g].Box);
    }
  }
  return text;
}

// Compares neighbours within a word only; infinity when no word has two glyphs.
double LeastLetterGap(const SetText& text) {
  double least = kInfinity;
  for (std::size_t g = 1; g < text.Glyphs.size(); ++g) {
    const SetGlyph &a = text.Glyphs[g - 1], &b = text.Glyphs[g];
    if (a.Word == b.Word) least = std::min(least, LeastDistance(a.Outline, b.Outline));
  }
  return least;
}

}  // namespace veltrane::shapes
