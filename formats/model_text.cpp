// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/model_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace veltrane::formats {
namespace {

// The longest number text: a float's shortest form ("-1.17549435e-38") or a 32-bit index.
constexpr std::size_t kNumberRoom = 16;

// An index's text, with no store to memory: eight ASCII digits made at once in a register (the
// digit pairs, then the digits, split in parallel lanes), the leading zeros shifted out.
[[gnu::always_inline]] inline ModelText::NumberText IndexText(std::uint32_t value) {
  const std::size_t length = value < 100000       ? (value < 100     ? (value < 10 ? 1 : 2)
                                                     : value < 1000  ? 3
                                                     : value < 10000 ? 4
                                                                     : 5)
                             : value < 10000000   ? (value < 1000000 ? 6 : 7)
                             : value < 100000000  ? 8
                             : value < 1000000000 ? 9
                                                  : 10;
  if (length > 8) [[unlikely]] {
    char digits[16] = {};
    for (std::size_t k = length; k-- > 0; value /= 10) digits[k] = static_cast<char>('0' + value % 10);
    ModelText::NumberText text{0, 0, length, nullptr};
    std::memcpy(&text.Low, digits, 8);
    std::memcpy(&text.High, digits + 8, 8);
    return text;
  }
  const std::uint64_t v = value;
  std::uint64_t x = v / 10000 | (v % 10000) << 32;  // two 4-digit halves, first first
  const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Full;  // each half / 100
  x = hundreds | (x - hundreds * 100) << 16;                                   // four 2-digit quarters
  const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Full;        // each quarter / 10
  x = (tens | (x - tens * 10) << 8) | 0x3030303030303030ull;                   // eight digits, little-endian
  return {x >> (8 * (8 - length)), 0, length, nullptr};
}

// How many leading bytes two number texts share. No branch: which way it would go is as good
// as random.
[[gnu::always_inline]] inline std::size_t SharedPrefix(const ModelText::NumberText& a,
                                                       const ModelText::NumberText& b) {
  const auto head = static_cast<std::size_t>(std::countr_zero(a.Low ^ b.Low)) / 8;  // 8 when all agree
  const auto tail = static_cast<std::size_t>(std::countr_zero(a.High ^ b.High)) / 8;
  return std::min({head < 8 ? head : 8 + tail, a.Length, b.Length});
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

// Copies a number's text to `out` (16 bytes, from registers); returns its end.
[[gnu::always_inline]] inline char* Put(const ModelText::NumberText& number, char* out) {
  std::memcpy(out, &number.Low, 8);
  std::memcpy(out + 8, &number.High, 8);
  return out + number.Length;
}

// Lines first..last of one shape into `text`; returns their length. `number(k, field)` is the
// text of number `field` of line k.
template <typename Number>
std::size_t WriteText(const LineShape& shape, std::size_t first, std::size_t last, Number number,
                      char* text) {
  char* p = text;
  for (std::size_t k = first; k < last; ++k) {
    for (std::size_t field = 0; field < 3; ++field) {
      std::memcpy(p, shape.Words[field], kNumberRoom);
      p = Put(number(k, field), p + shape.Length[field]);
    }
    std::memcpy(p, shape.Words[3], kNumberRoom);
    p += shape.Length[3];
  }
  return static_cast<std::size_t>(p - text);
}

// Lines first..last of one shape into `text` and, with a `coder`, coded by it (or counted).
// `number(k, field)` is the text of number `field` of line k.
//
// Each number is coded as the same number of the line before: a back-reference to the word in
// front of it and the digits it shares there, then literals for the rest. A reference that goes
// on where the last one stopped, at the same distance, lengthens the last one, so equal numbers
// cost nothing.
template <typename Number, typename Coder>
std::size_t WriteLines(const LineShape& shape, std::size_t first, std::size_t last, Number number, char* text,
                       Coder* coderOut) {
  if (coderOut == nullptr) return WriteText(shape, first, last, number, text);
  Coder local = *coderOut;  // a local copy: the compiler keeps its state in registers
  Coder* const coder = &local;
  char* p = text;
  // This line's numbers and the line before's: their places in the text and their texts, kept
  // in registers (read back from the text, just stored piecemeal, they would stall the loads).
  std::size_t numberAt[3] = {}, before[3] = {};
  ModelText::NumberText numbers[3] = {}, beforeNumbers[3] = {};
  std::size_t matchLength = 0, matchDistance = 0;  // the reference not yet sent, ending here
  for (std::size_t k = first; k < last; ++k) {
    char* const lineStart = p;
    for (std::size_t field = 0; field < 3; ++field) {
      std::memcpy(p, shape.Words[field], kNumberRoom);
      p += shape.Length[field];
      numbers[field] = number(k, field);  // coded before the next is made: see NumberText
      numberAt[field] = static_cast<std::size_t>(p - text);
      p = Put(numbers[field], p);
      if (k == first) continue;  // nothing before it in this piece: literals, below
      // The word in front: for the first number, the line before's last word (not yet coded
      // but after the piece's first line) and this line's first.
      const std::size_t wordLength = field > 0        ? shape.Length[field]
                                     : k == first + 1 ? shape.Length[0]
                                                      : shape.Length[3] + shape.Length[0];
      const std::size_t distance = numberAt[field] - before[field];
      const std::size_t shared = SharedPrefix(numbers[field], beforeNumbers[field]);
      const std::size_t length = wordLength + shared;
      const bool whole = shared == numbers[field].Length && shared == beforeNumbers[field].Length;
      // A reference left by a whole number goes on here if it has the same distance.
      const bool goOn =
          matchLength > 0 && matchDistance == distance && matchLength + length <= kDeflateMaxMatch;
      if (matchLength > 0 && !goOn) {
        coder->Match(static_cast<unsigned>(matchLength), static_cast<unsigned>(matchDistance));
      }
      matchLength = goOn ? matchLength + length : length;
      matchDistance = distance;
      if (!whole) coder->Match(static_cast<unsigned>(matchLength), static_cast<unsigned>(matchDistance));
      matchLength = whole ? matchLength : 0;
      if (numbers[field].Coded != nullptr) {
        coder->CodedTail(*numbers[field].Coded, text + numberAt[field], shared, numbers[field].Length);
      } else {
        coder->Literals(text + numberAt[field] + shared, numbers[field].Length - shared);
      }
    }
    std::memcpy(p, shape.Words[3], kNumberRoom);
    p += shape.Length[3];
    if (k == first) coder->Literals(lineStart, static_cast<std::size_t>(p - lineStart));
    std::copy(numberAt, numberAt + 3, before);
    std::copy(numbers, numbers + 3, beforeNumbers);
  }
  if (last > first + 1) {
    if (matchLength > 0)
      coder->Match(static_cast<unsigned>(matchLength), static_cast<unsigned>(matchDistance));
    coder->Literals(p - shape.Length[3], shape.Length[3]);
  }
  *coderOut = local;
  return static_cast<std::size_t>(p - text);
}

// Indices below this have at most eight digits, which one register holds.
constexpr std::uint32_t kShortIndexEnd = 100000000;

// The digits of an index below kShortIndexEnd (first digit in the lowest byte) and their count.
struct ShortIndex {
  std::uint64_t Text;
  unsigned Length;
};

[[gnu::always_inline]] inline ShortIndex ShortIndexText(std::uint32_t value) {
  const std::uint64_t v = value;
  std::uint64_t x = v / 10000 | (v % 10000) << 32;  // as IndexText, the leading zeros counted after
  const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Full;
  x = hundreds | (x - hundreds * 100) << 16;
  const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Full;
  x = tens | (x - tens * 10) << 8;  // digit values; a leading zero is a zero byte
  const auto zeros = static_cast<unsigned>(__builtin_ctzll(x | std::uint64_t{1} << 56)) / 8;  // up to 7
  return {(x | 0x3030303030303030ull) >> (8 * zeros), 8 - zeros};
}

// A reference of `length` bytes `distance` back, added to the one not yet sent (`pending`) when
// it goes on from it at the same distance and the two fit one reference; else that one is sent
// and this one waits in its place.
template <typename Coder>
[[gnu::always_inline]] inline void Reference(Coder& coder, unsigned length, unsigned distance,
                                             unsigned& pending, unsigned& pendingDistance) {
  if (pending != 0 && pendingDistance == distance && pending + length <= kDeflateMaxMatch) {
    pending += length;
    return;
  }
  if (pending != 0) coder.Match(pending, pendingDistance);
  pending = length;
  pendingDistance = distance;
}

// The end of a piece's lines at `p`: the reference not yet sent and the last line's closing
// word (a piece of one line went out as literals whole).
template <typename Coder>
[[gnu::always_inline]] inline void EndLines(Coder& coder, const LineShape& shape, const char* p,
                                            std::size_t lines, unsigned pending,
                                            unsigned pendingDistance) {
  if (lines < 2) return;
  if (pending != 0) coder.Match(pending, pendingDistance);
  coder.Literals(p - shape.Length[3], shape.Length[3]);
}

// The references and digits of one index of a triangle line against the same index of the line
// before, `distance` bytes back; `word`: the length of the words in front of it the reference
// takes in. `pending` is the reference not yet sent, ending at the word.
template <typename Coder>
[[gnu::always_inline]] inline void CodeIndex(Coder& coder, ShortIndex number, ShortIndex old, unsigned word,
                                             unsigned distance, unsigned& pending, unsigned& pendingDistance) {
  const unsigned shared =
      std::min(static_cast<unsigned>(std::countr_zero(number.Text ^ old.Text)) / 8, number.Length);
  const unsigned length = word + shared;
  Reference(coder, length, distance, pending, pendingDistance);
  if (number.Text != old.Text) {  // so shared < 8
    coder.Match(pending, pendingDistance);
    pending = 0;
    coder.Digits(number.Text >> (8 * shared), number.Length - shared);
  }
}

// A triangle line's text at `p`; returns its end.
[[gnu::always_inline]] inline char* PutTriangle(ShortIndex a, ShortIndex b, ShortIndex c, char* p) {
  const LineShape& shape = kTriangleLine;
  std::memcpy(p, shape.Words[0], kNumberRoom);
  p += shape.Length[0];
  std::memcpy(p, &a.Text, 8);
  p += a.Length;
  std::memcpy(p, shape.Words[1], kNumberRoom);
  p += shape.Length[1];
  std::memcpy(p, &b.Text, 8);
  p += b.Length;
  std::memcpy(p, shape.Words[2], kNumberRoom);
  p += shape.Length[2];
  std::memcpy(p, &c.Text, 8);
  p += c.Length;
  std::memcpy(p, shape.Words[3], kNumberRoom);
  return p + shape.Length[3];
}

// Triangle lines first..last, all of whose indices are below kShortIndexEnd, into `text` and
// coded by `coderOut` (or counted), as WriteLines codes them: each index against the same index
// of the line before, a whole equal index lengthening the reference before it. Each line's
// numbers stay in registers and their differing digits go out from there in pairs.
template <typename Coder>
std::size_t WriteShortTriangles(const std::array<std::uint32_t, 3>* triangles, std::size_t first,
                                std::size_t last, char* text, Coder* coderOut) {
  Coder coder = *coderOut;
  const LineShape& shape = kTriangleLine;
  const unsigned words = static_cast<unsigned>(shape.Length[0] + shape.Length[1] + shape.Length[2] + shape.Length[3]);
  ShortIndex a = ShortIndexText(triangles[first][0]), b = ShortIndexText(triangles[first][1]),
             c = ShortIndexText(triangles[first][2]);
  char* p = PutTriangle(a, b, c, text);
  coder.Literals(text, static_cast<std::size_t>(p - text));
  unsigned pending = 0, pendingDistance = 0;                      // the reference not yet sent
  auto firstWord = static_cast<unsigned>(shape.Length[0]);  // the line before's last word joins from the third line
  for (std::size_t k = first + 1; k < last; ++k) {
    const ShortIndex x = ShortIndexText(triangles[k][0]), y = ShortIndexText(triangles[k][1]),
                     z = ShortIndexText(triangles[k][2]);
    p = PutTriangle(x, y, z, p);
    // Each number's distance to the same number of the line before.
    const unsigned distance = words + a.Length + b.Length + c.Length;
    CodeIndex(coder, x, a, firstWord, distance, pending, pendingDistance);
    CodeIndex(coder, y, b, static_cast<unsigned>(shape.Length[1]), distance + x.Length - a.Length, pending,
              pendingDistance);
    CodeIndex(coder, z, c, static_cast<unsigned>(shape.Length[2]),
              distance + x.Length + y.Length - a.Length - b.Length, pending, pendingDistance);
    a = x;
    b = y;
    c = z;
    firstWord = static_cast<unsigned>(shape.Length[3] + shape.Length[0]);
  }
  EndLines(coder, shape, p, last - first, pending, pendingDistance);
  *coderOut = coder;
  return static_cast<std::size_t>(p - text);
}

// The references and literals of one number of a vertex line, at `at` in the text, against the
// same number of the line before, as CodeIndex does.
template <typename Coder>
[[gnu::always_inline]] inline void CodeFloat(Coder& coder, const ModelText::NumberText& number,
                                             const ModelText::NumberText& old, const char* at, unsigned word,
                                             unsigned distance, unsigned& pending, unsigned& pendingDistance) {
  const auto shared = static_cast<unsigned>(SharedPrefix(number, old));
  const unsigned length = word + shared;
  Reference(coder, length, distance, pending, pendingDistance);
  if (number.Low != old.Low || number.High != old.High) {
    coder.Match(pending, pendingDistance);
    pending = 0;
    if (number.Coded != nullptr) {
      coder.CodedTail(*number.Coded, at, shared, number.Length);
    } else {
      coder.Literals(at + shared, number.Length - shared);
    }
  }
}

// Vertex lines first..last into `text` and coded by `coderOut` (or counted), as WriteLines
// codes them, with the three fields written out. `number(k, field)`: as for WriteLines.
template <typename Number, typename Coder>
std::size_t WriteVertexLines(std::size_t first, std::size_t last, Number number, char* text, Coder* coderOut) {
  Coder coder = *coderOut;
  const LineShape& shape = kVertexLine;
  const unsigned words = static_cast<unsigned>(shape.Length[0] + shape.Length[1] + shape.Length[2] + shape.Length[3]);
  char* p = text;
  const auto put = [&p](std::size_t field, const ModelText::NumberText& value) {
    std::memcpy(p, kVertexLine.Words[field], kNumberRoom);
    char* const at = p + kVertexLine.Length[field];
    p = Put(value, at);
    return at;
  };
  ModelText::NumberText a = number(first, 0);  // the line before's numbers
  put(0, a);
  ModelText::NumberText b = number(first, 1);
  put(1, b);
  ModelText::NumberText c = number(first, 2);
  put(2, c);
  std::memcpy(p, shape.Words[3], kNumberRoom);
  p += shape.Length[3];
  coder.Literals(text, static_cast<std::size_t>(p - text));
  unsigned pending = 0, pendingDistance = 0;                // the reference not yet sent
  auto firstWord = static_cast<unsigned>(shape.Length[0]);  // the line before's last word joins from the third line
  for (std::size_t k = first + 1; k < last; ++k) {
    // Each number is coded before the next is made (see NumberText).
    const unsigned distance = words + static_cast<unsigned>(a.Length + b.Length + c.Length);
    const ModelText::NumberText x = number(k, 0);
    CodeFloat(coder, x, a, put(0, x), firstWord, distance, pending, pendingDistance);
    const ModelText::NumberText y = number(k, 1);
    const auto xMore = static_cast<unsigned>(x.Length - a.Length);  // wraps when shorter: the sum does too
    CodeFloat(coder, y, b, put(1, y), static_cast<unsigned>(shape.Length[1]), distance + xMore, pending,
              pendingDistance);
    const ModelText::NumberText z = number(k, 2);
    CodeFloat(coder, z, c, put(2, z), static_cast<unsigned>(shape.Length[2]),
              distance + xMore + static_cast<unsigned>(y.Length - b.Length), pending, pendingDistance);
    std::memcpy(p, shape.Words[3], kNumberRoom);
    p += shape.Length[3];
    a = x;
    b = y;
    c = z;
    firstWord = static_cast<unsigned>(shape.Length[3] + shape.Length[0]);
  }
  EndLines(coder, shape, p, last - first, pending, pendingDistance);
  *coderOut = coder;
  return static_cast<std::size_t>(p - text);
}

}  // namespace

ModelText::Scratch::Scratch() : m_floats(kFloatSlots) {}

[[gnu::always_inline]] inline ModelText::NumberText ModelText::Scratch::FloatText(float value,
                                                                                  const DeflateCode* code) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  FloatSlot& slot = m_floats[(bits * 0x9E3779B1u) >> (32 - kFloatSlotBits)];
  if (slot.Key != bits || bits == kNoFloat) {
    char text[kNumberRoom] = {};
    slot.Length = static_cast<std::uint8_t>(std::to_chars(text, text + kNumberRoom - 1, value).ptr - text);
    std::memcpy(&slot.Low, text, 8);
    std::memcpy(&slot.High, text + 8, 8);
    slot.Key = bits;
    slot.CodedBy = nullptr;
  }
  if (code != nullptr && slot.CodedBy != code) {
    char text[kNumberRoom];
    std::memcpy(text, &slot.Low, 8);
    std::memcpy(text + 8, &slot.High, 8);
    slot.Coded = code->Code(text, slot.Length);
    slot.CodedBy = code;
  }
  return {slot.Low, slot.High, slot.Length, code != nullptr ? &slot.Coded : nullptr};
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
  const DeflateCode* code = writer != nullptr ? m_vertexCode.get() : nullptr;
  const scene::TAffineVector* const vertices = m_mesh.Vertices.data();  // not reloaded after each store
  const auto number = [&](std::size_t k, std::size_t field) {
    const scene::TAffineVector& v = vertices[k];
    return scratch.FloatText(field == 0 ? v.x : field == 1 ? v.y : v.z, code);
  };
  if (last == first) return {text, 0};
  if (counts != nullptr) return {text, WriteVertexLines(first, last, number, text, counts)};
  if (writer != nullptr) return {text, WriteVertexLines(first, last, number, text, writer)};
  return {text, WriteLines(kVertexLine, first, last, number, text, writer)};
}

std::string_view ModelText::Triangles(std::size_t first, std::size_t last, Scratch& scratch,
                                      DeflateCounts* counts, DeflateWriter* writer) const {
  char* text = scratch.Text((last - first) * kTriangleLine.Longest() + kNumberRoom);
  const auto* const triangles = m_mesh.Triangles.data();
  if (last > first && (counts != nullptr || writer != nullptr) &&
      std::all_of(triangles + first, triangles + last, [](const std::array<std::uint32_t, 3>& t) {
        return std::max({t[0], t[1], t[2]}) < kShortIndexEnd;
      })) {
    if (counts != nullptr) return {text, WriteShortTriangles(triangles, first, last, text, counts)};
    return {text, WriteShortTriangles(triangles, first, last, text, writer)};
  }
  const auto number = [&](std::size_t k, std::size_t field) { return IndexText(triangles[k][field]); };
  if (counts != nullptr) return {text, WriteLines(kTriangleLine, first, last, number, text, counts)};
  return {text, WriteLines(kTriangleLine, first, last, number, text, writer)};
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
