// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/model_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <map>

namespace veltrane::cli {
namespace {

void AddMillimetres(CLI::App& app, const char* name, std::optional<double>& value, const char* what) {
  app.add_option(name, value, what)->option_text("MM");
}

bool AnyPlateOption(const ModelOptions& o) {
  return o.Size || o.DotDiameter || o.DotHeight || o.DotPitch || o.CellPitch || o.LinePitch ||
         o.Base || o.Margin || o.CornerRadius || o.Hole || o.CornerCut || o.DotShape;
}

}  // namespace

void AddModelOptions(CLI::App& app, ModelOptions& options) {
  app.add_flag("--solid", options.Solid,
               "Build the solid plate: one watertight solid in millimetres (the same as --model solid)");
  app.add_option_function<std::string>(
         "--model", [&options](const std::string& model) { options.Solid = model == "solid"; },
         "tiles: the plate of part tiles (default); solid: the print-ready solid plate")
      ->check(CLI::IsMember({"tiles", "solid"}))
      ->option_text("tiles|solid");
  std::vector<std::string> presets;
  for (const plate::SizePreset& preset : plate::SizePresets()) presets.push_back(preset.Name);
  app.add_option("--size", options.Size, "The solid's braille size preset (default ada)")
      ->check(CLI::IsMember(presets))
      ->option_text("ada|marburg|nls|classic");
  AddMillimetres(app, "--dot-diameter", options.DotDiameter, "Dot diameter at its foot");
  AddMillimetres(app, "--dot-height", options.DotHeight, "Dot height");
  AddMillimetres(app, "--dot-pitch", options.DotPitch, "Between the dots of a cell");
  AddMillimetres(app, "--cell-pitch", options.CellPitch, "Between cells along a row");
  AddMillimetres(app, "--line-pitch", options.LinePitch, "Between rows");
  AddMillimetres(app, "--base", options.Base, "Plate thickness (default 2)");
  AddMillimetres(app, "--margin", options.Margin, "From the outer dots to the edge (default 4)");
  AddMillimetres(app, "--corner-radius", options.CornerRadius, "Rounded corners (default 0: square)");
  app.add_option("--hole", options.Hole, "One round hole of diameter D left of the braille")
      ->option_text("D");
  app.add_flag("--corner-cut", options.CornerCut,
               "Cut off the top-right corner, to show which way up the plate goes");
  app.add_option("--dot-shape", options.DotShape,
                 "dome: spherical caps (default, print flat); cone: rounded cones (print upright)")
      ->check(CLI::IsMember({"dome", "cone"}))
      ->option_text("dome|cone");
  const std::map<std::string, FileFormat> formats{
      {"ascii", FileFormat::Ascii}, {"binary", FileFormat::Binary}, {"3mf", FileFormat::ThreeMf}};
  app.add_option("--format", options.Format,
                 "The solid's file: ascii or binary STL, or 3mf (default: 3mf for a .3mf name, "
                 "else binary)")
      ->transform(CLI::CheckedTransformer(formats))
      ->option_text("ascii|binary|3mf");
}

std::string ModelOptionsConflict(const ModelOptions& options) {
  if (options.Solid) return {};
  if (AnyPlateOption(options)) return "the plate's sizes and shape need --solid (or --model solid)";
  if (options.Format && *options.Format != FileFormat::Ascii) {
    return "the tiles model is written as ASCII STL only; --format binary and 3mf need --solid";
  }
  return {};
}

plate::PlateOptions SolidPlateOptions(const ModelOptions& o) {
  plate::PlateOptions options;
  if (o.Size) options.Size = *plate::FindSizePreset(*o.Size);
  auto set = [](double& target, const std::optional<double>& value) {
    if (value) target = *value;
  };
  set(options.Size.DotDiameter, o.DotDiameter);
  set(options.Size.DotHeight, o.DotHeight);
  set(options.Size.DotPitch, o.DotPitch);
  set(options.Size.CellPitch, o.CellPitch);
  set(options.Size.LinePitch, o.LinePitch);
  set(options.Base, o.Base);
  set(options.Margin, o.Margin);
  set(options.CornerRadius, o.CornerRadius);
  set(options.HoleDiameter, o.Hole);
  options.CornerCut = o.CornerCut;
  if (o.DotShape == "cone") options.Shape = plate::DotShape::Cone;
  return options;
}

FileFormat SolidFileFormat(const ModelOptions& options, const std::optional<std::string>& output) {
  if (options.Format) return *options.Format;
  if (output && output->size() >= 4) {
    std::string end = output->substr(output->size() - 4);
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    if (end == ".3mf") return FileFormat::ThreeMf;
  }
  return FileFormat::Binary;
}

}  // namespace veltrane::cli
