// SPDX-License-Identifier: GPL-3.0-or-later
// Converting a 1000-cell text with a liblouis table (en-ueb-g2.ctb) side by side with the
// built-in table, plate and all: the table's translation may cost at most a fifth more than
// the Basic conversion of as many cells. The table is compiled once, before the runs, as the
// programs do (liblouis keeps it for the process).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/layout.h"
#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "scene/scene_object.h"
#include "translate/louis_translator.h"

namespace {

using namespace veltrane;

constexpr int kCells = 1000;

std::size_t CellCount(const core::Translator& translator, const std::string& text) {
  std::size_t cells = 0;
  for (const core::TranslatedLine& line : translator.Translate(text).Lines) cells += line.size();
  return cells;
}

// Sentences up to exactly `cells` cells in `translator`'s braille; full stops make up the rest.
std::string SampleText(const core::Translator& translator, std::size_t cells) {
  const std::string sample =
      "The quick brown fox jumps over the lazy dog. Room 42 is on the second floor, next to "
      "the lift. Please knock before entering the office! ";
  std::string text;
  for (std::size_t i = 0; CellCount(translator, text + sample[i % sample.size()]) <= cells; ++i) {
    text += sample[i % sample.size()];
  }
  while (CellCount(translator, text) < cells) text += '.';
  if (CellCount(translator, text) != cells) throw std::logic_error("no text of that many cells");
  return text;
}

void Convert(benchmark::State& state, const core::Translator& translator) {
  const std::string text = SampleText(translator, kCells);
  scene::TGLMaterialLibrary materials;
  std::size_t cells = 0, instances = 0;
  for (auto _ : state) {
    state.PauseTiming();
    plate::PartLibrary parts(VELTRANE_DATA_DIR);
    auto scene = std::make_unique<scene::TGLScene>();
    plate::ConversionState conversion;
    const plate::PlateScene plate{&scene->Objects(), &materials, nullptr, &parts};
    state.ResumeTiming();

    std::string status;
    plate::ConvertText(conversion, plate, text, {&translator, core::WrapMode::Cells}, status);

    state.PauseTiming();
    cells = conversion.Cells.size();
    instances = conversion.FreeForms.size();
    plate::ClearFreeForms(conversion.FreeForms);
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["instances"] = static_cast<double>(instances);
}

void BM_Convert1000CellsBasic(benchmark::State& state) { Convert(state, core::BasicTranslator()); }
BENCHMARK(BM_Convert1000CellsBasic)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Convert1000CellsUebGrade2(benchmark::State& state) {
  const translate::LouisTranslator ueb("en-ueb-g2.ctb");
  Convert(state, ueb);
}
BENCHMARK(BM_Convert1000CellsUebGrade2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The translation alone, for the share it has in the conversion.
void BM_Translate1000CellsUebGrade2(benchmark::State& state) {
  const translate::LouisTranslator ueb("en-ueb-g2.ctb");
  const std::string text = SampleText(ueb, kCells);
  for (auto _ : state) benchmark::DoNotOptimize(ueb.Translate(text));
}
BENCHMARK(BM_Translate1000CellsUebGrade2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
