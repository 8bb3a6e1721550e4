// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/dot_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltrane::plate {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMaxRingVertices = kMaxArcSteps;
// The finest step: 1/128 of a turn. It leaves a chord 0.05 mm off a circle of 166 mm radius,
// finer than a printer lays a line; every circle up to 33 mm radius keeps the tolerance's step.
constexpr double kMinArcStep = 2 * kPi / kMaxArcSteps;

}  // namespace

double ArcStep(double radius, double tolerance) {
  if (tolerance >= radius) return kPi / 2;
  return std::max(2 * std::acos(1 - tolerance / radius), kMinArcStep);
}

int RingCount(double radius, double tolerance) {
  const double n = std::ceil(2 * kPi / ArcStep(radius, tolerance));
  const int count = static_cast<int>(std::min<double>(n, kMaxRingVertices));
  return std::max(8, (count + 3) / 4 * 4);
}

std::vector<std::pair<double, double>> DotProfile(const PlateOptions& options) {
  const double r = options.Size.DotDiameter / 2, h = options.Size.DotHeight;
  const double tol = options.ChordTolerance;
  std::vector<std::pair<double, double>> profile;
  // An arc of the circle (0, centreZ) of `radius` from polar angle `from` up to the apex.
  auto arc = [&](double radius, double centreZ, double from) {
    int segments = std::max(2, static_cast<int>(std::ceil(from / ArcStep(radius, tol))));
    // Steps shorter than half the tolerance add only slivers (the tip of a low cone turns
    // through a few thousandths of a millimetre), which 32-bit coordinates fold up.
    segments = std::min(segments, std::max(1, static_cast<int>(radius * from / (tol / 2))));
    for (int k = 1; k < segments; ++k) {
      const double a = from * (1 - static_cast<double>(k) / segments);
      profile.emplace_back(radius * std::sin(a), centreZ + radius * std::cos(a));
    }
  };
  if (options.Shape == DotShape::Dome) {
    const double sphere = (r * r + h * h) / (2 * h);
    arc(sphere, h - sphere, std::atan2(r, sphere - h));
  } else {
    // A straight side from the foot, tangent to the tip sphere.
    const double tip = kConeTipRatio * std::min(r, h);
    const double centreZ = h - tip;
    const double toFoot = std::atan2(-centreZ, r);
    const double distance = std::hypot(r, centreZ);
    const double tangent = toFoot + std::acos(tip / distance);
    profile.emplace_back(tip * std::cos(tangent), centreZ + tip * std::sin(tangent));
    arc(tip, centreZ, kPi / 2 - tangent);
  }
  // A ring within half the tolerance of the axis is the apex itself (a low cone meets its tip
  // sphere a micrometre from the axis): left out, it leaves no sliver round the apex.
  std::erase_if(profile, [tol](const std::pair<double, double>& point) { return point.first < tol / 2; });
  return profile;
}

// Two rings are joined in order of angle.
DotMesh BuildDotMesh(const PlateOptions& options) {
  const double r = options.Size.DotDiameter / 2;
  DotMesh dot;
  const double tolerance = options.ChordTolerance;
  struct RingPlace {
    std::uint32_t First;
    std::uint32_t Count;
  };
  std::vector<RingPlace> rings;
  auto ring = [&](double radius, double z, int count) {
    rings.push_back({static_cast<std::uint32_t>(dot.Offsets.size()), static_cast<std::uint32_t>(count)});
    for (int k = 0; k < count; ++k) {
      const double a = (k + 0.5) * 2 * kPi / count;
      dot.Offsets.push_back({radius * std::cos(a), radius * std::sin(a), z});
    }
  };
  int count = RingCount(r, tolerance);
  dot.RingSize = static_cast<std::size_t>(count);
  ring(r, 0, count);
  for (const auto& [radius, z] : DotProfile(options)) {
    count = std::min(count, RingCount(radius, tolerance));
    ring(radius, z, count);
  }
  const auto apex = static_cast<std::uint32_t>(dot.Offsets.size());
  dot.Offsets.push_back({0, 0, options.Size.DotHeight});
  for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
    const RingPlace low = rings[k], high = rings[k + 1];
    auto lowAt = [&](std::uint32_t i) { return low.First + i % low.Count; };
    auto highAt = [&](std::uint32_t j) { return high.First + j % high.Count; };
    std::uint32_t i = 0, j = 0;
    while (i < low.Count || j < high.Count) {
      // The next vertex of either ring, as a fraction of the turn: the nearer one goes first.
      const bool lowNext = j == high.Count || (i < low.Count && (i + 1.5) * high.Count <= (j + 1.5) * low.Count);
      if (lowNext) {
        dot.Side.push_back({lowAt(i), lowAt(i + 1), highAt(j)});
        ++i;
      } else {
        dot.Side.push_back({lowAt(i), highAt(j + 1), highAt(j)});
        ++j;
      }
    }
  }
  const RingPlace top = rings.back();
  for (std::uint32_t q = 0; q < top.Count; ++q) {
    dot.Side.push_back({top.First + q, top.First + (q + 1) % top.Count, apex});
  }
  return dot;
}

}  // namespace veltrane::plate
