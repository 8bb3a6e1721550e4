// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert action on a sign: text into cells, the print text into raised letters, both into
// one solid mesh, shown in the scene as the solid plate is.
#pragma once

#include <string>
#include <string_view>

#include "plate/cell_assembly.h"
#include "plate/conversion_state.h"
#include "plate/plate_options.h"
#include "plate/sign_plate.h"
#include "plate/text_layout.h"

namespace veltrane::plate {

// ConvertTextToSolid for the sign of `text` under signOptions.PrintText (or `text`), its letters
// in `font` (BuildSign): the status line is the conversion's status and SignStatus. Returns the
// sign, its warnings among it. Throws what BuildSign throws, leaving everything as it was.
Sign ConvertTextToSign(ConversionState& state, const PlateScene& plate, std::string_view text,
                       const TextOptions& options, const PlateOptions& plateOptions,
                       const SignOptions& signOptions, const shapes::Font& font, std::string& statusLine,
                       TextNotes* notes = nullptr);

}  // namespace veltrane::plate
