// SPDX-License-Identifier: GPL-3.0-or-later
// The options of veltrane-cli that say how a plate or sign is printed and mounted: two colours,
// standing on a foot, screw holes, magnets' pockets, and the check against a sign standard.
#pragma once

#include <optional>
#include <string>

#include "plate/mounting.h"
#include "plate/plate_options.h"
#include "plate/print_jobs.h"
#include "rules/sign_rules.h"

namespace CLI {
class App;
}

namespace veltrane::cli {

struct PrintOptions {
  std::optional<plate::PlateColours> Colours;  // --colors PLATE,RAISED
  std::optional<plate::Orientation> Orient;    // --orient
  std::optional<plate::ScrewSize> Screws;      // --screw-holes
  std::optional<plate::MagnetSize> Magnets;    // --magnets
  const rules::Standard* Check = nullptr;      // --check

  bool Any() const { return Colours || Orient || Screws || Magnets || Check; }
};

// Adds --colors, --orient, --screw-holes, --magnets and --check to `app`; a value they cannot
// read is a usage error naming it.
void AddPrintOptions(CLI::App& app, PrintOptions& options);

// `options` with the print options set: the raised part apart for two colours, the orientation
// (and rounded cones for a standing plate unless --dot-shape said otherwise), the screws and the
// magnets.
plate::PlateOptions WithPrintOptions(plate::PlateOptions options, const PrintOptions& print, bool dotShapeGiven);

// "PLATE,RAISED": two colours (job::ParseColour), or the reason they are not.
std::optional<plate::PlateColours> ParsePlateColours(const std::string& text, std::string* why = nullptr);

}  // namespace veltrane::cli
