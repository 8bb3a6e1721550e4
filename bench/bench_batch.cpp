// SPDX-License-Identifier: GPL-3.0-or-later
// A batch of 500 door labels ("Room 100" to "Room 599", en-ueb-g2, solid plates at the ada size)
// made into a sheet: the labels checked and laid out, their plates built on 2 threads and on all
// the process may use, and placed on 250 x 210 mm beds as print jobs. The whole program, with the
// 3MF files written, and the 500 single runs beside it are timed by bench/batch_runs.sh.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_heap.h"
#include "batch/label_check.h"
#include "batch/label_list.h"
#include "sheet/label_plates.h"
#include "sheet/parallel_for.h"
#include "sheet/sheet_conversion.h"
#include "sheet/sheet_jobs.h"
#include "translate/louis_translator.h"

namespace {

using namespace veltrane;

const std::string& RoomList() {
  static const std::string list = [] {
    std::string text;
    for (int room = 100; room < 600; ++room) text += "Room " + std::to_string(room) + "\n";
    return text;
  }();
  return list;
}

const translate::LouisTranslator& Ueb() {
  static const translate::LouisTranslator translator("en-ueb-g2.ctb");
  return translator;
}

std::vector<core::PlacedCells> LaidOut(const batch::LabelList& list) {
  const batch::LabelLayout layout{&Ueb(), core::WrapMode::Words, 10};
  std::vector<core::PlacedCells> cells;
  for (const batch::Label& label : list.Labels) {
    batch::LaidOutLabel laid;
    if (batch::LayOutLabel(label, layout, laid)) throw std::runtime_error("a bad row");
    cells.push_back(std::move(laid.Cells));
  }
  return cells;
}

// Reading the list and checking and laying out every label.
void BM_CheckRooms(benchmark::State& state) {
  Ueb().Translate("warm");  // the table compiled once, as a run does before its labels
  for (auto _ : state) {
    const batch::LabelList list = batch::ReadLabelList(RoomList());
    benchmark::DoNotOptimize(LaidOut(list));
  }
}
BENCHMARK(BM_CheckRooms)->Unit(benchmark::kMillisecond);

// The 500 plates built on `threads` threads (0: all), then placed on beds as print jobs.
void BM_RoomPlatesOnBeds(benchmark::State& state) {
  const std::vector<core::PlacedCells> cells = LaidOut(batch::ReadLabelList(RoomList()));
  std::vector<const core::PlacedCells*> pointers;
  for (const core::PlacedCells& c : cells) pointers.push_back(&c);
  const batch::LabelList list = batch::ReadLabelList(RoomList());
  const auto threads = static_cast<unsigned>(state.range(0));
  std::size_t beds = 0;
  for (auto _ : state) {
    std::vector<scene::IndexedMesh> meshes = sheet::BuildSolidPlates(pointers, {}, threads);
    std::vector<sheet::SheetLabel> labels;
    for (std::size_t k = 0; k < meshes.size(); ++k) {
      labels.push_back(sheet::LabelOnSheet(
          list.Labels[k], std::make_shared<const scene::IndexedMesh>(std::move(meshes[k])),
          "en-ueb-g2.ctb", "ada"));
    }
    beds = sheet::SheetJobs(labels, {250, 210}, 5, "rooms").size();
    benchmark::DoNotOptimize(beds);
  }
  state.counters["beds"] = static_cast<double>(beds);
  state.counters["threads"] = threads ? threads : sheet::UsableThreads();
}
BENCHMARK(BM_RoomPlatesOnBeds)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return veltrane::bench::RunWithTunedHeap(argc, argv); }
