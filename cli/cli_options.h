// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of veltrane-cli.
#pragma once

#include <optional>
#include <string>

#include "cli/batch_options.h"
#include "cli/model_options.h"
#include "cli/print_options.h"

namespace veltrane::cli {

struct CliOptions {
  int Cols = 10;
  std::optional<std::string> Output;
  std::optional<std::string> PartsFolder;
  bool Quiet = false;
  std::string Text;
  bool ReadStdin = true;  // no TEXT, or "-"

  // Translation and layout.
  std::string Table = "basic";  // "basic" or a liblouis table list
  // --wrap words or cells; without it, words for a liblouis table and cells for Basic.
  std::optional<bool> WrapWords;
  bool DropUndefined = false;   // --undefined drop: leave out what the table does not define
  bool Braille = false;         // print the rows as Unicode braille
  bool BrailleBrf = false;      // --braille-format brf: the rows as a BRF file instead
  std::optional<int> PageRows;  // --page-rows: BRF rows to a page (default 25)
  bool ListTables = false;

  ModelOptions Model;  // the model and, for the solid plate, its sizes and format
  PrintOptions Print;  // colours, orientation, mounting and the check of a plate or sign
  BatchOptions Batch;  // many labels at once (--batch)
};

// The plate's options: the model's sizes (SolidPlateOptions) with the print options.
plate::PlateOptions SolidPlateOptions(const CliOptions& options);

// Parses argv into `options`. Returns nothing to go on, or the exit status to end with: 0 after
// --help or --version (printed on standard output), 2 after bad arguments (a one-line reason and
// the usage on standard error).
std::optional<int> ParseCommandLine(int argc, char** argv, CliOptions& options);

}  // namespace veltrane::cli
