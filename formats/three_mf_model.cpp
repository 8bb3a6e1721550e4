// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/three_mf_model.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/unicode_text.h"
#include "formats/point_transform.h"

namespace veltrane::formats {
namespace {

// Turns a print job into the text of a 3MF model, in pieces that can be made independently of each
// other. The constructor checks the job, then lays the text out as spans in order: fixed words,
// and runs of vertex or triangle lines that are only counted. Piece finds the spans under its
// window of lines and renders just those, so the pieces joined in order are the whole model. The
// first vertex and triangle numbers kept for each part tie the triangle lines, the triangle sets
// and SlicerVolumes to the same numbering.
constexpr char kCore[] = "http://schemas.microsoft.com/3dmanufacturing/core/2015/02";
constexpr char kTriangleSets[] = "http://schemas.microsoft.com/3dmanufacturing/trianglesets/2021/07";
constexpr char kSlicer[] = "http://schemas.slic3r.org/3mf/2017/06";
constexpr char kOwn[] = "http://schemas.quorvel.com/veltrane/3mf/2026/01";
constexpr char kMaterialsId[] = "1";

// The longest line: a triangle of three 20-digit indices and its material.
constexpr std::size_t kLongestLine = 160;

// std::to_chars without a format gives the shortest text that reads back as the same float,
// whatever the locale: 0.1f gives "0.1".
std::string Number(float value) {
  char text[32];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// The largest 64-bit value has 20 digits, so 24 characters hold any index. A double would pick
// this template rather than the float overload, hence the cast in SlicerColourChanges.
template <typename Integer>
std::string Number(Integer value) {
  char text[24];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// Checks no bounds: the caller must have made room. Returning the new end lets calls nest, each
// writing where the last one stopped.
char* Put(char* out, std::string_view words) {
  std::memcpy(out, words.data(), words.size());
  return out + words.size();
}

// The shortest round-trip texts of recently written floats, by their bits: a plate's vertices
// repeat a few thousand coordinates over and over. One for each thread that makes pieces.
class FloatTexts {
 public:
  // Writes the text of `value` (finite) at `out`; writes 16 bytes there whatever its length.
  char* Put(char* out, float value) {
    // Comparing bits instead of values keeps 0 and -0 apart, whose texts differ.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // The product wraps at 32 bits and its top 12 bits choose one of 4096 slots: 1.0f (0x3f800000)
    // lands in slot 1656. Two floats that share a slot simply overwrite each other, which costs
    // time but never changes the text.
    Slot& slot = m_slots[(bits * 0x9E3779B1u) >> (32 - kBits)];
    if (slot.Bits != bits) {
      slot.Length = static_cast<std::uint8_t>(std::to_chars(slot.Text, slot.Text + sizeof slot.Text, value).ptr - slot.Text);
      slot.Bits = bits;
    }
    // The bytes after Length are leftovers that the next words overwrite; only the returned end
    // counts.
    std::memcpy(out, slot.Text, sizeof slot.Text);
    return out + slot.Length;
  }

 private:
  static constexpr int kBits = 12;
  static constexpr std::uint32_t kNone = 0x7fc00000u;  // a NaN's bits: no vertex has them
  struct Slot {
    // Starting from zero bits instead would make an unused slot match the value 0 and write an
    // empty text for it.
    std::uint32_t Bits = kNone;
    std::uint8_t Length = 0;
    char Text[16] = {};  // the longest float text, "-1.17549435e-38", has 15 characters
  };
  // At 24 bytes a slot this is about 96 KiB for each thread.
  std::array<Slot, std::size_t{1} << kBits> m_slots;
};

static_assert(std::numeric_limits<float>::is_iec559, "floats are told apart by their IEEE 754 bits");

char* PutNumber(char* out, std::uint64_t value) {
  // Nearly every index fits 32 bits, whose text is the quicker to make.
  if (value <= 0xffffffffu) return std::to_chars(out, out + 24, static_cast<std::uint32_t>(value)).ptr;
  return std::to_chars(out, out + 24, value).ptr;
}

// An opaque colour leaves its alpha out: 255, 128, 0 gives "#FF8000", and with an alpha of 128
// "#FF800080". The longer form takes 10 bytes with its NUL.
std::string ColourText(const job::Colour& c) {
  char text[12];
  if (c.A == 255) {
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.R, c.G, c.B);
  } else {
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.R, c.G, c.B, c.A);
  }
  return text;
}

// "m00 m01 m02 m10 ... m32": the matrix's first three columns, row by row.
std::string MatrixText(const scene::TMatrix4f& m) {
  // The translation stands in the fourth row, so a move by 10 along x gives "1 0 0 0 1 0 0 0 1 10
  // 0 0". The format takes the fourth column as 0 0 0 1, so it is not written.
  std::string text;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      if (!text.empty()) text += ' ';
      text += Number(m[r][c]);
    }
  }
  return text;
}

// Only the value is escaped; the name goes in as it is and must already be fit for an attribute.
std::string Metadata(const std::string& name, const std::string& value) {
  return " <metadata name=\"" + name + "\">" + XmlText(value) + "</metadata>\n";
}

// Whether `tag` has the form of a language tag, as xml:lang takes it: letters, then parts of
// letters and digits after hyphens, one to eight of them each ("en", "de-DE", "sr-Latn").
bool IsLanguageTag(std::string_view tag) {
  // The length of the current part. Within the first part k equals run, so the test k > run admits
  // digits only after a hyphen: "d3" fails at k = 1, run = 1, while "de-1996" passes at k = 3, run
  // = 0. An empty tag or a trailing hyphen leaves run at 0 and fails.
  std::size_t run = 0;
  for (std::size_t k = 0; k < tag.size(); ++k) {
    const char c = tag[k];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c == '-') {
      if (run == 0) return false;
      run = 0;
    } else if (letter || (c >= '0' && c <= '9' && k > run)) {
      if (++run > 8) return false;
    } else {
      return false;
    }
  }
  return run > 0;
}

bool IsFinite(const scene::TMatrix4f& m) {
  for (const auto& row : m) {
    for (const float v : row) {
      if (!std::isfinite(v)) return false;
    }
  }
  return true;
}

[[noreturn]] void NotANumber() {
  throw std::invalid_argument("a vertex or a transform of the print job is not a finite number");
}

// The resource id of object `k` (from 0): after the materials' group when there is one.
std::uint64_t ObjectId(std::size_t k, bool materials) { return k + (materials ? 2 : 1); }

// Counts from 0 in the order of the base elements, as pindex and p1 expect. The material must be
// in the list: one that is not found would give the list's size.
std::size_t MaterialIndex(const std::vector<job::Material>& materials, const job::Material& material) {
  return static_cast<std::size_t>(std::find(materials.begin(), materials.end(), material) - materials.begin());
}

// The material an object's triangles take unless told otherwise: its first part's that has one.
const job::Material* DefaultMaterial(const job::Object& object) {
  // Points into the object, or is null when no part has a material.
  for (const job::Part& part : object.Parts) {
    if (!part.Material.IsNone()) return &part.Material;
  }
  return nullptr;
}

}  // namespace

// The result goes into attributes as well as element text, so quotes are escaped too.
std::string XmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const core::Utf8Char decoded = core::DecodeUtf8Char(text);
    // Each byte of a sequence that is not UTF-8 becomes one U+FFFD.
    text.remove_prefix(decoded.Valid ? decoded.Length : 1);
    const char32_t c = decoded.Value;
    // XML 1.0 allows no control characters but tab, line feed and carriage return.
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF) {
      // Replaced rather than escaped, because XML 1.0 forbids these characters even as references
      // such as "&#1;".
      out += "\xEF\xBF\xBD";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c == '\n' || c == '\r' || c == '\t') {
      // A parser turns a raw tab or line break in an attribute into a space, and a raw carriage
      // return in text into a line feed. As "&#9;" a tab survives.
      out += "&#" + std::to_string(static_cast<unsigned>(c)) + ";";  // kept through the parser
    } else {
      core::AppendUtf8(out, c);
    }
  }
  return out;
}

// All checks run before any span is recorded, so a missing mesh or a number that is not finite
// ends the construction early.
ThreeMfModel::ThreeMfModel(const job::PrintJob& job) : m_job(job), m_materials(job::DistinctMaterials(job)) {
  const bool materials = !m_materials.empty();
  // An object's language is the model's xml:lang where the objects share one.
  const std::string shared = job::JobLanguage(job);
  // With "und" each object's own language goes into its metadata; with a shared "de-DE" the
  // xml:lang says it once and the Language fields are left out.
  const std::string language = IsLanguageTag(shared) ? shared : "und";
  const bool ownLanguages = language == "und";
  bool hasMetadata = false;
  for (const job::Object& object : job.Objects) {
    // One object with several parts is enough to switch on the triangle sets' namespace and the
    // slicer's version mark for the whole model.
    if (object.Parts.size() > 1) m_namesParts = true;
    const job::ObjectMetadata& m = object.Metadata;
    // Must cover every field written below under the veltrane prefix: the namespace is declared
    // only when this is true, and a prefix without its declaration makes the XML invalid.
    hasMetadata = hasMetadata || !m.Title.empty() || !m.SourceText.empty() || !m.Table.empty() ||
                  !m.SizePreset.empty() || (ownLanguages && !m.Language.empty());
    for (const scene::TMatrix4f& placement : job::Placements(object)) {
      if (!IsFinite(placement)) NotANumber();
    }
    for (const job::Part& part : object.Parts) {
      if (!part.Mesh) throw std::invalid_argument("a part of the print job has no mesh");
      if (!IsFinite(part.Transform)) NotANumber();
      for (const scene::TAffineVector& v : part.Mesh->Vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) NotANumber();
      }
    }
  }

  std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model unit=\"millimeter\" xml:lang=\"" +
                     XmlText(language) + "\" xmlns=\"" + kCore + "\"";
  if (m_namesParts) head += std::string(" xmlns:t=\"") + kTriangleSets + "\" xmlns:slic3rpe=\"" + kSlicer + "\"";
  if (hasMetadata) head += std::string(" xmlns:veltrane=\"") + kOwn + "\"";
  head += ">\n";
  head += Metadata("Title", job.Title);
  head += Metadata("Application", "Veltrane");
  // PrusaSlicer places the parts of its volume list by their vertices only in files that say so.
  if (m_namesParts) head += Metadata("slic3rpe:Version3mf", "1");
  for (std::size_t k = 0; k < job.Objects.size(); ++k) {
    const job::ObjectMetadata& m = job.Objects[k].Metadata;
    // Uses the id of the object element itself, so with materials the first object's title is
    // "veltrane:Object2.Title".
    const std::string prefix = "veltrane:Object" + Number(ObjectId(k, materials)) + ".";
    // Stands in for the language when the model already tells it; being empty, it is skipped by
    // the loop below.
    const std::string noLanguage;
    const std::pair<const char*, const std::string*> fields[] = {
        {"Title", &m.Title}, {"SourceText", &m.SourceText}, {"BrailleTable", &m.Table},
        {"SizePreset", &m.SizePreset}, {"Language", ownLanguages ? &m.Language : &noLanguage}};
    for (const auto& [name, value] : fields) {
      if (!value->empty()) head += Metadata(prefix + name, *value);
    }
  }
  head += " <resources>\n";
  if (materials) {
    head += std::string("  <basematerials id=\"") + kMaterialsId + "\">\n";
    for (const job::Material& material : m_materials) {
      head += "   <base name=\"" + XmlText(material.Name) + "\" displaycolor=\"" +
              ColourText(material.DisplayColour) + "\"/>\n";
    }
    head += "  </basematerials>\n";
  }

  // Sized once before the loop, since `places` refers into it.
  m_places.resize(job.Objects.size());
  // Collects fixed text until a run of lines interrupts it, then is handed over as one span.
  std::string words = std::move(head);
  for (std::size_t k = 0; k < job.Objects.size(); ++k) {
    const job::Object& object = job.Objects[k];
    const job::Material* fallback = DefaultMaterial(object);
    words += "  <object id=\"" + Number(ObjectId(k, materials)) + "\" type=\"model\"";
    if (!object.Name.empty()) words += " name=\"" + XmlText(object.Name) + "\"";
    if (fallback) {
      words += std::string(" pid=\"") + kMaterialsId + "\" pindex=\"" +
               Number(MaterialIndex(m_materials, *fallback)) + "\"";
    }
    words += ">\n   <mesh>\n    <vertices>\n";
    std::vector<PartPlace>& places = m_places[k];
    places.resize(object.Parts.size());
    std::uint64_t vertices = 0, triangles = 0;
    for (std::size_t p = 0; p < object.Parts.size(); ++p) {
      const job::Part& part = object.Parts[p];
      // All parts share one vertex list and one triangle list. For parts of 8 and 4 vertices the
      // second part's FirstVertex is 8, and its triangle 0 1 2 is written as 8 9 10.
      places[p].FirstVertex = vertices;
      places[p].FirstTriangle = triangles;
      vertices += part.Mesh->Vertices.size();
      triangles += part.Mesh->Triangles.size();
      // The fallback is not null here: this part has a material, so DefaultMaterial found one.
      // Parts with the fallback, or with none, add no words and take the object's pid and pindex.
      if (!part.Material.IsNone() && part.Material != *fallback) {
        places[p].MaterialWords = std::string(" pid=\"") + kMaterialsId + "\" p1=\"" +
                                  Number(MaterialIndex(m_materials, part.Material)) + "\"";
      }
    }
    for (std::size_t p = 0; p < object.Parts.size(); ++p) {
      if (!object.Parts[p].Mesh->Vertices.empty()) {
        // The words so far must become a span before the lines do, as spans are written in the
        // order they are added. The exchange leaves `words` empty for the text that follows.
        AddFixed(std::exchange(words, {}));
        AddLines(Span::Kind::Vertices, static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(p),
                 object.Parts[p].Mesh->Vertices.size());
      }
    }
    words += "    </vertices>\n    <triangles>\n";
    for (std::size_t p = 0; p < object.Parts.size(); ++p) {
      if (!object.Parts[p].Mesh->Triangles.empty()) {
        AddFixed(std::exchange(words, {}));
        AddLines(Span::Kind::Triangles, static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(p),
                 object.Parts[p].Mesh->Triangles.size());
      }
    }
    words += "    </triangles>\n";
    if (object.Parts.size() > 1) {
      words += "    <t:trianglesets>\n";
      for (std::size_t p = 0; p < object.Parts.size(); ++p) {
        const std::size_t count = object.Parts[p].Mesh->Triangles.size();
        // An empty part has no last triangle; with a first of 0, the end index below would wrap to
        // the largest 64-bit number.
        if (count == 0) continue;
        const std::string& name = object.Parts[p].Name;
        // The range includes both ends: 4 triangles from 12 on are 12 to 15. Identifiers follow
        // the part's position, so a skipped part leaves a gap.
        words += "     <t:triangleset name=\"" + XmlText(name.empty() ? "Part " + Number(p + 1) : name) +
                 "\" identifier=\"part" + Number(p + 1) + "\">\n      <t:refrange startindex=\"" +
                 Number(places[p].FirstTriangle) + "\" endindex=\"" +
                 Number(places[p].FirstTriangle + count - 1) + "\"/>\n     </t:triangleset>\n";
      }
      words += "    </t:trianglesets>\n";
    }
    words += "   </mesh>\n  </object>\n";
  }
  words += " </resources>\n <build>\n";
  for (std::size_t k = 0; k < job.Objects.size(); ++k) {
    // Each placement is an item that refers to the same object, so copies repeat no mesh.
    for (const scene::TMatrix4f& placement : job::Placements(job.Objects[k])) {
      words += "  <item objectid=\"" + Number(ObjectId(k, materials)) + "\"";
      // An item without a transform stands for the identity.
      if (!job::IsIdentity(placement)) words += " transform=\"" + MatrixText(placement) + "\"";
      words += "/>\n";
    }
  }
  words += " </build>\n</model>\n";
  AddFixed(std::move(words));
}

void ThreeMfModel::AddFixed(std::string words) {
  if (words.empty()) return;
  Span span{Span::Kind::Fixed, 0, 0, m_lines, 1, std::move(words)};
  m_spans.push_back(std::move(span));
  m_lines += 1;
}

void ThreeMfModel::AddLines(Span::Kind kind, std::uint32_t object, std::uint32_t part, std::size_t lines) {
  m_spans.push_back(Span{kind, object, part, m_lines, lines, {}});
  m_lines += lines;
}

std::string_view ThreeMfModel::Piece(std::size_t index, std::string& scratch) const {
  const std::size_t first = index * kRun;
  const std::size_t last = std::min(first + kRun, m_lines);
  // The span that holds the piece's first line, then every span up to its last.
  auto span = std::upper_bound(m_spans.begin(), m_spans.end(), first,
                               [](std::size_t line, const Span& s) { return line < s.FirstLine; });
  --span;
  std::size_t room = 16;  // a float's text is copied 16 bytes at a time
  for (auto s = span; s != m_spans.end() && s->FirstLine < last; ++s) {
    // An upper bound, since nothing below checks the room: a vertex line takes at most 70
    // characters and a triangle line with its material at most 124. A change to their wording must
    // stay within kLongestLine.
    room += s->What == Span::Kind::Fixed
                ? s->Words.size()
                : (std::min(last, s->FirstLine + s->Lines) - std::max(first, s->FirstLine)) * kLongestLine;
  }
  if (scratch.size() < room) scratch.resize(room);  // never shrunk, so never filled again
  char* const start = scratch.data();
  char* out = start;
  for (auto s = span; s != m_spans.end() && s->FirstLine < last; ++s) {
    if (s->What == Span::Kind::Fixed) {
      out = Put(out, s->Words);
    } else {
      const std::size_t from = std::max(first, s->FirstLine) - s->FirstLine;
      const std::size_t to = std::min(last, s->FirstLine + s->Lines) - s->FirstLine;
      out = WriteLines(*s, from, to, out);
    }
  }
  return {start, static_cast<std::size_t>(out - start)};
}

// Judges the same window of lines as Piece does. A fixed span weighs one line among the others,
// and a tie counts as not mostly vertices.
bool ThreeMfModel::MostlyVertices(std::size_t index) const {
  const std::size_t first = index * kRun;
  const std::size_t last = std::min(first + kRun, m_lines);
  auto span = std::upper_bound(m_spans.begin(), m_spans.end(), first,
                               [](std::size_t line, const Span& s) { return line < s.FirstLine; });
  --span;
  std::size_t vertices = 0, others = 0;
  for (auto s = span; s != m_spans.end() && s->FirstLine < last; ++s) {
    const std::size_t lines = std::min(last, s->FirstLine + s->Lines) - std::max(first, s->FirstLine);
    (s->What == Span::Kind::Vertices ? vertices : others) += lines;
  }
  return vertices > others;
}

// Here `first` and `last` count from the span's own start, with `last` excluded, so they index the
// part's mesh directly.
char* ThreeMfModel::WriteLines(const Span& span, std::size_t first, std::size_t last, char* out) const {
  const job::Part& part = m_job.Objects[span.Object].Parts[span.Part];
  const PartPlace& place = m_places[span.Object][span.Part];
  if (span.What == Span::Kind::Vertices) {
    const scene::TAffineVector* const vertices = part.Mesh->Vertices.data();
    const bool moved = !job::IsIdentity(part.Transform);
    const PointTransform move(part.Transform);
    // Pieces may be made on several threads at once, and a cache for each needs no lock. What it
    // holds affects only speed, so the text is the same on any thread.
    thread_local FloatTexts texts;
    for (std::size_t k = first; k < last; ++k) {
      const scene::TAffineVector v = moved ? move(vertices[k]) : vertices[k];
      // A finite vertex that a part's transform moves past the floats' range.
      if (moved && (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))) NotANumber();
      out = texts.Put(Put(out, "<vertex x=\""), v.x);
      out = texts.Put(Put(out, "\" y=\""), v.y);
      out = texts.Put(Put(out, "\" z=\""), v.z);
      out = Put(out, "\"/>\n");
    }
    return out;
  }
  const auto* const triangles = part.Mesh->Triangles.data();
  // The sum is made in 64 bits, so the joined vertex list of an object may pass the 32-bit range.
  const std::uint64_t base = place.FirstVertex;
  for (std::size_t k = first; k < last; ++k) {
    out = PutNumber(Put(out, "<triangle v1=\""), base + triangles[k][0]);
    out = PutNumber(Put(out, "\" v2=\""), base + triangles[k][1]);
    out = PutNumber(Put(out, "\" v3=\""), base + triangles[k][2]);
    out = Put(Put(out, "\""), place.MaterialWords);
    out = Put(out, "/>\n");
  }
  return out;
}

std::string ThreeMfModel::Text() const {
  std::string text, scratch;
  for (std::size_t k = 0; k < Pieces(); ++k) text += Piece(k, scratch);
  return text;
}

// The ids and triangle ranges repeat those of the model text, which is how a volume finds its
// triangles; both come from ObjectId and m_places.
std::string ThreeMfModel::SlicerVolumes() const {
  const bool materials = !m_materials.empty();
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n";
  for (std::size_t k = 0; k < m_job.Objects.size(); ++k) {
    const job::Object& object = m_job.Objects[k];
    // The object itself counts as one instance beside its copies.
    text += " <object id=\"" + Number(ObjectId(k, materials)) + "\" instances_count=\"" +
            Number(1 + object.CopyTransforms.size()) + "\">\n";
    text += "  <metadata type=\"object\" key=\"name\" value=\"" + XmlText(object.Name) + "\"/>\n";
    for (std::size_t p = 0; p < object.Parts.size(); ++p) {
      const job::Part& part = object.Parts[p];
      const std::size_t count = part.Mesh->Triangles.size();
      if (count == 0) continue;
      const std::uint64_t first = m_places[k][p].FirstTriangle;
      text += "  <volume firstid=\"" + Number(first) + "\" lastid=\"" + Number(first + count - 1) + "\">\n";
      text += "   <metadata type=\"volume\" key=\"name\" value=\"" + XmlText(part.Name) + "\"/>\n";
      text += "   <metadata type=\"volume\" key=\"volume_type\" value=\"ModelPart\"/>\n";
      if (!part.Material.IsNone()) {
        // Extruders count from 1: the material at index 0 gets extruder 1.
        text += "   <metadata type=\"volume\" key=\"extruder\" value=\"" +
                Number(MaterialIndex(m_materials, part.Material) + 1) + "\"/>\n";
      }
      text += "  </volume>\n";
    }
    text += " </object>\n";
  }
  text += "</config>\n";
  return text;
}

std::string SlicerColourChanges(const job::PrintJob& job) {
  // PrusaSlicer changes colour at the start of the first layer whose top is at or above
  // print_z: just above the height, so that a layer ending there keeps the colour below.
  constexpr double kAbove = 0.001;
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<custom_gcodes_per_print_z>\n";
  for (const job::ColourChange& change : job.ColourChanges) {
    // The cast picks the shortest float text: a height of 2 gives "2.001". The alpha of 255 keeps
    // the colour in its "#RRGGBB" form, and M600 is the usual G-code for a filament change.
    text += "<code print_z=\"" + Number(static_cast<float>(change.Height + kAbove)) + "\" type=\"0\" extruder=\"1\" color=\"" +
            ColourText(job::Colour{change.Next.R, change.Next.G, change.Next.B, 255}) +
            "\" extra=\"\" gcode=\"M600\"/>\n";
  }
  text += "<mode value=\"SingleExtruder\"/>\n</custom_gcodes_per_print_z>\n";
  return text;
}

}  // namespace veltrane::formats
