// SPDX-License-Identifier: GPL-3.0-or-later
// Print jobs of several objects of several parts in files: the 3MF model byte for byte, as
// lib3mf and PrusaSlicer read it, and the STL writers' placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "formats/ascii_stl.h"
#include "formats/binary_stl.h"
#include "formats/stl_reader.h"
#include "formats/three_mf.h"
#include "formats/three_mf_model.h"
#include "job/print_job.h"
#include "lib3mf_support.h"
#include "test_support.h"
#include "zip_support.h"

namespace veltrane::formats {
namespace {

// A box from `low` to `low` + `size`, twelve triangles, normals out.
std::shared_ptr<const scene::IndexedMesh> Box(scene::TAffineVector low, scene::TAffineVector size) {
  // The vertex and triangle order is part of the expected results: BoxVertices and BoxTriangles
  // repeat it as text, and the STL test picks facets by index.
  auto mesh = std::make_shared<scene::IndexedMesh>();
  // The bits of k choose the corner: 4 for the high x, 2 for the high y, 1 for the high z. Corner
  // 6 is therefore high in x and y and low in z.
  for (int k = 0; k < 8; ++k) {
    mesh->Vertices.push_back({low.x + (k & 4 ? size.x : 0), low.y + (k & 2 ? size.y : 0), low.z + (k & 1 ? size.z : 0)});
  }
  // Two triangles per face, in the order low z, high z, low y, high y, low x, high x. The first,
  // 0-2-6, runs (0,0,0), (0,1,0), (1,1,0) on a unit box, whose cross product points to -z, out of
  // the box.
  mesh->Triangles = {{0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}, {0, 4, 5}, {0, 5, 1},
                     {2, 3, 7}, {2, 7, 6}, {0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}};
  return mesh;
}

// The offset sits in the last row because points are row vectors multiplied from the left.
scene::TMatrix4f Translation(float x, float y, float z) {
  scene::TMatrix4f m = scene::IdentityMatrix();
  m[3] = {x, y, z, 1};
  return m;
}

const job::Material kPlate{"Plate", {243, 168, 45, 255}};
const job::Material kLetters{"Letters", {32, 32, 32, 255}};

// Two door signs, each a plate with its letters 2 mm up on it: the first printed twice (a copy
// 30 mm behind), the second turned a quarter about z and moved 100 mm along x.
job::PrintJob TwoSigns() {
  // The expected numbers throughout this file come from this job, so a change here has to be
  // carried into all of them.
  job::PrintJob job;
  job.Title = "Two door signs";
  // Both objects share these two meshes, so a test that alters one must copy it first.
  const auto plate = Box({0, 0, 0}, {40, 20, 2});
  const auto letters = Box({0, 0, 0}, {30, 10, 1});
  job::Object& a = job.Objects.emplace_back();
  a.Name = "Sign A";
  a.Metadata = {"Raum 1", "Raum 1", "de-g2.ctb", "marburg", "de", {}};
  // The letters' own transform takes their box to (5, 5, 2) .. (35, 15, 3), resting on the plate's
  // top at z 2.
  a.Parts = {{"Plate", kPlate, plate}, {"Letters", kLetters, letters, Translation(5, 5, 2)}};
  // Copies come on top of the first placement, so one entry here means two build items.
  a.CopyTransforms = {Translation(0, 30, 0)};
  job::Object& b = job.Objects.emplace_back();
  b.Name = "Sign B";
  b.Metadata = {"Salle 2", "Salle 2", "fr-bfu-g2.ctb", "ada", "fr", {}};
  b.Parts = {{"Plate", kPlate, plate}, {"Letters", kLetters, letters, Translation(5, 5, 2)}};
  // Row by row, x goes to +y and y goes to -x, then 100 is added along x. The plate's corner (40,
  // 0, 0) ends at (100, 40, 0).
  b.BuildTransform = {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {100, 0, 0, 1}}};
  return job;
}

// Writes the corners in the same order as Box, for a box already moved to its place.
std::string BoxVertices(float x, float y, float z, float sx, float sy, float sz) {
  std::string text;
  for (int k = 0; k < 8; ++k) {
    auto n = [](float v) {
      char t[32];
      // to_chars gives the shortest text that reads back as the same float, so 40 is written as
      // "40". It adds no terminator, so the string is built up to the returned end pointer.
      return std::string(t, std::to_chars(t, t + sizeof t, v).ptr);
    };
    text += "<vertex x=\"" + n(x + (k & 4 ? sx : 0)) + "\" y=\"" + n(y + (k & 2 ? sy : 0)) + "\" z=\"" +
            n(z + (k & 1 ? sz : 0)) + "\"/>\n";
  }
  return text;
}

// `base` is the index of the part's first vertex in the object's joint list: 0 for the plate and 8
// for the letters, after the plate's eight corners. `material` is inserted as ready-made
// attributes, empty where the object's default material applies.
std::string BoxTriangles(unsigned base, const char* material) {
  static const unsigned kCorners[12][3] = {{0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}, {0, 4, 5}, {0, 5, 1},
                                           {2, 3, 7}, {2, 7, 6}, {0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}};
  std::string text;
  for (const auto& t : kCorners) {
    text += "<triangle v1=\"" + std::to_string(base + t[0]) + "\" v2=\"" + std::to_string(base + t[1]) +
            "\" v3=\"" + std::to_string(base + t[2]) + "\"" + material + "/>\n";
  }
  return text;
}

// Both parts go into one mesh, the letters' vertices with their transform already applied. The
// object's default is material 0, so just the letters' triangles name theirs. The triangle ranges
// include both ends: 0 to 11 and 12 to 23.
std::string ExpectedObject(const char* id, const char* name) {
  return std::string("  <object id=\"") + id + "\" type=\"model\" name=\"" + name +
         "\" pid=\"1\" pindex=\"0\">\n   <mesh>\n    <vertices>\n" + BoxVertices(0, 0, 0, 40, 20, 2) +
         BoxVertices(5, 5, 2, 30, 10, 1) + "    </vertices>\n    <triangles>\n" + BoxTriangles(0, "") +
         BoxTriangles(8, " pid=\"1\" p1=\"1\"") +
         "    </triangles>\n    <t:trianglesets>\n"
         "     <t:triangleset name=\"Plate\" identifier=\"part1\">\n"
         "      <t:refrange startindex=\"0\" endindex=\"11\"/>\n     </t:triangleset>\n"
         "     <t:triangleset name=\"Letters\" identifier=\"part2\">\n"
         "      <t:refrange startindex=\"12\" endindex=\"23\"/>\n     </t:triangleset>\n"
         "    </t:trianglesets>\n   </mesh>\n  </object>\n";
}

TEST(PrintJobFile, ThreeMfModelOfTwoObjectsOfTwoPartsByteForByte) {
  // The materials take id 1, so the objects are 2 and 3, and the metadata names use those same
  // numbers. The objects' languages differ, so the model says "und" and each object keeps its own.
  // A transform is written as the first three columns of its four rows, and the first placement of
  // sign A has none because it is the identity.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<model unit=\"millimeter\" xml:lang=\"und\" "
      "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\" "
      "xmlns:t=\"http://schemas.microsoft.com/3dmanufacturing/trianglesets/2021/07\" "
      "xmlns:slic3rpe=\"http://schemas.slic3r.org/3mf/2017/06\" "
      "xmlns:veltrane=\"http://schemas.quorvel.com/veltrane/3mf/2026/01\">\n"
      " <metadata name=\"Title\">Two door signs</metadata>\n"
      " <metadata name=\"Application\">Veltrane</metadata>\n"
      " <metadata name=\"slic3rpe:Version3mf\">1</metadata>\n"
      " <metadata name=\"veltrane:Object2.Title\">Raum 1</metadata>\n"
      " <metadata name=\"veltrane:Object2.SourceText\">Raum 1</metadata>\n"
      " <metadata name=\"veltrane:Object2.BrailleTable\">de-g2.ctb</metadata>\n"
      " <metadata name=\"veltrane:Object2.SizePreset\">marburg</metadata>\n"
      " <metadata name=\"veltrane:Object2.Language\">de</metadata>\n"
      " <metadata name=\"veltrane:Object3.Title\">Salle 2</metadata>\n"
      " <metadata name=\"veltrane:Object3.SourceText\">Salle 2</metadata>\n"
      " <metadata name=\"veltrane:Object3.BrailleTable\">fr-bfu-g2.ctb</metadata>\n"
      " <metadata name=\"veltrane:Object3.SizePreset\">ada</metadata>\n"
      " <metadata name=\"veltrane:Object3.Language\">fr</metadata>\n"
      " <resources>\n"
      "  <basematerials id=\"1\">\n"
      "   <base name=\"Plate\" displaycolor=\"#F3A82D\"/>\n"
      "   <base name=\"Letters\" displaycolor=\"#202020\"/>\n"
      "  </basematerials>\n" +
      ExpectedObject("2", "Sign A") + ExpectedObject("3", "Sign B") +
      " </resources>\n <build>\n"
      "  <item objectid=\"2\"/>\n"
      "  <item objectid=\"2\" transform=\"1 0 0 0 1 0 0 0 1 0 30 0\"/>\n"
      "  <item objectid=\"3\" transform=\"0 1 0 -1 0 0 0 0 1 100 0 0\"/>\n"
      " </build>\n</model>\n";
  const job::PrintJob job = TwoSigns();
  EXPECT_EQ(ThreeMfModel(job).Text(), expected);
  const std::string package = ThreeMfBytes(job);
  // The packaged model must be the same text as the one built directly, so zipping neither alters
  // nor reformats it.
  EXPECT_EQ(test::ZipEntry(package, "3D/3dmodel.model"), expected);
  EXPECT_EQ(test::ZipNames(package), (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "3D/3dmodel.model",
                                                               "Metadata/Slic3r_PE_model.config"}));
  // The volume list for PrusaSlicer repeats the triangle ranges and names an extruder for each
  // part. The count of 2 instances is sign A's first placement plus its copy.
  const std::string volumes = test::ZipEntry(package, "Metadata/Slic3r_PE_model.config");
  EXPECT_NE(volumes.find(" <object id=\"2\" instances_count=\"2\">\n"
                         "  <metadata type=\"object\" key=\"name\" value=\"Sign A\"/>\n"
                         "  <volume firstid=\"0\" lastid=\"11\">\n"
                         "   <metadata type=\"volume\" key=\"name\" value=\"Plate\"/>\n"
                         "   <metadata type=\"volume\" key=\"volume_type\" value=\"ModelPart\"/>\n"
                         "   <metadata type=\"volume\" key=\"extruder\" value=\"1\"/>\n"
                         "  </volume>\n"
                         "  <volume firstid=\"12\" lastid=\"23\">\n"
                         "   <metadata type=\"volume\" key=\"name\" value=\"Letters\"/>\n"),
            std::string::npos)
      << volumes;
}

// xml:lang takes the objects' language only where it has the form of a language tag; anything
// else is "und", the language kept as each object's metadata.
TEST(PrintJobFile, ModelLanguageIsAWellFormedTagOrUndetermined) {
  struct Case {
    const char* Language;
    const char* Stated;
    // A language that is stated for the whole model is not repeated per object. One that cannot be
    // stated is kept there, unless it is empty and there is nothing to keep.
    bool Kept;  // as the object's metadata
  };
  // The rejected forms are a space, a leading digit, an empty last subtag, characters that would
  // end the XML attribute, and a first subtag of nine letters where a language tag allows eight.
  const Case cases[] = {{"de", "de", false},        {"de-DE", "de-DE", false}, {"sr-Latn-RS", "sr-Latn-RS", false},
                        {"en-US-2", "en-US-2", false}, {"", "und", false},      {"de DE", "und", true},
                        {"2de", "und", true},         {"de-", "und", true},      {"\"><x", "und", true},
                        {"abcdefghi", "und", true}};
  for (const Case& c : cases) {
    job::PrintJob job = TwoSigns();
    // All objects get the same language, since two different ones would give "und" whatever their
    // form.
    for (job::Object& object : job.Objects) object.Metadata.Language = c.Language;
    const std::string text = ThreeMfModel(job).Text();
    EXPECT_NE(text.find(std::string("xml:lang=\"") + c.Stated + "\""), std::string::npos) << c.Language;
    EXPECT_EQ(text.find("veltrane:Object2.Language") != std::string::npos, c.Kept) << c.Language;
  }
}

#ifdef VELTRANE_HAVE_LIB3MF
// Reads the package with an independent implementation, so an error shared by the writer and the
// expected text above would still show.
TEST(PrintJobFile, Lib3mfReadsTheObjectsTheirMaterialsPlacesAndMetadata) {
  const test::Read3mf read = test::ReadPackage(ThreeMfBytes(TwoSigns()));
  ASSERT_TRUE(read.Read);
  EXPECT_EQ(read.Warnings, 0u);
  EXPECT_EQ(read.Language, "und");
  using Colour = std::array<unsigned, 4>;
  EXPECT_EQ(read.Materials, (std::vector<std::pair<std::string, Colour>>{{"Plate", {243, 168, 45, 255}},
                                                                          {"Letters", {32, 32, 32, 255}}}));
  ASSERT_EQ(read.Objects.size(), 2u);
  const char* const names[] = {"Sign A", "Sign B"};
  for (std::size_t k = 0; k < 2; ++k) {
    const test::Read3mfObject& object = read.Objects[k];
    EXPECT_EQ(object.Name, names[k]);
    ASSERT_EQ(object.Mesh.Triangles.size(), 24u);
    // The plate's triangles in its material, then the letters' in theirs, 2 mm up.
    std::vector<unsigned> materials(24, 0u);
    // The first twelve triangles belong to the plate, the other twelve to the letters.
    std::fill(materials.begin() + 12, materials.end(), 1u);
    EXPECT_EQ(object.Materials, materials);
    // Vertices 8 and 15 are the letters' lowest and highest corners. 5 + 30, 5 + 10 and 2 + 1 give
    // (35, 15, 3), so the part's transform has been applied to the mesh.
    EXPECT_EQ(object.Mesh.Vertices[8], (scene::TAffineVector{5, 5, 2}));
    EXPECT_EQ(object.Mesh.Vertices[15], (scene::TAffineVector{35, 15, 3}));
  }
  ASSERT_EQ(read.Items.size(), 3u);
  // Sign A's copy refers to the same object again instead of storing its mesh a second time.
  EXPECT_EQ(read.Items[0].ObjectId, read.Objects[0].Id);
  EXPECT_EQ(read.Items[1].ObjectId, read.Objects[0].Id);
  EXPECT_EQ(read.Items[2].ObjectId, read.Objects[1].Id);
  EXPECT_EQ(read.Items[0].Transform, (std::array<float, 12>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(read.Items[1].Transform, (std::array<float, 12>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 30, 0}));
  EXPECT_EQ(read.Items[2].Transform, (std::array<float, 12>{0, 1, 0, -1, 0, 0, 0, 0, 1, 100, 0, 0}));
  // The reader gives metadata names with the namespace itself in place of the file's prefix,
  // joined by a colon.
  const std::string own = "http://schemas.quorvel.com/veltrane/3mf/2026/01:";
  EXPECT_EQ(read.Metadata.at("Title"), "Two door signs");
  EXPECT_EQ(read.Metadata.at(own + "Object2.SourceText"), "Raum 1");
  EXPECT_EQ(read.Metadata.at(own + "Object2.BrailleTable"), "de-g2.ctb");
  EXPECT_EQ(read.Metadata.at(own + "Object2.Language"), "de");
  EXPECT_EQ(read.Metadata.at(own + "Object3.SizePreset"), "ada");
  EXPECT_EQ(read.Metadata.at(own + "Object3.Language"), "fr");
}
#else
// The same test name in both builds, so a run without the library reports it as skipped instead of
// leaving it out.
TEST(PrintJobFile, Lib3mfReadsTheObjectsTheirMaterialsPlacesAndMetadata) {
  GTEST_SKIP() << "lib3mf is not installed (tools/install-deps --test installs it)";
}
#endif

// PrusaSlicer's command line on the file: `prusa-slicer ARGS` in `folder`, its output.
std::string RunPrusaSlicer(const std::filesystem::path& folder, const std::string& args, int& status) {
  const std::string output = (folder / "prusa.log").string();
  // Error output goes into the same log, so a failing check can print what the program complained
  // about. Each call overwrites the log of the one before.
  status = std::system(("cd '" + folder.string() + "' && prusa-slicer " + args + " >'" + output + "' 2>&1").c_str());
  return test::ReadFile(output);
}

TEST(PrintJobFile, PrusaSlicerKeepsThePartsInTheirPlacesWithTheirNamesAndExtruders) {
  // The shell's own lookup gives a nonzero status when the program is not on the path.
  if (std::system("command -v prusa-slicer >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "PrusaSlicer is not installed (tools/install-deps --test installs it)";
  }
  test::TempDir dir;
  test::WriteFile(dir / "signs.3mf", ThreeMfBytes(TwoSigns()));
  int status = 0;
  const std::string info = RunPrusaSlicer(dir.Path(), "--info signs.3mf", status);
  EXPECT_EQ(status, 0) << info;
  // One report for each object: both parts, 24 facets, two shells, as lib3mf sees them.
  const std::regex report("\\[signs\\.3mf\\][^\\[]*number_of_facets = 24[^\\[]*number_of_parts = +2");
  // The pattern cannot run past the next opening bracket, so each match stays within one object's
  // report and the number of matches is the number of objects.
  EXPECT_EQ(std::distance(std::sregex_iterator(info.begin(), info.end(), report), std::sregex_iterator()), 2)
      << info;

  // Saved as its own project, the file names the objects' parts and their extruders as ours did.
  RunPrusaSlicer(dir.Path(), "--export-3mf -o again.3mf signs.3mf", status);
  EXPECT_EQ(status, 0);
  const std::string volumes = test::ZipEntry(test::ReadFile(dir / "again.3mf"), "Metadata/Slic3r_PE_model.config");
  // The first group catches names and the second extruder numbers. Just one of them takes part in
  // a match, which the loop uses to tell them apart.
  const std::regex part("key=\"name\" value=\"(Sign A|Sign B|Plate|Letters)\"|key=\"extruder\" value=\"([12])\"");
  std::string found;
  for (auto m = std::sregex_iterator(volumes.begin(), volumes.end(), part); m != std::sregex_iterator(); ++m) {
    found += (*m)[1].matched ? (*m)[1].str() + " " : (*m)[2].str() + " ";
  }
  // The matches are joined in file order, so this checks that each extruder belongs to the part
  // named before it, not merely that all the values occur.
  EXPECT_EQ(found, "Sign A Plate 1 Letters 2 Sign B Plate 1 Letters 2 ") << volumes;

  // The letters stay on the plates: nothing is dropped to the bed on its own.
  RunPrusaSlicer(dir.Path(), "--export-stl --dont-arrange -o all.stl signs.3mf", status);
  ASSERT_EQ(status, 0);
  scene::TMeshObjectList meshes;
  // The reader returns its error as text, and an empty text means success.
  ASSERT_EQ(TryReadStlMesh(meshes, test::ReadFile(dir / "all.stl")), "");
  // The letters reach 2 + 1 = 3 mm on the plate. Dropped to the bed, they would reach 1 mm and the
  // plate's 2 mm would be the highest point.
  float top = 0;
  for (int k = 0; k < meshes[0].VertexList.Count(); ++k) top = std::max(top, meshes[0].VertexList[k].z);
  EXPECT_FLOAT_EQ(top, 3.0f);
}

// XML has no number for what is not finite: such a job is refused, not written as "nan".
TEST(PrintJobFile, ThreeMfRefusesAJobOfNumbersThatAreNotFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  job::PrintJob vertex = TwoSigns();
  // The meshes are shared and const, so the bad vertex goes into a copy that then replaces the
  // part's pointer. The other sign keeps its sound mesh.
  auto mesh = std::make_shared<scene::IndexedMesh>(*vertex.Objects[0].Parts[0].Mesh);
  mesh->Vertices[3].y = std::numeric_limits<float>::infinity();
  vertex.Objects[0].Parts[0].Mesh = mesh;
  job::PrintJob placement = TwoSigns();
  // The bad number sits in a placement and the meshes are finite, so checking vertices alone would
  // miss it.
  placement.Objects[1].CopyTransforms.push_back(Translation(nan, 0, 0));
  job::PrintJob moved = TwoSigns();
  // The factor itself is finite. Multiplied by 30 it gives 9e39, beyond a float's largest value of
  // about 3.4e38, so the infinity appears only once the transform has been applied.
  moved.Objects[0].Parts[1].Transform[0][0] = 3e38f;  // the letters' 30 mm times that
  for (const job::PrintJob* job : {&vertex, &placement, &moved}) {
    EXPECT_THROW(ThreeMfBytes(*job), std::invalid_argument);
  }
}

// Each facet of a binary STL as its normal and three vertices.
std::vector<std::array<scene::TAffineVector, 4>> Facets(const std::string& bytes) {
  std::vector<std::array<scene::TAffineVector, 4>> facets;
  // A binary STL has an 80-byte header and a 4-byte count, then 50 bytes per facet. The condition
  // leaves out an incomplete record at the end.
  for (std::size_t at = 84; at + 50 <= bytes.size(); at += 50) {
    std::array<scene::TAffineVector, 4> facet;
    // Copies twelve floats, the normal and three vertices, and leaves the two attribute bytes
    // behind. The records are not aligned for floats, so they are copied instead of read in place.
    std::memcpy(facet.data(), bytes.data() + at, 48);
    facets.push_back(facet);
  }
  return facets;
}

// STL has no instances, so each placement is written out in full: 24 facets at a time, the plate's
// 12 before the letters' 12. Index 48 + 4 is the plate's fifth facet in the third placement.
TEST(PrintJobFile, StlWritesEveryPlacementOfEveryObjectMoved) {
  const job::PrintJob job = TwoSigns();
  const auto facets = Facets(BinaryStlBytes(job));
  ASSERT_EQ(facets.size(), 3u * 24u);  // sign A twice, sign B once
  // The plate's fifth facet, (0,0,0)-(40,0,0)-(40,0,2) facing -y, in each placement: as it is,
  // 30 mm behind, and turned (x onto y) 100 mm along x, its normal turned with it.
  EXPECT_EQ(facets[4][1], (scene::TAffineVector{0, 0, 0}));
  EXPECT_EQ(facets[4][2], (scene::TAffineVector{40, 0, 0}));
  EXPECT_EQ(facets[24 + 4][2], (scene::TAffineVector{40, 30, 0}));
  // The turn takes (40, 0, 0) to (0, 40, 0), and the move then adds 100 to x.
  EXPECT_EQ(facets[48 + 4][2], (scene::TAffineVector{100, 40, 0}));
  EXPECT_EQ(facets[4][0], (scene::TAffineVector{0, -1, 0}));
  // A normal is turned but not moved: (0, -1, 0) becomes (1, 0, 0), without the 100 mm.
  EXPECT_EQ(facets[48 + 4][0], (scene::TAffineVector{1, 0, 0}));
  // The letters of the first placement 2 mm up.
  EXPECT_EQ(facets[12][1], (scene::TAffineVector{5, 5, 2}));

  // ASCII STL has the same vertices, and normals turned where the placement turns.
  const std::string ascii = AsciiStlText(job);
  // The same fifth facet of the turned sign, found by its text. The space before each line end
  // belongs to the format the writer produces.
  EXPECT_NE(ascii.find("facet normal 1 0 0 \r\nouter loop \r\nvertex 100 0 0 \r\nvertex 100 40 0 "),
            std::string::npos);
  EXPECT_NE(ascii.find("facet normal 0 -1 0 \r\nouter loop \r\nvertex 0 30 0 \r\nvertex 40 30 0 "),
            std::string::npos);
}

}  // namespace
}  // namespace veltrane::formats
