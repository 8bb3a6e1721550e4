// SPDX-License-Identifier: GPL-3.0-or-later
// How the window's plates are printed and mounted, as it keeps them between runs (QSettings
// "Quorvel"/"Veltrane", group "Printing"): two colours and which, standing or flat, screw holes,
// magnets, and the sign standard a Convert checks against.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

#include "job/print_job.h"
#include "plate/plate_options.h"
#include "plate/print_jobs.h"
#include "rules/sign_rules.h"

namespace veltrane::ui {

// The choices beside the plate options (which hold the orientation, the screws and the magnets).
struct PrintChoices {
  bool TwoColours = false;
  job::Colour PlateColour{0, 0, 0, 255};
  job::Colour RaisedColour{255, 255, 255, 255};
  std::string CheckStandard;  // a standard's name ("ada"), empty: none

  // The colours when TwoColours.
  std::optional<plate::PlateColours> Colours() const;
  // The standard, or null.
  const rules::Standard* Standard() const;
};

// The kept choices: into `options` the orientation, the screws and the magnets (RaisedApart
// as TwoColours), and the rest returned. A kept value that cannot be read (an old or edited
// settings file) is reset to its default in the settings, and each reset is described in
// `resets`, one sentence each. The values are checked against the plate by the caller.
PrintChoices LoadPrintChoices(plate::PlateOptions& options, QStringList* resets);

// Keeps `choices` and the orientation, screws and magnets of `options`.
void StorePrintChoices(const PrintChoices& choices, const plate::PlateOptions& options);

// The print choices in effect, for the status line: "Printing: upright on a foot, screw holes
// M3, magnets 6 x 2 mm."; empty when the plate lies flat in one colour with no mounting. The
// colours are said on a line of their own (plate::ColoursText).
QString PrintChoicesText(const plate::PlateOptions& options);

}  // namespace veltrane::ui
