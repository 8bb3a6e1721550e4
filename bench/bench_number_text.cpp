// SPDX-License-Identifier: GPL-3.0-or-later
// NumberText against std::to_chars(general, 6) on the same floats, side by side.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "formats/number_text.h"

namespace {

// What an export formats: plate coordinates (cell origins plus part offsets), unit-normal
// components, and a quarter of random floats of every magnitude.
std::vector<float> MixedFloats() {
  // The fixed seed gives the same numbers on every run, so results can be compared between runs.
  std::mt19937 random(42);
  std::uniform_real_distribution<float> offset(-1.0f, 1.0f);
  std::normal_distribution<float> gauss;
  std::vector<float> values;
  // The four kinds take turns, 2048 values of each, so consecutive calls format different kinds of
  // number.
  for (int i = 0; i < 8192; ++i) {
    switch (i % 4) {
      case 0:
        // From about -2 to 116: 6 * 19 = 114, plus or minus 2.
        values.push_back(6.0f * static_cast<float>(random() % 20) + 2.0f * offset(random));
        break;
      case 1:
        values.push_back(-8.0f * static_cast<float>(random() % 100) + offset(random));
        break;
      case 2: {
        // Dividing one of three normal samples by their common length gives a component of a
        // random unit vector, within -1 to 1.
        const float x = gauss(random), y = gauss(random), z = gauss(random);
        values.push_back(x / std::sqrt(x * x + y * y + z * z));
        break;
      }
      default: {
        float v;
        // Random bits spread the values over all exponents, not just over a range; patterns that
        // are infinite or NaN are drawn again.
        do {
          const auto bits = static_cast<std::uint32_t>(random());
          std::memcpy(&v, &bits, sizeof v);
        } while (!std::isfinite(v));
        values.push_back(v);
      }
    }
  }
  return values;
}

// Both benchmarks fetch this list before their loops, so they format the same values and building
// it is not timed.
const std::vector<float>& Floats() {
  static const std::vector<float> values = MixedFloats();
  return values;
}

void BM_NumberText(benchmark::State& state) {
  const auto& values = Floats();
  char buf[veltrane::formats::kMaxNumberTextLength];
  for (auto _ : state) {
    for (float v : values) {
      benchmark::DoNotOptimize(veltrane::formats::NumberText(v, 6, 3, '.', buf));
      // Makes the compiler treat the characters in buf as read, so their writes cannot be dropped.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_NumberText);

void BM_ToCharsGeneral6(benchmark::State& state) {
  const auto& values = Floats();
  char buf[64];
  for (auto _ : state) {
    for (float v : values) {
      benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6));
      benchmark::ClobberMemory();
    }
  }
  // Counts 8192 numbers per iteration, so the reported rate is numbers per second.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_ToCharsGeneral6);

}  // namespace

BENCHMARK_MAIN();
