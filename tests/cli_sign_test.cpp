// SPDX-License-Identifier: GPL-3.0-or-later
// veltrane-cli and the sign and the calibration card: the real program in a child process,
// its files byte for byte the models built here and its warnings (its refusals are among the
// solid plate's, in cli_solid_test).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/layout.h"
#include "formats/binary_stl.h"
#include "formats/three_mf.h"
#include "plate/calibration_card.h"
#include "plate/print_jobs.h"
#include "plate/sign_plate.h"
#include "child_process.h"
#include "job_support.h"
#include "test_support.h"
#include "walk_text.h"

namespace veltrane {
namespace {

using Outcome = test::CliOutcome;

// Each test in this file starts the program here, so a sign or a card cannot lean on files lying
// in the current folder.
Outcome RunCli(const std::vector<std::string>& args) { return test::RunCliInEmptyFolder(args); }

// The file of a model built whole as veltrane-cli makes it: one object named by `title`.
job::PrintJob FileOf(const scene::IndexedMesh& mesh, const std::string& text, const std::string& title,
                     const std::string& part, const plate::PlateOptions& plate = {}) {
  // An empty text stands for the calibration card. What PlateMetadata filled in is then thrown
  // away by the reset, and the card's file carries only its title and the name of its size preset.
  job::ObjectMetadata metadata = plate::PlateMetadata(text, nullptr, &plate.Size);
  if (text.empty()) metadata = {};
  // Set after the reset, which would otherwise wipe the card's title.
  metadata.Title = title;
  if (text.empty()) metadata.SizePreset = plate::SizePresetName(plate.Size);
  // The mesh is copied into the job, so the job does not depend on how long the caller's mesh
  // lives.
  return plate::OnePartJob(std::make_shared<const scene::IndexedMesh>(mesh), metadata, part, plate::kPlateMaterial);
}

// `cols` must equal the run's --cols, since the row breaks shape the plate; 10 is what a run
// without that option uses.
plate::Sign Expected(const std::string& text, const plate::PlateOptions& plate = {},
                     const plate::SignOptions& sign = {}, int cols = 10) {
  return plate::BuildSign(test::CellsOf(text, cols), text, plate, sign, plate::OpenSignFont(sign.FontFile));
}

TEST(CliSign, WritesTheSignWithItsFiguresOnTheStatusLine) {
  const plate::Sign sign = Expected("Room 101");
  test::TempDir dir;
  const auto file = dir / "room.3mf";
  const Outcome written = RunCli({"--sign", "-o", file.string(), "Room 101"});
  EXPECT_EQ(written.Status, 0);
  // The whole of standard error is compared, so a stray warning fails the test too.
  EXPECT_EQ(written.Err, "Text converted in 10 cols and 2 rows.\n" + plate::SignStatus(sign) + "\nFile : " +
                             file.string() + " saved successfully.\n");
  // The expected line above comes from SignStatus itself; the figures written out here also catch
  // a change that alters the program and that function alike.
  EXPECT_NE(written.Err.find("; letters 16 mm high, stroke 2.17 mm, gap 3.5 mm.\n"), std::string::npos);
  // Equality to the last byte means the 3MF writer may put nothing into the file that differs
  // between runs, such as the time.
  EXPECT_EQ(test::ReadFile(file), formats::ThreeMfBytes(FileOf(sign.Mesh, "Room 101", "Room 101", "Sign")));

  // `--model sign` is the long way to say --sign. With neither -o nor --format, the model goes to
  // standard output as binary STL.
  const Outcome piped = RunCli({"--model", "sign", "Room 101"});
  EXPECT_EQ(piped.Status, 0);
  EXPECT_EQ(piped.Out, formats::BinaryStlBytes(test::MeshJob(sign.Mesh)));
}

TEST(CliSign, EveryLetterAndPlateOptionReachesTheSign) {
  plate::PlateOptions plate;
  plate.Size = *plate::FindSizePreset("marburg");
  plate.HoleDiameter = 4;
  plate.CornerRadius = 2;
  plate.CornerCut = true;
  plate.Shape = plate::DotShape::Cone;
  // A value that equals the default proves nothing here: letters are 16 mm high without the
  // option, so 20 shows that it arrived.
  plate::SignOptions sign;
  sign.PrintText = "ROOM 12\nLAB";
  sign.LetterHeight = 20;
  sign.LetterDepth = 1.2;
  sign.LetterGap = 4;
  sign.LineSpacing = 140;
  sign.BrailleGap = 11;
  sign.Alignment = shapes::Align::Center;
  // The machine needs this font. Without it the assertion fails the test before the empty optional
  // is dereferenced.
  const std::optional<std::string> dejaVu = shapes::FindFontFile("DejaVu Sans");
  ASSERT_TRUE(dejaVu);
  sign.FontFile = *dejaVu;
  const Outcome run =
      RunCli({"--sign", "--print-text", "ROOM 12\nLAB", "--letter-height", "20", "--letter-depth", "1.2",
              "--letter-gap", "4", "--line-spacing", "140", "--braille-gap", "11", "--align", "center",
              "--font", *dejaVu, "--size", "marburg", "--hole", "4", "--corner-radius", "2", "--corner-cut",
              "--dot-shape", "cone", "--cols", "6", "--format", "binary", "Room 12 lab"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // The braille text differs from the print text, and the 6 repeats --cols.
  EXPECT_EQ(run.Out, formats::BinaryStlBytes(test::MeshJob(Expected("Room 12 lab", plate, sign, 6).Mesh)));
}

TEST(CliSign, KeyTagHeightIsBuiltWithAWarning) {
  // 8 mm lies between the 3 mm under which a sign is refused and the 16 mm under which it is only
  // warned of, so the status stays 0.
  const Outcome run = RunCli({"--sign", "--letter-height", "8", "-o", "/dev/null", "Key"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Err.find("veltrane-cli: warning: Letter height 8 mm is below the ADA minimum of 16 mm for tactile "
                         "characters.\n"),
            std::string::npos)
      << run.Err;
}

TEST(CliCalibration, WritesTheCardRoundThePreset) {
  plate::PlateOptions options;
  options.Shape = plate::DotShape::Cone;
  // The run names neither font nor letter depth, so these arguments have to match what the program
  // takes by itself.
  const plate::CalibrationCard card = plate::BuildCalibrationCard(options, plate::OpenSignFont(""), 0.8);
  test::TempDir dir;
  const auto file = dir / "card.3mf";
  const Outcome run = RunCli({"--calibration", "--dot-shape", "cone", "-o", file.string()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // No "Text converted" line comes first, as the card takes no text.
  EXPECT_EQ(run.Err, plate::CalibrationStatus(card) + "\nFile : " + file.string() + " saved successfully.\n");
  EXPECT_NE(run.Err.find("; 15 rows, dots 1.4 to 2 mm across and 0.5 to 1 mm high.\n"), std::string::npos);
  // The empty text selects the card's branch in FileOf; `options` supplies the size whose preset
  // name is stored.
  EXPECT_EQ(test::ReadFile(file),
            formats::ThreeMfBytes(FileOf(card.Mesh, "", "Calibration card", "Calibration card", options)));
}

}  // namespace
}  // namespace veltrane
