// SPDX-License-Identifier: GPL-3.0-or-later
// A scalable font read by FreeType: its glyphs' outlines, flattened into rings; and the font
// files fontconfig knows by family.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "shapes/plane.h"

namespace veltrane::shapes {

// A font that cannot be used, or a character it cannot set. what() names the font (and the
// character), e.g. "The font Liberation Sans has no character "ж" (U+0436)".
class EFont : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GlyphOutline {
  Rings Contours;  // in font units, y up, from the glyph's origin on the baseline
  double Advance = 0;  // to the next glyph's origin, font units
};

// The most points one glyph's flattened outline may have: real glyphs at sign sizes have a few
// thousand at most; a font that asks for more is refused before its spacing costs minutes.
inline constexpr std::size_t kMaxGlyphPoints = 20000;

class Font {
 public:
  // Opens the first face of a font file's `bytes`, which the font keeps. `fileName` names the
  // file in messages. Throws EFont for bytes FreeType cannot read as a font and for a font
  // without scalable outlines (a bitmap font).
  Font(std::string bytes, const std::string& fileName);
  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;
  ~Font();

  // "Liberation Sans", "DejaVu Sans Bold": the family and, unless it is the regular face, the
  // style.
  const std::string& Name() const { return m_name; }
  double UnitsPerEm() const;
  // Whether the face calls itself italic or oblique.
  bool Slanted() const;
  bool HasGlyph(char32_t ch) const;

  // The outline of `ch`, unhinted, in font units, its curves cut into chords that stand at most
  // `tolerance` font units off them. Throws EFont when the font has no glyph for `ch`, and when
  // its outline would have more than kMaxGlyphPoints points. A glyph without an outline (a
  // space) gives no contours.
  GlyphOutline Outline(char32_t ch, double tolerance) const;

 private:
  struct Face;
  std::unique_ptr<Face> m_face;
  std::string m_name;
};

// The file of the upright regular face that fontconfig finds for `family`, if the face it finds
// is of that family (fontconfig falls back on another family rather than find none).
std::optional<std::string> FindFontFile(const std::string& family);

}  // namespace veltrane::shapes
