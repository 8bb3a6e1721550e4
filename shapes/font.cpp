// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "core/unicode_text.h"

namespace veltrane::shapes {

// Opens a font held in memory with FreeType, turns a character's outline into rings of straight
// chords, and asks fontconfig for the file of a family. Outline loads the glyph unscaled and hands
// a Flattener to FT_Outline_Decompose, whose callbacks append points to the contour last begun.
// The face has one glyph slot that the next load overwrites, so the points are copied out before
// Outline returns. The library, the face and the bytes it reads are kept together because they
// must be released in order.
struct Font::Face {
  FT_Library Library = nullptr;
  FT_Face Handle = nullptr;
  std::string Bytes;  // FreeType reads the face from here for its whole life

  // The face goes before the library that owns it, and Bytes is destroyed only after this body.
  // Either handle is null if the Font constructor threw before setting it.
  ~Face() {
    if (Handle) FT_Done_Face(Handle);
    if (Library) FT_Done_FreeType(Library);
  }
};

namespace {

// Cuts the outline's curves into chords as FT_Outline_Decompose hands them over.
struct Flattener {
  double Tolerance;
  Rings Contours;
  Point2 Pen;

  static Point2 At(const FT_Vector* v) { return {static_cast<double>(v->x), static_cast<double>(v->y)}; }
  std::size_t Points = 0;
  bool TooMany = false;

  // Skips a point equal to the last one, so no edge of zero length arises between neighbours.
  // Points runs over all contours of the glyph; the 20001st sets TooMany.
  void LineTo(Point2 p) {
    if (Contours.back().empty() || !(Contours.back().back() == p)) {
      Contours.back().push_back(p);
      TooMany = TooMany || ++Points > kMaxGlyphPoints;
    }
    Pen = p;
  }
  // Evenly spaced chords: a curve whose second derivative is at most `bend` strays at most
  // bend h^2 / 8 from a chord of parameter step h.
  int Steps(double bend) const {
    // With bend 400 and tolerance 0.5 this is sqrt(400 / 4) = 10 chords. A straight curve has bend
    // 0 and still needs one chord, or its end point would be lost.
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / (8 * Tolerance)))), 1, 1000);
  }

  static int Move(const FT_Vector* to, void* self) {
    auto& f = *static_cast<Flattener*>(self);
    f.Contours.emplace_back();
    f.LineTo(At(to));
    return 0;
  }
  static int Line(const FT_Vector* to, void* self) {
    static_cast<Flattener*>(self)->LineTo(At(to));
    // A non-zero return makes FT_Outline_Decompose stop at once and hand that value back. The
    // curve callbacks test only after a whole curve, at most 1000 points later.
    return static_cast<Flattener*>(self)->TooMany ? 1 : 0;
  }
  static int Conic(const FT_Vector* control, const FT_Vector* to, void* self) {
    auto& f = *static_cast<Flattener*>(self);
    const Point2 p0 = f.Pen, p1 = At(control), p2 = At(to);
    // The second derivative of a quadratic curve is constant. For (0, 0), (50, 100), (100, 0) the
    // inner difference is (0, -200), so bend is 400.
    const double bend = 2 * std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y);
    const int n = f.Steps(bend);
    for (int k = 1; k <= n; ++k) {
      const double t = static_cast<double>(k) / n, s = 1 - t;
      f.LineTo({s * s * p0.x + 2 * s * t * p1.x + t * t * p2.x, s * s * p0.y + 2 * s * t * p1.y + t * t * p2.y});
    }
    return f.TooMany ? 1 : 0;
  }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* self) {
    auto& f = *static_cast<Flattener*>(self);
    const Point2 p0 = f.Pen, p1 = At(c1), p2 = At(c2), p3 = At(to);
    // A cubic's second derivative changes linearly from one end to the other, so its greatest
    // length is at an end.
    const double bend = 6 * std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                     std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
    const int n = f.Steps(bend);
    for (int k = 1; k <= n; ++k) {
      const double t = static_cast<double>(k) / n, s = 1 - t;
      const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
      f.LineTo({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
    return f.TooMany ? 1 : 0;
  }
};

std::string FreeTypeReason(FT_Error error) {
  const char* text = FT_Error_String(error);
  return text ? text : "FreeType error " + std::to_string(error);
}

}  // namespace

Font::Font(std::string bytes, const std::string& fileName) : m_face(std::make_unique<Face>()) {
  // The bytes move in before their address is taken. Face lives on the heap, so moving the Font
  // later leaves that address valid.
  m_face->Bytes = std::move(bytes);
  if (const FT_Error error = FT_Init_FreeType(&m_face->Library)) {
    throw EFont("FreeType cannot start: " + FreeTypeReason(error));
  }
  const auto* data = reinterpret_cast<const FT_Byte*>(m_face->Bytes.data());
  if (FT_New_Memory_Face(m_face->Library, data, static_cast<FT_Long>(m_face->Bytes.size()), 0, &m_face->Handle)) {
    // The exception destroys m_face, and ~Face must not release a face that was never opened.
    m_face->Handle = nullptr;
    throw EFont("Font file \"" + fileName + "\" is not a font FreeType can read");
  }
  if (!FT_IS_SCALABLE(m_face->Handle) || m_face->Handle->units_per_EM == 0) {
    throw EFont("Font file \"" + fileName + "\" has no outlines (a bitmap font cannot be raised)");
  }
  m_name = m_face->Handle->family_name ? m_face->Handle->family_name : fileName;
  const char* style = m_face->Handle->style_name;
  if (style && ::strcasecmp(style, "Regular") != 0 && ::strcasecmp(style, "Book") != 0) {
    m_name += std::string(" ") + style;
  }
}

// Defaulted here, where Face is complete: unique_ptr needs the whole type to delete it.
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

double Font::UnitsPerEm() const { return m_face->Handle->units_per_EM; }

bool Font::Slanted() const { return (m_face->Handle->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

bool Font::HasGlyph(char32_t ch) const { return FT_Get_Char_Index(m_face->Handle, ch) != 0; }

GlyphOutline Font::Outline(char32_t ch, double tolerance) const {
  const FT_UInt index = FT_Get_Char_Index(m_face->Handle, ch);
  if (index == 0) throw EFont("The font " + m_name + " has no character " + core::CharacterName(ch));
  // Without scaling, coordinates and advance come in font units and no size has to be set on the
  // face first.
  if (const FT_Error error = FT_Load_Glyph(m_face->Handle, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP)) {
    throw EFont("The font " + m_name + " cannot load its character " + core::CharacterName(ch) + ": " +
                FreeTypeReason(error));
  }
  const FT_GlyphSlot slot = m_face->Handle->glyph;
  GlyphOutline glyph;
  glyph.Advance = static_cast<double>(slot->advance.x);
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
    throw EFont("The font " + m_name + " has no outline for its character " + core::CharacterName(ch));
  }
  // The floor keeps Steps from dividing by zero when the tolerance is 0.
  Flattener flattener{std::max(tolerance, 1e-9), {}, {}};
  const FT_Outline_Funcs funcs{&Flattener::Move, &Flattener::Line, &Flattener::Conic, &Flattener::Cubic, 0, 0};
  const FT_Error error = FT_Outline_Decompose(&slot->outline, &funcs, &flattener);
  // Tested before `error`, because the callbacks' own 1 comes back as an error code and would be
  // reported as a broken outline.
  if (flattener.TooMany) {
    throw EFont("The font " + m_name + " draws its character " + core::CharacterName(ch) + " with more than " +
                std::to_string(kMaxGlyphPoints) + " outline points: too many to raise");
  }
  if (error) {
    throw EFont("The font " + m_name + " has a broken outline for its character " + core::CharacterName(ch) +
                ": " + FreeTypeReason(error));
  }
  for (Ring& ring : flattener.Contours) {
    // A contour that draws back to its start repeats the first point, which a Ring must not do.
    if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    if (ring.size() >= 3) glyph.Contours.push_back(std::move(ring));
  }
  return glyph;
}

std::optional<std::string> FindFontFile(const std::string& family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<std::string> file;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* found = nullptr;
    FcChar8* path = nullptr;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    // Only the first family name of the match is compared, ignoring case. `found` and `path` point
    // into `match`, so the path is copied before the pattern is destroyed.
    if (slant == FC_SLANT_ROMAN && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        ::strcasecmp(reinterpret_cast<const char*>(found), family.c_str()) == 0) {
      file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}

}  // namespace veltrane::shapes
