// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <string>
#include <vector>
#include <iostream>
#include <system_error>

namespace veltrane::cli {
namespace {

// Printed in place of the full usage when options contradict each other and --batch was given. A
// parse error prints the full usage even with --batch.
constexpr char kBatchUsage[] =
    "usage: veltrane-cli --batch FILE [--solid --output SHEET.3mf] [--output-dir DIR] "
    "[--braille] [OPTIONS]";

// The options that choose how the text becomes cells and what is printed of them.
void AddTranslationOptions(CLI::App& app, CliOptions& options) {
  app.add_option("--table", options.Table,
                 "basic (the built-in table, default) or a liblouis table: a name such as "
                 "en-ueb-g2.ctb, a path, or a comma-separated list")
      ->option_text("TABLE");
  // The callback runs only when --wrap is given, so WrapWords otherwise keeps its initial value.
  // The check has by then limited the mode to the two words, so anything but "words" means
  // "cells".
  app.add_option_function<std::string>(
         "--wrap", [&options](const std::string& mode) { options.WrapWords = mode == "words"; },
         "words: start a word that does not fit on the next row, dividing only a word longer "
         "than a row (default with a liblouis table); cells: fill each row cell by cell "
         "(default with basic)")
      ->check(CLI::IsMember({"cells", "words"}))
      ->option_text("cells|words");
  app.add_option_function<std::string>(
         "--undefined",
         [&options](const std::string& mode) { options.DropUndefined = mode == "drop"; },
         "What to do with characters the liblouis table does not define: error (default: stop "
         "and name them) or drop (leave them out, with a warning)")
      ->check(CLI::IsMember({"error", "drop"}))
      ->option_text("error|drop");
  app.add_flag("--list-tables", options.ListTables,
               "Print the braille modes the window offers, in its order, then the tables that "
               "write dot 7 or 8: file, language, grade, name, 6-dot or 8-dot");
  app.add_flag("--braille", options.Braille,
               "Print the plate's rows as Unicode braille on standard output instead of the STL "
               "(with --output: as well as writing the STL)");
  app.add_option_function<std::string>(
         "--braille-format",
         [&options](const std::string& format) { options.BrailleBrf = format == "brf"; },
         "What --braille prints: unicode (default) or brf, braille ASCII for embossers with rows "
         "ended by CR LF and pages parted by form feeds")
      ->check(CLI::IsMember({"unicode", "brf"}))
      ->option_text("unicode|brf");
  app.add_option("--page-rows", options.PageRows, "Rows to a BRF page, 1 to 100 (default 25)")
      ->check(CLI::Range(1, 100))
      ->option_text("N");
}

// The reason the braille options disagree, or an empty text.
std::string BrailleOptionsConflict(const CliOptions& options, bool formatGiven) {
  // Whether the format was given comes from the parser, because BrailleBrf cannot tell:
  // "--braille-format unicode" leaves it false, just as giving no format does.
  if (formatGiven && !options.Braille) return "--braille-format needs --braille";
  // A BRF format without --braille was refused just above, so passing both tests means that
  // --page-rows comes with --braille as well.
  if (options.PageRows && !options.BrailleBrf) return "--page-rows needs --braille-format brf";
  return {};
}

// The reason the batch options disagree with each other or with the rest, or an empty text.
std::string BatchOptionsConflict(const CliOptions& options, bool textGiven) {
  const BatchOptions& batch = options.Batch;
  // Without a list, the options that only shape a batch are refused rather than ignored. --bed is
  // let through.
  if (!batch.List) {
    if (batch.OutputDir) return "--output-dir needs --batch";
    if (batch.SkipBad) return "--skip-bad needs --batch";
    // A folder without a list has already been refused, so --force here surely has no --output-dir
    // either.
    if (batch.Force) return "--force needs --output-dir";
    if (batch.Spacing) return "--spacing needs --batch";
    return {};
  }
  // A TEXT of "-" counts as given too; standard input as the list is written --batch - instead.
  if (textGiven) return "--batch reads the labels from its file: give no TEXT";
  if (options.Model.Calibration) return "--calibration makes one card; it takes no --batch";
  if (options.Model.Letters.PrintText) {
    return "--batch takes each sign's letters from its print_text column, not from --print-text";
  }
  if (batch.Force && !batch.OutputDir) return "--force needs --output-dir";
  // A batch needs at least one place for its results; the three may also be combined.
  if (!options.Output && !batch.OutputDir && !options.Braille) {
    return "--batch needs --output (a sheet), --output-dir (a file per label) or --braille";
  }
  if (options.Output) {
    // These two tests concern the sheet alone. With --output-dir and no --output, neither the kind
    // of model nor the file format is restricted here.
    if (!BuiltWhole(options.Model)) return "a sheet holds solid plates or signs: add --solid";
    if (OutputWriter(options.Model, options.Output).Name != "3mf") {
      return "a sheet is a 3MF file: name it .3mf or give --format 3mf";
    }
  } else if (batch.Spacing) {
    // Spacing is the room between labels sharing a sheet, so it has no meaning for one file per
    // label or for printed rows.
    return "--spacing needs a sheet (--output)";
  }
  return {};
}

// "usage: veltrane-cli [-c N] [-o FILE] ... [TEXT | -]": every option the parser knows, with
// the text of its value, wrapped to lines of at most 100 characters.
std::string Usage(const CLI::App& app) {
  const std::string start = "usage: veltrane-cli";
  std::vector<std::string> items;
  for (const CLI::Option* option : app.get_options()) {
    // The positional TEXT is left out here and added by hand after the loop, so that it comes last
    // and shows "-" as its other form.
    if (!option->nonpositional()) continue;
    const std::vector<std::string>& shortNames = option->get_snames();
    // The short name is preferred: -c is shown rather than --cols. An option that is not
    // positional has a short or a long name, so front() has a name to return when there is no
    // short one.
    std::string item = shortNames.empty() ? "--" + option->get_lnames().front() : "-" + shortNames.front();
    // Flags take no items and stay bare, as in [--braille]; an option with a value but no text for
    // it shows VALUE.
    if (option->get_items_expected_max() > 0) {
      const std::string& value = option->get_option_text();
      item += " " + (value.empty() ? std::string("VALUE") : value);
    }
    items.push_back("[" + item + "]");
  }
  items.push_back("[TEXT | -]");
  std::string usage = start, line = start;
  for (const std::string& item : items) {
    // `line` mirrors the last line of `usage` to measure it, and the 1 is the space before the
    // item. At 80 characters an item of 20 would make 101 and moves to a new line; at 79 it makes
    // 100 and stays. Items are not split.
    if (line.size() + 1 + item.size() > 100) {
      usage += "\n" + std::string(start.size(), ' ');
      // Continuation lines are indented by the width of the start, 19 characters, so their items
      // line up under the first one.
      line = std::string(start.size(), ' ');
    }
    usage += " " + item;
    line += " " + item;
  }
  return usage + "\nveltrane-cli --help tells what each option does.";
}

// An empty value would be taken as no value (`--base ""` ran with the default base): every
// option that takes a value refuses one.
void RefuseEmptyValues(CLI::App& app) {
  // To the parser, an empty text returned by a validator means that the value is accepted.
  const CLI::Validator notEmpty(
      [](std::string& value) { return value.empty() ? std::string("an empty value is not a value") : std::string(); },
      "", "not empty");
  for (CLI::Option* option : app.get_options()) {
    // Flags are skipped because they take no value, and the positional TEXT is not checked.
    if (option->nonpositional() && option->get_items_expected_max() > 0) option->check(notEmpty);
  }
}

// Whether `path` names the file standard output writes (the terminal, a pipe, a file it was
// redirected to, /dev/stdout).
bool IsStandardOutputsFile(const std::string& path) {
  // Device and inode together identify a file, so a link or another spelling of the path matches
  // too. With "--output a.stl > a.stl" the shell has created the file before the program starts,
  // and the two match. A path that does not exist fails stat and counts as a different file.
  struct stat out {}, target {};
  return ::fstat(STDOUT_FILENO, &out) == 0 && ::stat(path.c_str(), &target) == 0 &&
         out.st_dev == target.st_dev && out.st_ino == target.st_ino;
}

// The reason the outputs disagree, or an empty text. `-o -` is standard output, as `-` is for
// the input; the STL and the braille rows cannot share one stream.
std::string OutputConflict(CliOptions& options) {
  // Without --output, --braille prints the rows instead of the model, so there is nothing to share
  // the stream with.
  if (!options.Output) return {};
  const bool dash = *options.Output == "-";
  if (options.Braille && (dash || IsStandardOutputsFile(*options.Output))) {
    return "--braille prints the rows on standard output, and --output " + *options.Output +
           " would write the file into it too: give --output another file";
  }
  // From here on an absent Output stands for standard output, so "-o -" and no -o are the same to
  // later code. The dash is dropped only after the test above, which needs it for the comparison
  // and the message.
  if (dash) options.Output.reset();
  return {};
}

// The reason the print options disagree with the model or the rest, or an empty text.
std::string PrintOptionsConflict(const CliOptions& options) {
  // With no print option given, the model and the outputs are not looked at.
  if (!options.Print.Any()) return {};
  if (options.Batch.List) {
    return "--colors, --orient, --screw-holes, --magnets and --check make one plate at a time, not a --batch";
  }
  if (options.Model.Calibration) {
    return "the calibration card is printed flat in one piece: --colors, --orient, --screw-holes, --magnets and "
           "--check are not for it";
  }
  if (!options.Model.Solid && !options.Model.Sign) {
    return "--colors, --orient, --screw-holes, --magnets and --check need --solid or --sign";
  }
  // An --output of "-" together with --braille was refused by OutputConflict, which runs earlier.
  if (options.Braille && !options.Output) {
    return "--braille alone builds no plate to print or check: give --output too";
  }
  // A format that keeps colours can go to standard output as one stream. One that does not needs a
  // file name from which to derive the names of its two files.
  if (options.Print.Colours && !options.Output && !OutputWriter(options.Model, options.Output).KeepsColours) {
    return "two colours in STL are two files, NAME-plate.stl and NAME-raised.stl: give --output";
  }
  return {};
}

}  // namespace

// Starts from the overload that knows the model's options alone, then lays the print options over
// its result. The last argument tells WithPrintOptions whether the user chose a dot shape.
plate::PlateOptions SolidPlateOptions(const CliOptions& options) {
  return WithPrintOptions(SolidPlateOptions(options.Model), options.Print, options.Model.DotShape.has_value());
}

// Returns a status when the program should end at once: 0 after help or version, 2 for a command
// line that cannot be used. An empty result means that `options` is filled in and the run can go
// on. Options are registered first, then parsed, then compared with each other, and TEXT is stored
// last.
std::optional<int> ParseCommandLine(int argc, char** argv, CliOptions& options) {
  CLI::App app{
      "Converts TEXT (UTF-8) into a 3D-printable Braille plate: the print-ready solid plate\n"
      "(--solid) as 3MF or STL, or the tiles model as ASCII STL.\n"
      "Without TEXT, or with -, the text is read from standard input.",
      "veltrane-cli"};
  app.set_version_flag("--version", std::string("veltrane-cli ") + VELTRANE_VERSION);
  app.add_option("-c,--cols", options.Cols, "Cells per row, 1 to 20 (default 10)")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            int cols = 0;
            const char* end = value.data() + value.size();
            const auto [ptr, ec] = std::from_chars(value.data(), end, cols);
            // The number must fill the whole value: "12a" stops at the a, and "+5" or " 5" does
            // not start as a number. One too large for an int comes back as an error in `ec`.
            if (ec != std::errc() || ptr != end || cols < 1 || cols > 20) {
              return "must be a whole number from 1 to 20, not \"" + value + "\"";
            }
            return {};
          },
          "1..20"))
      ->option_text("N");
  app.add_option("-o,--output", options.Output,
                 "The STL file to write (default, or -: standard output)")
      ->option_text("FILE");
  app.add_option("--parts", options.PartsFolder,
                 "The folder of braille_support2.stl and braille_dot.stl")
      ->option_text("DIR");
  app.add_flag("-q,--quiet", options.Quiet, "No status lines on standard error");
  AddTranslationOptions(app, options);
  AddModelOptions(app, options.Model);
  AddPrintOptions(app, options.Print);
  AddBatchOptions(app, options.Batch);
  // Optional, so that a missing TEXT can be told from a given one; the conflict tests depend on
  // the difference.
  std::optional<std::string> text;
  app.add_option("TEXT", text, "The text to convert, or - for standard input");
  // This and Usage walk the options registered so far, so both must come after the last
  // add_option. An option added later would accept empty values and be absent from the usage text.
  RefuseEmptyValues(app);
  const std::string usage = Usage(app);

  try {
    // Help and version requests arrive as exceptions derived from ParseError. They must be caught
    // before it, or asking for help would print an error and give status 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << "veltrane-cli " << VELTRANE_VERSION << '\n';
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "veltrane-cli: " << error.what() << '\n' << usage << '\n';
    return 2;
  }
  // Each test runs only while no conflict has been found, so one reason is reported.
  // OutputConflict must come before PrintOptionsConflict, which relies on "-" having been turned
  // into an absent Output.
  std::string conflict = ModelOptionsConflict(options.Model);
  if (conflict.empty()) conflict = BrailleOptionsConflict(options, app.count("--braille-format") > 0);
  if (conflict.empty()) conflict = BatchOptionsConflict(options, text.has_value());
  if (conflict.empty()) conflict = OutputConflict(options);
  if (conflict.empty()) conflict = PrintOptionsConflict(options);
  if (!conflict.empty()) {
    std::cerr << "veltrane-cli: " << conflict << '\n'
              << (options.Batch.List ? std::string(kBatchUsage) : usage) << '\n';
    return 2;
  }
  // A calibration card with --batch has been refused by now, so the full usage is the fitting one
  // here. A TEXT of "-" is refused as well.
  if (options.Model.Calibration && (text || options.Braille)) {
    std::cerr << "veltrane-cli: --calibration makes its own card; it takes no TEXT and no --braille\n"
              << usage << '\n';
    return 2;
  }
  // A missing TEXT and "-" both leave ReadStdin as it was.
  if (text && *text != "-") {
    options.Text = *text;
    options.ReadStdin = false;
  }
  return std::nullopt;
}

}  // namespace veltrane::cli
