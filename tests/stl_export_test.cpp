// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ascii_stl.h"
#include "formats/point_transform.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "plate/tiles_conversion.h"
#include "files/errors.h"
#include "files/file_descriptor.h"
#include "formats/number_text.h"
#include "plate/part_library.h"
#include "scene/scene_object.h"
#include "formats/stl_reader.h"
#include "test_support.h"
#include "job_support.h"

namespace veltrane::formats {
using namespace veltrane::scene;  // NOLINT
using namespace veltrane::plate;  // NOLINT
using namespace veltrane::files;  // NOLINT
namespace {

namespace fs = std::filesystem;
using Triangles = std::vector<TAffineVector>;

// A part instance in `scene` holding one triangle-list mesh object with `vertices`.
TGLFreeForm& AddInstance(TGLScene& scene, const Triangles& vertices, TAffineVector position) {
  TGLFreeForm& instance = NewPartInstance(scene.Objects());
  if (!vertices.empty()) {
    TMeshObject& mesh = instance.Meshes.Add();
    for (const TAffineVector& v : vertices) mesh.VertexList.Add(v);
  }
  instance.Position.SetPoint(position);
  return instance;
}

const Triangles kUnitTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

// The facet of kUnitTriangle on a tile at (6, -8, 0.5): 111 bytes.
const std::string kTileFacet =
    "facet normal 0 0 1 \r\n"
    "outer loop \r\n"
    "vertex 6 -8 0.5 \r\n"
    "vertex 7 -8 0.5 \r\n"
    "vertex 6 -7 0.5 \r\n"
    " endloop \r\n"
    " endfacet \r\n";

const std::string kHeader = "solid braille\r\n";
const std::string kFooter = "endsolid braille";

// A plain writer of the same format, one number at a time, to check the export's caches against.
std::string PlainStlText(const std::vector<TGLFreeForm*>& freeForms) {
  std::string text = kHeader;
  auto numbers = [&](const TAffineVector& v) {
    for (float c : {v.x, v.y, v.z}) text += NumberText(c) + " ";
    text += "\r\n";
  };
  for (TGLFreeForm* instance : freeForms) {
    const TAffineVectorList list = CollectTriangles(*instance);
    for (int t = 0; t + 2 < list.Count(); t += 3) {
      text += "facet normal ";
      numbers(PlaneNormal(list[t], list[t + 1], list[t + 2]));
      text += "outer loop \r\n";
      for (int i = 0; i < 3; ++i) {
        text += "vertex ";
        numbers(TransformPoint(list[t + i], instance->WorldMatrix()));
      }
      text += " endloop \r\n endfacet \r\n";
    }
  }
  return text + kFooter;
}

// ---- PlaneNormal and TransformPoint ---------------------------------------------------------------

struct NormalCase {
  const char* name;
  TAffineVector p1, p2, p3;
  TAffineVector normal;
};

class PlaneNormalCase : public testing::TestWithParam<NormalCase> {};

TEST_P(PlaneNormalCase, GivesUnitNormalByRightHandRule) {
  const NormalCase& c = GetParam();
  EXPECT_EQ(PlaneNormal(c.p1, c.p2, c.p3), c.normal);
}

constexpr float kHalfSqrt2 = 0.707106769f;  // the float nearest to 1 / sqrt(2)

void PrintTo(const NormalCase& c, std::ostream* out) { *out << c.name; }

const NormalCase kNormalCases[] = {
    {"CounterClockwise", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"Clockwise", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {"Scaled", {5, 5, 5}, {5, 8, 5}, {5, 5, 9}, {1, 0, 0}},
    {"Diagonal", {0, 0, 0}, {1, 1, 0}, {0, 0, 1}, {kHalfSqrt2, -kHalfSqrt2, 0}},
    {"TwoEqualVertices", {1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {0, 0, 0}},
    {"Collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},
    // 4097 × 4097 − 4096 × 4098 = 1: lost in single precision, kept in extended precision.
    {"ExtendedCrossProduct", {0, 0, 0}, {0, 4097, 4096}, {0, 4098, 4097}, {1, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlaneNormalCase, testing::ValuesIn(kNormalCases),
                         [](const auto& c) { return std::string(c.param.name); });

struct TransformCase {
  const char* name;
  TAffineVector p;
  TMatrix4f m;
  TAffineVector moved;
};

class TransformPointCase : public testing::TestWithParam<TransformCase> {};

TEST_P(TransformPointCase, MovesRowVectorByMatrix) {
  const TransformCase& c = GetParam();
  EXPECT_EQ(TransformPoint(c.p, c.m), c.moved);
}

constexpr float kTwo35 = 34359738368.0f;  // 2^35

void PrintTo(const TransformCase& c, std::ostream* out) { *out << c.name; }

const TransformCase kTransformCases[] = {
    {"Translation", {1, 0, 0}, {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {6, -8, 0.5f, 1}}},
     {7, -8, 0.5f}},
    {"ScaleX", {1, 1, 1}, {{{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, {2, 1, 1}},
    {"NoDivisionByW", {1, 2, 3}, {{{1, 0, 0, 5}, {0, 1, 0, 5}, {0, 0, 1, 5}, {4, 6, 0.5f, 9}}},
     {5, 8, 3.5f}},
    // 1e8 + 3 + 3 = 100000006 rounds once to 100000008; in single steps it would stay 1e8.
    {"OneRoundingAtTheEnd", {1e8f, 3, 3}, {{{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}, {0, 0, 0, 1}}},
     {100000008.0f, 3, 3}},
    // 2^70 + 1 − 2^70, summed left to right in a 64-bit significand, is 0.
    {"LeftToRight", {kTwo35, 1, -kTwo35},
     {{{kTwo35, 0, 0, 0}, {1, 0, 0, 0}, {kTwo35, 0, 0, 0}, {0, 0, 0, 1}}}, {0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TransformPointCase, testing::ValuesIn(kTransformCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(PointTransform, FastPathOnlyForTranslationAndAPowerOfTwoScale) {
  const struct {
    const char* name;
    TMatrix4f m;
    bool fast;
  } cases[] = {
      {"Identity", IdentityMatrix(), true},
      {"PlateInstance", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {36, -8, 1.5f, 1}}}, true},
      {"HalfScale", {{{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}, {1, 2, 3, 1}}}, true},
      {"MirroredByMinusTwo", {{{-2, 0, 0, 0}, {0, -2, 0, 0}, {0, 0, -2, 0}, {1, 2, 3, 1}}}, true},
      {"ScaleNotAPowerOfTwo", {{{1.25f, 0, 0, 0}, {0, 1.25f, 0, 0}, {0, 0, 1.25f, 0}, {}}}, false},
      {"ScaleNotUniform", {{{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, false},
      {"Shear", {{{1, 0, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, false},
      {"NegativeZeroTranslation", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, -0.0f, 0, 1}}},
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PointTransform(c.m).IsFast(), c.fast) << c.name;
  }
}

std::uint32_t FloatBits(float v) { return std::bit_cast<std::uint32_t>(v); }

// The fast path against TransformPoint, bit for bit: random points and translations over the
// whole single range (subnormals and zeros of both signs among them), and points whose bits lie
// just below the translation's last bit, where the sums fall next to the halfway points between
// two singles and the way of rounding decides.
TEST(PointTransform, FastPathGivesTransformPointsBitsForEveryPoint) {
  std::mt19937 random(2024);
  auto anyFinite = [&] {
    for (;;) {
      const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
      if (std::isfinite(v)) return v;
    }
  };
  const float scales[] = {1, 2, 0.5f, -1, -4, 0x1p-20f, 0x1p20f, 0x1p-126f, 0x1p100f};
  for (int round = 0; round < 20000; ++round) {
    const float s = scales[round % std::size(scales)];
    TMatrix4f m = IdentityMatrix();
    m[0][0] = m[1][1] = m[2][2] = s;
    for (int k = 0; k < 3; ++k) {
      float t = round % 4 == 0 ? 0.0f : anyFinite();
      if (t == 0) t = 0.0f;  // no -0: that one takes the slow path
      m[3][k] = t;
    }
    const PointTransform move(m);
    ASSERT_TRUE(move.IsFast());
    for (int i = 0; i < 50; ++i) {
      TAffineVector p{anyFinite(), anyFinite(), anyFinite()};
      if (i % 2 == 1) {
        // x * s with its bits starting 1 to 40 places below the translation's last bit.
        float* coordinates[3] = {&p.x, &p.y, &p.z};
        for (int k = 0; k < 3; ++k) {
          int exponent = 0;
          std::frexp(m[3][k], &exponent);
          const float mantissa = 1.0f + float(random() & 0x7fffff) * 0x1p-23f;
          const int below = 1 + static_cast<int>(random() % 40);
          *coordinates[k] = std::ldexp(mantissa, exponent - 24 - below) / s;
          if (random() % 2) *coordinates[k] = -*coordinates[k];
        }
      }
      const TAffineVector fast = move(p), slow = TransformPoint(p, m);
      ASSERT_EQ(FloatBits(fast.x), FloatBits(slow.x)) << p.x << " " << s << " " << m[3][0];
      ASSERT_EQ(FloatBits(fast.y), FloatBits(slow.y)) << p.y << " " << s << " " << m[3][1];
      ASSERT_EQ(FloatBits(fast.z), FloatBits(slow.z)) << p.z << " " << s << " " << m[3][2];
    }
  }
}

// Points and matrices outside the fast path give TransformPoint's result as they are.
TEST(PointTransform, OtherMatricesAndNonFinitePointsTakeTheFullSum) {
  const float inf = std::numeric_limits<float>::infinity();
  const TMatrix4f plate{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {6, -8, 0.5f, 1}}};
  const TMatrix4f shear{{{1, 0, 0, 0}, {1e8f, 1, 0, 0}, {1, 0, 1, 0}, {0, 0, -0.0f, 1}}};
  for (const TMatrix4f& m : {plate, shear}) {
    for (const TAffineVector& p : {TAffineVector{inf, 1, 2}, TAffineVector{1, std::nanf(""), 2},
                                   TAffineVector{1e8f, 3, 3}, TAffineVector{-0.0f, -0.0f, -0.0f}}) {
      const TAffineVector fast = PointTransform(m)(p), slow = TransformPoint(p, m);
      EXPECT_EQ(FloatBits(fast.x), FloatBits(slow.x));
      EXPECT_EQ(FloatBits(fast.y), FloatBits(slow.y));
      EXPECT_EQ(FloatBits(fast.z), FloatBits(slow.z));
    }
  }
}

// ---- The bytes of the solid ---------------------------------------------------------------------

TEST(AsciiStlText, EmptyPlateIsHeaderAndFooter) {
  EXPECT_EQ(AsciiStlText(test::TilesJob({})), std::string("solid braille\r\nendsolid braille", 31));
}

TEST(AsciiStlText, TileFacetIsExact) {
  TGLScene scene;
  TGLFreeForm& tile = AddInstance(scene, kUnitTriangle, {6, -8, 0.5f});
  ASSERT_EQ(kTileFacet.size(), 111u);
  EXPECT_EQ(AsciiStlText(test::TilesJob({&tile})), kHeader + kTileFacet + kFooter);
}

// Instances in list order, triangles in list order, mesh objects of an instance in their order;
// an empty instance adds nothing; the normal comes from the local points, before the move.
TEST(AsciiStlText, WritesTrianglesInListOrder) {
  TGLScene scene;
  TGLFreeForm& a = AddInstance(scene, {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, {1, 1, 1});
  TGLFreeForm& empty = AddInstance(scene, {}, {5, 5, 5});
  TGLFreeForm& b = AddInstance(
      scene, {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.25f}},
      {0, 0, -1});
  TMeshObject& strip = b.Meshes.Add();
  strip.PrimitiveMode = TMeshObjectMode::TriangleStrip;
  for (TAffineVector v : {TAffineVector{9, 9, 9}, {9, 9, 8}, {9, 8, 9}, {7, 7, 7}}) {
    strip.VertexList.Add(v);
  }
  TGLFreeForm& c = AddInstance(scene, kUnitTriangle, {6, -8, 0.5f});

  const std::string expected = kHeader +
      "facet normal 0 0 -1 \r\nouter loop \r\n"
      "vertex 1 1 1 \r\nvertex 1 3 1 \r\nvertex 3 1 1 \r\n endloop \r\n endfacet \r\n"
      "facet normal 0 0 0 \r\nouter loop \r\n"
      "vertex 1 1 0 \r\nvertex 1 1 0 \r\nvertex 2 2 1 \r\n endloop \r\n endfacet \r\n"
      "facet normal 0 -1 0 \r\nouter loop \r\n"
      "vertex 0 0 -1 \r\nvertex 0.5 0 -1 \r\nvertex 0 0 -0.75 \r\n endloop \r\n endfacet \r\n"
      "facet normal -1 0 0 \r\nouter loop \r\n"
      "vertex 9 9 8 \r\nvertex 9 9 7 \r\nvertex 9 8 8 \r\n endloop \r\n endfacet \r\n"
      "facet normal -0.727607 0.485071 0.485071 \r\nouter loop \r\n"
      "vertex 7 7 6 \r\nvertex 9 8 8 \r\nvertex 9 9 7 \r\n endloop \r\n endfacet \r\n" +
      kTileFacet + kFooter;
  EXPECT_EQ(AsciiStlText(test::TilesJob({&a, &empty, &b, &c})), expected);
}

// Many instances sharing one vertex storage at many places, with coordinates of every size:
// the number cache collides and evicts, the shared normals are reused, and the output spans
// several write chunks. It must equal the plain writer byte for byte.
TEST(AsciiStlText, CachedWriterEqualsPlainWriter) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> local(-3.0f, 3.0f);
  auto randomBits = [&] {
    float v;
    do {
      const auto bits = static_cast<std::uint32_t>(random());
      std::memcpy(&v, &bits, sizeof v);
    } while (!std::isfinite(v));
    return v;
  };
  TMeshObjectList source;
  TMeshObject& part = source.Add();
  for (int i = 0; i < 3 * 400; ++i) {
    part.VertexList.Add({local(random), local(random), i % 50 == 0 ? randomBits() : local(random)});
  }
  TMeshObjectList other;
  TMeshObject& otherPart = other.Add();
  for (int i = 0; i < 3 * 20; ++i) otherPart.VertexList.Add({randomBits(), randomBits(), 1});

  TGLScene scene;
  std::vector<TGLFreeForm*> plate;
  for (int i = 0; i < 60; ++i) {
    TGLFreeForm& instance = NewPartInstance(scene.Objects());
    TMeshObject& mesh = instance.Meshes.Add();
    mesh.VertexList = (i % 7 == 3 ? otherPart : part).VertexList;
    instance.Position.SetPoint(6.0f * static_cast<float>(i % 20), -8.0f * static_cast<float>(i / 20),
                               i % 2 ? 0.5f : 1.5f);
    if (i == 11) instance.Scale.SetPoint(2.5f, 1, -1);
    plate.push_back(&instance);
  }
  ASSERT_TRUE(plate[0]->Meshes[0].VertexList.SharesStorageWith(plate[1]->Meshes[0].VertexList));

  const std::string text = AsciiStlText(test::TilesJob(plate));
  ASSERT_GT(text.size(), std::size_t{3} << 20);
  EXPECT_TRUE(text == PlainStlText(plate));
}

// The plate of "Hi" from the real part files, read back by our own reader, holds the plate's
// world triangles as their six-digit texts read back.
TEST(AsciiStlText, HiPlateReadsBackAsWorldTriangles) {
  plate::ConversionState state;
  TGLScene scene;
  PartLibrary parts(VELTRANE_TEST_DATA_DIR);
  const plate::PlateScene plate{&scene.Objects(), nullptr, nullptr, &parts};
  std::string status;
  plate::ConvertText(state, plate, "Hi", status);
  ASSERT_EQ(state.FreeForms.size(), 42u);

  std::vector<TAffineVector> expected;
  for (TGLFreeForm* instance : state.FreeForms) {
    const TAffineVectorList list = CollectTriangles(*instance);
    for (int i = 0; i < list.Count(); ++i) {
      const TAffineVector v = TransformPoint(list[i], instance->WorldMatrix());
      auto back = [](float c) { return std::strtof(NumberText(c).c_str(), nullptr); };
      expected.push_back({back(v.x), back(v.y), back(v.z)});
    }
  }
  ASSERT_EQ(expected.size(), 3u * (36 * 12 + 6 * 288));

  const std::string text = AsciiStlText(test::TilesJob(state.FreeForms));
  EXPECT_EQ(text.rfind("endsolid braille"), text.size() - 16);
  TMeshObjectList readBack;
  ReadStlMesh(readBack, text);
  ASSERT_EQ(readBack.Count(), 1);
  const TAffineVectorList& vertices = readBack[0].VertexList;
  ASSERT_EQ(vertices.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < vertices.Count(); ++i) {
    ASSERT_EQ(vertices[i], expected[static_cast<std::size_t>(i)]) << "vertex " << i;
  }
}

// ---- Files ------------------------------------------------------------------------------------

std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

class StlFile : public testing::Test {
 protected:
  void SetUp() override {
    m_tile = &AddInstance(m_scene, kUnitTriangle, {6, -8, 0.5f});
    m_plate = {m_tile};
    m_text = kHeader + kTileFacet + kFooter;
  }

  TGLScene m_scene;
  TGLFreeForm* m_tile = nullptr;
  std::vector<TGLFreeForm*> m_plate;
  std::string m_text;
  test::TempDir m_dir;
};

TEST_F(StlFile, NewFileHoldsTextWithUmaskMode) {
  const mode_t old = ::umask(027);
  WriteAsciiStl(m_dir / "plate.stl", test::TilesJob(m_plate));
  ::umask(old);
  EXPECT_EQ(test::ReadFile(m_dir / "plate.stl"), m_text);
  EXPECT_EQ(ModeOf(m_dir / "plate.stl"), 0640u);
  EXPECT_EQ(Listing(m_dir.Path()), std::set<std::string>{"plate.stl"});
}

TEST_F(StlFile, ReplacedFileKeepsModeAndLeavesNoOldTail) {
  const fs::path target = m_dir / "plate.stl";
  test::WriteFile(target, std::string(5000, 'x'));
  ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
  WriteAsciiStl(target, test::TilesJob(m_plate));
  EXPECT_EQ(test::ReadFile(target), m_text);
  EXPECT_EQ(ModeOf(target), 0604u);
  EXPECT_EQ(Listing(m_dir.Path()), std::set<std::string>{"plate.stl"});
}

TEST_F(StlFile, SymbolicLinkKeepsPointingAtReplacedFile) {
  fs::create_directory(m_dir / "real");
  test::WriteFile(m_dir / "real" / "plate.stl", "old");
  fs::create_symlink("real/plate.stl", m_dir / "link.stl");
  WriteAsciiStl(m_dir / "link.stl", test::TilesJob(m_plate));
  EXPECT_TRUE(fs::is_symlink(m_dir / "link.stl"));
  EXPECT_EQ(test::ReadFile(m_dir / "real" / "plate.stl"), m_text);
  EXPECT_EQ(Listing(m_dir / "real"), std::set<std::string>{"plate.stl"});
}

TEST_F(StlFile, DescriptorGetsSameBytes) {
  const fs::path target = m_dir / "out.stl";
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  WriteAsciiStlTo(fd, test::TilesJob(m_plate));
  ::close(fd);
  EXPECT_EQ(test::ReadFile(target), m_text);
}

// What a failed export reports, in this process or in a child.
struct Outcome {
  bool threw = false;
  int code = 0;
  std::string message;
};

Outcome Attempt(const std::function<void()>& action) {
  try {
    action();
  } catch (const EInOutError& error) {
    return {true, error.Code(), error.what()};
  }
  return {};
}

// Runs `action` in a child process, after `prepare` (which runs in the child); the outcome comes
// back through a pipe. Returns false when the child could not be prepared.
bool AttemptInChild(const std::function<bool()>& prepare, const std::function<void()>& action,
                    Outcome& outcome) {
  int channel[2];
  if (::pipe(channel) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(channel[0]);
    if (!prepare()) ::_exit(3);
    const Outcome result = Attempt(action);
    const std::string reply = std::to_string(result.threw) + " " + std::to_string(result.code) +
                              " " + result.message;
    (void)!::write(channel[1], reply.data(), reply.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string reply;
  char buf[256];
  ssize_t got;
  while ((got = ::read(channel[0], buf, sizeof buf)) > 0) reply.append(buf, static_cast<std::size_t>(got));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  const std::size_t first = reply.find(' '), second = reply.find(' ', first + 1);
  outcome = {reply.substr(0, first) == "1", std::stoi(reply.substr(first + 1, second - first - 1)),
             reply.substr(second + 1)};
  return true;
}

// Drops to the unprivileged account when running as root, so that permissions apply.
bool DropPrivileges() {
  if (::geteuid() != 0) return true;
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) return false;
  return ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
         ::setuid(nobody->pw_uid) == 0;
}

void ExpectFailure(const Outcome& outcome, int code, const std::string& message) {
  EXPECT_TRUE(outcome.threw);
  EXPECT_EQ(outcome.code, code);
  EXPECT_EQ(outcome.message, message);
}

// A folder that is not there makes the name invalid; the file itself is simply new. The same
// through a link that names a file in a missing folder, and for no name at all.
TEST_F(StlFile, MissingFolderIsInvalidFilename) {
  fs::create_symlink("missing/plate.stl", m_dir / "link.stl");
  for (const fs::path& target : {m_dir / "missing" / "plate.stl", m_dir / "link.stl", fs::path()}) {
    ExpectFailure(Attempt([&] { WriteAsciiStl(target, test::TilesJob(m_plate)); }), 3, "Invalid filename");
  }
  EXPECT_EQ(Listing(m_dir.Path()), std::set<std::string>{"link.stl"});
  EXPECT_TRUE(fs::is_symlink(m_dir / "link.stl"));
}

// The short text is shared by several causes: the message a user sees adds the name, as given,
// and the system's reason.
TEST_F(StlFile, FailuresNameTheFileAndTheSystemsReason) {
  test::WriteFile(m_dir / "file", "");
  const std::pair<std::string, std::string> cases[] = {
      {"", "Invalid filename: \"\": No such file or directory"},
      {(m_dir / "file" / "x.stl").string(),
       "Invalid filename: \"" + (m_dir / "file" / "x.stl").string() + "\": Not a directory"},
      {m_dir.Path().string(), "File access denied: \"" + m_dir.Path().string() + "\": Is a directory"},
  };
  for (const auto& [target, message] : cases) {
    try {
      WriteAsciiStl(target, test::TilesJob(m_plate));
      ADD_FAILURE() << "no error for \"" << target << "\"";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.Path(), target);
      EXPECT_EQ(UserMessage(error), message);
    }
  }
}

TEST_F(StlFile, FileAsFolderIsInvalidFilename) {
  test::WriteFile(m_dir / "plate.stl", "old");
  ExpectFailure(Attempt([&] { WriteAsciiStl(m_dir / "plate.stl" / "x.stl", test::TilesJob(m_plate)); }), 3,
                "Invalid filename");
  EXPECT_EQ(test::ReadFile(m_dir / "plate.stl"), "old");
}

TEST_F(StlFile, FolderAsTargetIsAccessDenied) {
  fs::create_directory(m_dir / "plate.stl");
  ExpectFailure(Attempt([&] { WriteAsciiStl(m_dir / "plate.stl", test::TilesJob(m_plate)); }), 5,
                "File access denied");
  EXPECT_TRUE(fs::is_directory(m_dir / "plate.stl"));
  EXPECT_EQ(Listing(m_dir.Path()), std::set<std::string>{"plate.stl"});
  EXPECT_TRUE(Listing(m_dir / "plate.stl").empty());
}

TEST_F(StlFile, FullDeviceIsDiskFull) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ExpectFailure(Attempt([&] { WriteAsciiStl("/dev/full", test::TilesJob(m_plate)); }), 101, "Disk full");
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  ExpectFailure(Attempt([&] { WriteAsciiStlTo(fd, test::TilesJob(m_plate)); }), 101, "Disk full");
  ::close(fd);
}

TEST_F(StlFile, ClosedDescriptorIsIoError) {
  const int fd = ::open("/dev/null", O_WRONLY);
  ::close(fd);
  ExpectFailure(Attempt([&] { WriteAsciiStlTo(fd, test::TilesJob(m_plate)); }), EBADF,
                "I/O error " + std::to_string(EBADF));
}

// A write that fails half way (the file size limit, which binds root too) leaves the old file
// as it was and no temporary file behind.
TEST_F(StlFile, FailedWriteLeavesOldFileIntact) {
  const fs::path target = m_dir / "plate.stl";
  test::WriteFile(target, "old plate");
  std::vector<TGLFreeForm*> big;
  for (int i = 0; i < 3000; ++i) {
    big.push_back(&AddInstance(m_scene, kUnitTriangle, {static_cast<float>(i), 0.25f, 1}));
  }
  Outcome outcome;
  const bool ran = AttemptInChild(
      [] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100000, 100000};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
      },
      [&] { WriteAsciiStl(target, test::TilesJob(big)); }, outcome);
  ASSERT_TRUE(ran);
  ExpectFailure(outcome, EFBIG, "I/O error " + std::to_string(EFBIG));
  EXPECT_EQ(test::ReadFile(target), "old plate");
  EXPECT_EQ(Listing(m_dir.Path()), std::set<std::string>{"plate.stl"});
}

// Any writer's own error ends the save: it passes out unchanged, the old file keeps its bytes and
// no temporary file stays, whether the writer failed before or after its first bytes.
TEST_F(StlFile, WriterErrorLeavesOldFileAndPassesOut) {
  const fs::path target = m_dir / "plate.stl";
  test::WriteFile(target, "old plate");
  for (const bool wroteFirst : {false, true}) {
    EXPECT_THROW(WriteFileAtomically(target, [&](int fd) {
                   if (wroteFirst) WriteAll(fd, "new", 3);
                   throw std::logic_error("writer gave up");
                 }),
                 std::logic_error);
    EXPECT_EQ(test::ReadFile(target), "old plate");
    EXPECT_EQ(Listing(m_dir.Path()), std::set<std::string>{"plate.stl"});
  }
  WriteFileAtomically(target, [](int fd) { WriteAll(fd, "new plate", 9); });
  EXPECT_EQ(test::ReadFile(target), "new plate");
}

// A dangling link names the file to create, as a shell redirection takes it: the file appears
// where the chain of links ends and every link stays as it was.
TEST_F(StlFile, DanglingLinkCreatesTheFileItNames) {
  fs::create_directory(m_dir / "real");
  fs::create_symlink("hop.stl", m_dir / "link.stl");
  fs::create_symlink("real/new.stl", m_dir / "hop.stl");
  WriteAsciiStl(m_dir / "link.stl", test::TilesJob(m_plate));
  EXPECT_EQ(test::ReadFile(m_dir / "real" / "new.stl"), m_text);
  EXPECT_EQ(fs::read_symlink(m_dir / "link.stl"), "hop.stl");
  EXPECT_EQ(fs::read_symlink(m_dir / "hop.stl"), "real/new.stl");
  EXPECT_EQ(Listing(m_dir / "real"), std::set<std::string>{"new.stl"});
}

struct DescriptorTargetCase {
  const char* name;
  const char* target;  // "{log}": the log file's own path, "{link}": a hard link to it
  int stream;          // the standard stream opened on the log
  bool append;         // opened for appending (>>) or at its end without (>)
};

void PrintTo(const DescriptorTargetCase& c, std::ostream* out) { *out << c.name; }

class StlFileDescriptorTarget : public StlFile,
                                public testing::WithParamInterface<DescriptorTargetCase> {};

// A target that names an open descriptor, or the file a standard stream writes, is written
// through that stream where it stands: what the log held before stays, the log keeps its inode,
// and nothing else appears beside it.
TEST_P(StlFileDescriptorTarget, WritesThroughTheStreamAndKeepsWhatItHeld) {
  const DescriptorTargetCase& c = GetParam();
  const fs::path log = m_dir / "build.log";
  test::WriteFile(log, "A\n");
  fs::create_hard_link(log, m_dir / "other-name.log");
  const std::string target = c.target == std::string("{log}")    ? log.string()
                             : c.target == std::string("{link}") ? (m_dir / "other-name.log").string()
                                                                 : c.target;
  struct stat before {};
  ASSERT_EQ(::stat(log.c_str(), &before), 0);
  Outcome outcome;
  const bool ran = AttemptInChild(
      [&] {
        const int fd = ::open(log.c_str(), O_WRONLY | (c.append ? O_APPEND : 0));
        if (fd < 0 || (!c.append && ::lseek(fd, 0, SEEK_END) < 0)) return false;
        return ::dup2(fd, c.stream) == c.stream;
      },
      [&] { WriteAsciiStl(target, test::TilesJob(m_plate)); }, outcome);
  ASSERT_TRUE(ran);
  EXPECT_FALSE(outcome.threw) << outcome.message;
  EXPECT_EQ(test::ReadFile(log), "A\n" + m_text);
  struct stat after {};
  ASSERT_EQ(::stat(log.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Listing(m_dir.Path()), (std::set<std::string>{"build.log", "other-name.log"}));
}

const DescriptorTargetCase kDescriptorTargets[] = {
    {"DevStdoutAppending", "/dev/stdout", STDOUT_FILENO, true},
    {"DevFdAtItsOffset", "/dev/fd/1", STDOUT_FILENO, false},
    {"ProcSelfFd", "/proc/self/fd/1", STDOUT_FILENO, true},
    {"ProcThreadSelfFd", "/proc/thread-self/fd/1", STDOUT_FILENO, true},
    {"DevStderr", "/dev/stderr", STDERR_FILENO, true},
    {"FileOfStandardOutput", "{log}", STDOUT_FILENO, true},
    {"HardLinkToFileOfStandardOutput", "{link}", STDOUT_FILENO, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, StlFileDescriptorTarget, testing::ValuesIn(kDescriptorTargets),
                         [](const auto& c) { return std::string(c.param.name); });

// Another process's descriptor cannot be written through: its file is appended to, never
// replaced, so whatever that process wrote stays.
TEST_F(StlFile, AnotherProcesssDescriptorIsAppendedTo) {
  const fs::path log = m_dir / "other.log";
  test::WriteFile(log, "theirs\n");
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(ready[0]);
    ::close(done[1]);
    const int fd = ::open(log.c_str(), O_WRONLY);
    const std::string number = std::to_string(fd);
    (void)!::write(ready[1], number.data(), number.size());
    ::close(ready[1]);
    char byte;
    (void)!::read(done[0], &byte, 1);  // holds the file open until the parent is done
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(done[0]);
  char number[16] = {};
  ASSERT_GT(::read(ready[0], number, sizeof number - 1), 0);
  const std::string target = "/proc/" + std::to_string(pid) + "/fd/" + number;
  const Outcome outcome = Attempt([&] { WriteAsciiStl(target, test::TilesJob(m_plate)); });
  ::close(done[1]);
  ::close(ready[0]);
  ::waitpid(pid, nullptr, 0);
  EXPECT_FALSE(outcome.threw) << outcome.message;
  EXPECT_EQ(test::ReadFile(log), "theirs\n" + m_text);
  EXPECT_EQ(Listing(m_dir.Path()), std::set<std::string>{"other.log"});
}

// Links that lead round in a circle name no file.
TEST_F(StlFile, LinkLoopIsInvalidFilename) {
  fs::create_symlink("b.stl", m_dir / "a.stl");
  fs::create_symlink("a.stl", m_dir / "b.stl");
  ExpectFailure(Attempt([&] { WriteAsciiStl(m_dir / "a.stl", test::TilesJob(m_plate)); }), 3, "Invalid filename");
  EXPECT_EQ(Listing(m_dir.Path()), (std::set<std::string>{"a.stl", "b.stl"}));
}

// A closed standard output named as the target is a bad descriptor, not a file to create.
TEST_F(StlFile, ClosedStandardOutputAsTargetIsBadDescriptor) {
  Outcome outcome;
  const bool ran = AttemptInChild([] { return ::close(STDOUT_FILENO) == 0; },
                                  [&] { WriteAsciiStl("/dev/stdout", test::TilesJob(m_plate)); }, outcome);
  ASSERT_TRUE(ran);
  ExpectFailure(outcome, EBADF, "I/O error " + std::to_string(EBADF));
}

struct PermissionCase {
  const char* name;
  mode_t folderMode;
  mode_t fileMode;
};

class StlFilePermission : public StlFile, public testing::WithParamInterface<PermissionCase> {};

// As an unprivileged user: a folder that may not be written (the file in it may) and a
// read-only file in a writable folder. Both are denied and nothing changes.
TEST_P(StlFilePermission, DeniedTargetStaysIntact) {
  const PermissionCase& c = GetParam();
  ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0755), 0);
  const fs::path folder = m_dir / "out";
  fs::create_directory(folder);
  const fs::path target = folder / "plate.stl";
  test::WriteFile(target, "old plate");
  ASSERT_EQ(::chmod(target.c_str(), c.fileMode), 0);
  ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);

  Outcome outcome;
  const bool ran = AttemptInChild(DropPrivileges, [&] { WriteAsciiStl(target, test::TilesJob(m_plate)); }, outcome);
  ::chmod(folder.c_str(), 0755);
  if (!ran) GTEST_SKIP() << "cannot run as an unprivileged user";
  ExpectFailure(outcome, 5, "File access denied");
  EXPECT_EQ(test::ReadFile(target), "old plate");
  EXPECT_EQ(Listing(folder), std::set<std::string>{"plate.stl"});
}

void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

const PermissionCase kPermissionCases[] = {
    {"ReadOnlyFolder", 0555, 0666},
    {"ReadOnlyFile", 0777, 0444},
};

INSTANTIATE_TEST_SUITE_P(Cases, StlFilePermission, testing::ValuesIn(kPermissionCases),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace veltrane::formats
