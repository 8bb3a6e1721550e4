// SPDX-License-Identifier: GPL-3.0-or-later
// veltrane-cli printing a plate or sign in two colours, standing, mounted and checked against a
// sign standard: the real program in a child process, its files read back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "child_process.h"
#include "plate/plate_model.h"
#include "test_support.h"
#include "walk_text.h"
#include "zip_support.h"

namespace veltrane {
namespace {

using Outcome = test::CliOutcome;

Outcome RunCli(const std::vector<std::string>& args) { return test::RunCliInEmptyFolder(args); }

struct Box {
  float Min[3] = {1e30f, 1e30f, 1e30f};
  float Max[3] = {-1e30f, -1e30f, -1e30f};
};

// The box round a binary STL's vertices, and its facets.
Box StlBox(const std::string& bytes, std::uint32_t& facets) {
  Box box;
  facets = 0;
  if (bytes.size() < 84) return box;
  std::memcpy(&facets, bytes.data() + 80, 4);
  EXPECT_EQ(bytes.size(), 84 + 50 * std::size_t{facets});
  for (std::size_t f = 0; f < facets && 84 + 50 * (f + 1) <= bytes.size(); ++f) {
    for (int v = 0; v < 3; ++v) {
      float p[3];
      std::memcpy(p, bytes.data() + 84 + 50 * f + 12 + 12 * v, 12);
      for (int k = 0; k < 3; ++k) {
        box.Min[k] = std::min(box.Min[k], p[k]);
        box.Max[k] = std::max(box.Max[k], p[k]);
      }
    }
  }
  return box;
}

// The model the library builds of "Hi" with its raised part apart.
plate::PlateModel TwoPartHi() {
  plate::PlateOptions options;
  options.RaisedApart = true;
  return plate::BuildPlateModel(test::CellsOf("Hi"), options);
}

TEST(CliPrint, TwoColoursInA3mfAreTwoPartsAndAFilamentChangeAtThePlatesTop) {
  test::TempDir dir;
  const auto file = dir / "hi.3mf";
  const Outcome run = RunCli({"--solid", "--colors", "black,#FFCC00", "-o", file.string(), "Hi"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err,
            "Text converted in 3 cols and 1 rows.\n" + plate::PlateModelStatus(TwoPartHi()) + "\n"
            "File : " + file.string() + " saved successfully.\n"
            "Two colours: the plate black, the raised part #FFCC00; change filament at the first layer "
            "above 2 mm, with layers that end at 2 mm (PrusaSlicer reads the change from the file; in "
            "other slicers add it there).\n");
  EXPECT_NE(plate::PlateModelStatus(TwoPartHi()).find("Solid plate 27.25 x 14.55 x 2.75 mm, "), std::string::npos);
  const std::string package = test::ReadFile(file);
  // PrusaSlicer changes filament at the first layer whose top reaches print_z.
  EXPECT_EQ(test::ZipEntry(package, "Metadata/Prusa_Slicer_custom_gcode_per_print_z.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<custom_gcodes_per_print_z>\n"
            "<code print_z=\"2.001\" type=\"0\" extruder=\"1\" color=\"#FFCC00\" extra=\"\" gcode=\"M600\"/>\n"
            "<mode value=\"SingleExtruder\"/>\n</custom_gcodes_per_print_z>\n");
  EXPECT_NE(test::ZipEntry(package, "[Content_Types].xml").find("<Default Extension=\"xml\" ContentType=\"text/xml\"/>"),
            std::string::npos);
  const std::string model = test::ZipEntry(package, "3D/3dmodel.model");
  EXPECT_NE(model.find("<base name=\"Plate\" displaycolor=\"#000000\"/>"), std::string::npos);
  EXPECT_NE(model.find("<base name=\"Raised\" displaycolor=\"#FFCC00\"/>"), std::string::npos);
  const std::string volumes = test::ZipEntry(package, "Metadata/Slic3r_PE_model.config");
  EXPECT_NE(volumes.find("value=\"Braille plate\""), std::string::npos);
  EXPECT_NE(volumes.find("value=\"Raised dots\""), std::string::npos);
  EXPECT_NE(volumes.find("key=\"extruder\" value=\"2\""), std::string::npos);

  // Standing, plate and dots share every layer: no filament change, and the line says why.
  const Outcome upright = RunCli({"--solid", "--colors", "black,white", "--orient", "upright", "-o",
                                  (dir / "up.3mf").string(), "Hi"});
  ASSERT_EQ(upright.Status, 0) << upright.Err;
  const std::vector<std::string> entries = test::ZipNames(test::ReadFile(dir / "up.3mf"));
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "Metadata/Prusa_Slicer_custom_gcode_per_print_z.xml"), 0);
  EXPECT_NE(upright.Err.find("standing, the plate and the raised part share every layer: print them with two "
                             "extruders (the raised part is extruder 2), or print the plate flat for a filament "
                             "change.\n"),
            std::string::npos)
      << upright.Err;
}

TEST(CliPrint, TwoColoursInStlAreTwoFilesThatLineUp) {
  test::TempDir dir;
  const Outcome run = RunCli({"--solid", "--colors", "black,white", "-o", (dir / "door.stl").string(), "Hi"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Err.find("File : " + (dir / "door-plate.stl").string() + " saved successfully.\nFile : " +
                         (dir / "door-raised.stl").string() + " saved successfully.\nSTL keeps no colours: "),
            std::string::npos)
      << run.Err;
  EXPECT_FALSE(std::filesystem::exists(dir / "door.stl"));
  std::uint32_t plateFacets = 0, raisedFacets = 0;
  const Box plate = StlBox(test::ReadFile(dir / "door-plate.stl"), plateFacets);
  const Box raised = StlBox(test::ReadFile(dir / "door-raised.stl"), raisedFacets);
  EXPECT_EQ(plateFacets + raisedFacets, plate::FacetCount(TwoPartHi()));
  // The dots stand on the plate's top, inside its outline, both files in one frame.
  EXPECT_EQ(plate.Min[2], 0);
  EXPECT_EQ(plate.Max[2], 2);
  EXPECT_EQ(raised.Min[2], 2);
  EXPECT_EQ(raised.Max[2], 2.75f);
  for (int k = 0; k < 2; ++k) {
    EXPECT_GT(raised.Min[k], plate.Min[k] + 3);
    EXPECT_LT(raised.Max[k], plate.Max[k] - 3);
  }
  // Without a file name there is no second file to write.
  const Outcome piped = RunCli({"--solid", "--colors", "black,white", "Hi"});
  EXPECT_EQ(piped.Status, 2);
  EXPECT_EQ(piped.Out, "");
}

TEST(CliPrint, StandingPlatesAreWrittenStandingOnTheirFoot) {
  test::TempDir dir;
  struct Case {
    const char* Orient;
    float Height;  // up from the bed
  };
  // Upright the plate stands its 14.55 mm; tilted back at 75 degrees, its top edge's front
  // corner stands 14.55 sin 75 + 2 cos 75 above the back's bottom edge, which the foot holds
  // 0.5 mm off the bed.
  for (const Case& c : {Case{"upright", 14.55f}, Case{"tilted", 14.55f * 0.96593f + 2 * 0.25882f + 0.5f}}) {
    const auto file = dir / (std::string(c.Orient) + ".stl");
    const Outcome run = RunCli({"--solid", "--orient", c.Orient, "-o", file.string(), "Hi"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::uint32_t facets = 0;
    const Box box = StlBox(test::ReadFile(file), facets);
    EXPECT_NEAR(box.Min[2], 0, 1e-4) << c.Orient;  // on the bed, nothing below it
    EXPECT_NEAR(box.Max[2] - box.Min[2], c.Height, 0.02) << c.Orient;
    EXPECT_NEAR(box.Max[0] - box.Min[0], 27.25, 1e-3) << c.Orient;
    EXPECT_NE(run.Err.find(std::string(c.Orient) == "upright" ? "; standing upright on a foot."
                                                                 : "; tilted back 75 degrees on a foot."),
              std::string::npos)
        << run.Err;
  }
}

// The check of a plate of Basic braille (uncontracted) against the ADA, line by line; the file
// is written all the same, and the exit status says a rule is broken.
TEST(CliPrint, TheCheckPrintsARuleALineAndEndsWithThreeWhenOneIsOutside) {
  test::TempDir dir;
  const auto file = dir / "hi.3mf";
  const Outcome run = RunCli({"--solid", "--check", "ada", "-o", file.string(), "Hi"});
  EXPECT_EQ(run.Status, 3);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(run.Out,
            "Dot diameter 1.55 mm: ok (ADA Table 703.3.1: 1.5 to 1.6 mm)\n"
            "Dot height 0.75 mm: ok (ADA Table 703.3.1: 0.6 to 0.9 mm)\n"
            "Dot pitch 2.5 mm: ok (ADA Table 703.3.1: 2.3 to 2.5 mm)\n"
            "Cell pitch 7.6 mm: ok (ADA Table 703.3.1: 6.1 to 7.6 mm)\n"
            "Line pitch 10.1 mm: ok (ADA Table 703.3.1: 10 to 10.2 mm)\n"
            "Braille grade uncontracted: outside (ADA 703.3.1: contracted)\n"
            "Checked against US ADA 2010 §703: 1 of 6 rules outside.\n");
  // Grade 2 meets every rule; the plate going to standard output, the check goes to standard
  // error.
  const Outcome contracted = RunCli({"--solid", "--check", "california", "--table", "en-ueb-g2.ctb", "Hi"});
  EXPECT_EQ(contracted.Status, 0) << contracted.Err;
  EXPECT_NE(contracted.Err.find("Braille grade contracted: ok (California 11B-703.3.1: contracted)\n"
                                "Checked against California CBC 11B-703: 6 rules, all ok.\n"),
            std::string::npos)
      << contracted.Err;
  EXPECT_EQ(contracted.Out.substr(0, 5), "Veltr");  // the binary STL's header
  // Marburg Medium is outside the ADA's cell pitch and dot height, inside DIN's.
  const Outcome marburg = RunCli({"--solid", "--size", "marburg", "--check", "ada", "-o", file.string(), "Hi"});
  EXPECT_EQ(marburg.Status, 3);
  EXPECT_NE(marburg.Out.find("Dot height 0.5 mm: outside (ADA Table 703.3.1: 0.6 to 0.9 mm)\n"), std::string::npos);
  EXPECT_NE(marburg.Out.find("Cell pitch 6 mm: outside (ADA Table 703.3.1: 6.1 to 7.6 mm)\n"), std::string::npos);
  const Outcome din = RunCli({"--solid", "--size", "marburg", "--check", "din", "-o", file.string(), "Hi"});
  EXPECT_EQ(din.Status, 0) << din.Out;
}

TEST(CliPrint, SignsAreCheckedOnTheirLetters) {
  test::TempDir dir;
  const Outcome run = RunCli({"--sign", "--table", "en-ueb-g2.ctb", "--check", "ada", "--colors", "black,white",
                              "--orient", "upright", "--screw-holes", "M3", "-o", (dir / "door.3mf").string(),
                              "Room 101"});
  EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
  for (const char* rule : {"Letter height 16 mm: ok", "Letter spacing 3.5 mm: ok", "Letter relief 0.8 mm: ok",
                           "Braille distance 9.5 mm: ok", "Checked against US ADA 2010 §703: 11 rules, all ok."}) {
    EXPECT_NE(run.Out.find(rule), std::string::npos) << rule << " in\n" << run.Out;
  }
  // Australia asks letters to stand at least 1 mm, and allows them 15 mm.
  const Outcome australia = RunCli({"--sign", "--check", "australia", "--size", "australia", "-o",
                                    (dir / "au.3mf").string(), "Room 101"});
  EXPECT_EQ(australia.Status, 3);
  EXPECT_NE(australia.Out.find("Letter relief 0.8 mm: outside (Australia NCC D3.6: 1 to 1.5 mm)\n"),
            std::string::npos)
      << australia.Out;
  EXPECT_NE(australia.Out.find("Cell pitch 6.5 mm: ok (Australia ABA signage: 6 to 7 mm)\n"), std::string::npos);
}

struct Refusal {
  std::vector<std::string> Args;
  int Status;
  const char* Message;
};

TEST(CliPrint, ValuesItCannotUseAreRefusedWithTheirReason) {
  const std::vector<Refusal> cases = {
      {{"--solid", "--colors", "black", "Hi"}, 2, "give two colours, the plate's and the raised part's"},
      {{"--solid", "--colors", "black,blak", "Hi"}, 2, "\"blak\" is not a colour"},
      {{"--solid", "--orient", "sideways", "Hi"}, 2, "--orient"},
      {{"--solid", "--screw-holes", "M5", "Hi"}, 2, "\"M5\" is no screw"},
      {{"--solid", "--magnets", "6*2", "Hi"}, 2, "\"6*2\" is no magnet size"},
      {{"--solid", "--check", "iso", "Hi"}, 2, "--check"},
      {{"--orient", "upright", "Hi"}, 2, "need --solid or --sign"},
      {{"--solid", "--check", "ada", "--braille", "Hi"}, 2, "--braille alone builds no plate to print or check"},
      {{"--calibration", "--colors", "black,white"}, 2, "the calibration card is printed flat in one piece"},
      {{"--solid", "--magnets", "6x2", "-o", "x.3mf", "Hi"}, 1, "Magnets 6 x 2 mm need a base of at least 3 mm"},
      {{"--solid", "--screw-holes", "M4", "-o", "x.3mf", "Hi"}, 1, "Screw holes M4 need a base of at least 2.6 mm"},
      {{"--solid", "--screw-holes", "M3", "--hole", "4", "-o", "x.3mf", "Hi"}, 1,
       "A key-ring hole and screw holes would both take the plate's left end"},
  };
  for (const Refusal& c : cases) {
    test::TempDir dir;
    const Outcome run = test::RunCli(c.Args, "", dir.Path());
    EXPECT_EQ(run.Status, c.Status) << c.Message << "\n" << run.Err;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.3mf")) << c.Message;
  }
}

}  // namespace
}  // namespace veltrane
