// SPDX-License-Identifier: GPL-3.0-or-later
// The options of veltrane-cli that choose the model and, for the solid plate, its sizes and the
// file format.
#pragma once

#include <optional>
#include <string>

#include "formats/file_writers.h"
#include "plate/plate_options.h"
#include "plate/sign_options.h"

namespace CLI {
class App;
}

namespace veltrane::cli {

// The sign's letters, as given on the command line.
struct SignArguments {
  std::optional<std::string> PrintText, Font, Align;
  std::optional<double> LetterHeight, LetterDepth, LetterGap, LineSpacing, BrailleGap;
};

struct ModelOptions {
  bool Solid = false;  // --solid or --model solid
  bool Sign = false;   // --sign or --model sign
  bool Calibration = false;  // --calibration
  SignArguments Letters;
  std::optional<std::string> Size;
  std::optional<double> DotDiameter, DotHeight, DotPitch, CellPitch, LinePitch;
  std::optional<double> Base, Margin, CornerRadius, Hole;
  bool CornerCut = false;
  std::optional<std::string> DotShape;
  std::optional<std::string> Format;  // a writer's name (formats/file_writers.h)
};

// Adds --solid, --sign, --calibration, --model, --size, the size and plate options, --dot-shape,
// --format and the sign's letter options to `app`.
void AddModelOptions(CLI::App& app, ModelOptions& options);

// Returns an empty text when the options agree, else the reason (plate options without a model
// built whole, letter options without --sign, a format the tiles model has not, two models).
std::string ModelOptionsConflict(const ModelOptions& options);

// Whether the model is built whole in millimetres (the solid plate, the sign, the card).
bool BuiltWhole(const ModelOptions& options);

// The sign's options: the defaults, each given value in place of its default.
plate::SignOptions SignModelOptions(const ModelOptions& options);

// The preset (ada unless --size), each given value in place of the preset's.
plate::PlateOptions SolidPlateOptions(const ModelOptions& options);

// The writer of the model's file: --format, else the one the output's name chooses among the
// model's (plate::WriterForFileName: for a model built whole, 3MF for a name ending in ".3mf",
// any case, else binary STL; ASCII STL for the tiles), else, for standard output, the model's
// writer for a name of no suffix (binary STL for a model built whole, ASCII STL for the tiles).
const formats::FileWriter& OutputWriter(const ModelOptions& options, const std::optional<std::string>& output);

}  // namespace veltrane::cli
