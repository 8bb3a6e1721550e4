// SPDX-License-Identifier: GPL-3.0-or-later
// The solid plate of about 1000 cells, built and written as binary STL and as 3MF, side by side
// with today's ASCII export of the tiles plate of the same text.
#include <benchmark/benchmark.h>

#include <string>

#include "formats/solid_stl.h"
#include "formats/stl_export.h"
#include "formats/three_mf.h"
#include "null_file.h"
#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "plate/solid_plate.h"
#include "scene/scene_object.h"

namespace {

namespace plate = veltrane::plate;
namespace formats = veltrane::formats;

std::string Text() {
  // "Hello world 2024 " is 22 cells (a capital sign and four number signs among them).
  std::string text;
  for (int i = 0; i < 46; ++i) text += "Hello world 2024 ";
  return text;
}

// The tiles plate from the real part files; its cells serve the solid plate too.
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
  for (auto _ : state) formats::WriteAsciiStlTo(out.Get(), plates.State.FreeForms);
  state.counters["cells"] = static_cast<double>(plates.State.Cells.size());
  state.counters["bytes"] = static_cast<double>(formats::AsciiStlText(plates.State.FreeForms).size());
}
BENCHMARK(BM_TilesAsciiExport)->Unit(benchmark::kMillisecond);

void BM_SolidBuild(benchmark::State& state) {
  const Plates& plates = ThePlates();
  for (auto _ : state) {
    const veltrane::scene::IndexedMesh mesh = plate::BuildSolidPlate(plates.State.Cells, {});
    benchmark::DoNotOptimize(mesh.Triangles.data());
  }
}
BENCHMARK(BM_SolidBuild)->Unit(benchmark::kMillisecond);

void BM_SolidBuildAndBinaryStl(benchmark::State& state) {
  const Plates& plates = ThePlates();
  const NullFile out;
  std::size_t facets = 0;
  for (auto _ : state) {
    const veltrane::scene::IndexedMesh mesh = plate::BuildSolidPlate(plates.State.Cells, {});
    formats::WriteBinaryStlTo(out.Get(), mesh);
    facets = mesh.Triangles.size();
  }
  state.counters["facets"] = static_cast<double>(facets);
  state.counters["bytes"] = static_cast<double>(84 + 50 * facets);
}
BENCHMARK(BM_SolidBuildAndBinaryStl)->Unit(benchmark::kMillisecond);

void SolidBuildAndThreeMf(benchmark::State& state, formats::ThreeMfDeflate how) {
  const Plates& plates = ThePlates();
  const NullFile out;
  for (auto _ : state) {
    const veltrane::scene::IndexedMesh mesh = plate::BuildSolidPlate(plates.State.Cells, {});
    formats::WriteThreeMfTo(out.Get(), mesh, "Hello world", how);
  }
  const veltrane::scene::IndexedMesh mesh = plate::BuildSolidPlate(plates.State.Cells, {});
  state.counters["bytes"] = static_cast<double>(formats::ThreeMfBytes(mesh, "Hello world", how).size());
}

// The model deflated by the line coder (the default).
void BM_SolidBuildAndThreeMf(benchmark::State& state) {
  SolidBuildAndThreeMf(state, formats::ThreeMfDeflate::kLineCoded);
}
BENCHMARK(BM_SolidBuildAndThreeMf)->Unit(benchmark::kMillisecond);

// The same package with the model deflated by zlib at level 1, as before the line coder.
void BM_SolidBuildAndThreeMfZlib(benchmark::State& state) {
  SolidBuildAndThreeMf(state, formats::ThreeMfDeflate::kZlib);
}
BENCHMARK(BM_SolidBuildAndThreeMfZlib)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
