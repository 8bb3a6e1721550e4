// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/stl_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "scene/vector_math.h"

namespace veltrane::formats {
namespace {

// A reading error of one file; it never leaves the reader.
class StlReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr std::size_t kDetectionBytes = 80;
constexpr std::size_t kHeaderBytes = 84;
constexpr std::size_t kRecordBytes = 50;

constexpr bool IsSeparatorBlank(unsigned char c) { return c >= 1 && c <= 32; }
constexpr bool IsTrimmed(unsigned char c) { return c <= 32; }
constexpr char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// ---------------------------------------------------------------------------------------------
// Words

// Eight bytes at a time: a word whose bytes are 0x80 where `word` has byte `c`, else 0.
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu;

std::uint64_t LoadWord(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) {
  const std::uint64_t x = word ^ (kOnes * c);
  return ~(((x & kLow7) + kLow7) | x | kLow7);  // exact: no carries between bytes
}

// ---------------------------------------------------------------------------------------------
// Tokens

// One token as it stands in the line: the text between its quotes for a quoted token. When the
// quoted text holds doubled quotes, `text` still has them doubled and `escaped` is set.
struct TokenView {
  std::string_view text;
  bool escaped;
};

// Calls sink(TokenView) for each token of `s`, in order. `s` holds no NUL.
template <typename Sink>
void ScanTokens(std::string_view s, Sink&& sink) {
  const char* p = s.data();
  const char* const end = p + s.size();
  auto skipBlanks = [&] {
    while (p < end && IsSeparatorBlank(static_cast<unsigned char>(*p))) ++p;
  };
  skipBlanks();
  while (p < end) {
    if (*p == '"') {
      const char* const start = p + 1;
      const char* q = start;
      bool escaped = false;
      for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(q, '"', std::size_t(end - q)));
        if (!quote) {  // unclosed: the token runs to the end
          sink(TokenView{{start, std::size_t(end - start)}, escaped});
          p = end;
          break;
        }
        if (quote + 1 < end && quote[1] == '"') {
          escaped = true;
          q = quote + 2;
          continue;
        }
        sink(TokenView{{start, std::size_t(quote - start)}, escaped});
        p = quote + 1;
        break;
      }
    } else {
      const char* const start = p;
      while (p<end&& static_cast<unsigned char>(*p)> 32 && *p != ',') ++p;
      sink(TokenView{{start, std::size_t(p - start)}, false});
    }
    skipBlanks();
    if (p < end && *p == ',') {
      if (p + 1 == end) sink(TokenView{{}, false});
      ++p;
      skipBlanks();
    }
  }
}

// The first kMaxKept tokens of a line and how many there are in all, without allocating.
struct LineTokens {
  static constexpr std::size_t kMaxKept = 6;
  TokenView kept[kMaxKept];
  std::size_t count = 0;

  explicit LineTokens(std::string_view line) {
    ScanTokens(line, [this](const TokenView& token) {
      if (count < kMaxKept) kept[count] = token;
      ++count;
    });
  }
};

// A quoted token with doubled quotes holds a quote character, which no number has.
float TokenNumber(const TokenView& token) {
  return token.escaped ? 0.0f : ParseNumberOrZero(token.text);
}

bool EqualsIgnoringCase(std::string_view text, std::string_view upperKeyword) {
  if (text.size() != upperKeyword.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ToUpperAscii(text[i]) != upperKeyword[i]) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Lines

constexpr bool IsBreak(char c) { return c == '\n' || c == '\r'; }

// The first CR or LF at or after `p`, or `end`.
const char* FindBreak(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; end - p >= 8; p += 8) {
      const std::uint64_t word = LoadWord(p);
      if (const std::uint64_t hits = BytesEqual(word, '\n') | BytesEqual(word, '\r')) {
        return p + std::countr_zero(hits) / 8;
      }
    }
  }
  while (p < end && !IsBreak(*p)) ++p;
  return p;
}

// One bit per hit at the top of its byte, as BytesEqual gives them: how many there are.
constexpr std::size_t CountHits(std::uint64_t hits) {
  return std::size_t(((hits >> 7) * kOnes) >> 56);
}

// The text of an ASCII file: up to its first NUL, if any. One pass also counts the line feeds
// and carriage returns in it.
struct AsciiText {
  std::string_view text;
  std::size_t lineFeeds = 0;
  std::size_t carriageReturns = 0;

  explicit AsciiText(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    if constexpr (std::endian::native == std::endian::little) {
      for (; end - p >= 8; p += 8) {
        const std::uint64_t word = LoadWord(p);
        if (BytesEqual(word, 0) != 0) break;  // the NUL's word: byte by byte below
        lineFeeds += CountHits(BytesEqual(word, '\n'));
        carriageReturns += CountHits(BytesEqual(word, '\r'));
      }
    }
    for (; p < end && *p != '\0'; ++p) {
      lineFeeds += *p == '\n';
      carriageReturns += *p == '\r';
    }
    text = {bytes.data(), std::size_t(p - bytes.data())};
  }
};

std::string_view Trim(std::string_view line) {
  while (!line.empty() && IsTrimmed(static_cast<unsigned char>(line.front()))) {
    line.remove_prefix(1);
  }
  while (!line.empty() && IsTrimmed(static_cast<unsigned char>(line.back()))) {
    line.remove_suffix(1);
  }
  return line;
}

// A keyword that a trimmed line may begin with, letter case ignored. Compared eight bytes at a
// time: the keyword's letters with their case bit masked off, its other characters exactly.
class Keyword {
 public:
  template <std::size_t N>
  consteval explicit Keyword(const char (&upper)[N]) : m_text(upper, N - 1) {
    static_assert(N >= 2 && N - 1 <= 16, "keywords of 1 to 16 characters");
    const std::size_t size = N - 1;
    for (std::size_t i = 0; i < size; ++i) {
      const auto c = static_cast<unsigned char>(upper[i]);
      const std::uint64_t mask = (c >= 'A' && c <= 'Z') ? 0xdf : 0xff;
      if (i < 8) {
        m_value[0] |= std::uint64_t{c} << (8 * i);
        m_mask[0] |= mask << (8 * i);
      }
      if (size > 8 && i >= size - 8) {
        m_value[1] |= std::uint64_t{c} << (8 * (i - (size - 8)));
        m_mask[1] |= mask << (8 * (i - (size - 8)));
      }
    }
  }

  bool Begins(std::string_view trimmedLine) const {
    const std::size_t size = m_text.size();
    if (trimmedLine.size() < size) return false;
    if constexpr (std::endian::native == std::endian::little) {
      if (trimmedLine.size() >= 8) {
        const char* p = trimmedLine.data();
        if ((LoadWord(p) & m_mask[0]) != m_value[0]) return false;
        return size <= 8 || (LoadWord(p + size - 8) & m_mask[1]) == m_value[1];
      }
    }
    return EqualsIgnoringCase(trimmedLine.substr(0, size), m_text);
  }

 private:
  std::string_view m_text;
  std::uint64_t m_value[2] = {0, 0};
  std::uint64_t m_mask[2] = {0, 0};
};

constexpr Keyword kSolid("SOLID");
constexpr Keyword kFacetNormal("FACET NORMAL ");
constexpr Keyword kOuterLoop("OUTER LOOP");
constexpr Keyword kVertex("VERTEX");
constexpr Keyword kEndLoop("ENDLOOP");
constexpr Keyword kEndFacet("ENDFACET");
constexpr Keyword kEndSolid("ENDSOLID");

// The lines of a text, found as they are asked for: a line ends at CR, LF or CR LF, and a break
// at the very end makes no empty last line. The reader asks for lines in increasing order, so
// one forward pass finds them all.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text)
      : m_next(text.data()), m_end(text.data() + text.size()) {}

  // Line `index`, trimmed of characters 0 to 32 at both ends. Throws "List index out of bounds"
  // when the text has no such line. `index` must not be below the one asked for before.
  std::string_view Trimmed(std::int64_t index) {
    while (m_index < index) {
      if (!Advance())
        throw StlReadError("List index out of bounds (" + std::to_string(index) + ")");
    }
    return m_line;
  }

  bool Has(std::int64_t index) {
    while (m_index < index) {
      if (!Advance()) return false;
    }
    return true;
  }

 private:
  bool Advance() {
    if (m_next == m_end) return false;
    const char* const lineEnd = FindBreak(m_next, m_end);
    m_line = Trim({m_next, std::size_t(lineEnd - m_next)});
    m_next = lineEnd;
    if (lineEnd != m_end) {
      m_next += (*lineEnd == '\r' && lineEnd + 1 != m_end && lineEnd[1] == '\n') ? 2 : 1;
    }
    ++m_index;
    return true;
  }

  const char* m_next;  // where the line after m_line starts
  const char* m_end;
  std::int64_t m_index = -1;  // index of m_line
  std::string_view m_line;
};

// ---------------------------------------------------------------------------------------------
// Facets

// The winding normal of a facet, from its edges as singles. The cross product is the one an
// x87 single-precision expression gives (each component rounded once), which is what decides the
// order of nearly flat facets.
scene::TAffineVector WindingNormal(const scene::TAffineVector& p1, const scene::TAffineVector& p2,
                            const scene::TAffineVector& p3) {
  scene::TAffineVector w = scene::CrossRoundedOnce(p2 - p1, p3 - p1);
  // The length is taken in double, where squares of single values neither overflow nor
  // underflow, so that tiny facets keep a direction.
  const double length = std::sqrt(double(w.x) * w.x + double(w.y) * w.y + double(w.z) * w.z);
  if (length > 0) {
    w = {static_cast<float>(w.x / length), static_cast<float>(w.y / length),
         static_cast<float>(w.z / length)};
  }
  return w;
}

class MeshBuilder {
 public:
  explicit MeshBuilder(scene::TMeshObject& mesh) : m_mesh(mesh) {}

  void Reserve(std::size_t facets) {
    m_mesh.VertexList.Reserve(facets * 3);
    m_mesh.NormalList.Reserve(facets * 3);
  }

  void AddFacet(const scene::TAffineVector& n, const scene::TAffineVector& p1, const scene::TAffineVector& p2,
                const scene::TAffineVector& p3) {
    ++m_facets;
    // A slicer reads no NAN or INF in an STL file, and no later step could place such a point.
    if (!scene::IsFinite(p1) || !scene::IsFinite(p2) || !scene::IsFinite(p3)) {
      throw StlReadError("Vertex not finite in facet " + std::to_string(m_facets));
    }
    const scene::TAffineVector w = WindingNormal(p1, p2, p3);
    const double d = double(w.x) * n.x + double(w.y) * n.y + double(w.z) * n.z;
    if (d > 0) {
      m_mesh.VertexList.Add(p1, p2, p3);
    } else {  // also a zero or NaN product
      m_mesh.VertexList.Add(p3, p2, p1);
    }
    m_mesh.NormalList.Add(n, n, n);
  }

 private:
  scene::TMeshObject& m_mesh;
  std::uint64_t m_facets = 0;
};

// ---------------------------------------------------------------------------------------------
// Binary

std::uint32_t LoadLittleEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

// Three singles; the bits are kept as they are (NaN payloads, negative zero).
scene::TAffineVector LoadVector(const unsigned char* p) {
  scene::TAffineVector v;
  const std::uint32_t x = LoadLittleEndian32(p), y = LoadLittleEndian32(p + 4),
                      z = LoadLittleEndian32(p + 8);
  std::memcpy(&v.x, &x, 4);
  std::memcpy(&v.y, &y, 4);
  std::memcpy(&v.z, &z, 4);
  return v;
}

void ReadBinary(std::string_view bytes, MeshBuilder& builder) {
  // A file shorter than the header is read as if its missing bytes were zero, as the kind
  // detection does (an empty file has no facets).
  unsigned char header[kHeaderBytes] = {};
  std::memcpy(header, bytes.data(), std::min(bytes.size(), kHeaderBytes));
  const auto count = static_cast<std::int32_t>(LoadLittleEndian32(header + kDetectionBytes));
  if (count <= 0) return;

  // All counted records must be there: a short file is refused rather than read in part.
  const std::uint64_t facets = static_cast<std::uint64_t>(count);
  const std::uint64_t records =
      bytes.size() < kHeaderBytes ? 0 : (bytes.size() - kHeaderBytes) / kRecordBytes;
  if (records < facets) {
    throw StlReadError("Truncated binary STL: " + std::to_string(records) + " of " +
                       std::to_string(facets) + " facets");
  }
  builder.Reserve(static_cast<std::size_t>(facets));
  const auto* record = reinterpret_cast<const unsigned char*>(bytes.data()) + kHeaderBytes;
  for (std::uint64_t i = 0; i < facets; ++i, record += kRecordBytes) {
    builder.AddFacet(LoadVector(record), LoadVector(record + 12), LoadVector(record + 24),
                     LoadVector(record + 36));
  }
}

// ---------------------------------------------------------------------------------------------
// ASCII

// The common form of the rest of a vertex or normal line: three numbers of the plain form, each
// after blanks, and nothing else. False for any other text, which the token path then reads.
bool ReadPlainTriple(const char* p, const char* end, scene::TAffineVector& v) {
  float values[3];
  for (float& value : values) {
    if (p == end || !IsSeparatorBlank(static_cast<unsigned char>(*p))) return false;
    while (p < end && IsSeparatorBlank(static_cast<unsigned char>(*p))) ++p;
    if (p == end || !(p = ParsePlainNumber(p, end, value))) return false;
  }
  v = {values[0], values[1], values[2]};
  return p == end;
}

// `line` is trimmed and begins with "FACET NORMAL ".
scene::TAffineVector ReadNormalLine(std::string_view line) {
  if (scene::TAffineVector n; ReadPlainTriple(line.data() + 12, line.data() + line.size(), n)) return n;
  const LineTokens tokens(line);
  if (tokens.count != 5) throw StlReadError("Invalid Normal");
  return {TokenNumber(tokens.kept[2]), TokenNumber(tokens.kept[3]), TokenNumber(tokens.kept[4])};
}

// `line` is trimmed.
scene::TAffineVector ReadVertexLine(std::string_view line) {
  if (scene::TAffineVector v;
      kVertex.Begins(line) && ReadPlainTriple(line.data() + 6, line.data() + line.size(), v)) {
    return v;
  }
  const LineTokens tokens(line);
  if (tokens.count != 4 || tokens.kept[0].escaped ||
      !EqualsIgnoringCase(tokens.kept[0].text, "VERTEX")) {
    throw StlReadError("Invalid Vertex");
  }
  return {TokenNumber(tokens.kept[1]), TokenNumber(tokens.kept[2]), TokenNumber(tokens.kept[3])};
}

void ReadAscii(std::string_view bytes, MeshBuilder& builder) {
  const AsciiText ascii(bytes);
  const std::string_view text = ascii.text;
  LineCursor lines(text);
  if (!kSolid.Begins(lines.Trimmed(0))) return;

  // Room for the facets that the line count promises, seven lines each besides the solid and
  // endsolid lines; never more than one facet per 48 bytes, so that a file of blank lines does
  // not reserve far more than it could hold. Only the capacity depends on it, so the lines are
  // counted as the line feeds, or the carriage returns when there are none (exact for LF,
  // CR LF and CR files, near enough for mixed ones).
  std::size_t lineCount = ascii.lineFeeds != 0 ? ascii.lineFeeds : ascii.carriageReturns;
  if (!text.empty() && !IsBreak(text.back())) ++lineCount;
  const std::int64_t estimate = std::min<std::int64_t>(
      (static_cast<std::int64_t>(lineCount) - 2) / 7, static_cast<std::int64_t>(text.size() / 48));
  if (estimate > 0) builder.Reserve(static_cast<std::size_t>(estimate));

  std::int64_t k = 1;
  if (!lines.Has(k)) return;
  std::string_view current = lines.Trimmed(k);
  for (;;) {
    std::int64_t f;
    if (kFacetNormal.Begins(current)) {
      const scene::TAffineVector n = ReadNormalLine(current);
      // A facet without its "outer loop" has no vertices of its own; it is refused rather than
      // built from stale values.
      if (!kOuterLoop.Begins(lines.Trimmed(k + 1))) {
        throw StlReadError("Outer Loop Not Found");
      }
      const scene::TAffineVector p1 = ReadVertexLine(lines.Trimmed(k + 2));
      const scene::TAffineVector p2 = ReadVertexLine(lines.Trimmed(k + 3));
      const scene::TAffineVector p3 = ReadVertexLine(lines.Trimmed(k + 4));
      const std::int64_t e = k + 5;
      if (!kEndLoop.Begins(lines.Trimmed(e))) throw StlReadError("End of Loop Not Found");
      builder.AddFacet(n, p1, p2, p3);
      f = e + 1;
    } else {
      f = k + 1;  // not a facet: skipped, with the end-of-facet line that must follow it
    }
    if (!kEndFacet.Begins(lines.Trimmed(f))) throw StlReadError("End of Facet Not found");
    k = f + 1;
    current = lines.Trimmed(k);
    if (kEndSolid.Begins(current)) return;
  }
}

}  // namespace

std::unique_ptr<TVectorFile> TGLSTLVectorFile::Create(scene::TGLFreeForm& owner) {
  return std::make_unique<TGLSTLVectorFile>(owner);
}

void TGLSTLVectorFile::LoadFromBytes(std::string_view bytes) {
  SetRejectReason(TryReadStlMesh(Owner().Meshes, bytes));
}

bool IsBinaryStl(std::string_view bytes) {
  const std::size_t n = std::min(bytes.size(), kDetectionBytes);
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 1 && c <= 31) return false;
  }
  return true;
}

std::string TryReadStlMesh(scene::TMeshObjectList& meshes, std::string_view bytes) {
  scene::TMeshObject* mesh = nullptr;
  try {
    const bool binary = IsBinaryStl(bytes);
    mesh = &meshes.Add();
    mesh->PrimitiveMode = scene::TMeshObjectMode::TriangleList;
    MeshBuilder builder(*mesh);
    if (binary) {
      ReadBinary(bytes, builder);
    } else {
      ReadAscii(bytes, builder);
    }
    return {};
  } catch (const std::exception& error) {
    if (mesh) meshes.Destroy(mesh);
    return error.what();
  } catch (...) {
    if (mesh) meshes.Destroy(mesh);
    return "Unknown error";
  }
}

void ReadStlMesh(scene::TMeshObjectList& meshes, std::string_view bytes) {
  // The reason of a rejection is not shown to anyone: the part simply has no mesh.
  try {
    (void)TryReadStlMesh(meshes, bytes);
  } catch (...) {  // only the copy of a message could throw here
  }
}

std::vector<std::string> SplitTokens(std::string_view line) {
  std::vector<std::string> tokens;
  ScanTokens(line.substr(0, line.find('\0')), [&tokens](const TokenView& token) {
    std::string text(token.text);
    if (token.escaped) {
      std::string unescaped;
      for (std::size_t i = 0; i < text.size(); ++i) {
        unescaped += text[i];
        if (text[i] == '"') ++i;  // the second quote of a doubled pair
      }
      text = std::move(unescaped);
    }
    tokens.push_back(std::move(text));
  });
  return tokens;
}

}  // namespace veltrane::formats
