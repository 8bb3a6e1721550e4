// SPDX-License-Identifier: GPL-3.0-or-later
// How a plate is printed and mounted: which way it lies on the bed, the countersunk screw holes
// at its ends and the magnets' pockets in its back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrane::plate {

// How the plate lies on the printer's bed: flat on its back, standing on its bottom edge, or
// leaning back from that edge at kTiltAngle degrees to the bed. A standing plate is fused to a
// foot along its bottom edge that keeps it standing without supports.
enum class Orientation { Flat, Upright, Tilted };
inline constexpr double kTiltAngle = 75;  // degrees between the bed and the plate's face

// "flat", "upright", "tilted"; nothing for anything else.
std::optional<Orientation> FindOrientation(std::string_view name);
std::string OrientationName(Orientation orientation);

// A countersunk screw with a 90 degree head: the hole's bore and the countersink's diameter at
// the plate's face, each with the allowance a printed hole needs.
struct ScrewSize {
  std::string Name;  // "M3", "M4", or the screw's diameter: "3.5 mm"
  double Bore = 0;
  double Head = 0;
  // How deep the countersink reaches into the plate.
  double SinkDepth() const { return (Head - Bore) / 2; }
};

// A printed hole comes out smaller than drawn: the allowance added to a screw's nominal bore.
inline constexpr double kScrewClearance = 0.4;
// What a countersink takes beyond the head's diameter.
inline constexpr double kHeadAllowance = 0.3;
// The least straight bore left under a countersink.
inline constexpr double kMinScrewBore = 0.5;

// "M3" (bore 3.4, head 6.3: ISO 7046 and ISO 10642 heads of 6 mm at most), "M4" (bore 4.5, head
// 8.7), or a screw's diameter D in millimetres from 1 to 10 ("3.5": bore D + 0.4, head 2 D +
// 0.3, as wood screws' heads are about twice their diameter). Nothing for anything else.
std::optional<ScrewSize> FindScrewSize(std::string_view name);

// A round magnet, as its maker gives it: diameter by height.
struct MagnetSize {
  double Diameter = 0;
  double Height = 0;
};

// The pocket's allowance over the magnet, in its diameter and in its depth, and the least
// plate left above a pocket.
inline constexpr double kMagnetFit = 0.2;
inline constexpr double kMinAboveMagnet = 0.8;

// "DxH" in millimetres ("6x2", "10 x 3", "X" in either case); nothing for anything else.
std::optional<MagnetSize> ParseMagnetSize(std::string_view text);

// "6 x 2 mm".
std::string MagnetText(const MagnetSize& magnet);

}  // namespace veltrane::plate
