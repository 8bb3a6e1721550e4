// SPDX-License-Identifier: GPL-3.0-or-later
// Converting a 1000-cell text, side by side: the part library reading each part file once per
// conversion, and the earlier way, where every part instance found and read its file again.
// Reports the time per conversion and the heap the finished plate holds.
#include <malloc.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "scene/scene_object.h"

namespace {

using namespace veltrane;

// A sample text of exactly `cells` cells: words, capitals and digits add their signs.
std::string SampleText(int cells) {
  const std::string sample = "Braille tag 42, room B. ";
  std::string text;
  int count = 0;
  for (std::size_t i = 0; count < cells; ++i) {
    const char c = sample[i % sample.size()];
    const int adds = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? 2 : 1;
    if (count + adds > cells) continue;
    text += c;
    count += adds;
  }
  return text;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// The earlier per-instance read: the cells as BuildCell lays them out, with the library told
// before every instance that a new conversion began, so each one finds, opens and reads its file
// and compares the bytes with the last parse.
void ConvertReadingPerInstance(plate::ConversionState& conversion, const plate::PlateScene& plate,
                               const std::string& text) {
  auto make = [&](const char* part, float x, float y, float z) {
    scene::TGLFreeForm& instance = scene::NewPartInstance(*plate.Root);
    conversion.FreeForms.push_back(&instance);
    plate.Parts->NewConversion();
    plate.Parts->Load(instance, part);
    instance.Position.SetX(x);
    instance.Position.SetY(y);
    instance.Position.SetZ(z);
  };
  const core::Translation translation = core::BasicTranslator().Translate(text);
  core::LayOutLines(conversion, translation.Lines, core::WrapMode::Cells, [&](const core::PlacedCell& cell) {
    for (int i = 0; i < 12; ++i) {
      make(plate::SupportPart, cell.X + 2.0f * float(i / 4), cell.Y + 2.0f * float(i % 4), 0.5f);
    }
    static constexpr int kDotOrder[6] = {3, 2, 1, 6, 5, 4};
    for (int k = 0; k < 6; ++k) {
      if (cell.Cell.Dot(kDotOrder[k]) != 1) continue;
      make(plate::DotPart, cell.X + 2.0f * float(k / 3), cell.Y + 2.0f + 2.0f * float(k % 3),
           1.5f);
    }
  });
}

enum class Reading { OncePerConversion, PerInstance };

template <Reading kReading>
void BM_Convert1000Cells(benchmark::State& state) {
  const std::string text = SampleText(1000);
  scene::TGLMaterialLibrary materials;
  std::size_t plateBytes = 0, instances = 0;
  for (auto _ : state) {
    state.PauseTiming();
    plate::PartLibrary parts(VELTRANE_DATA_DIR);  // nothing read yet: every run starts cold
    auto scene = std::make_unique<scene::TGLScene>();
    plate::ConversionState conversion;
    const plate::PlateScene plate{&scene->Objects(), &materials, nullptr, &parts};
    const std::size_t before = HeapInUse();
    state.ResumeTiming();

    if constexpr (kReading == Reading::OncePerConversion) {
      std::string status;
      plate::ConvertText(conversion, plate, text, status);
    } else {
      ConvertReadingPerInstance(conversion, plate, text);
    }

    state.PauseTiming();
    plateBytes = HeapInUse() - before;
    instances = conversion.FreeForms.size();
    plate::ClearFreeForms(conversion.FreeForms);
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["instances"] = static_cast<double>(instances);
  state.counters["plate_MB"] = static_cast<double>(plateBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Convert1000Cells<Reading::OncePerConversion>)
    ->Name("BM_Convert1000Cells")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_Convert1000Cells<Reading::PerInstance>)
    ->Name("BM_Convert1000Cells_PerInstanceRead")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
