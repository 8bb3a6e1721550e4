// Converting a 1000-cell text: every part instance opens and reads its part file.
// Reports the time per conversion and the heap the finished plate holds.
#include <malloc.h>

#include <benchmark/benchmark.h>

#include <string>

#include "plate/conversion.h"
#include "plate/part_loader.h"
#include "scene/scene_object.h"

namespace {

using namespace veltrane;

// A sample text of exactly `cells` cells: words, capitals and digits add their signs.
std::string SampleText(int cells) {
  const std::string sample = "Braille tag 42, room B. ";
  std::string text;
  plate::ConversionState probe;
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

void BM_Convert1000Cells(benchmark::State& state) {
  const std::string text = SampleText(1000);
  const plate::PartLocator parts(VELTRANE_DATA_DIR);
  scene::TGLMaterialLibrary materials;
  std::size_t plateBytes = 0, instances = 0;
  for (auto _ : state) {
    state.PauseTiming();
    plate::ClearPartMeshCache();
    auto scene = std::make_unique<scene::TGLScene>();
    plate::ConversionState conversion;
    const plate::PlateScene plate{&scene->Objects(), &materials, nullptr, &parts};
    const std::size_t before = HeapInUse();
    state.ResumeTiming();

    std::string status;
    plate::ConvertText(conversion, plate, text, status);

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
BENCHMARK(BM_Convert1000Cells)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
