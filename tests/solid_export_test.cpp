// SPDX-License-Identifier: GPL-3.0-or-later
// The writers of the solid plate: binary and ASCII STL byte for byte on a small fixture, the
// 3MF package as lib3mf reads it, round trips of a real plate, and failed saves.
#include <gtest/gtest.h>
#include <zip.h>


#include <sched.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/placed_cells.h"
#include "files/errors.h"
#include "formats/ascii_stl.h"
#include "formats/binary_stl.h"
#include "formats/file_writers.h"
#include "formats/stl_reader.h"
#include "formats/three_mf.h"
#include "formats/three_mf_model.h"
#include "plate/sign_plate.h"
#include "plate/solid_plate.h"
#include "test_support.h"
#include "zip_support.h"
#include "lib3mf_support.h"
#include "walk_text.h"
#include "job_support.h"

namespace veltrane::formats {
using namespace veltrane::files;  // NOLINT
namespace {

// A corner of the unit cube cut off: four faces, normals out.
scene::IndexedMesh Tetrahedron() {
  scene::IndexedMesh mesh;
  mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  mesh.Triangles = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  return mesh;
}

scene::IndexedMesh Plate(const char* text, plate::PlateOptions options = {}) {
  core::LayoutState state;
  core::PlacedCells cells;
  test::WalkText(state, text, cells);
  return plate::BuildSolidPlate(cells, options);
}

void PutFloats(std::string& out, std::initializer_list<float> values) {
  for (float v : values) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) out += static_cast<char>((bits >> (8 * k)) & 0xff);
  }
}

TEST(BinaryStl, TetrahedronByteForByte) {
  std::string expected = "Veltrane braille plate, binary STL, millimetres";
  expected.resize(80, '\0');
  expected += std::string("\x04\x00\x00\x00", 4);
  const float k = 0.577350259f;  // 1 / sqrt(3), rounded to a float
  PutFloats(expected, {0, 0, -1, 0, 0, 0, 0, 1, 0, 1, 0, 0});
  expected += std::string(2, '\0');
  PutFloats(expected, {0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  expected += std::string(2, '\0');
  PutFloats(expected, {-1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0});
  expected += std::string(2, '\0');
  PutFloats(expected, {k, k, k, 1, 0, 0, 0, 1, 0, 0, 0, 1});
  expected += std::string(2, '\0');
  EXPECT_EQ(BinaryStlBytes(test::MeshJob(Tetrahedron())), expected);
}

TEST(AsciiStl, TetrahedronByteForByte) {
  const std::string expected =
      "solid braille\r\n"
      "facet normal 0 0 -1 \r\nouter loop \r\n"
      "vertex 0 0 0 \r\nvertex 0 1 0 \r\nvertex 1 0 0 \r\n endloop \r\n endfacet \r\n"
      "facet normal 0 -1 0 \r\nouter loop \r\n"
      "vertex 0 0 0 \r\nvertex 1 0 0 \r\nvertex 0 0 1 \r\n endloop \r\n endfacet \r\n"
      "facet normal -1 0 0 \r\nouter loop \r\n"
      "vertex 0 0 0 \r\nvertex 0 0 1 \r\nvertex 0 1 0 \r\n endloop \r\n endfacet \r\n"
      "facet normal 0.57735 0.57735 0.57735 \r\nouter loop \r\n"
      "vertex 1 0 0 \r\nvertex 0 1 0 \r\nvertex 0 0 1 \r\n endloop \r\n endfacet \r\n"
      "endsolid braille";
  EXPECT_EQ(AsciiStlText(test::MeshJob(Tetrahedron())), expected);
}

// Each facet read back from the file, in order, as its three vertices.
std::vector<scene::TAffineVector> ReadBack(const std::string& bytes) {
  scene::TMeshObjectList meshes;
  EXPECT_EQ(TryReadStlMesh(meshes, bytes), "");
  if (meshes.Count() != 1) return {};
  const scene::TAffineVectorList& list = meshes[0].VertexList;
  return {list.Data(), list.Data() + list.Count()};
}

std::vector<scene::TAffineVector> Corners(const scene::IndexedMesh& mesh) {
  std::vector<scene::TAffineVector> corners;
  for (const auto& t : mesh.Triangles) {
    for (std::uint32_t i : t) corners.push_back(mesh.Vertices[i]);
  }
  return corners;
}

TEST(SolidStlRoundTrip, BinaryGivesTheSameTriangles) {
  const scene::IndexedMesh mesh = Plate("Round trip");
  const std::string bytes = BinaryStlBytes(test::MeshJob(mesh));
  EXPECT_EQ(bytes.size(), 84 + 50 * mesh.Triangles.size());
  EXPECT_TRUE(IsBinaryStl(bytes));
  EXPECT_EQ(ReadBack(bytes), Corners(mesh));
}

TEST(SolidStlRoundTrip, AsciiGivesTheTrianglesToSixDigits) {
  const scene::IndexedMesh mesh = Plate("ab");
  const std::vector<scene::TAffineVector> read = ReadBack(AsciiStlText(test::MeshJob(mesh)));
  const std::vector<scene::TAffineVector> corners = Corners(mesh);
  ASSERT_EQ(read.size(), corners.size());
  for (std::size_t k = 0; k < read.size(); ++k) {
    EXPECT_NEAR(read[k].x, corners[k].x, 1e-4);
    EXPECT_NEAR(read[k].y, corners[k].y, 1e-4);
    EXPECT_NEAR(read[k].z, corners[k].z, 1e-4);
  }
}

#ifdef VELTRANE_HAVE_LIB3MF
// The package as lib3mf reads it.
struct ReadModel {
  unsigned Warnings = 0;
  unsigned Unit = 0;
  unsigned Objects = 0;
  unsigned ObjectType = 0;
  unsigned BuildItems = 0;
  std::string Title;
  scene::IndexedMesh Mesh;
};

ReadModel ReadWithLib3mf(const std::string& bytes) {
  const test::Read3mf read = test::ReadPackage(bytes);
  EXPECT_TRUE(read.Read);
  ReadModel out;
  out.Warnings = read.Warnings;
  out.Unit = read.Unit;
  out.Objects = static_cast<unsigned>(read.Objects.size());
  out.BuildItems = static_cast<unsigned>(read.Items.size());
  if (const auto title = read.Metadata.find("Title"); title != read.Metadata.end()) out.Title = title->second;
  for (const test::Read3mfObject& object : read.Objects) {
    out.ObjectType = object.Type;
    out.Mesh.Vertices.insert(out.Mesh.Vertices.end(), object.Mesh.Vertices.begin(), object.Mesh.Vertices.end());
    out.Mesh.Triangles.insert(out.Mesh.Triangles.end(), object.Mesh.Triangles.begin(), object.Mesh.Triangles.end());
  }
  return out;
}

TEST(ThreeMf, ReadsInLib3mfAsOneModelObjectWithNoWarning) {
  test::TempDir dir;
  const scene::IndexedMesh mesh = Plate("Key ring", [] {
    plate::PlateOptions o;
    o.HoleDiameter = 5;
    o.CornerRadius = 2;
    return o;
  }());
  // lib3mf 1.8 hands metadata text back without resolving character references, so the title
  // here needs none; the escaping is checked on its own below.
  const std::string title = "Key ring \xe2\xa0\x85\xe2\xa0\x91\xe2\xa0\xbd";
  WriteThreeMf((dir / "plate.3mf").string(), test::MeshJob(mesh, title));
  const ReadModel read = ReadWithLib3mf(test::ReadFile(dir / "plate.3mf"));
  EXPECT_EQ(read.Warnings, 0u);
  EXPECT_EQ(read.Unit, static_cast<unsigned>(NMR::MODELUNIT_MILLIMETER));
  EXPECT_EQ(read.Objects, 1u);
  EXPECT_EQ(read.ObjectType, static_cast<unsigned>(NMR::MODELOBJECTTYPE_MODEL));
  EXPECT_EQ(read.BuildItems, 1u);
  EXPECT_EQ(read.Title, title);
  EXPECT_EQ(read.Mesh.Vertices, mesh.Vertices);
  EXPECT_EQ(read.Mesh.Triangles, mesh.Triangles);
}

TEST(ThreeMf, SignReadsInLib3mfAsOneModelObjectWithNoWarning) {
  test::TempDir dir;
  plate::PlateOptions options;
  options.HoleDiameter = 5;
  options.CornerRadius = 2;
  const plate::Sign sign = plate::BuildSign(test::CellsOf("Room 101"), "Room 101", options, {}, plate::OpenSignFont(""));
  WriteThreeMf((dir / "sign.3mf").string(), test::MeshJob(sign.Mesh, "Room 101"));
  const ReadModel read = ReadWithLib3mf(test::ReadFile(dir / "sign.3mf"));
  EXPECT_EQ(read.Warnings, 0u);
  EXPECT_EQ(read.Objects, 1u);
  EXPECT_EQ(read.BuildItems, 1u);
  EXPECT_EQ(read.Mesh.Vertices, sign.Mesh.Vertices);
  EXPECT_EQ(read.Mesh.Triangles, sign.Mesh.Triangles);
}
#else
TEST(ThreeMf, ReadsInLib3mfAsOneModelObjectWithNoWarning) {
  GTEST_SKIP() << "lib3mf is not installed (tools/install-deps --test installs it)";
}
#endif

TEST(ThreeMf, PackageHoldsTheThreePartsAndTheSameInputGivesTheSameBytes) {
  const scene::IndexedMesh mesh = Plate("same");
  const std::string bytes = ThreeMfBytes(test::MeshJob(mesh, "same"));
  EXPECT_EQ(ThreeMfBytes(test::MeshJob(mesh, "same")), bytes);
  EXPECT_NE(ThreeMfBytes(test::MeshJob(mesh, "other")), bytes);

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  ASSERT_NE(source, nullptr);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  ASSERT_EQ(zip_get_num_entries(archive, 0), 3);
  const char* names[] = {"[Content_Types].xml", "_rels/.rels", "3D/3dmodel.model"};
  for (int k = 0; k < 3; ++k) {
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(archive, static_cast<zip_uint64_t>(k), 0, &stat), 0);
    EXPECT_STREQ(stat.name, names[k]);
    EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
  }
  zip_close(archive);
}


// Numbers of every form a float takes in its shortest text (signs, exponents, long fractions,
// values that come back line after line) over more lines than one piece of the model holds.
scene::IndexedMesh OddNumbers() {
  scene::IndexedMesh mesh;
  const float special[] = {0.0f, -0.0f, 1e-30f, -9.876543e7f, 1.17549435e-38f, 0.1f, 123456.79f, -2.5f};
  for (std::uint32_t k = 0; k < 9000; ++k) {
    mesh.Vertices.push_back(
        {special[k % 8], static_cast<float>(k / 7) * 0.37f, k % 3 == 0 ? 2.0f : -static_cast<float>(k)});
  }
  for (std::uint32_t k = 0; k < 12000; ++k) {
    mesh.Triangles.push_back({k % 9000, (k * 7 + 1) % 9000, (k * 13 + 5) % 9000});  // three apart
  }
  mesh.Triangles.push_back({8999, 0, 4294967295u});  // the widest index text; the XML does not care
  return mesh;
}

template <typename T>
std::string Text(T value) {
  char text[32];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}


// The model file as the core format has it, written out plainly.
std::string ExpectedModel(const scene::IndexedMesh& mesh, const std::string& titleText) {
  std::string expected =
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
      "    <vertices>\n";
  for (const auto& v : mesh.Vertices) {
    expected += "<vertex x=\"" + Text(v.x) + "\" y=\"" + Text(v.y) + "\" z=\"" + Text(v.z) + "\"/>\n";
  }
  expected += "    </vertices>\n    <triangles>\n";
  for (const auto& t : mesh.Triangles) {
    expected += "<triangle v1=\"" + Text(t[0]) + "\" v2=\"" + Text(t[1]) + "\" v3=\"" + Text(t[2]) + "\"/>\n";
  }
  expected +=
      "    </triangles>\n   </mesh>\n  </object>\n </resources>\n"
      " <build>\n  <item objectid=\"1\"/>\n </build>\n</model>\n";
  return expected;
}

// Lines that repeat the line before whole, more than a back-reference's 258 bytes of them, and
// a mesh of one line of each kind.
scene::IndexedMesh Repeats(std::size_t count) {
  scene::IndexedMesh mesh;
  mesh.Vertices.assign(count, {1.5f, 1.5f, -1.5f});
  mesh.Triangles.assign(count, {0, 0, 0});
  return mesh;
}

// Indices of eight digits and just past them: whole equal ones, ones that differ in the last
// digit or only in length, in a first piece of eight-digit ones and a second that has a ninth.
scene::IndexedMesh WideIndices() {
  scene::IndexedMesh mesh;
  mesh.Vertices.push_back({1.0f, 2.0f, 3.0f});
  const std::uint32_t wide[] = {99999999u, 99999998u, 10000000u, 1000000u, 9999999u, 12345678u, 7u};
  for (std::uint32_t k = 0; k < 4096 + 40; ++k) {
    mesh.Triangles.push_back({wide[k / 3 % 7], wide[k % 7], k % 5 == 0 ? 99999999u : wide[(k / 2) % 7]});
  }
  mesh.Triangles[4096 + 20] = {100000000u, 99999999u, 100000000u};
  mesh.Triangles[4096 + 21] = {100000000u, 99999999u, 100000001u};
  return mesh;
}

TEST(ThreeMfModel, HoldsTheMeshByteForByte) {
  const scene::IndexedMesh meshes[] = {OddNumbers(), Repeats(300), Repeats(1), WideIndices(), {}};
  for (const scene::IndexedMesh& mesh : meshes) {
    EXPECT_EQ(test::ZipEntry(ThreeMfBytes(test::MeshJob(mesh, "odd & even")), "3D/3dmodel.model"),
              ExpectedModel(mesh, "odd &amp; even"))
        << mesh.Vertices.size() << " vertices";
  }
}

TEST(ThreeMfModel, GivesTheSameBytesOnOneThreadAsOnAll) {
  const scene::IndexedMesh mesh = Plate("Same bytes on any number of threads");
  const std::string onAll = ThreeMfBytes(test::MeshJob(mesh, "threads"));
  cpu_set_t all, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  ASSERT_GT(CPU_COUNT(&all), 0);
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const std::string onOne = ThreeMfBytes(test::MeshJob(mesh, "threads"));
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_TRUE(onOne == onAll);  // not EXPECT_EQ: megabytes of output on a failure help no one
}

#ifdef VELTRANE_HAVE_LIB3MF
TEST(ThreeMfModel, ReadsInLib3mfWithTheExactNumbers) {
  scene::IndexedMesh mesh = OddNumbers();
  mesh.Triangles.pop_back();  // the one past the vertices
  const ReadModel read = ReadWithLib3mf(ThreeMfBytes(test::MeshJob(mesh, "odd")));
  EXPECT_EQ(read.Warnings, 0u);
  ASSERT_EQ(read.Mesh.Vertices.size(), mesh.Vertices.size());
  for (std::size_t k = 0; k < mesh.Vertices.size(); ++k) {  // bit for bit, the sign of zero too
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.Mesh.Vertices[k].x),
              std::bit_cast<std::uint32_t>(mesh.Vertices[k].x));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.Mesh.Vertices[k].y),
              std::bit_cast<std::uint32_t>(mesh.Vertices[k].y));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.Mesh.Vertices[k].z),
              std::bit_cast<std::uint32_t>(mesh.Vertices[k].z));
  }
}
#endif

TEST(ThreeMf, TitleIsEscapedAndBadBytesReplaced) {
  EXPECT_EQ(XmlText("a<b & c>d"), "a&lt;b &amp; c&gt;d");
  EXPECT_EQ(XmlText("\xe2\xa0\x81 \xc3\xa9"), "\xe2\xa0\x81 \xc3\xa9");  // kept as it is
  EXPECT_EQ(XmlText("x\xff" "y"), "x\xef\xbf\xbdy");   // not UTF-8
  EXPECT_EQ(XmlText("\xc0\xaf"), "\xef\xbf\xbd\xef\xbf\xbd");  // overlong
  EXPECT_EQ(XmlText("\x1b[1m"), "\xef\xbf\xbd[1m");  // no control characters in XML
  EXPECT_EQ(XmlText("two\nlines"), "two&#10;lines");
}

// Every writer of the list.
class FailedSave : public ::testing::TestWithParam<std::size_t> {};

void Save(std::size_t format, const std::string& fileName, const scene::IndexedMesh& mesh) {
  FileWriters().at(format).Write(fileName, test::MeshJob(mesh, "x"));
}

TEST_P(FailedSave, FullDiskAndMissingFolderAreErrorsAndLeaveNoFile) {
  const scene::IndexedMesh mesh = Plate("a");
  try {
    Save(GetParam(), "/dev/full", mesh);
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "Disk full");
  }
  test::TempDir dir;
  EXPECT_THROW(Save(GetParam(), (dir / "missing" / "plate.stl").string(), mesh), EInOutError);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_P(FailedSave, ASaveReplacesAGoodFileOnlyWhole) {
  test::TempDir dir;
  const std::string target = (dir / "plate").string();
  test::WriteFile(target, "good");
  Save(GetParam(), target, Plate("a"));
  EXPECT_NE(test::ReadFile(target), "good");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

std::string FormatName(const ::testing::TestParamInfo<std::size_t>& info) {
  const std::string& name = FileWriters().at(info.param).Name;
  return name == "3mf" ? "ThreeMf" : name == "ascii" ? "AsciiStl" : "BinaryStl";
}

INSTANTIATE_TEST_SUITE_P(Formats, FailedSave, ::testing::Range<std::size_t>(0, FileWriters().size()), FormatName);

}  // namespace
}  // namespace veltrane::formats
