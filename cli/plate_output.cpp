// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plate_output.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "core/messages.h"
#include "core/plate_limits.h"
#include "plate/calibration_card.h"
#include "plate/print_jobs.h"
#include "plate/sign_plate.h"
#include "plate/solid_plate.h"
#include "sheet/bed_packing.h"
#include "sheet/label_plates.h"

namespace veltrane::cli {
namespace {

// A model larger than the bed (--bed, else the window's default bed) is written with a warning.
void WarnOfTheBed(const CliOptions& options, const scene::IndexedMesh& mesh) {
  const sheet::Footprint bed = options.Batch.Bed.value_or(sheet::kDefaultBed);
  const sheet::Footprint size = sheet::FootprintOf(mesh);
  if (!sheet::FitsOnBed(size, bed)) {
    std::cerr << "veltrane-cli: warning: " << sheet::LargerThanBedText(size, bed) << '\n';
  }
}

}  // namespace

void WritePlateJob(const CliOptions& options, const job::PrintJob& job, const StatusSink& status) {
  const formats::FileWriter& writer = OutputWriter(options.Model, options.Output);
  if (!options.Output) {
    writer.WriteTo(STDOUT_FILENO, job);
    return;
  }
  writer.Write(*options.Output, job);
  std::error_code ec;
  const auto shown = std::filesystem::absolute(*options.Output, ec);
  status(core::SavedStatus(ec ? *options.Output : shown.string()));
}

void WriteSolidPlate(const CliOptions& options, const core::PlacedCells& cells,
                     const job::ObjectMetadata& metadata, const StatusSink& status) {
  core::CheckPlateCells(cells.size());
  auto mesh = std::make_shared<const scene::IndexedMesh>(plate::BuildSolidPlate(cells, SolidPlateOptions(options.Model)));
  status(plate::SolidPlateStatus(*mesh));
  WarnOfTheBed(options, *mesh);
  WritePlateJob(options, plate::SolidPlateJob(mesh, metadata), status);
}

void WriteSign(const CliOptions& options, const core::PlacedCells& cells, const std::string& text,
               const core::Translator* translator, const StatusSink& status, const StatusSink& warn) {
  core::CheckPlateCells(cells.size());
  const plate::SignOptions signOptions = SignModelOptions(options.Model);
  const plate::PlateOptions plateOptions = SolidPlateOptions(options.Model);
  // The values are checked before the font is looked for, so that a refused one is named first.
  plate::CheckPlateOptions(plateOptions);
  plate::CheckSignOptions(signOptions);
  const shapes::Font font = plate::OpenSignFont(signOptions.FontFile);
  plate::Sign sign = plate::BuildSign(cells, text, plateOptions, signOptions, font);
  for (const std::string& warning : sign.Warnings) warn(warning);
  status(plate::SignStatus(sign));
  WarnOfTheBed(options, sign.Mesh);
  job::ObjectMetadata metadata = plate::PlateMetadata(text, translator, &plateOptions.Size);
  if (!signOptions.PrintText.empty()) metadata.Title = plate::PlateName(signOptions.PrintText);
  WritePlateJob(options,
                plate::OnePartJob(std::make_shared<const scene::IndexedMesh>(std::move(sign.Mesh)), metadata,
                                  "Sign", plate::kPlateMaterial),
                status);
}

void WriteCalibrationCard(const CliOptions& options, const StatusSink& status) {
  const plate::PlateOptions plateOptions = SolidPlateOptions(options.Model);
  const plate::SignOptions signOptions = SignModelOptions(options.Model);
  plate::CheckPlateOptions(plateOptions);
  const shapes::Font font = plate::OpenSignFont(signOptions.FontFile);
  plate::CalibrationCard card = plate::BuildCalibrationCard(plateOptions, font, signOptions.LetterDepth);
  status(plate::CalibrationStatus(card));
  WarnOfTheBed(options, card.Mesh);
  job::ObjectMetadata metadata;
  metadata.Title = "Calibration card";
  metadata.SizePreset = plate::SizePresetName(plateOptions.Size);
  WritePlateJob(options,
                plate::OnePartJob(std::make_shared<const scene::IndexedMesh>(std::move(card.Mesh)), metadata,
                                  "Calibration card", plate::kPlateMaterial),
                status);
}

}  // namespace veltrane::cli
