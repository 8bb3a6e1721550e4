// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/sign_conversion.h"

#include "plate/solid_conversion.h"

namespace veltrane::plate {

Sign ConvertTextToSign(ConversionState& state, const PlateScene& plate, std::string_view text,
                       const TextOptions& options, const PlateOptions& plateOptions,
                       const SignOptions& signOptions, const shapes::Font& font, std::string& statusLine,
                       TextNotes* notes) {
  Sign sign;
  const WholeModel model = [&](const core::PlacedCells& cells, std::string& status) {
    sign = BuildSign(cells, text, plateOptions, signOptions, font);
    status = SignStatus(sign);
    return sign.Mesh;
  };
  ConvertTextToWhole(state, plate, text, options, model, statusLine, notes);
  return sign;
}

}  // namespace veltrane::plate
