// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plate_output.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "core/messages.h"
#include "core/plate_limits.h"
#include "job/colour_names.h"
#include "plate/calibration_card.h"
#include "plate/plate_model.h"
#include "plate/plate_writers.h"
#include "plate/print_jobs.h"
#include "plate/sign_plate.h"
#include "plate/solid_plate.h"
#include "rules/plate_check.h"
#include "sheet/bed_packing.h"
#include "sheet/label_plates.h"

namespace veltrane::cli {
namespace {

// A model larger than the bed (--bed, else the window's default bed) is written with a warning.
void WarnOfTheBed(const CliOptions& options, const sheet::Footprint& size) {
  // An absent --bed is replaced here, so the comparison always has a bed to work with.
  const sheet::Footprint bed = options.Batch.Bed.value_or(sheet::kDefaultBed);
  // The warning goes straight to standard error and not through the status sink, so --quiet does
  // not silence it. Nothing is thrown, and the caller goes on to write the model.
  if (!sheet::FitsOnBed(size, bed)) {
    std::cerr << "veltrane-cli: warning: " << sheet::LargerThanBedText(size, bed) << '\n';
  }
}

void WarnOfTheBed(const CliOptions& options, const scene::IndexedMesh& mesh) {
  WarnOfTheBed(options, sheet::FootprintOf(mesh));
}

void WarnOfTheBed(const CliOptions& options, const plate::PlateModel& model) {
  // Only the extent in x and y counts, not the height: bounds from (-5, 0) to (95, 40) give a
  // footprint of 100 by 40.
  const scene::MeshBounds b = plate::BedBounds(model);
  WarnOfTheBed(options, sheet::Footprint{b.Max.x - b.Min.x, b.Max.y - b.Min.y});
}

// The overload with an error code does not throw for a path that cannot be resolved. The name is
// then shown as given, so a file already written is not reported as failed because of its status
// line.
std::string Shown(const std::string& fileName) {
  std::error_code ec;
  const auto shown = std::filesystem::absolute(fileName, ec);
  return ec ? fileName : shown.string();
}

// Writes the model's job; two colours in a file without colours are two files.
void WriteModel(const CliOptions& options, plate::PlateModel model, const job::ObjectMetadata& metadata,
                const std::string& partName, const std::string& raisedName, const StatusSink& status) {
  const std::optional<plate::PlateColours>& colours = options.Print.Colours;
  const formats::FileWriter& writer = OutputWriter(options.Model, options.Output);
  std::string coloursText;
  // The text is made here because it reads the model, which the next statement moves away. It
  // stays empty without colours or without a raised part, and then no line is reported.
  if (colours && model.Raised) coloursText = plate::ColoursText(model, *colours, writer.KeepsColours);
  const job::PrintJob job = plate::ModelJob(std::move(model), metadata, partName, colours, raisedName);
  if (!options.Output) {
    WritePlateJob(options, job, status);
  } else {
    // The writer may split the job, so the names reported are those it returns and not
    // options.Output. More than one name means the two colours went to separate files, which calls
    // for the extra note.
    const std::vector<std::string> written = plate::WriteModelFiles(writer, *options.Output, job);
    for (const std::string& file : written) status(core::SavedStatus(Shown(file)));
    if (written.size() > 1) status(plate::kPartFilesNote);
  }
  if (!coloursText.empty()) status(coloursText);
}

rules::Contraction ContractionOf(const core::Translator* translator) {
  return rules::ContractionOf(translator ? translator->Contraction() : "no");
}

// The check's lines, where the file is not; whether every rule was met.
bool ReportCheck(const CliOptions& options, const rules::PlateMeasures& measures) {
  // The caller must have tested Print.Check, which is dereferenced here without a test.
  const rules::CheckReport report = rules::CheckAgainst(*options.Print.Check, measures);
  std::ostream& out = options.Output ? std::cout : std::cerr;
  for (const rules::RuleVerdict& verdict : report.Verdicts) out << verdict.Line << '\n';
  out << report.Summary << '\n';
  // With --output and --braille, main writes the rows to the file descriptor directly, past the
  // stream's buffer. Without this flush the check's lines could come out after them.
  out.flush();
  return report.AllOk();
}

}  // namespace

void WritePlateJob(const CliOptions& options, const job::PrintJob& job, const StatusSink& status) {
  const formats::FileWriter& writer = OutputWriter(options.Model, options.Output);
  if (!options.Output) {
    // No status line follows, as there is no file name to report.
    writer.WriteTo(STDOUT_FILENO, job);
    return;
  }
  // The status comes after the write, so a write that throws never reports a saved file.
  writer.Write(*options.Output, job);
  status(core::SavedStatus(Shown(*options.Output)));
}

bool WriteSolidPlate(const CliOptions& options, const core::PlacedCells& cells,
                     const job::ObjectMetadata& metadata, const core::Translator* translator,
                     const StatusSink& status) {
  // The count is tested before the model is built, so a text with too many cells costs no meshing.
  core::CheckPlateCells(cells.size());
  const plate::PlateOptions plateOptions = SolidPlateOptions(options);
  plate::PlateModel model = plate::BuildPlateModel(cells, plateOptions);
  status(plate::PlateModelStatus(model));
  WarnOfTheBed(options, model);
  // The model is moved away here, so its status and the bed warning have to come first. The check
  // below needs only plateOptions.
  WriteModel(options, std::move(model), metadata, "Braille plate", "Raised dots", status);
  if (!options.Print.Check) return true;
  return ReportCheck(options, rules::MeasurePlate(plateOptions, ContractionOf(translator)));
}

bool WriteSign(const CliOptions& options, const core::PlacedCells& cells, const std::string& text,
               const core::Translator* translator, const StatusSink& status, const StatusSink& warn) {
  core::CheckPlateCells(cells.size());
  const plate::SignOptions signOptions = SignModelOptions(options.Model);
  const plate::PlateOptions plateOptions = SolidPlateOptions(options);
  // The values are checked before the font is looked for, so that a refused one is named first.
  plate::CheckPlateOptions(plateOptions);
  plate::CheckSignOptions(signOptions);
  const shapes::Font font = plate::OpenSignFont(signOptions.FontFile);
  plate::Sign sign = plate::BuildSign(cells, text, plateOptions, signOptions, font);
  for (const std::string& warning : sign.Warnings) warn(warning);
  status(plate::SignStatus(sign));
  WarnOfTheBed(options, sign);
  // The fallback "ada" matches the preset that applies when --size is absent.
  job::ObjectMetadata metadata = plate::PlateMetadata(text, translator, &plateOptions.Size, options.Model.Size.value_or("ada"));
  // The title follows the raised letters when they differ from the braille's text; otherwise the
  // one made from `text` stays.
  if (!signOptions.PrintText.empty()) metadata.Title = plate::PlateName(signOptions.PrintText);
  // Measured before the sign is moved into WriteModel, but reported only after the file is
  // written, so a broken rule does not keep the file back.
  const rules::PlateMeasures measures =
      rules::MeasureSign(sign, plateOptions, signOptions, ContractionOf(translator));
  WriteModel(options, std::move(sign), metadata, "Sign", "Raised letters and dots", status);
  if (!options.Print.Check) return true;
  return ReportCheck(options, measures);
}

void WriteCalibrationCard(const CliOptions& options, const StatusSink& status) {
  // Takes the model options alone, so colours, orientation, screw holes and magnets do not reach
  // the card.
  const plate::PlateOptions plateOptions = SolidPlateOptions(options.Model);
  const plate::SignOptions signOptions = SignModelOptions(options.Model);
  plate::CheckPlateOptions(plateOptions);
  const shapes::Font font = plate::OpenSignFont(signOptions.FontFile);
  // Of the letter options, only the font and the depth are used for the card.
  plate::CalibrationCard card = plate::BuildCalibrationCard(plateOptions, font, signOptions.LetterDepth);
  status(plate::CalibrationStatus(card));
  // Has to come before the mesh is moved into the job below.
  WarnOfTheBed(options, card.Mesh);
  // The metadata is filled by hand because the card has no text to take a title from.
  job::ObjectMetadata metadata;
  metadata.Title = "Calibration card";
  metadata.SizePreset = plate::SizePresetName(plateOptions.Size, options.Model.Size.value_or("ada"));
  WritePlateJob(options,
                plate::OnePartJob(std::make_shared<const scene::IndexedMesh>(std::move(card.Mesh)), metadata,
                                  "Calibration card", plate::kPlateMaterial),
                status);
}

}  // namespace veltrane::cli
