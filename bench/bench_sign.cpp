// SPDX-License-Identifier: GPL-3.0-or-later
// A four-line door sign ("ROOM 101" over "CONFERENCE" in raised capitals, their grade 2 braille
// below) and the calibration card, each built and written as 3MF, side by side with the solid
// plate of the same braille. The table is compiled and the font opened once, before the runs,
// as the programs do for a session; opening the font is timed on its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_heap.h"
#include "core/layout.h"
#include "formats/three_mf.h"
#include "null_file.h"
#include "plate/calibration_card.h"
#include "plate/print_jobs.h"
#include "plate/sign_plate.h"
#include "plate/solid_plate.h"
#include "translate/louis_translator.h"

namespace {

using namespace veltrane;

constexpr char kText[] = "Room 101\nConference";
constexpr char kPrint[] = "ROOM 101\nCONFERENCE";

using veltrane::bench::NullFile;

// The door sign's braille in en-ueb-g2, words kept whole in rows of 12 cells.
const core::PlacedCells& DoorCells() {
  static const core::PlacedCells cells = [] {
    const translate::LouisTranslator translator("en-ueb-g2.ctb");
    core::LayoutState state;
    state.ColLength = 12;
    core::PlacedCells placed;
    core::LayOutLines(state, translator.Translate(kText).Lines, core::WrapMode::Words,
                      [&placed](const core::PlacedCell& cell) { placed.push_back(cell); });
    return placed;
  }();
  return cells;
}

// The card's braille: as many full cells, in as many rows, as the ada card holds.
const core::PlacedCells& CardCells() {
  static const core::PlacedCells cells = [] {
    core::PlacedCells placed;
    const std::size_t rows = plate::CalibrationRows({}).size();
    for (std::size_t row = 0; row < rows; ++row) {
      for (int col = 0; col < plate::kCalibrationCells; ++col) {
        core::PlacedCell cell;
        for (int dot = 1; dot <= 6; ++dot) cell.Cell.SetDot(dot, 1);
        cell.Row = static_cast<std::int32_t>(row);
        cell.Col = col;
        placed.push_back(cell);
      }
    }
    return placed;
  }();
  return cells;
}

const shapes::Font& SignFont() {
  static const shapes::Font font = plate::OpenSignFont("");
  return font;
}

// The model as veltrane-cli hands it to the 3MF writer.
veltrane::job::PrintJob Job(const scene::IndexedMesh& mesh, const std::string& title) {
  veltrane::job::ObjectMetadata metadata;
  metadata.Title = title;
  return plate::OnePartJob(std::make_shared<const scene::IndexedMesh>(mesh), metadata, title, plate::kPlateMaterial);
}

void Report(benchmark::State& state, const scene::IndexedMesh& mesh, const std::string& title) {
  state.counters["facets"] = static_cast<double>(mesh.Triangles.size());
  state.counters["bytes"] = static_cast<double>(formats::ThreeMfBytes(Job(mesh, title)).size());
}

void BM_DoorSignThreeMf(benchmark::State& state) {
  plate::SignOptions options;
  options.PrintText = kPrint;
  const NullFile out;
  plate::Sign sign;
  for (auto _ : state) {
    sign = plate::BuildSign(DoorCells(), kText, {}, options, SignFont());
    formats::WriteThreeMfTo(out.Get(), Job(sign.Mesh, kPrint));
  }
  Report(state, sign.Mesh, kPrint);
}
BENCHMARK(BM_DoorSignThreeMf)->Unit(benchmark::kMillisecond);

void BM_DoorSolidPlateThreeMf(benchmark::State& state) {
  const NullFile out;
  scene::IndexedMesh mesh;
  for (auto _ : state) {
    mesh = plate::BuildSolidPlate(DoorCells(), {});
    formats::WriteThreeMfTo(out.Get(), Job(mesh, kText));
  }
  Report(state, mesh, kText);
}
BENCHMARK(BM_DoorSolidPlateThreeMf)->Unit(benchmark::kMillisecond);

void BM_CalibrationCardThreeMf(benchmark::State& state) {
  const NullFile out;
  plate::CalibrationCard card;
  for (auto _ : state) {
    card = plate::BuildCalibrationCard({}, SignFont(), plate::kMinLetterDepth);
    formats::WriteThreeMfTo(out.Get(), Job(card.Mesh, "Calibration card"));
  }
  Report(state, card.Mesh, "Calibration card");
}
BENCHMARK(BM_CalibrationCardThreeMf)->Unit(benchmark::kMillisecond);

void BM_CardSolidPlateThreeMf(benchmark::State& state) {
  const NullFile out;
  scene::IndexedMesh mesh;
  for (auto _ : state) {
    mesh = plate::BuildSolidPlate(CardCells(), {});
    formats::WriteThreeMfTo(out.Get(), Job(mesh, "Calibration card"));
  }
  Report(state, mesh, "Calibration card");
}
BENCHMARK(BM_CardSolidPlateThreeMf)->Unit(benchmark::kMillisecond);

// What a first sign of a session adds: fontconfig's lookup and the font file read and opened.
void BM_OpenSignFont(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(plate::OpenSignFont(""));
}
BENCHMARK(BM_OpenSignFont)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return veltrane::bench::RunWithTunedHeap(argc, argv); }
