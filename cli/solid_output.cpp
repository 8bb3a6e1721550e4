// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/solid_output.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "core/messages.h"
#include "core/plate_limits.h"
#include "formats/solid_stl.h"
#include "formats/three_mf.h"
#include "plate/solid_plate.h"
#include "sheet/label_plates.h"

namespace veltrane::cli {

void WriteSolidPlate(const CliOptions& options, const core::PlacedCells& cells, const std::string& title,
                     const std::function<void(const std::string&)>& status) {
  core::CheckPlateCells(cells.size());
  const scene::IndexedMesh mesh = plate::BuildSolidPlate(cells, SolidPlateOptions(options.Model));
  status(plate::SolidPlateStatus(mesh));
  if (options.Batch.Bed) {
    const sheet::Footprint size = sheet::FootprintOf(mesh);
    if (!sheet::FitsOnBed(size, *options.Batch.Bed)) {
      std::cerr << "veltrane-cli: warning: " << sheet::LargerThanBedText(size, *options.Batch.Bed)
                << '\n';
    }
  }
  const FileFormat format = SolidFileFormat(options.Model, options.Output);
  if (!options.Output) {
    switch (format) {
      case FileFormat::Ascii: formats::WriteAsciiStlTo(STDOUT_FILENO, mesh); break;
      case FileFormat::Binary: formats::WriteBinaryStlTo(STDOUT_FILENO, mesh); break;
      case FileFormat::ThreeMf: formats::WriteThreeMfTo(STDOUT_FILENO, mesh, title); break;
    }
    return;
  }
  switch (format) {
    case FileFormat::Ascii: formats::WriteAsciiStl(*options.Output, mesh); break;
    case FileFormat::Binary: formats::WriteBinaryStl(*options.Output, mesh); break;
    case FileFormat::ThreeMf: formats::WriteThreeMf(*options.Output, mesh, title); break;
  }
  std::error_code ec;
  const auto shown = std::filesystem::absolute(*options.Output, ec);
  status(core::SavedStatus(ec ? *options.Output : shown.string()));
}

}  // namespace veltrane::cli
