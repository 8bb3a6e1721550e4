// The writers of the solid plate: binary and ASCII STL byte for byte on a small fixture, the
// 3MF package as lib3mf reads it, round trips of a real plate, and failed saves.
#include <gtest/gtest.h>
#include <zip.h>

#ifdef VELTRANE_HAVE_LIB3MF
#include <Model/COM/NMR_DLLInterfaces.h>
#endif
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/conversion.h"
#include "formats/errors.h"
#include "formats/solid_stl.h"
#include "formats/stl_reader.h"
#include "formats/three_mf.h"
#include "plate/solid_plate.h"
#include "test_support.h"

namespace veltrane::formats {
namespace {

// A corner of the unit cube cut off: four faces, normals out.
scene::IndexedMesh Tetrahedron() {
  scene::IndexedMesh mesh;
  mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  mesh.Triangles = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  return mesh;
}

scene::IndexedMesh Plate(const char* text, plate::PlateOptions options = {}) {
  core::ConversionState state;
  core::PlacedCells cells;
  core::WalkText(state, text, cells);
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
  EXPECT_EQ(BinaryStlBytes(Tetrahedron()), expected);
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
  EXPECT_EQ(AsciiStlBytes(Tetrahedron()), expected);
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
  const std::string bytes = BinaryStlBytes(mesh);
  EXPECT_EQ(bytes.size(), 84 + 50 * mesh.Triangles.size());
  EXPECT_TRUE(IsBinaryStl(bytes));
  EXPECT_EQ(ReadBack(bytes), Corners(mesh));
}

TEST(SolidStlRoundTrip, AsciiGivesTheTrianglesToSixDigits) {
  const scene::IndexedMesh mesh = Plate("ab");
  const std::vector<scene::TAffineVector> read = ReadBack(AsciiStlBytes(mesh));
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

// lib3mf 1.8's reader leaves a few of libzip's blocks behind; they are not counted as ours.
struct ForeignLeaks {
#ifdef __SANITIZE_ADDRESS__
  ForeignLeaks() { __lsan_disable(); }
  ~ForeignLeaks() { __lsan_enable(); }
#endif
};

ReadModel ReadWithLib3mf(const std::string& bytes) {
  using namespace NMR;
  [[maybe_unused]] const ForeignLeaks foreign;
  ReadModel out;
  PLib3MFModel* model = nullptr;
  EXPECT_EQ(lib3mf_createmodel(&model), LIB3MF_OK);
  PLib3MFModelReader* reader = nullptr;
  EXPECT_EQ(lib3mf_model_queryreader(model, "3mf", &reader), LIB3MF_OK);
  lib3mf_reader_setstrictmodeactive(reader, true);
  std::vector<BYTE> buffer(bytes.begin(), bytes.end());
  EXPECT_EQ(lib3mf_reader_readfrombuffer(reader, buffer.data(), buffer.size()), LIB3MF_OK);
  DWORD warnings = 0;
  lib3mf_reader_getwarningcount(reader, &warnings);
  out.Warnings = warnings;
  DWORD unit = 0;
  lib3mf_model_getunit(model, &unit);
  out.Unit = unit;

  DWORD count = 0;
  lib3mf_model_getmetadatacount(model, &count);
  for (DWORD k = 0; k < count; ++k) {
    char key[64] = {};
    ULONG needed = 0;
    lib3mf_model_getmetadatakeyutf8(model, k, key, sizeof key, &needed);
    if (std::string(key) != "Title") continue;
    lib3mf_model_getmetadatavalueutf8(model, k, nullptr, 0, &needed);
    std::string value(needed + 1, '\0');
    lib3mf_model_getmetadatavalueutf8(model, k, value.data(), needed + 1, &needed);
    value.resize(needed);
    out.Title = value;
  }

  PLib3MFModelResourceIterator* objects = nullptr;
  lib3mf_model_getmeshobjects(model, &objects);
  BOOL more = false;
  while (lib3mf_resourceiterator_movenext(objects, &more) == LIB3MF_OK && more) {
    PLib3MFModelResource* object = nullptr;
    lib3mf_resourceiterator_getcurrent(objects, &object);
    ++out.Objects;
    DWORD type = 0;
    lib3mf_object_gettype(object, &type);
    out.ObjectType = type;
    DWORD vertices = 0, triangles = 0;
    lib3mf_meshobject_getvertexcount(object, &vertices);
    lib3mf_meshobject_gettrianglecount(object, &triangles);
    std::vector<MODELMESHVERTEX> v(vertices);
    std::vector<MODELMESHTRIANGLE> t(triangles);
    lib3mf_meshobject_getvertices(object, v.data(), vertices, nullptr);
    lib3mf_meshobject_gettriangleindices(object, t.data(), triangles, nullptr);
    for (const auto& p : v) out.Mesh.Vertices.push_back({p.m_fPosition[0], p.m_fPosition[1], p.m_fPosition[2]});
    for (const auto& i : t) out.Mesh.Triangles.push_back({i.m_nIndices[0], i.m_nIndices[1], i.m_nIndices[2]});
    lib3mf_release(object);
  }
  lib3mf_release(objects);
  PLib3MFModelBuildItemIterator* items = nullptr;
  lib3mf_model_getbuilditems(model, &items);
  while (lib3mf_builditemiterator_movenext(items, &more) == LIB3MF_OK && more) ++out.BuildItems;
  lib3mf_release(items);
  lib3mf_release(reader);
  lib3mf_release(model);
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
  WriteThreeMf((dir / "plate.3mf").string(), mesh, title);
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
#else
TEST(ThreeMf, ReadsInLib3mfAsOneModelObjectWithNoWarning) {
  GTEST_SKIP() << "lib3mf is not installed (tools/install-deps --test installs it)";
}
#endif

TEST(ThreeMf, PackageHoldsTheThreePartsAndTheSameInputGivesTheSameBytes) {
  const scene::IndexedMesh mesh = Plate("same");
  const std::string bytes = ThreeMfBytes(mesh, "same");
  EXPECT_EQ(ThreeMfBytes(mesh, "same"), bytes);
  EXPECT_NE(ThreeMfBytes(mesh, "other"), bytes);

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

TEST(ThreeMf, TitleIsEscapedAndBadBytesReplaced) {
  EXPECT_EQ(ThreeMfTitleText("a<b & c>d"), "a&lt;b &amp; c&gt;d");
  EXPECT_EQ(ThreeMfTitleText("\xe2\xa0\x81 \xc3\xa9"), "\xe2\xa0\x81 \xc3\xa9");  // kept as it is
  EXPECT_EQ(ThreeMfTitleText("x\xff" "y"), "x\xef\xbf\xbdy");   // not UTF-8
  EXPECT_EQ(ThreeMfTitleText("\xc0\xaf"), "\xef\xbf\xbd\xef\xbf\xbd");  // overlong
  EXPECT_EQ(ThreeMfTitleText("\x1b[1m"), "\xef\xbf\xbd[1m");  // no control characters in XML
  EXPECT_EQ(ThreeMfTitleText("two\nlines"), "two&#10;lines");
}

class FailedSave : public ::testing::TestWithParam<int> {};

void Save(int format, const std::string& fileName, const scene::IndexedMesh& mesh) {
  if (format == 0) WriteBinaryStl(fileName, mesh);
  if (format == 1) WriteAsciiStl(fileName, mesh);
  if (format == 2) WriteThreeMf(fileName, mesh, "x");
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

std::string FormatName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"BinaryStl", "AsciiStl", "ThreeMf"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Formats, FailedSave, ::testing::Values(0, 1, 2), FormatName);

}  // namespace
}  // namespace veltrane::formats
