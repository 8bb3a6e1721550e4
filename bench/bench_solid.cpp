// SPDX-License-Identifier: GPL-3.0-or-later
// The solid plate of 1000 and of 10,000 cells, built and written as binary STL and as 3MF, beside
// the ASCII export of the tiles plate of about 1000 cells.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_heap.h"
#include "bench_cells.h"
#include "formats/binary_stl.h"
#include "formats/ascii_stl.h"
#include "formats/three_mf.h"
#include "null_file.h"
#include "core/layout.h"
#include "core/translator.h"
#include "plate/print_jobs.h"
#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "plate/solid_plate.h"
#include "scene/scene_object.h"

namespace {

namespace core = veltrane::core;
namespace plate = veltrane::plate;
namespace formats = veltrane::formats;
namespace scene = veltrane::scene;
namespace job = veltrane::job;

std::string Text() {
  // "Hello world 2024 " is 22 cells (a capital sign and four number signs among them).
  std::string text;
  for (int i = 0; i < 46; ++i) text += "Hello world 2024 ";
  return text;
}

using veltrane::bench::CellsOf;

const core::PlacedCells& Cells(std::size_t count) {
  static const core::PlacedCells thousand = CellsOf(1000), tenThousand = CellsOf(10000);
  return count == 1000 ? thousand : tenThousand;
}

// The solid plate's job, as Save and veltrane-cli hand it to the writers.
job::PrintJob SolidJob(scene::IndexedMesh mesh) {
  const plate::PlateOptions options;
  return plate::SolidPlateJob(std::make_shared<const scene::IndexedMesh>(std::move(mesh)),
                              plate::PlateMetadata("Hello world", nullptr, &options.Size));
}

// The tiles plate from the real part files, of the 1000-cell text.
struct Plates {
  veltrane::scene::TGLScene Scene;
  plate::ConversionState State;

  Plates() {
    plate::PartLibrary parts(VELTRANE_DATA_DIR);
    const plate::PlateScene scene{&Scene.Objects(), nullptr, nullptr, &parts};
    std::string status;
    plate::ConvertText(State, scene, Text(), status);
  }
};

Plates& ThePlates() {
  static Plates plates;
  return plates;
}

using veltrane::bench::NullFile;

void BM_TilesAsciiExport(benchmark::State& state) {
  const Plates& plates = ThePlates();
  const NullFile out;
  for (auto _ : state) formats::WriteAsciiStlTo(out.Get(), plate::TilesPlateJob(plates.State.FreeForms, {}));
  state.counters["cells"] = static_cast<double>(plates.State.Cells.size());
  state.counters["bytes"] =
      static_cast<double>(formats::AsciiStlText(plate::TilesPlateJob(plates.State.FreeForms, {})).size());
}
BENCHMARK(BM_TilesAsciiExport)->Unit(benchmark::kMillisecond);

void BM_SolidBuild(benchmark::State& state) {
  const core::PlacedCells& cells = Cells(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const scene::IndexedMesh mesh = plate::BuildSolidPlate(cells, {});
    benchmark::DoNotOptimize(mesh.Triangles.data());
  }
}
BENCHMARK(BM_SolidBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SolidBuildAndBinaryStl(benchmark::State& state) {
  const core::PlacedCells& cells = Cells(static_cast<std::size_t>(state.range(0)));
  const NullFile out;
  std::size_t facets = 0;
  for (auto _ : state) {
    const job::PrintJob job = SolidJob(plate::BuildSolidPlate(cells, {}));
    formats::WriteBinaryStlTo(out.Get(), job);
    facets = job::TriangleCount(job);
  }
  state.counters["facets"] = static_cast<double>(facets);
  state.counters["bytes"] = static_cast<double>(84 + 50 * facets);
}
BENCHMARK(BM_SolidBuildAndBinaryStl)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Built and written as 3MF: the model's text made and deflated by libdeflate in pieces on the
// threads the process may use (taskset pins them).
void BM_SolidBuildAndThreeMf(benchmark::State& state) {
  const core::PlacedCells& cells = Cells(static_cast<std::size_t>(state.range(0)));
  const NullFile out;
  for (auto _ : state) formats::WriteThreeMfTo(out.Get(), SolidJob(plate::BuildSolidPlate(cells, {})));
  state.counters["bytes"] = static_cast<double>(formats::ThreeMfBytes(SolidJob(plate::BuildSolidPlate(cells, {}))).size());
}
BENCHMARK(BM_SolidBuildAndThreeMf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return veltrane::bench::RunWithTunedHeap(argc, argv); }
