// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/model_options.h"

#include <CLI/CLI.hpp>

#include <vector>

#include "plate/plate_writers.h"

namespace veltrane::cli {
namespace {

// Registers the options that choose a model with CLI11, checks that they agree, and turns them
// into plate options, sign options and a file writer. AddModelOptions binds each option to a field
// of the caller's ModelOptions, so parsing fills that object directly and it must outlive the
// parse. ModelOptionsConflict reads the filled object next, and the conversions below rely on the
// names that the parser's checks let through. An option that was not given stays an empty
// optional, which is how a default is told from a given value.
void AddMillimetres(CLI::App& app, const char* name, std::optional<double>& value, const char* what) {
  app.add_option(name, value, what)->option_text("MM");
}

// Tests whether an option was given, not its value: --margin 0 counts, because the optional is
// then set. CornerCut is a plain flag, so only its true state can show that it was used.
bool AnyPlateOption(const ModelOptions& o) {
  return o.Size || o.DotDiameter || o.DotHeight || o.DotPitch || o.CellPitch || o.LinePitch ||
         o.Base || o.Margin || o.CornerRadius || o.Hole || o.CornerCut || o.DotShape;
}

// Font and LetterDepth are left out on purpose: the calibration card uses them too, so
// ModelOptionsConflict tests them apart.
bool AnySignLetterOption(const SignArguments& a) {
  return a.PrintText || a.Align || a.LetterHeight || a.LetterGap || a.LineSpacing || a.BrailleGap;
}

void AddSignOptions(CLI::App& app, ModelOptions& options) {
  app.add_flag("--sign", options.Sign,
               "Build a tactile sign: the text in raised capitals above its braille, one watertight "
               "solid in millimetres (the same as --model sign)");
  app.add_flag("--calibration", options.Calibration,
               "Build a calibration card instead of a plate: rows of one braille cell at several dot "
               "sizes round the --size preset, each labelled with its dot diameter and height");
  // The options below store into this nested struct through the reference, so it must be the
  // caller's own and not a copy.
  SignArguments& a = options.Letters;
  app.add_option("--print-text", a.PrintText,
                 "The sign's raised letters, when they differ from the braille's text (a line "
                 "break starts a new line)")
      ->option_text("TEXT");
  AddMillimetres(app, "--letter-height", a.LetterHeight,
                 "Height of the raised capitals, measured on the I (default 16; the ADA wants 16 to 51)");
  AddMillimetres(app, "--letter-depth", a.LetterDepth, "How far the letters stand above the plate (default 0.8)");
  AddMillimetres(app, "--letter-gap", a.LetterGap,
                 "Between the closest points of neighbouring letters (default 3.5; 3.2 to 4 strokes)");
  // The value stays a percentage all the way into SignOptions. With a letter height of 16 mm, 150
  // puts the baselines 24 mm apart.
  app.add_option("--line-spacing", a.LineSpacing,
                 "Baseline to baseline, in percent of the letter height (default 150; 135 to 170)")
      ->option_text("PERCENT");
  AddMillimetres(app, "--braille-gap", a.BrailleGap,
                 "From the lowest letter to the braille's top dots (default 9.5, the least allowed)");
  app.add_option("--font", a.Font,
                 "The letters' font file (default: Liberation Sans, else DejaVu Sans, found by fontconfig)")
      ->option_text("FILE");
  // Only these two words pass, so SignModelOptions needs to compare with "center" alone.
  app.add_option("--align", a.Align, "left (default) or center: the print lines and the braille rows alike")
      ->check(CLI::IsMember({"left", "center"}))
      ->option_text("left|center");
}

}  // namespace

void AddModelOptions(CLI::App& app, ModelOptions& options) {
  app.add_flag("--solid", options.Solid,
               "Build the solid plate: one watertight solid in millimetres (the same as --model solid)");
  // Both fields are written at once, so --model tiles clears both and one --model cannot choose
  // two models by itself.
  app.add_option_function<std::string>(
         "--model",
         [&options](const std::string& model) {
           options.Solid = model == "solid";
           options.Sign = model == "sign";
         },
         "tiles: the plate of part tiles (default); solid: the print-ready solid plate; sign: "
         "raised letters above the braille")
      ->check(CLI::IsMember({"tiles", "solid", "sign"}))
      ->option_text("tiles|solid|sign");
  AddSignOptions(app, options);
  // The accepted names are taken from the preset table, and SolidPlateOptions depends on that when
  // it looks the name up again. The names shown in the help are written out by hand and have to be
  // kept in step with the table.
  std::vector<std::string> presets;
  for (const plate::SizePreset& preset : plate::SizePresets()) presets.push_back(preset.Name);
  app.add_option("--size", options.Size, "The solid's braille size preset (default ada)")
      ->check(CLI::IsMember(presets))
      ->option_text("ada|marburg|nls|classic|california|australia");
  // No range is checked while parsing these sizes; a number that can be read is stored as it is.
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
  // One pass over the writers gives both the accepted names and the help text, so the two cannot
  // differ.
  std::vector<std::string> writers;
  std::string writerNames;
  for (const formats::FileWriter& writer : formats::FileWriters()) {
    writers.push_back(writer.Name);
    // The separator goes before every name but the first: ascii followed by binary gives "ascii",
    // then "ascii|binary".
    writerNames += (writerNames.empty() ? "" : "|") + writer.Name;
  }
  app.add_option("--format", options.Format,
                 "The solid's file: ascii or binary STL, or 3mf (default: 3mf for a .3mf name, "
                 "else binary)")
      ->check(CLI::IsMember(writers))
      ->option_text(writerNames);
}

bool BuiltWhole(const ModelOptions& options) { return options.Solid || options.Sign || options.Calibration; }

// The first conflict found is the one returned, so the order of the tests decides which reason the
// user sees. The two tests on the models come first; after them at most one of Solid, Sign and
// Calibration is set.
std::string ModelOptionsConflict(const ModelOptions& options) {
  if (options.Calibration && (options.Solid || options.Sign)) {
    return "--calibration makes a card of its own; it goes with neither --solid nor --sign";
  }
  if (options.Sign && options.Solid) return "--sign and --solid are two models; choose one";
  // The calibration card does not lift this rule: --calibration with --letter-height ends here,
  // since only a sign has such letters to set.
  if (AnySignLetterOption(options.Letters) && !options.Sign) {
    return "the sign's print text and letter options need --sign (or --model sign)";
  }
  if ((options.Letters.Font || options.Letters.LetterDepth) && !options.Sign && !options.Calibration) {
    return "--font and --letter-depth need --sign or --calibration";
  }
  // From here on only the tiles model is left, which takes no plate sizes and fewer file formats.
  if (BuiltWhole(options)) return {};
  if (AnyPlateOption(options)) return "the plate's sizes and shape need --solid, --sign or --calibration";
  // The lookup is dereferenced without a test because --format accepts only names taken from
  // FileWriters().
  if (options.Format && !plate::Offers(plate::WritersFor(false), *formats::FindFileWriter(*options.Format))) {
    return "the tiles model is written as ASCII STL only; --format binary and 3mf need --solid, --sign or --calibration";
  }
  return {};
}

// Values are laid over each other from general to particular: the defaults, then the preset, then
// each single size. For --size marburg --dot-height 0.6 the result is marburg with only its dot
// height changed. Setting the preset last would wipe out the single sizes.
plate::PlateOptions SolidPlateOptions(const ModelOptions& o) {
  plate::PlateOptions options;
  // The dereference relies on the parser having checked the name against the same preset table.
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
  // An empty optional never equals "cone", so both an absent --dot-shape and "dome" leave the
  // default shape. WithPrintOptions has to be told which of the two it was.
  if (o.DotShape == "cone") options.Shape = plate::DotShape::Cone;
  return options;
}

// --format wins over the file name: --format ascii with an output named plate.3mf still selects
// the ascii writer.
const formats::FileWriter& OutputWriter(const ModelOptions& options, const std::optional<std::string>& output) {
  if (options.Format) return *formats::FindFileWriter(*options.Format);
  const plate::PlateWriters& writers = plate::WritersFor(BuiltWhole(options));
  return output ? plate::WriterForFileName(writers, *output) : *writers.Unsuffixed;
}


plate::SignOptions SignModelOptions(const ModelOptions& options) {
  const SignArguments& a = options.Letters;
  plate::SignOptions sign;
  if (a.PrintText) sign.PrintText = *a.PrintText;
  if (a.LetterHeight) sign.LetterHeight = *a.LetterHeight;
  if (a.LetterDepth) sign.LetterDepth = *a.LetterDepth;
  // Copied as the optional itself, unlike its neighbours, so the sign options can still tell that
  // no gap was given.
  sign.LetterGap = a.LetterGap;
  if (a.LineSpacing) sign.LineSpacing = *a.LineSpacing;
  if (a.BrailleGap) sign.BrailleGap = *a.BrailleGap;
  if (a.Font) sign.FontFile = *a.Font;
  // "left" and an absent --align both keep the alignment SignOptions starts with.
  if (a.Align == "center") sign.Alignment = shapes::Align::Center;
  return sign;
}

}  // namespace veltrane::cli
