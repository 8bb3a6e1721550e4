// SPDX-License-Identifier: GPL-3.0-or-later
// The STL part reader: kind detection, both branches, the winding rule, the ASCII grammar with
// its errors, the tokenizer and the number parser, and loading real part files.
#include "formats/stl_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "formats/ascii_stl.h"
#include "plate/part_library.h"
#include "scene/free_form.h"
#include "scene/scene_object.h"
#include "job_support.h"

namespace veltrane::formats {
using namespace veltrane::scene;  // NOLINT
using namespace veltrane::plate;  // NOLINT
namespace {

using namespace std::string_literals;

// ---------------------------------------------------------------------------------------------
// Fixtures

struct Facet {
  // The outward direction the file claims for the facet comes first, then its corners in file
  // order. The normal is free data: it need not agree with the corners, be of unit length or even
  // be a number, and the winding cases rely on that.
  TAffineVector n, a, b, c;
};

// One counter-clockwise triangle seen from +Z, with its normal.
const Facet kUpFacet{{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

// Appends the low byte first by shifting, so the bytes come out little-endian on any host:
// 0x01020304 gives 04 03 02 01. The mask keeps each step to one byte.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
// Copies the raw bits of the three singles, 12 bytes in all, so NaN payloads and negative zero
// reach the reader unchanged.
void PutVector(std::string& out, const TAffineVector& v) {
  PutU32(out, std::bit_cast<std::uint32_t>(v.x));
  PutU32(out, std::bit_cast<std::uint32_t>(v.y));
  PutU32(out, std::bit_cast<std::uint32_t>(v.z));
}

// A binary STL: `header` zero-padded to 80 bytes, `count`, then the records.
std::string Binary(const std::string& header, std::int32_t count,
                   const std::vector<Facet>& facets) {
  std::string out = header;
  // Resizing pads a short header with NUL bytes and would cut one longer than 80. The padding does
  // not turn the file into ASCII, because kind detection does not count NUL as a control byte.
  out.resize(80, '\0');
  // The count is written as given and not compared with the facets, so a case can promise more or
  // fewer records than follow. A negative one wraps: -5 is stored as 0xfffffffb.
  PutU32(out, static_cast<std::uint32_t>(count));
  for (const Facet& f : facets) {
    PutVector(out, f.n);
    PutVector(out, f.a);
    PutVector(out, f.b);
    PutVector(out, f.c);
    // The s suffix matters: as a plain C string this would end at its NUL and add one byte, making
    // each record 49 bytes instead of 12 * 4 + 2 = 50 and shifting all records after the first.
    out += "\x07\x00"s;  // attribute word, not read
  }
  return out;
}

// The well-formed variant: the count always matches the records, and the header text holds no
// control byte that would switch the reader to ASCII.
std::string Binary(const std::vector<Facet>& facets) {
  return Binary("binary part", static_cast<std::int32_t>(facets.size()), facets);
}

// The one-facet body of kUpFacet in ASCII, with `eol` ending each line.
std::string AsciiFacet(const std::string& eol = "\n") {
  // One facet is seven lines, a number that the out-of-bounds cases depend on: after the solid
  // line at index 0 it fills indexes 1 to 7, so a missing endsolid is looked for at index 8.
  return "facet normal 0 0 1" + eol + "outer loop" + eol + "vertex 0 0 0" + eol + "vertex 1 0 0" +
         eol + "vertex 0 1 0" + eol + "endloop" + eol + "endfacet" + eol;
}

// Here eol ends just the solid and endsolid lines. The body brings its own line ends, so a caller
// testing another line end has to pass it to AsciiFacet as well.
std::string Ascii(const std::string& body, const std::string& eol = "\n") {
  return "solid part" + eol + body + "endsolid part" + eol;
}

// What a test needs after the mesh list is gone. The triangle count and both vectors stay empty or
// zero unless exactly one mesh object was added.
struct ReadResult {
  int meshes = 0;
  int triangles = 0;
  std::string reason;
  std::vector<TAffineVector> vertices;
  std::vector<TAffineVector> normals;
};

// Copies the entries out, because the list belongs to a mesh object that dies when Read returns.
std::vector<TAffineVector> Entries(const TAffineVectorList& list) {
  return {list.Data(), list.Data() + list.Count()};
}

// Reads into a fresh list and also checks the layout that holds for any accepted file, so each
// caller gets these checks for free. They are EXPECT, not ASSERT, since the function returns a
// value.
ReadResult Read(std::string_view bytes) {
  TMeshObjectList meshes;
  ReadResult result;
  result.reason = TryReadStlMesh(meshes, bytes);
  result.meshes = meshes.Count();
  // A rejected file adds no mesh object, so there is nothing to index at 0.
  if (meshes.Count() == 1) {
    const TMeshObject& mesh = meshes[0];
    EXPECT_EQ(mesh.PrimitiveMode, TMeshObjectMode::TriangleList);
    EXPECT_TRUE(mesh.Visible);
    // Normals are stored per vertex, not per facet: each facet contributes three vertices and the
    // same normal three times.
    EXPECT_EQ(mesh.VertexList.Count(), mesh.NormalList.Count());
    EXPECT_EQ(mesh.VertexList.Count() % 3, 0);
    result.triangles = mesh.VertexList.Count() / 3;
    result.vertices = Entries(mesh.VertexList);
    result.normals = Entries(mesh.NormalList);
  }
  return result;
}

// Turns vectors into integers for comparing. With float equality a NaN would differ from itself
// and -0 would equal 0, so neither preserved NaNs nor lost signs could be checked.
std::vector<std::uint32_t> Bits(const std::vector<TAffineVector>& list) {
  std::vector<std::uint32_t> bits;
  for (const TAffineVector& v : list) {
    bits.push_back(std::bit_cast<std::uint32_t>(v.x));
    bits.push_back(std::bit_cast<std::uint32_t>(v.y));
    bits.push_back(std::bit_cast<std::uint32_t>(v.z));
  }
  return bits;
}

// ---------------------------------------------------------------------------------------------
// Outcomes by input

struct OutcomeCase {
  // Becomes the last part of the test name, so it must be unique within the table and made of
  // characters that GoogleTest allows there.
  const char* name;
  std::string bytes;
  // Three outcomes are possible: 1 with triangles, 1 with no triangles (an empty mesh object, no
  // reason given), and 0 together with a reason.
  int meshes;
  int triangles;
  const char* reason;  // "" when the mesh object is kept
};

// A solid line of 85 characters: its first 80 bytes hold no line break, so the file is taken
// for binary, and bytes 80..83 (0xff) give the count -1.
const std::string kLongSolidLine = "solid " + std::string(74, 'x') + "\xff\xff\xff\xff" + " tail";

// Rows with an exact cut or index can be worked out by hand. BinaryRecordCutShort keeps 84 + 49 =
// 133 bytes of 134, so the single record lacks its last byte and 0 of 1 facets are complete. In
// the "List index out of bounds" rows the number is the index of the first line that is not there:
// two lines fill indexes 0 and 1, so 2 is reported. LF CR counts as two line ends and so puts a
// blank line after each line, which is refused, while CR LF counts as one.
const OutcomeCase kOutcomeCases[] = {
    {"BinaryOneFacet", Binary({kUpFacet}), 1, 1, ""},
    {"BinaryTwoFacets", Binary({kUpFacet, kUpFacet}), 1, 2, ""},
    {"BinaryHeaderStartingWithSolid", Binary("solid part", 1, {kUpFacet}), 1, 1, ""},
    {"BinaryBytesAfterLastCountedRecordIgnored",
     Binary("part", 1, {kUpFacet, kUpFacet}) + "trailing junk", 1, 1, ""},
    {"BinaryCountZero", Binary("part", 0, {kUpFacet}), 1, 0, ""},
    {"BinaryCountNegative", Binary("part", -5, {kUpFacet}), 1, 0, ""},
    {"EmptyFile", "", 1, 0, ""},
    {"HeaderOnlyShorterThan80", std::string(40, 'A'), 1, 0, ""},
    {"BinaryShortOfItsCount", Binary("part", 3, {kUpFacet, kUpFacet}), 0, 0,
     "Truncated binary STL: 2 of 3 facets"},
    {"BinaryRecordCutShort", Binary({kUpFacet}).substr(0, 84 + 49), 0, 0,
     "Truncated binary STL: 0 of 1 facets"},
    {"BinaryHugeCountOnTinyFile", Binary("part", 0x7fffffff, {kUpFacet}), 0, 0,
     "Truncated binary STL: 1 of 2147483647 facets"},
    {"ControlByteInHeaderMakesAsciiNotSolid", Binary("part\tone", 1, {kUpFacet}), 1, 0, ""},
    {"LongFirstLineTakenForBinary", kLongSolidLine + "\n" + AsciiFacet() + "endsolid\n", 1, 0, ""},
    {"AsciiFirstLineNotSolid", "hello\n" + AsciiFacet() + "endsolid\n", 1, 0, ""},
    {"AsciiUtf8ByteOrderMark", "\xef\xbb\xbf" + Ascii(AsciiFacet()), 1, 0, ""},
    {"AsciiBlankFile", "\n", 1, 0, ""},
    {"AsciiSolidLineAlone", "solid part\n", 1, 0, ""},
    {"AsciiSolidAndEndsolidOnly", "solid part\nendsolid part\n", 0, 0,
     "List index out of bounds (2)"},
    {"AsciiOneFacet", Ascii(AsciiFacet()), 1, 1, ""},
    {"AsciiTwoFacets", Ascii(AsciiFacet() + AsciiFacet()), 1, 2, ""},
    {"AsciiLineEndsCR", Ascii(AsciiFacet("\r"), "\r"), 1, 1, ""},
    {"AsciiLineEndsCRLF", Ascii(AsciiFacet("\r\n"), "\r\n"), 1, 1, ""},
    {"AsciiLineEndsMixed",
     "solid\r\nfacet normal 0 0 1\nouter loop\rvertex 0 0 0\r\nvertex 1 0 0\nvertex 0 1 0\r"
     "endloop\nendfacet\r\nendsolid",
     1, 1, ""},
    {"AsciiLineEndsLFCR", Ascii(AsciiFacet("\n\r"), "\n\r"), 0, 0, "End of Facet Not found"},
    {"AsciiKeywordsAnyCaseAndBlanks",
     "  SoLiD x \n\tFACET Normal 0 0 1 \n  Outer LOOP\t\n VERTEX 0 0 0\n\tVertex 1 0 0\n"
     "vErTeX 0 1 0\n EndLoop\nENDFACET  \n  EndSolid x\n",
     1, 1, ""},
    {"AsciiTwoSpacesInFacetNormal",
     Ascii("facet  normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
           "endloop\nendfacet\n"),
     0, 0, "End of Facet Not found"},
    {"AsciiBlankLineBetweenFacets", Ascii(AsciiFacet() + "\n" + AsciiFacet()), 0, 0,
     "End of Facet Not found"},
    {"AsciiBlankLineBeforeEndsolid", Ascii(AsciiFacet() + "\n"), 0, 0, "End of Facet Not found"},
    {"AsciiBlankLinesAfterEndsolid", Ascii(AsciiFacet()) + "\n\n\ngarbage\n", 1, 1, ""},
    {"AsciiMissingEndsolid", "solid part\n" + AsciiFacet(), 0, 0, "List index out of bounds (8)"},
    {"AsciiEndsInsideFacet", "solid part\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n", 0, 0,
     "List index out of bounds (4)"},
    {"AsciiNonFacetLineSkippedWithEndfacet", Ascii("color 1 0 0\nendfacet\n" + AsciiFacet()), 1, 1,
     ""},
    {"AsciiNonFacetLineWithoutEndfacet", Ascii("color 1 0 0\n" + AsciiFacet()), 0, 0,
     "End of Facet Not found"},
    {"AsciiNormalWithFourTokens",
     Ascii("facet normal 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
           "endloop\nendfacet\n"),
     0, 0, "Invalid Normal"},
    {"AsciiVertexWithFifthToken",
     Ascii("facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0 0\nvertex 0 1 0\n"
           "endloop\nendfacet\n"),
     0, 0, "Invalid Vertex"},
    {"AsciiVertexWithDecimalComma",
     Ascii("facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1,5 0 0\nvertex 0 1 0\n"
           "endloop\nendfacet\n"),
     0, 0, "Invalid Vertex"},
    {"AsciiVertexMisspelt",
     Ascii("facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertec 1 0 0\nvertex 0 1 0\n"
           "endloop\nendfacet\n"),
     0, 0, "Invalid Vertex"},
    {"AsciiMissingEndloop",
     Ascii("facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
           "endfacet\nendfacet\n"),
     0, 0, "End of Loop Not Found"},
    {"AsciiMissingEndfacet",
     Ascii("facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
           "endloop\n"),
     0, 0, "End of Facet Not found"},
    // A facet without its loop has no vertices of its own: refused, not built from stale values.
    {"AsciiFacetWithoutOuterLoop", Ascii(AsciiFacet() + "facet normal 0 0 1\nendloop\nendfacet\n"),
     0, 0, "Outer Loop Not Found"},
    {"AsciiTextEndsAtNul", Ascii(AsciiFacet()) + "\0garbage\x01"s, 1, 1, ""},
    // No slicer reads NAN or INF, and nothing could place such a point: refused in both kinds.
    {"BinaryNaNVertex",
     Binary({kUpFacet, {{0, 0, 1}, {0, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0},
                        {0, 1, 0}}}),
     0, 0, "Vertex not finite in facet 2"},
    {"BinaryInfiniteVertex",
     Binary({{{0, 0, 1}, {0, 0, -std::numeric_limits<float>::infinity()}, {1, 0, 0}, {0, 1, 0}}}),
     0, 0, "Vertex not finite in facet 1"},
    {"AsciiVertexBeyondSingleRange",
     Ascii("facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1e39 0 0\nvertex 0 1 0\n"
           "endloop\nendfacet\n"),
     0, 0, "Vertex not finite in facet 1"},
    {"AsciiNulCutsFacet", "solid part\n" + AsciiFacet().substr(0, 30) + "\0"s + AsciiFacet(), 0, 0,
     "List index out of bounds (3)"},
};

// Each row of the table runs through both tests below, so a new row is checked for its result and
// for leaving earlier mesh objects alone.
class StlOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(StlOutcomeTest, AddsMeshObjectAndTrianglesAsExpected) {
  const OutcomeCase& c = GetParam();
  const ReadResult result = Read(c.bytes);
  EXPECT_EQ(result.meshes, c.meshes);
  EXPECT_EQ(result.triangles, c.triangles);
  EXPECT_EQ(result.reason, c.reason);
}

TEST_P(StlOutcomeTest, ReadStlMeshAppendsAfterExistingMeshObjects) {
  const OutcomeCase& c = GetParam();
  TMeshObjectList meshes;
  // Stands for a mesh object loaded before. Its address and its single vertex are what the test
  // looks for after the read.
  TMeshObject& earlier = meshes.Add();
  earlier.VertexList.Add({9, 9, 9});
  ReadStlMesh(meshes, c.bytes);
  // An accepted file without facets still appends its empty object, and a rejected one must leave
  // no half-built object behind.
  ASSERT_EQ(meshes.Count(), 1 + c.meshes);
  // Comparing addresses shows that the append neither moved nor replaced the existing object, so
  // references held by callers stay valid.
  EXPECT_EQ(&meshes[0], &earlier);
  EXPECT_EQ(meshes[0].VertexList.Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, StlOutcomeTest, ::testing::ValuesIn(kOutcomeCases),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------------
// Kind detection

struct KindCase {
  const char* name;
  std::string bytes;
  // True when none of the first 80 bytes lies in 1 to 31. NUL, the blank (32) and bytes from 127
  // up do not count, and an empty file is binary because it has no byte to object to.
  bool binary;
};

// The two line feed rows pin the edge of the window: after 79 letters the line feed is at index
// 79, the last byte looked at; after 80 letters it is at index 80 and has no effect.
const KindCase kKindCases[] = {
    {"Empty", "", true},
    {"NulBytesOnly", std::string(100, '\0'), true},
    {"PrintableAndHighBytes", "solid \x7f\x80\xff\xc3\xa9", true},
    {"TabAtStart", "\tsolid", false},
    {"Byte1", "abc\x01"s, false},
    {"Byte31", "abc\x1f", false},
    {"Byte32IsBlankNotControl", "abc def", true},
    {"LineFeedAtByte79", std::string(79, 'a') + "\n", false},
    {"LineFeedAtByte80NotLooked", std::string(80, 'a') + "\n", true},
    {"ShortTextWithLineBreak", "solid\n", false},
};

class StlKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(StlKindTest, BinaryUnlessAControlByteInFirst80) {
  EXPECT_EQ(IsBinaryStl(GetParam().bytes), GetParam().binary);
}

INSTANTIATE_TEST_SUITE_P(Bytes, StlKindTest, ::testing::ValuesIn(kKindCases),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------------
// Winding rule and normals

struct WindingCase {
  const char* name;
  Facet facet;
  bool keepsOrder;  // stored as 1, 2, 3; otherwise 3, 2, 1
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The order is kept when the dot product of the file normal with W = (v2 - v1) x (v3 - v1) is
// strictly positive. For kUpFacet W is (1,0,0) x (0,1,0) = (0,0,1) and the product is 1, so it is
// kept. A product of zero (zero normal, right angle, degenerate triangle) or NaN is not positive,
// and the order is reversed.
const WindingCase kWindingCases[] = {
    {"NormalAgrees", kUpFacet, true},
    {"NormalAgreesNotUnitLength", {{0.1f, 0.2f, 7}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true},
    {"NormalAgainst", {{0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false},
    {"ClockwiseWithUpNormal", {{0, 0, 1}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, false},
    {"ZeroNormal", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false},
    {"NormalAtRightAngle", {{1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false},
    {"NaNNormal", {{kNaN, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false},
    {"DegenerateTriangle", {{0, 0, 1}, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, false},
    // Squares of these coordinates underflow single precision; the direction still counts.
    {"TinyTriangleAgrees", {{0, 0, 1}, {0, 0, 0}, {1e-20f, 0, 0}, {0, 1e-20f, 0}}, true},
    {"TiltedAgrees", {{0.577f, 0.577f, 0.577f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, true},
    {"TiltedAgainst", {{-0.577f, -0.577f, -0.577f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, false},
    // W.x = 1.00000012 * 1.00000012 - 1 * 1.00000024 = 2^-46 exactly: positive when the whole
    // expression is rounded once, zero when each product is rounded to single on its own.
    {"SliverDecidedByTheExtendedCrossProduct",
     {{1, 0, 0}, {0, 0, 0}, {0, 1.00000012f, 1}, {0, 1.00000024f, 1.00000012f}},
     true},
};

class StlWindingTest : public ::testing::TestWithParam<WindingCase> {};

TEST_P(StlWindingTest, StoresVerticesInOrderAgreeingWithNormal) {
  const Facet& f = GetParam().facet;
  // A file with one facet, so the stored vertices are just this triangle in the order chosen.
  const ReadResult result = Read(Binary({f}));
  ASSERT_EQ(result.triangles, 1);
  // Reversing swaps the first and third vertices and leaves the second in the middle.
  const std::vector<TAffineVector> expected =
      GetParam().keepsOrder ? std::vector{f.a, f.b, f.c} : std::vector{f.c, f.b, f.a};
  EXPECT_EQ(Bits(result.vertices), Bits(expected));
  // The normal is stored as the file gives it, whichever order was chosen: it is not flipped,
  // scaled to unit length or recomputed.
  EXPECT_EQ(Bits(result.normals), Bits({f.n, f.n, f.n}));
}

INSTANTIATE_TEST_SUITE_P(Facets, StlWindingTest, ::testing::ValuesIn(kWindingCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StlReaderBinary, KeepsNormalBitsAndFacetOrder) {
  // Three values that arithmetic or a float comparison could blur: a negative zero, a quiet NaN
  // with payload 0x1234, and an ordinary number. Any normalising on the way would change the bits.
  const TAffineVector oddNormal{-0.0f, std::bit_cast<float>(0x7fc01234u), 2.5f};
  const Facet first{oddNormal, {1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  // W is (0,2,0) x (2,0,0) = (0,0,-4), and its product with the normal (0,0,-3) is 12, so the
  // order is kept.
  const Facet second{{0, 0, -3}, {0, 0, 0}, {0, 2, 0}, {2, 0, 0}};
  const ReadResult result = Read(Binary({first, second}));
  ASSERT_EQ(result.triangles, 2);
  // The NaN normal decides nothing: reversed; the second facet agrees with its normal.
  EXPECT_EQ(Bits(result.vertices), Bits({first.c, first.b, first.a, second.a, second.b, second.c}));
  EXPECT_EQ(Bits(result.normals),
            Bits({oddNormal, oddNormal, oddNormal, second.n, second.n, second.n}));
}

// ---------------------------------------------------------------------------------------------
// ASCII values

struct AsciiValueCase {
  const char* name;
  // The whole line including its keywords, so that cases can vary the separators and quotes too.
  std::string normalLine;
  std::string vertexLine;  // the first vertex line; the other two are fixed
  TAffineVector normal;
  TAffineVector vertex;
};

// A number that cannot be parsed counts as 0 and the facet is still accepted, whereas a wrong
// number of tokens rejects the file. So 0x10, 1.2.3 and 1e give zeros here.
const AsciiValueCase kAsciiValueCases[] = {
    {"Plain", "facet normal 0 0 1", "vertex 6 -8 0.5", {0, 0, 1}, {6, -8, 0.5f}},
    {"NormalNotUnitLength", "facet normal 0 0 2.5", "vertex 0 0 0", {0, 0, 2.5f}, {0, 0, 0}},
    {"ExponentsAndSigns", "facet normal 0 0 1E0", "vertex 1e-3 +4 0x10", {0, 0, 1}, {0.001f, 4, 0}},
    {"ExportStyleNumbers",
     "facet normal -4.37114E-008 0 1",
     "vertex 12.5 0.333333 -1E+002",
     {-4.37114e-8f, 0, 1},
     {12.5f, 0.333333f, -100}},
    {"QuotedAndCommaSeparated",
     "facet normal \"0\",0,1",
     "\"vertex\" \"1.5\",2 , 3",
     {0, 0, 1},
     {1.5f, 2, 3}},
    {"UnparsableNumbersReadAsZero",
     "facet normal x 1.2.3 1",
     "vertex abc 1e 2",
     {0, 0, 1},
     {0, 0, 2}},
};

class StlAsciiValueTest : public ::testing::TestWithParam<AsciiValueCase> {};

TEST_P(StlAsciiValueTest, ReadsNormalAndVertexNumbers) {
  const AsciiValueCase& c = GetParam();
  // The two fixed vertices lie far out on the axes so that they differ from each vertex under
  // test. In the Plain case the edges are (94, 8) and (-6, 108) in the plane, so W.z = 94 * 108 +
  // 8 * 6 = 10200 agrees with +Z and the order is kept.
  const ReadResult result =
      Read("solid v\n" + c.normalLine + "\nouter loop\n" + c.vertexLine +
           "\nvertex 100 0 0\nvertex 0 100 0\nendloop\nendfacet\nendsolid v\n");
  // An ASSERT, because indexing the vectors below needs at least one facet; the reason is printed
  // if the file was refused.
  ASSERT_EQ(result.triangles, 1) << result.reason;
  EXPECT_EQ(Bits({result.normals[0]}), Bits({c.normal}));
  // Whichever order the winding rule chose, the first vertex line is vertex 1 or vertex 3.
  const TAffineVector v1 =
      result.vertices[0] == TAffineVector{0, 100, 0} ? result.vertices[2] : result.vertices[0];
  EXPECT_EQ(Bits({v1}), Bits({c.vertex}));
}

INSTANTIATE_TEST_SUITE_P(Lines, StlAsciiValueTest, ::testing::ValuesIn(kAsciiValueCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StlReaderAscii, ExportedPlateReadsBackFacetByFacet) {
  // Two facets as the export writes them: CR LF, a blank after every number, indented end
  // lines, no line end after the footer.
  const std::string file =
      "solid braille\r\n"
      "facet normal 0 0 1 \r\nouter loop \r\nvertex 6 -8 0.5 \r\nvertex 7 -8 0.5 \r\n"
      "vertex 6 -7 0.5 \r\n endloop \r\n endfacet \r\n"
      "facet normal 0 0 -1 \r\nouter loop \r\nvertex 6 -8 0.5 \r\nvertex 7 -8 0.5 \r\n"
      "vertex 6 -7 0.5 \r\n endloop \r\n endfacet \r\n"
      "endsolid braille";
  // The blank after each last number must not count as an extra token, or the vertex lines would
  // be refused as having five.
  const ReadResult result = Read(file);
  ASSERT_EQ(result.triangles, 2) << result.reason;
  const TAffineVector a{6, -8, 0.5f}, b{7, -8, 0.5f}, c{6, -7, 0.5f};
  // Both facets have the same corners in the same order, but the second one's normal is -Z, so its
  // vertices come back reversed as c, b, a.
  EXPECT_EQ(result.vertices, (std::vector{a, b, c, c, b, a}));
  const TAffineVector up{0, 0, 1}, down{0, 0, -1};
  EXPECT_EQ(result.normals, (std::vector{up, up, up, down, down, down}));
}

// ---------------------------------------------------------------------------------------------
// Every prefix of a valid file

TEST(StlReaderPrefixes, EveryPrefixOfAsciiFileIsReadSafely) {
  const std::string file = Ascii(AsciiFacet("\r\n") + AsciiFacet("\r\n"), "\r\n");
  // The position just past the LF of the first CR LF, which is the length of the solid line with
  // its line end.
  const std::size_t afterSolidLine = file.find('\n') + 1;
  const std::size_t endsolid = file.find("endsolid");
  // Runs from the empty prefix up to and including the whole file.
  for (std::size_t length = 0; length <= file.size(); ++length) {
    SCOPED_TRACE(length);
    // The view shares the buffer of the full text, so the byte after a cut is more text and not a
    // terminator. A reader that ran past the given length could pick up lines that are not part of
    // its input.
    const ReadResult result = Read(std::string_view(file).substr(0, length));
    if (length <= afterSolidLine) {
      // Up to its line break "solid part" has no control byte and reads as an empty binary
      // file; with it, as a solid line alone. Either way: an empty mesh object.
      EXPECT_EQ(result.meshes, 1);
      EXPECT_EQ(result.triangles, 0);
    } else if (length < endsolid + 8) {
      EXPECT_EQ(result.meshes, 0);  // anything after the solid line needs its endsolid
    } else {
      // The eight letters of endsolid are enough. The name and the line end after it may be
      // missing, so the file counts as complete before its last byte.
      EXPECT_EQ(result.meshes, 1);
      EXPECT_EQ(result.triangles, 2);
    }
  }
}

TEST(StlReaderPrefixes, EveryPrefixOfBinaryFileIsReadSafely) {
  const std::string file = Binary({kUpFacet, kUpFacet});
  for (std::size_t length = 0; length <= file.size(); ++length) {
    SCOPED_TRACE(length);
    const ReadResult result = Read(std::string_view(file).substr(0, length));
    if (length <= 80) {  // no count byte yet: no facets
      EXPECT_EQ(result.meshes, 1);
      EXPECT_EQ(result.triangles, 0);
    } else if (length < file.size()) {
      // The file has 84 + 2 * 50 = 184 bytes. With 81 to 183 of them it is rejected, even where
      // the cut falls inside the four count bytes themselves.
      EXPECT_EQ(result.meshes, 0);
    } else {
      EXPECT_EQ(result.triangles, 2);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Tokenizer

struct TokensCase {
  const char* name;
  std::string line;
  std::vector<std::string> tokens;
};

// Bytes 1 to 32 act as blanks, a comma separates, and a NUL ends the line. An empty token appears
// before a leading comma, between two commas and after a comma that is the very last character; a
// blank after that last comma takes it away again. Inside quotes blanks and commas are text and a
// doubled quote stands for one, but a quote in the middle of an unquoted token has no special
// meaning.
const TokensCase kTokensCases[] = {
    {"Empty", "", {}},
    {"BlanksOnly", " \t\x01 ", {}},
    {"VertexLine", "vertex 1 2 3", {"vertex", "1", "2", "3"}},
    {"LeadingTrailingAndRepeatedBlanks", "\t vertex   1\t2 3  ", {"vertex", "1", "2", "3"}},
    {"CommaSeparates", "a,b", {"a", "b"}},
    {"CommaWithBlanks", "a , b", {"a", "b"}},
    {"DoubleCommaGivesEmptyToken", "a,,b", {"a", "", "b"}},
    {"LeadingComma", ",a", {"", "a"}},
    {"TrailingComma", "a,", {"a", ""}},
    {"TrailingCommaThenBlank", "a, ", {"a"}},
    {"DecimalCommaSplitsNumber", "1,5", {"1", "5"}},
    {"Quoted", "\"a b\" c", {"a b", "c"}},
    {"QuotedWithComma", "\"1,5\",2", {"1,5", "2"}},
    {"DoubledQuote", "\"say \"\"hi\"\"\" x", {"say \"hi\"", "x"}},
    {"EmptyQuoted", "\"\" x", {"", "x"}},
    {"OnlyDoubledQuotes", "\"\"\"\"", {"\""}},
    {"UnclosedQuoteRunsToEnd", "\"a b, c", {"a b, c"}},
    {"TextRightAfterClosingQuote", "\"ab\"cd ef", {"ab", "cd", "ef"}},
    {"QuoteInsideUnquotedToken", "ab\"cd", {"ab\"cd"}},
    {"HighBytesAreText", "\xe9t\xe9 1", {"\xe9t\xe9", "1"}},
    {"EndsAtNul", "a b\0c d"s, {"a", "b"}},
};

class SplitTokensTest : public ::testing::TestWithParam<TokensCase> {};

TEST_P(SplitTokensTest, SplitsAsExpected) {
  // The whole list is compared, empty tokens included, because the reader counts tokens: a facet
  // line with four or a vertex line with five is refused.
  EXPECT_EQ(SplitTokens(GetParam().line), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitTokensTest, ::testing::ValuesIn(kTokensCases),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------------
// Number parser

struct NumberCase {
  const char* token;
  float value;
};

// The value is the digits taken as a whole number, scaled by the exponent less the digits after
// the point: -2.5E-1 is 25 with exponent -1 - 1 = -2, giving -0.25. A comma works as the point,
// but a second point of either kind fails. Some near misses differ: 1e+ is 1 while 1e fails, and
// blanks may stand before the digits or after the sign but not before a sign.
const NumberCase kNumberCases[] = {
    {"1.5", 1.5f},
    {"-2.5E-1", -0.25f},
    {"1e2", 100.0f},
    {"+4", 4.0f},
    {"0", 0.0f},
    {"-0", -0.0f},
    {"-", -0.0f},
    {"+", 0.0f},
    {".", 0.0f},
    {".5", 0.5f},
    {"5.", 5.0f},
    {"1,5", 1.5f},
    {"12.5", 12.5f},
    {"1E+002", 100.0f},
    {"1e0005", 100000.0f},
    {"1e+", 1.0f},
    {"1.5   ", 1.5f},
    {"  7", 7.0f},
    {"0 0 3", 3.0f},
    {"- 5", -5.0f},
    {"0.0000000000000000000000000000000000000000000014", 1.4e-45f},
    {"1e39", std::numeric_limits<float>::infinity()},
    {"-1e99999999999999999999", -std::numeric_limits<float>::infinity()},
    {"1e-99999999999999999999", 0.0f},
    {"0e99999", 0.0f},
    {"123456789012345678901234567890", 1.23456789e29f},
    // Fails: 0.
    {"", 0.0f},
    {" ", 0.0f},
    {"1.2.3", 0.0f},
    {"1.2,3", 0.0f},
    {"abc", 0.0f},
    {"0x10", 0.0f},
    {"1-", 0.0f},
    {"+-1", 0.0f},
    {"1 2", 0.0f},
    {"1e", 0.0f},
    {"1e ", 0.0f},
    {"1e2.5", 0.0f},
    {"1e-x", 0.0f},
    {"1e+-2", 0.0f},
    {"1d2", 0.0f},
    {"nan", 0.0f},
    {"inf", 0.0f},
    {" -1", 0.0f},
    {"1\t", 0.0f},
};

class ParseNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, GivesValueOrZero) {
  const float got = ParseNumberOrZero(GetParam().token);
  // Compared by bits so that "-0" and "-" must give negative zero, and failed tokens positive
  // zero.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(GetParam().value))
      << GetParam().token << " gave " << got;
}

// No name generator is given, since the tokens hold characters that test names cannot; GoogleTest
// numbers the cases and the failure message shows the token.
INSTANTIATE_TEST_SUITE_P(Tokens, ParseNumberTest, ::testing::ValuesIn(kNumberCases));

TEST(ParseNumberOrZero, RoundsNearHalfwayPointsAsExtendedPrecisionDoes) {
  // Less than half a double step above the halfway point between two singles: rounded once to
  // double it would sit on the halfway point and go to the even single, below.
  EXPECT_EQ(ParseNumberOrZero("49.88687324523926"), 49.88687515258789f);
  // On a halfway point: to the even single.
  EXPECT_EQ(ParseNumberOrZero("16777217"), 16777216.0f);
  // Above 2^24 = 16777216 singles lie 2 apart, so this is halfway between 16777218 and 16777220.
  // The even rule goes up here, whereas 16777217 above goes down to 16777216.
  EXPECT_EQ(ParseNumberOrZero("16777219"), 16777220.0f);
}

TEST(ParseNumberOrZero, RoundsThroughExtendedPrecision) {
  // Both lie just above a halfway point between two singles, closer to it than half an
  // extended-precision step: the extended value is the halfway point itself, which rounds to
  // the even single, below the nearest one.
  EXPECT_EQ(ParseNumberOrZero("16777217.0000000000001"), 16777216.0f);
  // The halfway point above 1 is 1 + 2^-24 = 1.000000059604644775390625. This decimal is about
  // 9.4e-21 higher, well under half an extended step there (about 5.4e-20), so the excess is lost
  // before the final rounding.
  EXPECT_EQ(ParseNumberOrZero("1.000000059604644775400"), 1.0f);
}

// The rule written out plainly, all in extended precision.
float ReferenceNumber(const std::string& t) {
  // Takes what the random tests generate: a non-empty string with an optional minus, digits, one
  // point and a lower-case exponent. It serves as a reference where long double has a 64-bit
  // mantissa; on a platform where long double equals double it would round differently.
  long double a = 0;
  std::size_t p = 0;
  bool point = false;
  long long x = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      // Exact while the digits fit the mantissa. Longer numbers are rounded at each further step,
      // so the order of these operations is part of the rule and cannot be rearranged.
      a = a * 10 + (c - '0');
      // Counts the digits after the point, to be taken off the exponent later. For 12.34e1 the
      // digits give 1234 with p = 2 and x = 1, so e = -1 and the value is 1234 / 10 = 123.4.
      if (point) ++p;
    } else if (c == '.') {
      point = true;
    } else if (c == 'e') {
      // Reads the rest of the string with its sign, then stops so that exponent digits are not
      // added to the number.
      x = std::stoll(t.substr(i + 1));
      break;
    }
  }
  const long long e = x - static_cast<long long>(p);
  // The power is built for the positive exponent and divided by when e is negative. Powers of ten
  // up to 10^27 are exact with a 64-bit mantissa, while 1e-n is not, so multiplying by it would
  // add a rounding of its own.
  const long double power = std::strtold(("1e" + std::to_string(e < 0 ? -e : e)).c_str(), nullptr);
  const auto v = static_cast<float>(e >= 0 ? a * power : a / power);
  // Applied after rounding, so a negative number that rounds to zero gives -0.
  return t[0] == '-' ? -v : v;
}

TEST(ParseNumberOrZero, AgreesWithExtendedPrecisionRuleOnRandomNumbers) {
  // A fixed seed gives the same numbers in each run, so a failure can be repeated.
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 20000; ++i) {
    std::string t = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 24);
    // Ranges from 0 to digits. At 0 the number starts with its point, and at digits the loop never
    // reaches it, so the number has none.
    const int pointAt = static_cast<int>(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == pointAt) t += '.';
      // The first digit is never 0, so the digit count really is the number of significant digits
      // and long inputs do go beyond the mantissa.
      t += static_cast<char>('0' + (d == 0 ? 1 + random() % 9 : random() % 10));
    }
    // Exponents run from -45 to 44. Together with up to 24 digits this goes past both ends of the
    // single range, so infinities, subnormal values and zeros are compared as well.
    if (random() % 2) t += "e" + std::to_string(static_cast<int>(random() % 90) - 45);
    SCOPED_TRACE(t);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(ParseNumberOrZero(t)),
              std::bit_cast<std::uint32_t>(ReferenceNumber(t)));
  }
}

TEST(ParseNumberOrZero, AgreesWithExtendedPrecisionRuleNearHalfwayPoints) {
  // Decimals of 15 to 20 digits next to the halfway points between neighbouring singles, where
  // the way of rounding decides the result.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Bit patterns from 0x01000000 to 0x7dffffff are positive, normal singles, and adding 1 still
    // stays below infinity at 0x7f800000. The two patterns are therefore finite neighbours.
    const auto bits = static_cast<std::uint32_t>(0x01000000u + random() % 0x7d000000u);
    // Exact in double: the point between two neighbouring 24-bit mantissas needs just 25 bits, so
    // no rounding shifts it before it is printed.
    const double halfway =
        (double(std::bit_cast<float>(bits)) + double(std::bit_cast<float>(bits + 1))) / 2;
    char text[64];
    // A precision of 14 to 19 prints 15 to 20 digits. Cutting the exact decimal there lands on the
    // halfway point or slightly to either side of it.
    std::snprintf(text, sizeof text, "%.*e", 14 + static_cast<int>(random() % 6), halfway);
    const std::string t = text;
    SCOPED_TRACE(t);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(ParseNumberOrZero(t)),
              std::bit_cast<std::uint32_t>(ReferenceNumber(t)));
  }
}

// ---------------------------------------------------------------------------------------------
// Loading part files

std::string DataFile(const char* name) {
  // The directory comes from a macro that the build has to define as a string.
  return (std::filesystem::path(VELTRANE_TEST_DATA_DIR) / name).string();
}

// Each test gets its own scene and part library, so a part loaded by one test cannot affect
// another. Temporary files are removed in the destructor, which also runs after a failed ASSERT.
class StlPartFileTest : public ::testing::Test {
 protected:
  // Writes the bytes unchanged, as text mode could alter the line ends under test, and records the
  // path for removal. Reusing a name overwrites the earlier file.
  std::string TempFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / ("stl_reader_test_" + name);
    // The stream is a temporary that closes at the end of this statement, so the content is
    // complete before the path is handed to a loader.
    std::ofstream(path, std::ios::binary) << bytes;
    m_files.push_back(path);
    return path.string();
  }
  ~StlPartFileTest() override {
    for (const auto& path : m_files) std::filesystem::remove(path);
  }

  TGLScene m_scene;
  PartLibrary m_parts;

 private:
  std::vector<std::filesystem::path> m_files;
};

TEST_F(StlPartFileTest, CommittedPartFilesLoad) {
  const struct {
    const char* name;
    int facets;
  } parts[] = {{"braille_support2.stl", 12}, {"braille_dot.stl", 288}};
  for (const auto& part : parts) {
    SCOPED_TRACE(part.name);
    TGLFreeForm& instance = NewPartInstance(m_scene.Objects());
    m_parts.Load(instance, DataFile(part.name));
    ASSERT_EQ(instance.Meshes.Count(), 1);
    // Vertices are not shared between facets: 12 facets give 36 entries and 288 give 864.
    EXPECT_EQ(instance.Meshes[0].VertexList.Count(), 3 * part.facets);
    EXPECT_EQ(instance.Meshes[0].NormalList.Count(), 3 * part.facets);
  }
}

TEST_F(StlPartFileTest, AsciiCopyOfBinaryPartLoadsTheSameMesh) {
  // Every facet of the binary part written out as ASCII with nine significant digits, which
  // give each single back exactly.
  std::ifstream in(DataFile("braille_support2.stl"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string binary((std::istreambuf_iterator<char>(in)), {});
  // Confirms 684 bytes, the 84 before the records and twelve records of 50, before the fixed
  // offsets below are used on the data.
  ASSERT_EQ(binary.size(), 84u + 12 * 50);
  std::string ascii = "solid copy\r\n";
  // Copies four bytes with memcpy because the offsets need not be aligned for a float, and takes
  // them in host order, which matches the file on little-endian machines. The blank in the format
  // separates the numbers.
  auto number = [&](std::size_t at) {
    float v;
    std::memcpy(&v, binary.data() + at, 4);
    char text[32];
    std::snprintf(text, sizeof text, "%.9g ", v);
    return std::string(text);
  };
  // In a record the normal is at r and the vertices at r + 12, r + 24 and r + 36. The inner loop
  // stops at r + 48, which leaves out the attribute word.
  for (std::size_t r = 84; r < binary.size(); r += 50) {
    ascii += "facet normal " + number(r) + number(r + 4) + number(r + 8) + "\r\nouter loop\r\n";
    for (std::size_t v = r + 12; v < r + 48; v += 12) {
      ascii += "vertex " + number(v) + number(v + 4) + number(v + 8) + "\r\n";
    }
    ascii += " endloop\r\n endfacet\r\n";
  }
  ascii += "endsolid copy";

  TGLFreeForm& fromBinary = NewPartInstance(m_scene.Objects());
  m_parts.Load(fromBinary, DataFile("braille_support2.stl"));
  TGLFreeForm& fromAscii = NewPartInstance(m_scene.Objects());
  m_parts.Load(fromAscii, TempFile("copy.stl", ascii));
  ASSERT_EQ(fromBinary.Meshes.Count(), 1);
  ASSERT_EQ(fromAscii.Meshes.Count(), 1);
  // Equal bits also mean that both branches made the same winding decision for each facet, since a
  // reversed one would swap its vertices here.
  EXPECT_EQ(Bits(Entries(fromAscii.Meshes[0].VertexList)),
            Bits(Entries(fromBinary.Meshes[0].VertexList)));
  EXPECT_EQ(Bits(Entries(fromAscii.Meshes[0].NormalList)),
            Bits(Entries(fromBinary.Meshes[0].NormalList)));
}

TEST_F(StlPartFileTest, RejectedFileRaisesTheReadersReasonAndLeavesInstanceWithoutMesh) {
  TGLFreeForm& instance = NewPartInstance(m_scene.Objects());
  // A good part is loaded first, so that there is a mesh the failed load has to take away.
  m_parts.Load(instance, DataFile("braille_dot.stl"));
  ASSERT_EQ(instance.Meshes.Count(), 1);
  // The blank line before endsolid is what makes the file invalid, as in the outcome table.
  const std::string bad = TempFile("bad.stl", Ascii(AsciiFacet() + "\n"));
  try {
    m_parts.Load(instance, bad);
    FAIL() << "no error";
  } catch (const EPartFileError& error) {
    // The message names the path exactly as it was passed in and ends with the reader's reason
    // unchanged, so a change to either wording shows up here.
    EXPECT_EQ(std::string(error.what()),
              "Part file \"" + bad + "\" is not a valid mesh: End of Facet Not found");
  }
  // A failed load does not bring the earlier mesh back: the instance ends up with none and so
  // contributes no triangles.
  EXPECT_EQ(instance.Meshes.Count(), 0);
  EXPECT_TRUE(CollectTriangles(instance).Empty());
}

// The sliver of the winding table, through the part library into the export: stored in its own
// order, so that the normal worked out from its points is +X.
TEST_F(StlPartFileTest, SliverFacetKeepsItsOrderAndExportsItsNormal) {
  // The literals are the two singles just above 1, that is 1 + 2^-23 and 1 + 2^-22. W.x is (1 +
  // 2^-23)^2 - (1 + 2^-22) = 2^-46, tiny but positive.
  const Facet sliver{{1, 0, 0}, {0, 0, 0}, {0, 1.00000012f, 1}, {0, 1.00000024f, 1.00000012f}};
  TGLFreeForm& instance = NewPartInstance(m_scene.Objects());
  m_parts.Load(instance, TempFile("sliver.stl", Binary({sliver})));
  // The second and third vertices both print as 0 1 1, because the difference is too small for the
  // digits written. The normal is what reveals the order: with the vertices reversed it would
  // point along -X.
  EXPECT_EQ(AsciiStlText(test::TilesJob({&instance})),
            "solid braille\r\n"
            "facet normal 1 0 0 \r\nouter loop \r\n"
            "vertex 0 0 0 \r\nvertex 0 1 1 \r\nvertex 0 1 1 \r\n endloop \r\n endfacet \r\n"
            "endsolid braille");
}

}  // namespace
}  // namespace veltrane::formats
