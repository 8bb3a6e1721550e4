// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the STL part reader on a large generated part, ASCII and binary, beside a
// baseline that only finds the numbers of the ASCII file and converts them with std::from_chars.
// Compare the bytes_per_second of BM_AsciiReader with BM_AsciiBaseline (target: at least 0.8x).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "scene/mesh_object.h"
#include "formats/stl_reader.h"

namespace {

using veltrane::formats::ReadStlMesh;
using veltrane::scene::TMeshObjectList;

constexpr int kFacets = 100'000;

// Numbers in the forms a part export holds: integers, short and six-digit decimals, and tiny
// values in exponent form.
std::string Number(std::uint32_t seed) {
  static const char* const kForms[] = {
      "0",       "1",         "-8",       "0.5",    "12.5",   "0.333333", "-4.37114E-008",
      "6.02545", "-0.707107", "1.5E-007", "-17.25", "3.14159"};
  const std::uint32_t pick = seed % (sizeof kForms / sizeof *kForms);
  std::string text = kForms[pick];
  // Vary the last digit so that the values differ from line to line.
  if (text.size() > 2 && text.back() != '0' && text.find('E') == std::string::npos) {
    text.back() = static_cast<char>('1' + (seed >> 8) % 9);
  }
  return text;
}

// An ASCII part as the export writes it: CR LF, a blank after every number.
const std::string& AsciiPart() {
  static const std::string text = [] {
    std::string out = "solid braille\r\n";
    std::uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return Number(seed >> 8);
    };
    for (int i = 0; i < kFacets; ++i) {
      out += "facet normal " + next() + " " + next() + " " + next() + " \r\nouter loop \r\n";
      for (int v = 0; v < 3; ++v) {
        out += "vertex " + next() + " " + next() + " " + next() + " \r\n";
      }
      out += " endloop \r\n endfacet \r\n";
    }
    out += "endsolid braille";
    return out;
  }();
  return text;
}

const std::string& BinaryPart() {
  static const std::string bytes = [] {
    std::string out(80, '\0');
    std::memcpy(out.data(), "benchmark part", 14);
    const std::uint32_t count = kFacets;
    out.append(reinterpret_cast<const char*>(&count), 4);
    for (int i = 0; i < kFacets; ++i) {
      const float record[12] = {0, 0,    1,        float(i), 0,   0.5f, float(i) + 1,
                                0, 0.5f, float(i), 1,        0.5f};
      out.append(reinterpret_cast<const char*>(record), sizeof record);
      out.append(2, '\0');
    }
    return out;
  }();
  return bytes;
}

// The baseline: every blank-separated word that starts like a number goes through from_chars.
std::vector<float> BaselineNumbers(std::string_view text) {
  std::vector<float> numbers;
  numbers.reserve(text.size() / 8);
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    while (p < end && static_cast<unsigned char>(*p) <= ' ') ++p;
    const char* word = p;
    while (p<end&& static_cast<unsigned char>(*p)> ' ') ++p;
    if (word == p) break;
    const char c = *word;
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
      float value = 0;
      std::from_chars(word, p, value);
      numbers.push_back(value);
    }
  }
  return numbers;
}

// The reader on one generated part (AsciiPart or BinaryPart).
template <const std::string& (*kPart)()>
void BM_Reader(benchmark::State& state) {
  const std::string& bytes = kPart();
  for (auto _ : state) {
    TMeshObjectList meshes;
    ReadStlMesh(meshes, bytes);
    benchmark::DoNotOptimize(meshes.Count());
    if (meshes.Count() != 1 || meshes[0].VertexList.Count() != 3 * kFacets) {
      state.SkipWithError("the generated part was not read");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Reader<AsciiPart>)->Name("BM_AsciiReader")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reader<BinaryPart>)->Name("BM_BinaryReader")->Unit(benchmark::kMillisecond);

void BM_AsciiBaseline(benchmark::State& state) {
  const std::string& text = AsciiPart();
  for (auto _ : state) {
    std::vector<float> numbers = BaselineNumbers(text);
    benchmark::DoNotOptimize(numbers.data());
    if (numbers.size() != 12u * kFacets) {
      state.SkipWithError("the baseline found the wrong numbers");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AsciiBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
