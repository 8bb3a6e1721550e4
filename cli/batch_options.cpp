// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>

namespace veltrane::cli {
namespace {

// The bound is inclusive and holds for each side by itself: a side of 10000 passes, 10000.5 does
// not.
constexpr double kMostBedSide = 10000;

// Takes one side of the bed as a whole text. Spaces at either end are trimmed first, because
// std::from_chars does not skip them; tabs are not trimmed and so make the side invalid.
std::optional<double> ParseSide(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the text: "210mm" stops at the m and is refused. std::from_chars also
  // reads "inf" and "nan", and since a nan passes both comparisons, isfinite is what keeps it out.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() ||
      !std::isfinite(value) || value <= 0 || value > kMostBedSide) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<sheet::Footprint> ParseBedSize(std::string_view text) {
  // The first sign found decides, at its first place in the text. "250 x 210" splits into "250 "
  // and " 210"; "250x210x5" leaves "210x5" as the depth, which ParseSide refuses.
  for (const std::string_view by : {"x", "X", "\u00D7"}) {
    const std::size_t at = text.find(by);
    if (at == std::string_view::npos) continue;
    const std::optional<double> width = ParseSide(text.substr(0, at));
    // The sign's own length is skipped, since × takes more than one byte in UTF-8.
    const std::optional<double> depth = ParseSide(text.substr(at + by.size()));
    if (!width || !depth) return std::nullopt;
    return sheet::Footprint{*width, *depth};
  }
  return std::nullopt;
}

// The parser keeps references to `options`, so it must outlive the parse.
void AddBatchOptions(CLI::App& app, BatchOptions& options) {
  app.add_option("--batch", options.List,
                 "Make one label of each line of FILE, or of each row of a CSV file with a "
                 "header naming the columns text, print_text, name and copies; - reads standard "
                 "input")
      ->option_text("FILE");
  app.add_option("--output-dir", options.OutputDir,
                 "With --batch: save each label in a file of its own in DIR, named after its "
                 "name or text")
      ->option_text("DIR");
  app.add_flag("--force", options.Force, "With --output-dir: replace files that are there");
  app.add_flag("--skip-bad", options.SkipBad,
               "With --batch: make the good rows and list the bad ones, instead of making none");
  app.add_option_function<std::string>(
         "--bed",
         [&options](const std::string& text) { options.Bed = ParseBedSize(text); },
         "The printer's bed in mm, width x depth (default 250x210): a sheet fills beds of this "
         "size; a plate larger than the bed is warned of")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            // Checks run before the option's callback, so a text that fails here does not reach
            // options.Bed. Both use ParseBedSize and cannot disagree.
            if (ParseBedSize(value)) return {};
            return "must be WIDTHxDEPTH in mm, such as 250x210, not \"" + value + "\"";
          },
          "WxH"))
      ->option_text("WxH");
  app.add_option("--spacing", options.Spacing,
                 "With --batch and --output: mm between the labels of a sheet, 0 to 100 (default 5)")
      ->check(CLI::Range(0.0, 100.0))
      ->option_text("MM");
}

}  // namespace veltrane::cli
