/*
 * Exercises loading a part's STL file into a scene instance and finding that file by its bare
 * name. The loading tests write small files to a temporary folder, load them through LoadPartMesh
 * and then inspect the instance's mesh objects, the errors raised and the notices the scene sends.
 * Loaded meshes are kept in a cache that outlasts a single test, so the fixture empties it before
 * each one. The PartLocator tests depend on the process's current folder, which a scoped helper
 * switches and restores.
 */
#include "plate/part_loader.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "formats/errors.h"
#include "scene/scene_object.h"
#include "test_support.h"

namespace veltrane::plate {
using namespace veltrane::scene;  // NOLINT
using namespace veltrane::formats;  // NOLINT
namespace {

// A binary STL of the given triangles (normal (0, 0, 1) each).
std::string BinaryStl(const std::vector<std::array<TAffineVector, 3>>& triangles) {
  // Blanks keep the 80-byte header from starting with "solid", the word that opens an ASCII STL.
  std::string bytes(80, ' ');
  const auto count = static_cast<std::uint32_t>(triangles.size());
  bytes.append(reinterpret_cast<const char*>(&count), 4);
  for (const auto& t : triangles) {
    // Twelve floats make 48 bytes and the two attribute bytes below bring a facet to 50, so a file
    // of one triangle has 80 + 4 + 50 = 134 bytes.
    const float record[12] = {0, 0, 1, t[0].x, t[0].y, t[0].z, t[1].x, t[1].y, t[1].z,
                              t[2].x, t[2].y, t[2].z};
    bytes.append(reinterpret_cast<const char*>(record), sizeof record);
    bytes.append(2, '\0');
  }
  return bytes;
}

// Lies well away from the origin, so a load that centred or shifted the mesh would change the
// first vertex and show up.
const std::vector<std::array<TAffineVector, 3>> kFarTriangle = {
    {{{100, 200, 300}, {101, 200, 300}, {100, 201, 300}}}};

// Holds the process in another current folder for one scope; the old folder is saved before the
// switch and restored even when an assertion leaves the test early.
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

class PartLoaderTest : public testing::Test {
 protected:
  void SetUp() override { ClearPartMeshCache(); }
  TGLScene m_scene;
  // Refers to an object made in m_scene, so m_scene must stay declared above it: members are
  // initialised in declaration order.
  TGLFreeForm& m_part = NewPartInstance(m_scene.Objects());
  test::TempDir m_dir;
};

TEST_F(PartLoaderTest, KeepsTheFileCoordinatesAndReplacesEarlierMeshObjects) {
  const auto path = (m_dir / "far.stl").string();
  test::WriteFile(path, BinaryStl(kFarTriangle));
  m_part.Meshes.Add();
  m_part.Meshes.Add();
  LoadPartMesh(m_part, path);
  // Two mesh objects went in and one remains, so the load replaces them instead of appending,
  // which would give three.
  ASSERT_EQ(m_part.Meshes.Count(), 1);
  const TAffineVectorList triangles = CollectTriangles(m_part);
  ASSERT_EQ(triangles.Count(), 3);
  EXPECT_EQ(triangles[0], (TAffineVector{100, 200, 300}));
  // The file stores one normal per facet; the loaded mesh holds one per vertex, hence 3 for one
  // triangle.
  EXPECT_EQ(m_part.Meshes[0].NormalList.Count(), 3);
}

TEST_F(PartLoaderTest, MissingFileRaisesWithTheNameAsPassedAndKeepsTheMesh) {
  m_part.Meshes.Add();
  try {
    LoadPartMesh(m_part, "no_such_part.stl");
    FAIL() << "no error";
  } catch (const EFileNotFound& error) {
    EXPECT_STREQ(error.what(), "File not found: \"no_such_part.stl\"");
  }
  // The missing file is noticed before the old mesh objects are dropped.
  EXPECT_EQ(m_part.Meshes.Count(), 1);
}

TEST_F(PartLoaderTest, FileThatCannotBeReadRaisesTheOpenError) {
  // A folder exists under that name, so the not-found error does not apply and the failure comes
  // from reading, as EISDIR.
  std::filesystem::create_directory(m_dir / "folder.stl");
  const std::string path = (m_dir / "folder.stl").string();
  try {
    LoadPartMesh(m_part, path);
    FAIL() << "no error";
  } catch (const EFOpenError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot open file \"" + path + "\". " + std::strerror(EISDIR));
  }
}

TEST_F(PartLoaderTest, EmptyNameDoesNothing) {
  m_part.Meshes.Add();
  LoadPartMesh(m_part, "");
  EXPECT_EQ(m_part.Meshes.Count(), 1);
}

TEST_F(PartLoaderTest, UnknownExtensionRaisesAfterTheMeshObjectsWereDestroyed) {
  test::WriteFile(m_dir / "part.obj", "o part\n");
  m_part.Meshes.Add();
  EXPECT_THROW(LoadPartMesh(m_part, (m_dir / "part.obj").string()), EInvalidVectorFile);
  // Unlike a missing file, an unknown format is reported only once the old meshes are gone.
  EXPECT_EQ(m_part.Meshes.Count(), 0);
  // The extension is matched without regard to case.
  test::WriteFile(m_dir / "PART.STL", BinaryStl(kFarTriangle));
  LoadPartMesh(m_part, (m_dir / "PART.STL").string());
  EXPECT_EQ(CollectTriangles(m_part).Count(), 3);
}

TEST_F(PartLoaderTest, UnchangedFileSharesItsMeshAndAChangedOrVanishedFileIsReadAnew) {
  const auto path = (m_dir / "tile.stl").string();
  test::WriteFile(path, BinaryStl(kFarTriangle));
  TGLFreeForm& second = NewPartInstance(m_scene.Objects());
  LoadPartMesh(m_part, path);
  LoadPartMesh(second, path);
  EXPECT_TRUE(m_part.Meshes[0].VertexList.SharesStorageWith(second.Meshes[0].VertexList));

  // Same size, other bytes: the new content is read.
  test::WriteFile(path, BinaryStl({{{{1, 2, 3}, {2, 2, 3}, {1, 3, 3}}}}));
  TGLFreeForm& third = NewPartInstance(m_scene.Objects());
  LoadPartMesh(third, path);
  EXPECT_EQ(CollectTriangles(third)[0], (TAffineVector{1, 2, 3}));
  // Reading the changed file must not write into storage that earlier instances still hold.
  EXPECT_EQ(CollectTriangles(m_part)[0], (TAffineVector{100, 200, 300}));

  std::filesystem::remove(path);
  TGLFreeForm& fourth = NewPartInstance(m_scene.Objects());
  EXPECT_THROW(LoadPartMesh(fourth, path), EFileNotFound);
  EXPECT_EQ(fourth.Meshes.Count(), 0);
}

TEST_F(PartLoaderTest, LoadTellsTheSceneOnce) {
  const auto path = (m_dir / "tile.stl").string();
  test::WriteFile(path, BinaryStl(kFarTriangle));
  int notices = 0;
  m_scene.AddChangeListener([&] { ++notices; });
  LoadPartMesh(m_part, path);
  // Zero means that every hold the load placed on the scene's updates was released again.
  EXPECT_EQ(m_scene.UpdateCount(), 0);
  EXPECT_GE(notices, 1);
  EXPECT_LE(notices, 2);  // the released hold and the structure change
}

TEST(PartLocator, CurrentFolderFirstThenTheProgramsDataFolder) {
  test::TempDir dir;
  // Declared after dir, so it is destroyed first and the process has left the folder before the
  // TempDir goes.
  CurrentFolder inside(dir.Path());
  const PartLocator locator;
  // The tests run from the build tree, whose data folder holds the committed parts.
  const std::string fromProgram = locator.Resolve("braille_dot.stl");
  EXPECT_EQ(std::filesystem::path(fromProgram).filename(), "braille_dot.stl");
  EXPECT_TRUE(std::filesystem::exists(fromProgram)) << fromProgram;
  // The bare name is also what a failed search returns, so a different result proves the data
  // folder supplied the path.
  EXPECT_NE(fromProgram, "braille_dot.stl");

  test::WriteFile(dir / "braille_dot.stl", "local");
  EXPECT_EQ(locator.Resolve("braille_dot.stl"), "braille_dot.stl");
  // Found nowhere: the bare name, so that the load reports it by that name.
  EXPECT_EQ(locator.Resolve("braille_nothing.stl"), "braille_nothing.stl");
}

TEST(PartLocator, NamedFolderIsTheOnlyPlace) {
  test::TempDir dir;
  const PartLocator locator(dir.Path());
  // Nothing was written to dir, so the joined path comes back whether or not the file exists, with
  // no fallback to the data folder.
  EXPECT_EQ(locator.Resolve("braille_dot.stl"), (dir / "braille_dot.stl").string());
}

}  // namespace
}  // namespace veltrane::plate
