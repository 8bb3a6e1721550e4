// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/mounting.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "plate/plate_options.h"

namespace veltrane::plate {
namespace {

// Turns the texts for orientation, screws and magnets into values, and checks that a plate's base
// can hold the chosen mounting. The parsers return nothing for text they do not accept, while
// CheckMounting throws EPlateValue with a message for the user. Sizes pass through Millimetres,
// which accepts a number only if it fills the whole trimmed text.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// A whole text as a finite number of millimetres.
std::optional<double> Millimetres(std::string_view text) {
  text = Trimmed(text);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end test is what refuses "3mm";
  // it also reads "inf" and "nan", which isfinite turns away.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string Figure(double value) {
  std::string text = MmText(value);
  return text.substr(0, text.size() - 3);  // without " mm"
}

}  // namespace

std::optional<Orientation> FindOrientation(std::string_view name) {
  if (name == "flat") return Orientation::Flat;
  if (name == "upright") return Orientation::Upright;
  if (name == "tilted") return Orientation::Tilted;
  return std::nullopt;
}

std::string OrientationName(Orientation orientation) {
  switch (orientation) {
    case Orientation::Flat: return "flat";
    case Orientation::Upright: return "upright";
    case Orientation::Tilted: return "tilted";
  }
  return {};
}

std::optional<ScrewSize> FindScrewSize(std::string_view name) {
  name = Trimmed(name);
  if (name == "M3" || name == "m3") return ScrewSize{"M3", 3 + kScrewClearance, 6 + kHeadAllowance};
  // The bore's 0.5 is written out here, so a change to kScrewClearance moves the other sizes but
  // leaves M4 at 4.5.
  if (name == "M4" || name == "m4") return ScrewSize{"M4", 4 + 0.5, 8.4 + kHeadAllowance};
  const std::optional<double> d = Millimetres(name);
  // The range applies to the nominal diameter, before allowances: "3.5" gives a bore of 3.9 and a
  // head of 7.3.
  if (!d || *d < 1 || *d > 10) return std::nullopt;
  return ScrewSize{MmText(*d), *d + kScrewClearance, 2 * *d + kHeadAllowance};
}

std::optional<MagnetSize> ParseMagnetSize(std::string_view text) {
  // Only the first x splits the text, so "6x2x1" fails because "2x1" is no number. Sizes are not
  // range-checked here; CheckMounting does that.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<double> d = Millimetres(text.substr(0, x));
  const std::optional<double> h = Millimetres(text.substr(x + 1));
  if (!d || !h) return std::nullopt;
  return MagnetSize{*d, *h};
}

std::string MagnetText(const MagnetSize& magnet) {
  return Figure(magnet.Diameter) + " x " + MmText(magnet.Height);
}

// The mounting's share of CheckPlateOptions: what the base alone decides.
void CheckMounting(const PlateOptions& options) {
  if (options.Screws) {
    const ScrewSize& screw = *options.Screws;
    // Stated as the negation of what is valid, so a NaN, which fails every comparison, is refused
    // too.
    if (!(screw.Bore > 0 && screw.Head > screw.Bore && screw.Head <= 30)) {
      throw EPlateValue("Screw holes " + screw.Name + " need a bore of more than 0 and a head wider than it, at most 30 mm");
    }
    if (options.HoleDiameter > 0) {
      throw EPlateValue("A key-ring hole and screw holes would both take the plate's left end: choose one");
    }
    // For M3 the sink is (6.3 - 3.4) / 2 = 1.45, so the base must be at least 1.95 mm. The 1e-9
    // below lets a base of exactly that size pass despite rounding.
    const double least = screw.SinkDepth() + kMinScrewBore;
    if (options.Base < least - 1e-9) {
      throw EPlateValue("Screw holes " + screw.Name + " need a base of at least " + MmText(least) +
                        ": their countersunk heads sink " + MmText(screw.SinkDepth()) + " into the plate");
    }
  }
  if (options.Magnets) {
    const MagnetSize& magnet = *options.Magnets;
    if (!(magnet.Diameter >= 1 && magnet.Diameter <= 50 && magnet.Height > 0 && magnet.Height <= 20)) {
      throw EPlateValue("Magnets " + MagnetText(magnet) +
                        " cannot be held: a magnet from 1 to 50 mm across and at most 20 mm high fits");
    }
    // A 6 x 2 magnet needs a pocket 2.2 deep and so a base of 3 mm.
    const double depth = magnet.Height + kMagnetFit;
    const double least = depth + kMinAboveMagnet;
    if (options.Base < least - 1e-9) {
      throw EPlateValue("Magnets " + MagnetText(magnet) + " need a base of at least " + MmText(least) +
                        ": their pockets are " + MmText(depth) + " deep and leave " + MmText(kMinAboveMagnet) +
                        " of plate above them");
    }
  }
}

}  // namespace veltrane::plate
