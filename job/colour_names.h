// SPDX-License-Identifier: GPL-3.0-or-later
// Colours as users name them: "#RRGGBB", or a CSS colour name common among filaments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "job/print_job.h"

namespace veltrane::job {

// "#RRGGBB" (hex digits in either case) or one of the names: black, white, gray (grey), silver,
// red, maroon, orange, yellow, gold, olive, lime, green, teal, cyan (aqua), blue, navy, purple,
// magenta (fuchsia), pink, brown, beige (in any case, as CSS defines them). Opaque; nothing for
// anything else.
std::optional<Colour> ParseColour(std::string_view text);

// "#RRGGBB" in capitals, the form 3MF's display colours take.
std::string ColourText(const Colour& colour);

// The name of `colour` when ParseColour knows one for it ("black"), else its ColourText.
std::string ColourName(const Colour& colour);

}  // namespace veltrane::job
