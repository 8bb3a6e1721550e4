#include "formats/model_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace veltrane::formats {
namespace {

// The longest number text: a float's shortest form ("-1.17549435e-38") or a 32-bit index.
constexpr std::size_t kNumberRoom = 16;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

[[gnu::always_inline]] inline char* PutIndex(std::uint32_t value, char* out) {
  const std::size_t length = value < 100000       ? (value < 100     ? (value < 10 ? 1 : 2)
                                                     : value < 1000  ? 3
                                                     : value < 10000 ? 4
                                                                     : 5)
                             : value < 10000000   ? (value < 1000000 ? 6 : 7)
                             : value < 100000000  ? 8
                             : value < 1000000000 ? 9
                                                  : 10;
  char* const end = out + length;
  char* p = end;
  while (value >= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (value >= 10) {
    std::memcpy(p - 2, kDigitPairs + 2 * value, 2);
  } else {
    p[-1] = static_cast<char>('0' + value);
  }
  return end;
}

// How many leading bytes two number texts of at most 16 bytes share; both are read 16 bytes on.
// No branch: which way it would go is as good as random.
[[gnu::always_inline]] inline std::size_t SharedPrefix(const char* a, std::size_t aLength, const char* b,
                                                       std::size_t bLength) {
  std::uint64_t a0, a1, b0, b1;
  std::memcpy(&a0, a, 8);
  std::memcpy(&a1, a + 8, 8);
  std::memcpy(&b0, b, 8);
  std::memcpy(&b1, b + 8, 8);
  const auto head = static_cast<std::size_t>(std::countr_zero(a0 ^ b0)) / 8;  // 8 when all agree
  const auto tail = static_cast<std::size_t>(std::countr_zero(a1 ^ b1)) / 8;
  return std::min({head < 8 ? head : 8 + tail, aLength, bLength});
}

// One line shape: words with three numbers between them ("<vertex x=\"", x, "\" y=\"", ...).
// Each word is copied as its whole 16-byte slot, one fixed-size copy, then the text goes on
// after the word's own length.
struct LineShape {
  char Words[4][kNumberRoom];
  std::size_t Length[4];
  std::size_t Longest() const { return 4 * kNumberRoom + 3 * kNumberRoom; }
};

constexpr LineShape kVertexLine{{"<vertex x=\"", "\" y=\"", "\" z=\"", "\"/>\n"}, {11, 5, 5, 4}};
constexpr LineShape kTriangleLine{{"<triangle v1=\"", "\" v2=\"", "\" v3=\"", "\"/>\n"}, {14, 6, 6, 4}};

// Lines first..last of one shape into `text`; returns their length. `put(k, field, out)` writes
// number `field` of line k at `out` and returns its end.
template <typename Put>
std::size_t WriteText(const LineShape& shape, std::size_t first, std::size_t last, Put put, char* text) {
  char* p = text;
  for (std::size_t k = first; k < last; ++k) {
    for (std::size_t field = 0; field < 3; ++field) {
      std::memcpy(p, shape.Words[field], kNumberRoom);
      p = put(k, field, p + shape.Length[field]);
    }
    std::memcpy(p, shape.Words[3], kNumberRoom);
    p += shape.Length[3];
  }
  return static_cast<std::size_t>(p - text);
}

// Lines first..last of one shape into `text` and, with a `coder`, coded by it (or counted). `put(k, field,
// out)` writes number `field` of line k at `out` and returns its end.
//
// Each number is coded as the same number of the line before: a back-reference to the word in
// front of it and the digits it shares there, then literals for the rest. A reference that goes
// on where the last one stopped, at the same distance, lengthens the last one, so equal numbers
// cost nothing.
template <typename Put, typename Coder>
std::size_t WriteLines(const LineShape& shape, std::size_t first, std::size_t last, Put put, char* text,
                       Coder* coderOut) {
  if (coderOut == nullptr) return WriteText(shape, first, last, put, text);
  Coder local = *coderOut;  // a local copy: the compiler keeps its state in registers
  Coder* const coder = &local;
  char* p = text;
  std::size_t numberAt[3] = {}, numberLength[3] = {}, before[3] = {}, beforeLength[3] = {};
  std::size_t matchLength = 0, matchDistance = 0;  // the reference not yet sent, ending here
  for (std::size_t k = first; k < last; ++k) {
    char* const lineStart = p;
    for (std::size_t field = 0; field < 3; ++field) {
      std::memcpy(p, shape.Words[field], kNumberRoom);
      p += shape.Length[field];
      char* const end = put(k, field, p);
      numberAt[field] = static_cast<std::size_t>(p - text);
      numberLength[field] = static_cast<std::size_t>(end - p);
      p = end;
    }
    std::memcpy(p, shape.Words[3], kNumberRoom);
    p += shape.Length[3];
    if (k == first) {  // nothing before it in this piece: literals
      coder->Literals(lineStart, static_cast<std::size_t>(p - lineStart));
    } else {
      for (std::size_t field = 0; field < 3; ++field) {
        // The word in front: for the first number, the line before's last word (not yet coded
        // but after the piece's first line) and this line's first.
        const std::size_t wordLength = field > 0        ? shape.Length[field]
                                       : k == first + 1 ? shape.Length[0]
                                                        : shape.Length[3] + shape.Length[0];
        const std::size_t distance = numberAt[field] - before[field];
        const std::size_t shared = SharedPrefix(text + numberAt[field], numberLength[field],
                                                text + before[field], beforeLength[field]);
        const std::size_t length = wordLength + shared;
        const bool whole = shared == numberLength[field] && shared == beforeLength[field];
        // A reference left by a whole number goes on here if it has the same distance.
        const bool goOn =
            matchLength > 0 && matchDistance == distance && matchLength + length <= kDeflateMaxMatch;
        if (matchLength > 0 && !goOn)
          coder->Match(static_cast<unsigned>(matchLength), static_cast<unsigned>(matchDistance));
        matchLength = goOn ? matchLength + length : length;
        matchDistance = distance;
        if (!whole) coder->Match(static_cast<unsigned>(matchLength), static_cast<unsigned>(matchDistance));
        matchLength = whole ? matchLength : 0;
        coder->Literals(text + numberAt[field] + shared, numberLength[field] - shared);
      }
    }
    std::copy(numberAt, numberAt + 3, before);
    std::copy(numberLength, numberLength + 3, beforeLength);
  }
  if (last > first + 1) {
    if (matchLength > 0)
      coder->Match(static_cast<unsigned>(matchLength), static_cast<unsigned>(matchDistance));
    coder->Literals(p - shape.Length[3], shape.Length[3]);
  }
  *coderOut = local;
  return static_cast<std::size_t>(p - text);
}

}  // namespace

ModelText::Scratch::Scratch() : m_floatKeys(kFloatSlots, kNoFloat), m_floatTexts(kFloatSlots * kNumberRoom) {}

[[gnu::always_inline]] inline char* ModelText::Scratch::PutFloat(float value, char* out) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::size_t slot = (bits * 0x9E3779B1u) >> (32 - kFloatSlotBits);
  char* const cached = m_floatTexts.data() + slot * kNumberRoom;
  if (m_floatKeys[slot] != bits || bits == kNoFloat) {
    const auto result = std::to_chars(cached, cached + kNumberRoom - 1, value);
    cached[kNumberRoom - 1] = static_cast<char>(result.ptr - cached);
    m_floatKeys[slot] = bits;
  }
  std::memcpy(out, cached, kNumberRoom);
  return out + cached[kNumberRoom - 1];
}

namespace {

char* Room(std::unique_ptr<char[]>& buffer, std::size_t& room, std::size_t size) {
  if (size > room) {
    buffer.reset(new char[size]);  // not cleared: what is kept is written first
    room = size;
  }
  return buffer.get();
}

}  // namespace

char* ModelText::Scratch::Text(std::size_t size) { return Room(m_text, m_textSize, size); }

char* ModelText::Scratch::Deflated(std::size_t size) { return Room(m_deflated, m_deflatedSize, size); }

ModelText::ModelText(const scene::IndexedMesh& mesh, const std::string& titleText)
    : m_mesh(mesh),
      m_head(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<model unit=\"millimeter\" xml:lang=\"en-US\" "
          "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
          " <metadata name=\"Title\">" +
          titleText +
          "</metadata>\n"
          " <metadata name=\"Application\">Veltrane</metadata>\n"
          " <resources>\n"
          "  <object id=\"1\" type=\"model\" name=\"Braille plate\">\n"
          "   <mesh>\n"
          "    <vertices>\n") {
  // The codes are made from runs of lines spread over each kind, the same whichever thread
  // codes which piece.
  constexpr std::size_t kSampleRuns = 16, kSampleRun = 128;
  Scratch scratch;
  DeflateCounts vertexCounts, triangleCounts;
  for (std::size_t run = 0; run < kSampleRuns; ++run) {
    const std::size_t vertex = mesh.Vertices.size() * run / kSampleRuns;
    Vertices(vertex, std::min(vertex + kSampleRun, mesh.Vertices.size()), scratch, &vertexCounts, nullptr);
    const std::size_t triangle = mesh.Triangles.size() * run / kSampleRuns;
    Triangles(triangle, std::min(triangle + kSampleRun, mesh.Triangles.size()), scratch, &triangleCounts,
              nullptr);
  }
  m_vertexCode = std::make_unique<DeflateCode>(vertexCounts);
  m_triangleCode = std::make_unique<DeflateCode>(triangleCounts);
}

std::string_view ModelText::Vertices(std::size_t first, std::size_t last, Scratch& scratch,
                                     DeflateCounts* counts, DeflateWriter* writer) const {
  char* text = scratch.Text((last - first) * kVertexLine.Longest() + kNumberRoom);
  const auto put = [&](std::size_t k, std::size_t field, char* out) {
    const scene::TAffineVector& v = m_mesh.Vertices[k];
    return scratch.PutFloat(field == 0 ? v.x : field == 1 ? v.y : v.z, out);
  };
  if (counts != nullptr) return {text, WriteLines(kVertexLine, first, last, put, text, counts)};
  return {text, WriteLines(kVertexLine, first, last, put, text, writer)};
}

std::string_view ModelText::Triangles(std::size_t first, std::size_t last, Scratch& scratch,
                                      DeflateCounts* counts, DeflateWriter* writer) const {
  char* text = scratch.Text((last - first) * kTriangleLine.Longest() + kNumberRoom);
  const auto put = [&](std::size_t k, std::size_t field, char* out) {
    return PutIndex(m_mesh.Triangles[k][field], out);
  };
  if (counts != nullptr) return {text, WriteLines(kTriangleLine, first, last, put, text, counts)};
  return {text, WriteLines(kTriangleLine, first, last, put, text, writer)};
}

std::string_view ModelText::Piece(std::size_t index, Scratch& scratch, std::string* deflated) const {
  static constexpr std::string_view kMiddle = "    </vertices>\n    <triangles>\n";
  static constexpr std::string_view kTail =
      "    </triangles>\n   </mesh>\n  </object>\n </resources>\n"
      " <build>\n  <item objectid=\"1\"/>\n </build>\n</model>\n";
  const std::size_t vertexRuns = VertexRuns();
  auto fixed = [&](std::string_view words) {
    if (deflated != nullptr) {
      char* const room = scratch.Deflated(DeflateRoom(words.size()));
      DeflateWriter writer(*m_vertexCode, room);
      writer.Literals(words.data(), words.size());
      deflated->append(room, static_cast<std::size_t>(writer.End() - room));
    }
    return words;
  };
  if (index == 0) return fixed(m_head);
  if (index == vertexRuns + 1) return fixed(kMiddle);
  if (index == Pieces() - 1) {
    fixed(kTail);
    if (deflated != nullptr) deflated->append(kDeflateStreamEnd, sizeof kDeflateStreamEnd);
    return kTail;
  }
  const bool vertices = index <= vertexRuns;
  const std::size_t first = (vertices ? index - 1 : index - vertexRuns - 2) * kRun;
  const std::size_t last =
      std::min(first + kRun, vertices ? m_mesh.Vertices.size() : m_mesh.Triangles.size());
  if (deflated == nullptr) {
    return vertices ? Vertices(first, last, scratch, nullptr, nullptr)
                    : Triangles(first, last, scratch, nullptr, nullptr);
  }
  const std::size_t longest = vertices ? kVertexLine.Longest() : kTriangleLine.Longest();
  char* const room = scratch.Deflated(DeflateRoom((last - first) * longest));
  DeflateWriter writer(vertices ? *m_vertexCode : *m_triangleCode, room);
  const std::string_view text = vertices ? Vertices(first, last, scratch, nullptr, &writer)
                                         : Triangles(first, last, scratch, nullptr, &writer);
  deflated->append(room, static_cast<std::size_t>(writer.End() - room));
  return text;
}

}  // namespace veltrane::formats
