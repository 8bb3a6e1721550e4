// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds random option values and cells to the solid plate's checker and builder. Values come
// from every range a user or a settings file can give: the presets, zero and negative zero,
// subnormals, tiny and huge values, the bounds and their neighbours, NaN and infinities, and
// arbitrary doubles. A plate either is refused with EPlateValue (or ENoBrailleCells), or it is a
// closed, oriented 2-manifold whose vertices are finite and distinct and whose every facet has
// an area, with no more facets than SolidPlateFacetBound counted. It stops on anything else, on
// EBrokenSolid above all: the checks before building let such a plate through.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/braille_cell.h"
#include "core/placed_cells.h"
#include "plate/plate_options.h"
#include "plate/solid_plate.h"

namespace {

using namespace veltrane;

// Inputs whose plate would take longer than a few milliseconds are left out: the checks on the
// facet count are made for them all the same.
constexpr std::uint64_t kMostFacetsBuilt = 150'000;

// A value in [a, b] or [b, a]; `a` itself when the two make no range.
double Between(FuzzedDataProvider& in, double a, double b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return a;
  return in.ConsumeFloatingPointInRange(std::min(a, b), std::max(a, b));
}

double Value(FuzzedDataProvider& in, double preset, double bound) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  switch (in.ConsumeIntegralInRange(0, 9)) {
    case 0: return preset;
    case 1: return Between(in, 0.0, 2 * preset);
    case 2: return in.ConsumeFloatingPointInRange(0.0, 1100.0);
    case 3: return std::pow(10.0, in.ConsumeFloatingPointInRange(-325.0, 4.0));
    case 4: {
      const double special[] = {0.0, -0.0, 4.9e-324, 2.2e-308, 1e-310, 1e-12, 1e-9, 1e-6,
                                0.01, plate::kMinFeature, plate::kMinBase, 1000.0,
                                std::nextafter(1000.0, kInf), 1e308, -1.0, kInf, -kInf,
                                std::numeric_limits<double>::quiet_NaN()};
      return special[in.ConsumeIntegralInRange<std::size_t>(0, std::size(special) - 1)];
    }
    case 5: return std::nextafter(bound, in.ConsumeBool() ? kInf : -kInf);
    case 6: return bound;
    case 7: return Between(in, 0.9 * bound, 1.1 * bound);
    case 8: return in.ConsumeFloatingPoint<double>();
    default: return in.ConsumeFloatingPointInRange(0.0, 10.0);
  }
}

plate::PlateOptions Options(FuzzedDataProvider& in) {
  plate::PlateOptions o;
  const auto& presets = plate::SizePresets();
  o.Size = presets[in.ConsumeIntegralInRange<std::size_t>(0, presets.size() - 1)].Size;
  o.Shape = in.ConsumeBool() ? plate::DotShape::Cone : plate::DotShape::Dome;
  o.CornerCut = in.ConsumeBool();
  const std::uint8_t which = in.ConsumeIntegral<std::uint8_t>();  // the values to change
  auto maybe = [&](int bit, double& field, double bound) {
    if (which & (1u << bit)) field = Value(in, field, bound);
  };
  maybe(0, o.Size.DotDiameter, o.Size.DotPitch - plate::kMinDotGap);
  maybe(1, o.Size.DotHeight, o.Size.DotDiameter / 2);
  maybe(2, o.Size.DotPitch, o.Size.DotDiameter + plate::kMinDotGap);
  maybe(3, o.Size.CellPitch, o.Size.DotPitch + o.Size.DotDiameter + plate::kMinDotGap);
  maybe(4, o.Size.LinePitch, 2 * o.Size.DotPitch + o.Size.DotDiameter + plate::kMinDotGap);
  maybe(5, o.Base, plate::kMinBase);
  maybe(6, o.Margin, plate::kMinFeature);
  if (which & 0x80) {
    o.CornerRadius = Value(in, 2.0, o.Margin);
    o.HoleDiameter = Value(in, 5.0, plate::kMinFeature);
  }
  if (in.ConsumeIntegralInRange(0, 15) == 0) o.ChordTolerance = Value(in, 0.01, 0.001);
  return o;
}

core::PlacedCells Cells(FuzzedDataProvider& in) {
  core::PlacedCells cells;
  const int count = in.ConsumeIntegralInRange(0, 24);
  const int spread = in.ConsumeIntegralInRange(1, 40);  // rows apart at most, blank ones between
  for (int k = 0; k < count; ++k) {
    core::PlacedCell cell;
    cell.Col = in.ConsumeIntegralInRange(0, 5);
    cell.Row = in.ConsumeIntegralInRange(0, spread - 1);
    cell.Cell = core::CellFromBits(in.ConsumeIntegralInRange<std::uint8_t>(0, 63));
    const bool taken = std::any_of(cells.begin(), cells.end(), [&](const core::PlacedCell& c) {
      return c.Col == cell.Col && c.Row == cell.Row;
    });
    if (!taken) cells.push_back(cell);
  }
  return cells;
}

void CheckMesh(const scene::IndexedMesh& mesh) {
  for (const auto& v : mesh.Vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) __builtin_trap();
  }
  // Every directed edge once, and its reverse once: closed, oriented, 2-manifold.
  std::unordered_map<std::uint64_t, int> edges;
  std::vector<bool> used(mesh.Vertices.size(), false);
  double volume = 0;
  for (const auto& t : mesh.Triangles) {
    if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) __builtin_trap();
    for (int k = 0; k < 3; ++k) {
      if (t[k] >= mesh.Vertices.size()) __builtin_trap();
      used[t[k]] = true;
      if (++edges[std::uint64_t{t[k]} << 32 | t[(k + 1) % 3]] > 1) __builtin_trap();
    }
    const auto& a = mesh.Vertices[t[0]];
    const auto& b = mesh.Vertices[t[1]];
    const auto& c = mesh.Vertices[t[2]];
    const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, uz = double{b.z} - a.z;
    const double vx = double{c.x} - a.x, vy = double{c.y} - a.y, vz = double{c.z} - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    if (nx == 0 && ny == 0 && nz == 0) __builtin_trap();
    volume += double{a.x} * nx + double{a.y} * ny + double{a.z} * nz;
  }
  for (const auto& [edge, uses] : edges) {
    const std::uint64_t reverse = (edge & 0xFFFFFFFFu) << 32 | edge >> 32;
    if (!edges.count(reverse)) __builtin_trap();
  }
  if (std::find(used.begin(), used.end(), false) != used.end()) __builtin_trap();
  if (!(volume > 0)) __builtin_trap();
  // No two vertices at one place: a slicer would weld them into an edge of four facets.
  std::vector<std::tuple<float, float, float>> places;
  places.reserve(mesh.Vertices.size());
  for (const auto& v : mesh.Vertices) places.emplace_back(v.x, v.y, v.z);
  std::sort(places.begin(), places.end());
  if (std::adjacent_find(places.begin(), places.end()) != places.end()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const plate::PlateOptions options = Options(in);
  const core::PlacedCells cells = Cells(in);
  try {
    plate::CheckPlateOptions(options);
  } catch (const plate::EPlateValue&) {
    return 0;
  }
  const std::uint64_t bound = plate::SolidPlateFacetBound(cells, options);
  if (bound > kMostFacetsBuilt) return 0;
  scene::IndexedMesh mesh;
  try {
    mesh = plate::BuildSolidPlate(cells, options);
  } catch (const plate::EBrokenSolid&) {
    __builtin_trap();
  } catch (const plate::EPlateValue&) {
    return 0;
  } catch (const plate::ENoBrailleCells&) {
    return 0;
  }
  if (mesh.Triangles.size() > bound) __builtin_trap();
  CheckMesh(mesh);
  return 0;
}
