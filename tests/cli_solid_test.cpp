// SPDX-License-Identifier: GPL-3.0-or-later
// veltrane-cli and the solid plate: the real program in a child process; and the arguments the
// sign and the calibration card refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/placed_cells.h"
#include "formats/ascii_stl.h"
#include "formats/binary_stl.h"
#include "plate/solid_plate.h"
#include "child_process.h"
#include "test_support.h"
#include "walk_text.h"
#include "job_support.h"
#include "zip_support.h"

namespace veltrane {
namespace {

using Outcome = test::CliOutcome;

// In a folder without part files, so a solid plate shows that it needs none.
Outcome RunCli(const std::vector<std::string>& args) { return test::RunCliInEmptyFolder(args); }

// The model is built in this process from the same library code, so the tests show that the
// program passes its arguments on unchanged; the figures written out in the tests guard the
// geometry itself.
scene::IndexedMesh Expected(const std::string& text, const plate::PlateOptions& options = {}, int cols = 10) {
  return plate::BuildSolidPlate(test::CellsOf(text, cols), options);
}

// "Hi" takes three cells, a capital sign and two letters, hence 3 cols and 1 row.
TEST(CliSolid, WritesTheBinaryPlateWithItsSizeOnTheStatusLine) {
  const scene::IndexedMesh mesh = Expected("Hi");
  test::TempDir dir;
  const auto file = dir / "hi.stl";
  const Outcome written = RunCli({"--solid", "-o", file.string(), "Hi"});
  EXPECT_EQ(written.Status, 0);
  EXPECT_EQ(written.Err, "Text converted in 3 cols and 1 rows.\n" + plate::SolidPlateStatus(mesh) +
                             "\nFile : " + file.string() + " saved successfully.\n");
  EXPECT_EQ(test::ReadFile(file), formats::BinaryStlBytes(test::MeshJob(mesh)));
  // One row is 2 x 2.5 + 1.55 + 2 x 4 = 14.55 mm deep. This literal is independent of
  // SolidPlateStatus's use above, where both sides would move together.
  EXPECT_NE(plate::SolidPlateStatus(mesh).find(" x 14.55 x 2.75 mm, "), std::string::npos);

  // Without a file name or --format the solid plate goes to standard output as binary STL, the
  // same bytes as the file.
  const Outcome piped = RunCli({"--model", "solid", "Hi"});
  EXPECT_EQ(piped.Status, 0);
  EXPECT_EQ(piped.Out, formats::BinaryStlBytes(test::MeshJob(mesh)));
}

// Without --bed the plate is measured against the default bed, 250 x 210 mm: 21 rows of one
// ada cell are 20 x 10.1 + 2 x 2.5 + 1.55 + 2 x 4 = 216.55 mm deep, 2.5 + 1.55 + 2 x 4 =
// 12.05 mm wide. One row less fits, and says nothing.
TEST(CliSolid, PlateLargerThanTheDefaultBedIsWarnedOf) {
  std::string rows = "a";
  // Starts at 1 because the first row is already there: 20 more make 21.
  for (int k = 1; k < 21; ++k) rows += "\na";
  const Outcome tall = RunCli({"--solid", "--cols", "1", rows});
  EXPECT_EQ(tall.Status, 0) << tall.Err;
  // Width comes before depth, for the plate and for the bed. Only the depth is over: 216.55 mm
  // against 210.
  EXPECT_NE(tall.Err.find("veltrane-cli: warning: the plate is 12.05 x 216.55 mm, larger than "
                          "the bed (250 x 210 mm)\n"),
            std::string::npos)
      << tall.Err;
  // Dropping the first two characters, "a" and its line break, leaves 20 rows: 19 x 10.1 + 14.55 =
  // 206.45 mm, which is within 210.
  const Outcome fits = RunCli({"--solid", "--cols", "1", rows.substr(2)});
  EXPECT_EQ(fits.Status, 0);
  // Looks for the bare word, so a warning of another kind fails the test as well.
  EXPECT_EQ(fits.Err.find("warning"), std::string::npos) << fits.Err;
}

TEST(CliSolid, FormatFollowsTheFileNameUnlessGiven) {
  test::TempDir dir;
  // The ending is matched whatever its case: "3MF" selects the format as "3mf" does.
  EXPECT_EQ(RunCli({"--solid", "-o", (dir / "a.3MF").string(), "a"}).Status, 0);
  // A 3MF file is a ZIP package, and these four bytes open a ZIP's first entry.
  EXPECT_EQ(test::ReadFile(dir / "a.3MF").substr(0, 4), "PK\x03\x04");
  // The option wins over the ending: a file named .3mf holds ASCII STL.
  EXPECT_EQ(RunCli({"--solid", "--format", "ascii", "-o", (dir / "a.3mf").string(), "a"}).Status, 0);
  EXPECT_EQ(test::ReadFile(dir / "a.3mf"), formats::AsciiStlText(test::MeshJob(Expected("a"))));
  // Standard output has no name to go by, so --format alone decides.
  const Outcome piped = RunCli({"--solid", "--format", "3mf", "a"});
  EXPECT_EQ(piped.Out.substr(0, 4), "PK\x03\x04");
}

TEST(CliSolid, PresetAndEveryOverrideReachThePlate) {
  plate::PlateOptions options;
  // Copies the whole preset, so it has to come before the single sizes: assigned later, it would
  // overwrite them.
  options.Size = *plate::FindSizePreset("marburg");
  options.Size.DotHeight = 0.45;
  options.Size.DotDiameter = 1.5;
  options.Size.DotPitch = 2.4;
  options.Size.CellPitch = 6.2;
  options.Size.LinePitch = 10.5;
  options.Base = 1.5;
  options.Margin = 3;
  options.CornerRadius = 1;
  options.HoleDiameter = 4;
  options.CornerCut = true;
  options.Shape = plate::DotShape::Cone;
  // --solid follows the size options on purpose of the check: they are accepted before the model
  // is named, so their order on the command line does not matter.
  const Outcome run = RunCli({"--size", "marburg", "--dot-height", "0.45", "--dot-diameter", "1.5",
                              "--dot-pitch", "2.4", "--cell-pitch", "6.2", "--line-pitch", "10.5",
                              "--base", "1.5", "--margin", "3", "--corner-radius", "1", "--hole", "4",
                              "--corner-cut", "--dot-shape", "cone", "--solid", "--cols", "4",
                              "Marburg"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // Four columns split the 8 cells of "Marburg" (capital sign and 7 letters) into two rows. With a
  // single row the line pitch would leave no trace in the mesh.
  EXPECT_EQ(run.Out, formats::BinaryStlBytes(test::MeshJob(Expected("Marburg", options, 4))));
}

// One command line that must be refused. The test adds the output file itself, so `Args` leaves it
// out.
struct BadCase {
  // Becomes part of the GoogleTest name, so it must be unique and free of spaces and punctuation.
  const char* Name;
  std::vector<std::string> Args;
  // 2 for a command line that is wrong in itself, such as an unknown word or options that do not
  // go together; 1 for arguments that were understood but give no model that can be made.
  int Status;
  // Null where only the exit status and the absent file are checked.
  const char* Message;  // a whole line of standard error
};

const BadCase kBad[] = {
    {"SizeWithoutSolid", {"--size", "ada", "a"}, 2,
     "veltrane-cli: the plate's sizes and shape need --solid, --sign or --calibration"},
    {"BinaryTiles", {"--format", "binary", "a"}, 2,
     "veltrane-cli: the tiles model is written as ASCII STL only; --format binary and 3mf need --solid, --sign or --calibration"},
    {"UnknownPreset", {"--solid", "--size", "huge", "a"}, 2, nullptr},
    {"UnknownShape", {"--solid", "--dot-shape", "star", "a"}, 2, nullptr},
    {"UnknownModel", {"--model", "bricks", "a"}, 2, nullptr},
    {"NotANumber", {"--solid", "--base", "thick", "a"}, 2, nullptr},
    {"DomeTooHigh", {"--solid", "--dot-height", "0.9", "a"}, 1,
     "Dot height 0.9 mm is more than the dot's radius 0.775 mm: a dome cannot be that high; take the cone."},
    {"HoleTooLarge", {"--solid", "--hole", "20", "a"}, 1,
     "Hole diameter 20 mm is too large for this plate: at most 12.55 mm."},
    {"NothingToPrint", {"--solid", ""}, 1, "There is nothing to print: the text gives no braille cells."},
    // the sign and the calibration card
    {"PrintTextWithoutSign", {"--print-text", "A", "a"}, 2,
     "veltrane-cli: the sign's print text and letter options need --sign (or --model sign)"},
    {"AlignWithSolid", {"--solid", "--align", "center", "a"}, 2,
     "veltrane-cli: the sign's print text and letter options need --sign (or --model sign)"},
    {"FontWithoutSign", {"--font", "x.ttf", "a"}, 2,
     "veltrane-cli: --font and --letter-depth need --sign or --calibration"},
    {"SignAndSolid", {"--sign", "--solid", "a"}, 2, "veltrane-cli: --sign and --solid are two models; choose one"},
    {"CalibrationAndSign", {"--calibration", "--sign"}, 2,
     "veltrane-cli: --calibration makes a card of its own; it goes with neither --solid nor --sign"},
    {"CalibrationWithText", {"--calibration", "a"}, 2,
     "veltrane-cli: --calibration makes its own card; it takes no TEXT and no --braille"},
    {"UnknownAlign", {"--sign", "--align", "right", "a"}, 2, nullptr},
    {"TooLow", {"--sign", "--letter-height", "2.5", "a"}, 1,
     "Letter height 2.5 mm is less than 3 mm, the least that prints as letters."},
    {"TooShallow", {"--sign", "--letter-depth", "0.5", "a"}, 1,
     "Letter depth 0.5 mm is less than 0.8 mm, the least the ADA allows for raised characters."},
    {"NoPrintText", {"--sign", "--print-text", " ", "a"}, 1,
     "There is no print text for the sign: it needs letters to raise above the braille."},
    {"NoDots", {"--sign", "#"}, 1, "There is nothing to print: the text gives no braille cells."},
    {"MissingGlyph", {"--sign", "--print-text", "\xE4\xB8\xAD", "a"}, 1,
     "The font Liberation Sans has no character \"\xE4\xB8\xAD\" (U+4E2D)"},
    {"FontIsADevice", {"--sign", "--font", "/dev/null", "a"}, 1, "Font file \"/dev/null\" is not a regular file."},
    {"CardFontMissing", {"--calibration", "--font", "/nonexistent/font.ttf"}, 1,
     "File not found: \"/nonexistent/font.ttf\""},
    // Sizes at zero, subnormal, finer than a printer makes, just beyond the largest: each made a
    // broken solid reported as saved, and is now refused naming the option and the bound.
    {"ZeroHeight", {"--solid", "--dot-height", "0", "a"}, 1, "Dot height must be more than zero, not 0 mm."},
    {"SubnormalHeight", {"--solid", "--dot-height", "1e-310", "a"}, 1,
     "Dot height 1e-310 mm is less than 0.05 mm: no printer makes a feature that small."},
    {"TinyDiameter", {"--solid", "--dot-diameter", "1e-308", "a"}, 1,
     "Dot diameter 1e-308 mm is less than 0.05 mm: no printer makes a feature that small."},
    {"TinyHole", {"--solid", "--hole", "1e-9", "a"}, 1,
     "Hole diameter 1e-09 mm is less than 0.05 mm: no printer makes a feature that small."},
    {"ThinBase", {"--solid", "--base", "1e-12", "a"}, 1,
     "Base 1e-12 mm is less than 0.4 mm: a thinner plate does not hold together."},
    {"TinyCorner", {"--solid", "--corner-radius", "1e-12", "a"}, 1,
     "Corner radius 1e-12 mm is less than 0.05 mm: no printer makes a feature that small."},
    {"LowConeFarOut", {"--solid", "--dot-shape", "cone", "--dot-height", "0.01", "--margin", "1000", "a"},
     1, "Dot height 0.01 mm is less than 0.05 mm: no printer makes a feature that small."},
    {"JustAboveTheLargest", {"--solid", "--line-pitch", "1000.0001", "a"}, 1,
     "Line pitch 1000.0001 mm is more than 1000 mm."},
    {"HugeDiameter", {"--solid", "--dot-diameter", "1e308", "a"}, 1,
     "Dot diameter 1e+308 mm is more than 1000 mm."},
    {"TooManyFacets",
     {"--solid", "--dot-diameter", "332", "--dot-height", "166", "--dot-pitch", "333",
      "--cell-pitch", "666", "--line-pitch", "1000", std::string(1000, 'q')},
     1,
     "The solid plate would have about 39.8 million facets, more than the 16 million it may "
     "have: take fewer cells or smaller dots."},
};

class CliSolidBadTest : public ::testing::TestWithParam<BadCase> {};

// Covers both kinds of refusal, by the argument parser and by the model's own checks; neither may
// leave a file, not even an empty one.
TEST_P(CliSolidBadTest, IsRefusedAndWritesNothing) {
  test::TempDir dir;
  std::vector<std::string> args = GetParam().Args;
  // Put in front, so the case's own arguments keep their order and its text stays last. The
  // parameter is const and shared, hence the copy.
  args.insert(args.begin(), {"-o", (dir / "plate.stl").string()});
  const Outcome run = RunCli(args);
  EXPECT_EQ(run.Status, GetParam().Status);
  if (GetParam().Message) {
    // The line breaks added on both sides make the message match a whole line, including the
    // first, which has none before it. A search is used because other lines may surround it: after
    // a bad argument the usage follows the reason.
    EXPECT_NE(("\n" + run.Err).find("\n" + std::string(GetParam().Message) + "\n"), std::string::npos)
        << run.Err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "plate.stl"));
}

// Cases are reported by name instead of by index, so a failure reads as "ZeroHeight". GoogleTest
// rejects two cases with the same name.
INSTANTIATE_TEST_SUITE_P(Arguments, CliSolidBadTest, ::testing::ValuesIn(kBad),
                         [](const auto& param) { return std::string(param.param.Name); });

// The 3MF's object is named by the text, and the model's language is the braille table's.
TEST(CliSolid, ThreeMfNamesItsObjectByTheTextInTheTablesLanguage) {
  struct Case {
    // A list rather than a string, so that the first case can add no arguments and run with the
    // built-in table.
    std::vector<std::string> Table;
    // `TableName` is what the file records: the --table value as given, or "basic" without one.
    std::string Text, Language, TableName;
  };
  // The last case names two tables joined by a comma. The language, "fr", comes from the second,
  // while the metadata keeps the whole list.
  const Case cases[] = {
      {{}, "Room 101", "en", "basic"},
      {{"--table", "de-g2.ctb"}, "K\u00fcche 2", "de", "de-g2.ctb"},
      {{"--table", "unicode.dis,fr-bfu-g2.ctb"}, "Salle 2", "fr", "unicode.dis,fr-bfu-g2.ctb"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so a file left by the one before cannot stand in for one that
    // was not written.
    test::TempDir dir;
    std::vector<std::string> args{"--solid", "-o", (dir / "sign.3mf").string()};
    args.insert(args.end(), c.Table.begin(), c.Table.end());
    args.push_back(c.Text);
    const Outcome run = RunCli(args);
    // Stops here on failure, since there would be no package to open below.
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The model is one entry of the ZIP package and is read as plain XML text.
    const std::string model = test::ZipEntry(test::ReadFile(dir / "sign.3mf"), "3D/3dmodel.model");
    EXPECT_NE(model.find("<model unit=\"millimeter\" xml:lang=\"" + c.Language + "\""), std::string::npos) << c.Text;
    // The texts go into the XML unescaped here, which works because none holds a character such as
    // & or <; a case with one would have to expect its escaped form.
    EXPECT_NE(model.find("<object id=\"2\" type=\"model\" name=\"" + c.Text + "\""), std::string::npos) << c.Text;
    EXPECT_NE(model.find(" <metadata name=\"Title\">" + c.Text + "</metadata>\n"), std::string::npos);
    // "Object2" refers to the object with id 2 above: if the writer numbers its objects
    // differently, both lines change together.
    EXPECT_NE(model.find(" <metadata name=\"veltrane:Object2.BrailleTable\">" + c.TableName + "</metadata>\n"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace veltrane
