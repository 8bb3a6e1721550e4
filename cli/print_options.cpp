// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/print_options.h"

#include <CLI/CLI.hpp>

#include <vector>

#include "job/colour_names.h"

namespace veltrane::cli {

// Registers the print options with CLI11 and lays their values over the plate options. Colours,
// screw holes and magnets are parsed twice by the same function: first in a validator, which
// refuses bad text with a reason, then in the callback that stores the result. ParsePlateColours
// serves both uses and fills `why` only when it is given one. WithPrintOptions is applied after
// parsing, once the orientation and the dot shape are known.
std::optional<plate::PlateColours> ParsePlateColours(const std::string& text, std::string* why) {
  // Exactly one comma is accepted: "black" and "black,white,red" both fail here.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
    if (why) *why = "give two colours, the plate's and the raised part's, parted by a comma: black,white";
    return std::nullopt;
  }
  // For "black,white" the comma is at 5, giving "black" and, from 6 on, "white". Spaces are not
  // removed here.
  const std::string plate = text.substr(0, comma), raised = text.substr(comma + 1);
  const std::optional<job::Colour> a = job::ParseColour(plate), b = job::ParseColour(raised);
  // Only one part is named in the reason: the raised one if the plate's colour could be read, else
  // the plate's, even when both are wrong.
  if (!a || !b) {
    if (why) {
      *why = "\"" + (a ? raised : plate) + "\" is not a colour: give a name (black, white, red, ...) or #RRGGBB";
    }
    return std::nullopt;
  }
  return plate::PlateColours{*a, *b};
}

// The callbacks keep a reference to `options`, so it must live until parsing is done.
void AddPrintOptions(CLI::App& app, PrintOptions& options) {
  app.add_option_function<std::string>(
         "--colors",
         [&options](const std::string& text) { options.Colours = ParsePlateColours(text); },
         "Two colours, the plate's and the raised dots' and letters' (names or #RRGGBB): two "
         "parts of one object in a 3MF, with a filament change at the plate's top when flat; two "
         "STL files, NAME-plate.stl and NAME-raised.stl")
      ->check(CLI::Validator(
          [](std::string& value) {
            std::string why;
            // For a CLI11 validator an empty text means the value is accepted, and other text is
            // the error shown.
            return ParsePlateColours(value, &why) ? std::string() : why;
          },
          "PLATE,RAISED"))
      ->option_text("PLATE,RAISED");
  app.add_option_function<std::string>(
         "--orient",
         [&options](const std::string& name) { options.Orient = plate::FindOrientation(name); },
         "flat (default): lying on its back; upright: standing on its bottom edge on a foot; "
         "tilted: leaning back at 75 degrees on a foot (rounded cone dots unless --dot-shape)")
      ->check(CLI::IsMember({"flat", "upright", "tilted"}))
      ->option_text("flat|upright|tilted");
  app.add_option_function<std::string>(
         "--screw-holes",
         [&options](const std::string& name) { options.Screws = plate::FindScrewSize(name); },
         "Two countersunk holes, one at each end of the plate: M3, M4, or a screw's diameter in "
         "mm (1 to 10)")
      ->check(CLI::Validator(
          [](std::string& value) {
            // The same function that the callback uses decides here, so a value that passes is one
            // the callback can store.
            return plate::FindScrewSize(value) ? std::string()
                                               : "\"" + value + "\" is no screw: give M3, M4 or a diameter from 1 to 10 mm";
          },
          "N|M3|M4"))
      ->option_text("N|M3|M4");
  app.add_option_function<std::string>(
         "--magnets",
         [&options](const std::string& text) { options.Magnets = plate::ParseMagnetSize(text); },
         "Round pockets in the back for magnets of diameter D and height H mm, with room to fit "
         "and at least 0.8 mm of plate above them")
      ->check(CLI::Validator(
          [](std::string& value) {
            return plate::ParseMagnetSize(value) ? std::string()
                                                 : "\"" + value + "\" is no magnet size: give DxH in mm, such as 6x2";
          },
          "DxH"))
      ->option_text("DxH");
  // The accepted names and the help text both come from Standards(), so a standard added there
  // appears in both.
  std::vector<std::string> standards;
  std::string names;
  for (const rules::Standard& standard : rules::Standards()) {
    standards.push_back(standard.Name);
    names += (names.empty() ? "" : "|") + standard.Name;
  }
  app.add_option_function<std::string>(
         "--check",
         [&options](const std::string& name) { options.Check = rules::FindStandard(name); },
         "After building, check the plate against a sign standard's rules, one line a rule; exit "
         "status 3 when one is outside (the file is still written)")
      ->check(CLI::IsMember(standards))
      ->option_text(names);
}

// Works on its own copy and returns it. `dotShapeGiven` is needed because the shape alone does not
// show whether the user chose it.
plate::PlateOptions WithPrintOptions(plate::PlateOptions options, const PrintOptions& print, bool dotShapeGiven) {
  // Two colours need the raised part as a body of its own.
  options.RaisedApart = print.Colours.has_value();
  if (print.Orient) options.Orient = *print.Orient;
  // Must follow the line that sets the orientation. --orient upright alone gives cones, while
  // --orient upright --dot-shape dome keeps the domes.
  if (options.Orient != plate::Orientation::Flat && !dotShapeGiven) options.Shape = plate::DotShape::Cone;
  // Screws and magnets are copied without a test, so an option not given also replaces what
  // `options` held.
  options.Screws = print.Screws;
  options.Magnets = print.Magnets;
  return options;
}

}  // namespace veltrane::cli
