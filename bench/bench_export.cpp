// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII STL export of a 1000-cell plate against a straightforward writer of the same facet
// layout that formats every number with std::to_chars, side by side.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "scene/scene_object.h"
#include "formats/ascii_stl.h"
#include "formats/point_transform.h"
#include "plate/print_jobs.h"

namespace {

// The tiles plate as Save hands it to the writer.
veltrane::job::PrintJob TilesJob(const veltrane::plate::FreeFormList& freeForms) {
  return veltrane::plate::TilesPlateJob(freeForms, {});
}

using veltrane::scene::TGLFreeForm;

// A plate of about 1000 cells built from the real part files.
struct Plate {
  // Declared before State, so it is destroyed after it: the conversion is given this scene's
  // objects as its root, and State.FreeForms holds plain pointers to the instances.
  veltrane::scene::TGLScene Scene;
  veltrane::plate::ConversionState State;
  // Triangles summed over all instances; zero is what Ready takes as a failed load.
  std::size_t Facets = 0;

  Plate() {
    // The library lives only as long as this constructor, so whatever the benchmarks read from the
    // instances later has to hold without it.
    veltrane::plate::PartLibrary parts(VELTRANE_DATA_DIR);
    const veltrane::plate::PlateScene plate{&Scene.Objects(), nullptr, nullptr, &parts};
    // 46 repeats of 22 cells make 1012 cells.
    std::string text;
    // "Hello world 2024 " is 22 cells (a capital sign and four number signs among them).
    for (int i = 0; i < 46; ++i) text += "Hello world 2024 ";
    std::string status;
    veltrane::plate::ConvertText(State, plate, text, status);
    for (TGLFreeForm* instance : State.FreeForms) {
      // The list holds three points per triangle, so 36 points count as 12 facets.
      Facets += static_cast<std::size_t>(veltrane::scene::CollectTriangles(*instance).Count() / 3);
    }
  }
};

// Built on the first call and then shared, so every benchmark here exports the same plate.
Plate& ThePlate() {
  static Plate plate;
  return plate;
}

// Has to be called before the timing loop: the first call converts the whole text, which must not
// count as export time. On false the error is already set and the caller returns without looping.
bool Ready(benchmark::State& state) {
  if (ThePlate().Facets == 0) {
    state.SkipWithError("the part files gave no triangles");
    return false;
  }
  state.counters["instances"] = static_cast<double>(ThePlate().State.FreeForms.size());
  state.counters["facets"] = static_cast<double>(ThePlate().Facets);
  return true;
}

// The baseline: one std::string, every number through std::to_chars.
void AppendNumbers(std::string& out, const veltrane::scene::TAffineVector& v) {
  // At six significant digits the longest float, such as -1.23457e-38, takes 12 characters, so the
  // buffer cannot run out and only the end pointer is needed.
  char buf[64];
  for (float c : {v.x, v.y, v.z}) {
    const auto end = std::to_chars(buf, buf + sizeof buf, c, std::chars_format::general, 6).ptr;
    out.append(buf, end);
    // The space follows the third number too, so 1, 0.5, 0 gives "1 0.5 0 " before the line end.
    out += ' ';
  }
  out += "\r\n";
}

std::string BaselineStlText(const std::vector<TGLFreeForm*>& freeForms) {
  using namespace veltrane::scene;
  using namespace veltrane::formats;
  std::string out = "solid braille\r\n";
  for (TGLFreeForm* instance : freeForms) {
    const TAffineVectorList list = CollectTriangles(*instance);
    // Steps by whole triangles; with 7 points t takes 0 and 3, and the seventh point is left out.
    for (int t = 0; t + 2 < list.Count(); t += 3) {
      const TAffineVector p1 = list[t], p2 = list[t + 1], p3 = list[t + 2];
      out += "facet normal ";
      AppendNumbers(out, PlaneNormal(p1, p2, p3));
      out += "outer loop \r\n";
      const TMatrix4f m = instance->WorldMatrix();
      for (const TAffineVector& p : {p1, p2, p3}) {
        out += "vertex ";
        AppendNumbers(out, TransformPoint(p, m));
      }
      out += " endloop \r\n endfacet \r\n";
    }
  }
  // The closing line gets no line end, unlike the lines before it.
  out += "endsolid braille";
  return out;
}

void BM_BaselineToChars(benchmark::State& state) {
  if (!Ready(state)) return;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = BaselineStlText(ThePlate().State.FreeForms);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_BaselineToChars)->Unit(benchmark::kMillisecond);

void BM_AsciiStlText(benchmark::State& state) {
  if (!Ready(state)) return;
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The job is built anew in each iteration, so its cost is part of the measured time.
    const std::string text = veltrane::formats::AsciiStlText(TilesJob(ThePlate().State.FreeForms));
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_AsciiStlText)->Unit(benchmark::kMillisecond);

// The export as the program runs it, into /dev/null.
void BM_WriteAsciiStlTo(benchmark::State& state) {
  if (!Ready(state)) return;
  const int fd = ::open("/dev/null", O_WRONLY);
  // Measured once, ahead of the loop, to turn iterations into bytes; the rate holds as long as
  // both export calls produce the same text.
  const std::size_t size = veltrane::formats::AsciiStlText(TilesJob(ThePlate().State.FreeForms)).size();
  for (auto _ : state) veltrane::formats::WriteAsciiStlTo(fd, TilesJob(ThePlate().State.FreeForms));
  ::close(fd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(size));
}
BENCHMARK(BM_WriteAsciiStlTo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
