// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/solid_output.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "core/messages.h"
#include "core/plate_limits.h"
#include "formats/solid_stl.h"
#include "formats/three_mf.h"
#include "plate/calibration_card.h"
#include "plate/sign_plate.h"
#include "plate/solid_plate.h"
#include "sheet/bed_packing.h"
#include "sheet/label_plates.h"

namespace veltrane::cli {
namespace {

// Writes `mesh` after its status line; a model larger than the bed (--bed, else the window's
// default bed) is written with a warning.
void WriteMesh(const CliOptions& options, const scene::IndexedMesh& mesh, const std::string& title,
               const StatusSink& status) {
  const sheet::Footprint bed = options.Batch.Bed.value_or(sheet::kDefaultBed);
  const sheet::Footprint size = sheet::FootprintOf(mesh);
  // Only warns: the model is written at its full size whatever the bed, since it may be meant for
  // another printer or for cutting up later.
  if (!sheet::FitsOnBed(size, bed)) {
    std::cerr << "veltrane-cli: warning: " << sheet::LargerThanBedText(size, bed) << '\n';
  }
  // Chosen once for both destinations, so a file and standard output get the same format from the
  // same options.
  const FileFormat format = SolidFileFormat(options.Model, options.Output);
  if (!options.Output) {
    switch (format) {
      case FileFormat::Ascii: formats::WriteAsciiStlTo(STDOUT_FILENO, mesh); break;
      case FileFormat::Binary: formats::WriteBinaryStlTo(STDOUT_FILENO, mesh); break;
      case FileFormat::ThreeMf: formats::WriteThreeMfTo(STDOUT_FILENO, mesh, title); break;
    }
    // Ends here because there is no path to name in a saved message.
    return;
  }
  switch (format) {
    case FileFormat::Ascii: formats::WriteAsciiStl(*options.Output, mesh); break;
    case FileFormat::Binary: formats::WriteBinaryStl(*options.Output, mesh); break;
    case FileFormat::ThreeMf: formats::WriteThreeMf(*options.Output, mesh, title); break;
  }
  // The error code keeps a path that cannot be made absolute from throwing after the model is
  // already on disk; the message then shows the path as it was given.
  std::error_code ec;
  const auto shown = std::filesystem::absolute(*options.Output, ec);
  status(core::SavedStatus(ec ? *options.Output : shown.string()));
}

}  // namespace

void WriteSolidPlate(const CliOptions& options, const core::PlacedCells& cells, const std::string& title,
                     const StatusSink& status) {
  // Runs before the mesh is built, so a refused number of cells costs no modelling and leaves no
  // output behind.
  core::CheckPlateCells(cells.size());
  const scene::IndexedMesh mesh = plate::BuildSolidPlate(cells, SolidPlateOptions(options.Model));
  // Reported before the write, so the size and facets are known even when writing then fails.
  status(plate::SolidPlateStatus(mesh));
  WriteMesh(options, mesh, title, status);
}

void WriteSign(const CliOptions& options, const core::PlacedCells& cells, const std::string& text,
               const StatusSink& status, const StatusSink& warn) {
  core::CheckPlateCells(cells.size());
  const plate::SignOptions signOptions = SignModelOptions(options.Model);
  const plate::PlateOptions plateOptions = SolidPlateOptions(options.Model);
  // The values are checked before the font is looked for, so that a refused one is named first.
  plate::CheckPlateOptions(plateOptions);
  // Both checks must stay ahead of opening the font, or a missing font would hide a refused value.
  plate::CheckSignOptions(signOptions);
  const shapes::Font font = plate::OpenSignFont(signOptions.FontFile);
  const plate::Sign sign = plate::BuildSign(cells, text, plateOptions, signOptions, font);
  // Warnings exist only once the sign is built; if building throws, the caller gets the exception
  // and no warnings.
  for (const std::string& warning : sign.Warnings) warn(warning);
  status(plate::SignStatus(sign));
  // The title follows the same choice as the letters: the print text if set, else the source text.
  // Only a 3MF carries it.
  WriteMesh(options, sign.Mesh, signOptions.PrintText.empty() ? text : signOptions.PrintText, status);
}

void WriteCalibrationCard(const CliOptions& options, const StatusSink& status) {
  const plate::PlateOptions plateOptions = SolidPlateOptions(options.Model);
  // The card takes no cells, so there is no cell count to check. Of the sign options it uses just
  // the font file and the letter depth.
  const plate::SignOptions signOptions = SignModelOptions(options.Model);
  plate::CheckPlateOptions(plateOptions);
  const shapes::Font font = plate::OpenSignFont(signOptions.FontFile);
  const plate::CalibrationCard card = plate::BuildCalibrationCard(plateOptions, font, signOptions.LetterDepth);
  status(plate::CalibrationStatus(card));
  WriteMesh(options, card.Mesh, "Calibration card", status);
}

}  // namespace veltrane::cli
