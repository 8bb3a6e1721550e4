// SPDX-License-Identifier: GPL-3.0-or-later
// The options of veltrane-cli for many labels at once: the list file, where the labels go, the
// printer's bed and the handling of bad rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sheet/bed_packing.h"

namespace CLI {
class App;
}

namespace veltrane::cli {

// The room between the labels of a sheet when --spacing is not given, in millimetres.
inline constexpr double kDefaultSpacing = 5;

struct BatchOptions {
  std::optional<std::string> List;       // --batch FILE, "-" for standard input
  std::optional<std::string> OutputDir;  // --output-dir: one file per label
  bool Force = false;                    // --force: files in OutputDir may be replaced
  bool SkipBad = false;                  // --skip-bad: the good rows are made, the bad listed
  std::optional<sheet::Footprint> Bed;   // --bed WxH
  std::optional<double> Spacing;         // --spacing MM
};

// Adds --batch, --output-dir, --force, --skip-bad, --bed and --spacing to `app`.
void AddBatchOptions(CLI::App& app, BatchOptions& options);

// "250x210" (or with X or ×, spaces around the numbers allowed) as a bed's width and depth in
// millimetres, each above 0 and at most 10000; nothing for any other text.
std::optional<sheet::Footprint> ParseBedSize(std::string_view text);

}  // namespace veltrane::cli
