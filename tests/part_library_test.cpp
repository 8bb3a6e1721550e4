// SPDX-License-Identifier: GPL-3.0-or-later
// The part library: finding, reading, checking and sharing the part files, once per conversion.
#include "plate/part_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "files/errors.h"
#include "formats/errors.h"
#include "scene/scene_object.h"
#include "test_support.h"

namespace veltrane::plate {
using namespace veltrane::scene;  // NOLINT
using namespace veltrane::formats;  // NOLINT
using namespace veltrane::files;  // NOLINT
namespace {

// A binary STL of the given triangles (normal (0, 0, 1) each).
std::string BinaryStl(const std::vector<std::array<TAffineVector, 3>>& triangles) {
  std::string bytes(80, ' ');
  const auto count = static_cast<std::uint32_t>(triangles.size());
  bytes.append(reinterpret_cast<const char*>(&count), 4);
  for (const auto& t : triangles) {
    const float record[12] = {0, 0, 1, t[0].x, t[0].y, t[0].z, t[1].x, t[1].y, t[1].z,
                              t[2].x, t[2].y, t[2].z};
    bytes.append(reinterpret_cast<const char*>(record), sizeof record);
    bytes.append(2, '\0');
  }
  return bytes;
}

const std::vector<std::array<TAffineVector, 3>> kFarTriangle = {
    {{{100, 200, 300}, {101, 200, 300}, {100, 201, 300}}}};
const std::vector<std::array<TAffineVector, 3>> kNearTriangle = {
    {{{1, 2, 3}, {2, 2, 3}, {1, 3, 3}}}};

class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder)
      : m_saved(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(m_saved); }

 private:
  std::filesystem::path m_saved;
};

// A library of one temporary folder, and a scene to put instances in.
class PartLibraryTest : public testing::Test {
 protected:
  TGLFreeForm& NewInstance() { return NewPartInstance(m_scene.Objects()); }
  std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

  TGLScene m_scene;
  TGLFreeForm& m_part = NewPartInstance(m_scene.Objects());
  test::TempDir m_dir;
  PartLibrary m_library{m_dir.Path()};
};

TEST_F(PartLibraryTest, KeepsTheFileCoordinatesAndReplacesEarlierMeshObjects) {
  test::WriteFile(m_dir / "far.stl", BinaryStl(kFarTriangle));
  m_part.Meshes.Add();
  m_part.Meshes.Add();
  m_library.Load(m_part, "far.stl");
  ASSERT_EQ(m_part.Meshes.Count(), 1);
  const TAffineVectorList triangles = CollectTriangles(m_part);
  ASSERT_EQ(triangles.Count(), 3);
  EXPECT_EQ(triangles[0], (TAffineVector{100, 200, 300}));
  EXPECT_EQ(m_part.Meshes[0].NormalList.Count(), 3);
}

TEST_F(PartLibraryTest, MissingFileRaisesWithTheNameAsPassedAndKeepsTheMesh) {
  m_part.Meshes.Add();
  PartLibrary anywhere;
  try {
    anywhere.Load(m_part, "no_such_part.stl");
    FAIL() << "no error";
  } catch (const EFileNotFound& error) {
    EXPECT_STREQ(error.what(), "File not found: \"no_such_part.stl\"");
  }
  EXPECT_EQ(m_part.Meshes.Count(), 1);
}

TEST_F(PartLibraryTest, FolderRaisesTheOpenError) {
  std::filesystem::create_directory(m_dir / "folder.stl");
  try {
    m_library.Load(m_part, "folder.stl");
    FAIL() << "no error";
  } catch (const EFOpenError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot open file \"" + PathOf("folder.stl") + "\". " + std::strerror(EISDIR));
  }
}

TEST_F(PartLibraryTest, EmptyNameDoesNothing) {
  m_part.Meshes.Add();
  m_library.Load(m_part, "");
  EXPECT_EQ(m_part.Meshes.Count(), 1);
}

TEST_F(PartLibraryTest, UnknownExtensionRaisesAfterTheMeshObjectsWereDestroyed) {
  test::WriteFile(m_dir / "part.obj", "o part\n");
  m_part.Meshes.Add();
  EXPECT_THROW(m_library.Load(m_part, "part.obj"), EInvalidVectorFile);
  EXPECT_EQ(m_part.Meshes.Count(), 0);
  // The extension is matched without regard to case.
  test::WriteFile(m_dir / "PART.STL", BinaryStl(kFarTriangle));
  m_library.Load(m_part, "PART.STL");
  EXPECT_EQ(CollectTriangles(m_part).Count(), 3);
}

// Within a conversion the file is read once: what it became meanwhile, or that it vanished, is
// seen only by the next conversion. Every instance holds the same storage.
TEST_F(PartLibraryTest, ReadsEachFileOncePerConversion) {
  const std::string path = PathOf("tile.stl");
  test::WriteFile(path, BinaryStl(kFarTriangle));
  m_library.Load(m_part, "tile.stl");
  test::WriteFile(path, BinaryStl(kNearTriangle));  // same size, other bytes
  TGLFreeForm& second = NewInstance();
  m_library.Load(second, "tile.stl");
  EXPECT_TRUE(m_part.Meshes[0].VertexList.SharesStorageWith(second.Meshes[0].VertexList));
  EXPECT_TRUE(m_part.Meshes[0].NormalList.SharesStorageWith(second.Meshes[0].NormalList));
  std::filesystem::remove(path);
  TGLFreeForm& third = NewInstance();
  m_library.Load(third, "tile.stl");
  EXPECT_EQ(CollectTriangles(third)[0], (TAffineVector{100, 200, 300}));

  m_library.NewConversion();
  TGLFreeForm& fourth = NewInstance();
  fourth.Meshes.Add();
  EXPECT_THROW(m_library.Load(fourth, "tile.stl"), EFileNotFound);
  EXPECT_EQ(fourth.Meshes.Count(), 1);

  test::WriteFile(path, BinaryStl(kNearTriangle));
  m_library.NewConversion();
  TGLFreeForm& fifth = NewInstance();
  m_library.Load(fifth, "tile.stl");
  EXPECT_EQ(CollectTriangles(fifth)[0], (TAffineVector{1, 2, 3}));
  EXPECT_EQ(CollectTriangles(m_part)[0], (TAffineVector{100, 200, 300}));

  // Unchanged bytes in a later conversion: the same storage again, not a second copy.
  m_library.NewConversion();
  TGLFreeForm& sixth = NewInstance();
  m_library.Load(sixth, "tile.stl");
  EXPECT_TRUE(sixth.Meshes[0].VertexList.SharesStorageWith(fifth.Meshes[0].VertexList));
}

TEST_F(PartLibraryTest, FindsEachFileOncePerConversion) {
  CurrentFolder inside(m_dir.Path());
  PartLibrary library;  // the current folder, then the program's data folder
  library.Load(m_part, "braille_support2.stl");
  const int committed = CollectTriangles(m_part).Count();
  ASSERT_EQ(committed, 36);

  test::WriteFile(m_dir / "braille_support2.stl", BinaryStl(kNearTriangle));
  TGLFreeForm& second = NewInstance();
  library.Load(second, "braille_support2.stl");
  EXPECT_EQ(CollectTriangles(second).Count(), committed);

  library.NewConversion();
  TGLFreeForm& third = NewInstance();
  library.Load(third, "braille_support2.stl");
  EXPECT_EQ(CollectTriangles(third).Count(), 3);
}

// Nothing is kept between libraries: a fresh one reads the file as it is now.
TEST_F(PartLibraryTest, LibrariesShareNothing) {
  test::WriteFile(m_dir / "tile.stl", BinaryStl(kFarTriangle));
  m_library.Load(m_part, "tile.stl");
  test::WriteFile(m_dir / "tile.stl", BinaryStl(kNearTriangle));
  PartLibrary other(m_dir.Path());
  TGLFreeForm& second = NewInstance();
  other.Load(second, "tile.stl");
  EXPECT_EQ(CollectTriangles(second)[0], (TAffineVector{1, 2, 3}));
}

TEST_F(PartLibraryTest, LoadTellsTheSceneOnce) {
  test::WriteFile(m_dir / "tile.stl", BinaryStl(kFarTriangle));
  int notices = 0;
  m_scene.AddChangeListener([&] { ++notices; });
  m_library.Load(m_part, "tile.stl");
  EXPECT_EQ(m_scene.UpdateCount(), 0);
  EXPECT_GE(notices, 1);
  EXPECT_LE(notices, 2);  // the released hold and the structure change
}

// ---- Part files that cannot serve --------------------------------------------------------------

struct BadPartCase {
  const char* Name;
  std::function<void(const std::filesystem::path&)> Make;  // creates the part file at the path
  std::string Reason;     // what follows Part file "<path>"
  bool InstanceUntouched;  // refused before reading; else read and left without a mesh
};

void PrintTo(const BadPartCase& c, std::ostream* out) { *out << c.Name; }

std::function<void(const std::filesystem::path&)> Bytes(std::string bytes) {
  return [bytes](const std::filesystem::path& path) { test::WriteFile(path, bytes); };
}

std::function<void(const std::filesystem::path&)> SparseFile(std::uint64_t size) {
  return [size](const std::filesystem::path& path) {
    test::WriteFile(path, "");
    std::filesystem::resize_file(path, size);
  };
}

std::string WithCount(std::string bytes, std::uint32_t count) {
  std::memcpy(bytes.data() + 80, &count, 4);
  return bytes;
}

const std::string kAsciiTriangleNoEndloop =
    "solid part\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
    "endfacet\nendsolid part\n";

const BadPartCase kBadParts[] = {
    {"EmptyFile", Bytes(""), "holds no triangle", false},
    {"BinaryCountAllOnes", Bytes(WithCount(BinaryStl(kNearTriangle), 0xffffffffu)),
     "holds no triangle", false},
    {"BinaryOneByteShort", Bytes(BinaryStl(kNearTriangle).substr(0, 84 + 49)),
     "is not a valid mesh: Truncated binary STL: 0 of 1 facets", false},
    {"AsciiFacetWithoutEndloop", Bytes(kAsciiTriangleNoEndloop),
     "is not a valid mesh: End of Loop Not Found", false},
    {"AsciiSolidLineAlone", Bytes("solid part\n"), "holds no triangle", false},
    {"BinaryNaNVertex",
     Bytes(BinaryStl({{{{0, 0, 0}, {std::nanf(""), 0, 0}, {0, 1, 0}}}})),
     "is not a valid mesh: Vertex not finite in facet 1", false},
    {"AsciiInfiniteVertex",
     Bytes("solid part\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1e39 0 0\n"
           "vertex 0 1 0\nendloop\nendfacet\nendsolid part\n"),
     "is not a valid mesh: Vertex not finite in facet 1", false},
    // Never read: a FIFO without a writer would block a plain open for ever, /dev/zero never
    // ends.
    {"Fifo", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
     "is not a regular file", true},
    {"LinkToDevZero",
     [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); },
     "is not a regular file", true},
    {"OverTheLimit", SparseFile(kMaxPartFileBytes + 1),
     "is larger than the limit of 64 MiB for part files", true},
    // At the limit the file is read: 64 MiB of zero bytes are an empty binary mesh.
    {"AtTheLimit", SparseFile(kMaxPartFileBytes), "holds no triangle", false},
};

class BadPartTest : public PartLibraryTest, public testing::WithParamInterface<BadPartCase> {};

TEST_P(BadPartTest, RaisesNamingTheFileAndTheReason) {
  const BadPartCase& c = GetParam();
  c.Make(m_dir / "part.stl");
  m_part.Meshes.Add();
  try {
    m_library.Load(m_part, "part.stl");
    FAIL() << "no error";
  } catch (const EPartFileError& error) {
    EXPECT_EQ(std::string(error.what()), "Part file \"" + PathOf("part.stl") + "\" " + c.Reason);
  }
  EXPECT_EQ(m_part.Meshes.Count(), c.InstanceUntouched ? 1 : 0);

  // A failed part is tried afresh: mended, it loads within the same conversion.
  std::filesystem::remove(m_dir / "part.stl");
  test::WriteFile(m_dir / "part.stl", BinaryStl(kNearTriangle));
  m_library.Load(m_part, "part.stl");
  EXPECT_EQ(CollectTriangles(m_part).Count(), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, BadPartTest, testing::ValuesIn(kBadParts),
                         [](const auto& param) { return std::string(param.param.Name); });

// ---- Where the files are looked for ------------------------------------------------------------

TEST(PartLibraryResolve, CurrentFolderFirstThenTheProgramsDataFolder) {
  test::TempDir dir;
  CurrentFolder inside(dir.Path());
  const PartLibrary library;
  // The tests run from the build tree, whose data folder holds the committed parts.
  const std::string fromProgram = library.Resolve("braille_dot.stl");
  EXPECT_EQ(std::filesystem::path(fromProgram).filename(), "braille_dot.stl");
  EXPECT_TRUE(std::filesystem::exists(fromProgram)) << fromProgram;
  EXPECT_NE(fromProgram, "braille_dot.stl");

  test::WriteFile(dir / "braille_dot.stl", "local");
  EXPECT_EQ(library.Resolve("braille_dot.stl"), "braille_dot.stl");
  // Found nowhere: the bare name, so that the load reports it by that name.
  EXPECT_EQ(library.Resolve("braille_nothing.stl"), "braille_nothing.stl");
}

TEST(PartLibraryResolve, NamedFolderIsTheOnlyPlace) {
  test::TempDir dir;
  const PartLibrary library(dir.Path());
  EXPECT_EQ(library.Resolve("braille_dot.stl"), (dir / "braille_dot.stl").string());
}

}  // namespace
}  // namespace veltrane::plate
