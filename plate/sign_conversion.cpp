// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/sign_conversion.h"

#include <optional>
#include <utility>

#include "plate/solid_conversion.h"

namespace veltrane::plate {

Sign ConvertTextToSign(ConversionState& state, const PlateScene& plate, std::string_view text,
                       const TextOptions& options, const PlateOptions& plateOptions,
                       const SignOptions& signOptions, const shapes::Font& font, std::string& statusLine,
                       TextNotes* notes) {
  Sign sign;
  std::optional<SignPlan> planned;
  const WholeModel model = [&](const core::PlacedCells& cells, std::string& status,
                               const core::CancelFlag& cancel) {
    planned = PlanSign(cells, text, plateOptions, signOptions, font);
    cancel.Check();
    sign = BuildSign(*planned, plateOptions, cancel);
    status = SignStatus(sign);
    return static_cast<const PlateModel&>(sign);
  };
  // Shown as the solid plate is: the plate with its letters as one mesh, and one dot mesh
  // standing at every dot's place; in two colours the letters are a mesh of their own, drawn in
  // the raised part's colour with the dots.
  const WholeModelPreview preview = [&](const core::PlacedCells&, const core::CancelFlag& cancel) {
    ReliefPlan base = planned->Plan;
    WholePreview shown;
    for (const RaisedDots& dots : base.Dots) {
      for (const shapes::Point2 p : dots.Centres) {
        shown.Dots.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(base.Base)});
      }
    }
    base.Dots.clear();
    if (plateOptions.RaisedApart) {
      ReliefParts parts = BuildReliefParts(base, cancel);
      shown.Base = std::move(parts.Plate);
      shown.Raised = std::move(parts.Raised);
      shown.Apart = true;
    } else {
      shown.Base = BuildRelief(base, cancel);
    }
    shown.Dot = PreviewDot(plateOptions);
    return shown;
  };
  ConvertTextToWhole(state, plate, text, options, model, statusLine, notes, preview);
  return sign;
}

}  // namespace veltrane::plate
