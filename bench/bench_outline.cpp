// SPDX-License-Identifier: GPL-3.0-or-later
// The outline analysis of a mesh shown whole (a sign, or any model the scene holds as one
// mesh): its edges found and matched (outline::SilhouetteEdges) for the solid plate of 1000
// cells as one mesh of about half a million facets, corner by corner as the preview hands it.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_cells.h"
#include "outline/silhouette_edges.h"
#include "plate/solid_plate.h"

namespace {

namespace core = veltrane::core;
namespace plate = veltrane::plate;

// Nine floats a triangle, of the solid plate of `cells` cells of ordinary text in rows of 10.
std::vector<float> Corners(std::size_t cells) {
  const core::PlacedCells placed = veltrane::bench::CellsOf(cells);
  const veltrane::scene::IndexedMesh mesh = plate::BuildSolidPlate(placed, {});
  std::vector<float> corners;
  corners.reserve(mesh.Triangles.size() * 9);
  for (const auto& triangle : mesh.Triangles) {
    for (std::uint32_t v : triangle) {
      const auto& p = mesh.Vertices[v];
      corners.insert(corners.end(), {p.x, p.y, p.z});
    }
  }
  return corners;
}

void BM_SilhouetteEdgesOfOneMesh(benchmark::State& state) {
  const std::vector<float> corners = Corners(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const veltrane::outline::SilhouetteEdges edges(corners);
    benchmark::DoNotOptimize(edges.Closed());
  }
  state.counters["facets"] = static_cast<double>(corners.size() / 9);
}

}  // namespace

BENCHMARK(BM_SilhouetteEdgesOfOneMesh)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
