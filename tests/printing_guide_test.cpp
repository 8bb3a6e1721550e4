// SPDX-License-Identifier: GPL-3.0-or-later
// The printing guide that How to 3D print opens, and the README's table of sizes, hold the
// program's own figures: each marked figure of the guide is checked against the presets, the
// plate's defaults, the default bed and the tiles model as it is built; every preset is in both
// tables; and no figure in millimetres goes unmarked in the guide, so none can drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "core/braille_cell.h"
#include "core/placed_cells.h"
#include "plate/cell_assembly.h"
#include "plate/part_library.h"
#include "plate/plate_options.h"
#include "plate/solid_conversion.h"
#include "scene/scene_object.h"
#include "sheet/bed_packing.h"
#include "test_support.h"
#include "walk_text.h"

namespace veltrane {
namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A figure as the guide writes it: as the plate's messages write millimetres, without " mm".
std::string Figure(double value) {
  const std::string millimetres = plate::MmText(value);
  return millimetres.substr(0, millimetres.size() - 3);
}

struct Extent {
  float Min = 1e9f, Max = -1e9f;
  void Add(float v) {
    Min = std::min(Min, v);
    Max = std::max(Max, v);
  }
  float Size() const { return Max - Min; }
};

// The tiles model measured as it is built: one full cell from the committed part files, and the
// layout's cell origins.
std::map<std::string, double> TilesFigures() {
  scene::TGLScene scene;
  plate::PartLibrary parts(test::DataDir());
  const plate::PlateScene where{&scene.Objects(), nullptr, nullptr, &parts};
  plate::FreeFormList instances;
  plate::BuildCell(instances, where, core::CellFromBits(0x3F), 0, 0);
  Extent tileZ, dotX, dotZ;
  std::vector<scene::TAffineVector> dots;
  for (const scene::TGLFreeForm* instance : instances) {
    const bool dot = instance->Material.LibMaterialName() == plate::DotMaterial;
    if (dot) dots.push_back(instance->Position.AsAffineVector());
    for (int m = 0; m < instance->Meshes.Count(); ++m) {
      const scene::TAffineVectorList& vertices = instance->Meshes[m].VertexList;
      for (int v = 0; v < vertices.Count(); ++v) {
        const scene::TAffineVector p = vertices[v];
        const float z = p.z + instance->Position.Z();
        if (dot) {
          dotX.Add(p.x);
          dotZ.Add(z);
        } else {
          tileZ.Add(z);
        }
      }
    }
  }
  EXPECT_EQ(dots.size(), 6u);
  Extent dotColumns, dotRows;
  for (const scene::TAffineVector& p : dots) {
    dotColumns.Add(p.x);
    dotRows.Add(p.y);
  }
  core::LayoutState state;
  state.ColLength = 1;
  core::PlacedCells cells;
  test::WalkText(state, "ab", cells);  // one cell a row: the second is one line down
  core::LayoutState wide;
  core::PlacedCells row;
  test::WalkText(wide, "ab", row);
  plate::ClearFreeForms(instances);
  return {
      {"tiles.DotPitch", dotColumns.Size()},       // dots 1 and 4 of the cell
      {"tiles.CellPitch", row[1].X - row[0].X},
      {"tiles.LinePitch", cells[0].Y - cells[1].Y},
      {"tiles.DotDiameter", dotX.Size()},
      {"tiles.DotHeight", dotZ.Max - tileZ.Max},   // above the tiles' top
      {"tiles.Thickness", tileZ.Size()},
      {"tiles.Scale", 1.0 / plate::kPreviewScale},
      {"tiles.ScaledThickness", tileZ.Size() / plate::kPreviewScale},
  };
}

std::map<std::string, double> ProgramFigures() {
  std::map<std::string, double> figures = TilesFigures();
  for (const plate::SizePreset& preset : plate::SizePresets()) {
    const plate::BrailleSize& s = preset.Size;
    for (const auto& [field, value] :
         {std::pair{"DotDiameter", s.DotDiameter}, std::pair{"DotHeight", s.DotHeight},
          std::pair{"DotPitch", s.DotPitch}, std::pair{"CellPitch", s.CellPitch},
          std::pair{"LinePitch", s.LinePitch}}) {
      figures[preset.Name + "." + field] = value;
    }
  }
  const plate::PlateOptions defaults;
  figures["plate.Base"] = defaults.Base;
  figures["plate.Margin"] = defaults.Margin;
  figures["bed.Width"] = sheet::kDefaultBed.Width;
  figures["bed.Depth"] = sheet::kDefaultBed.Depth;
  return figures;
}

const std::string& Guide() {
  static const std::string guide = Read(test::DataDir() / "how_to_print.html");
  return guide;
}

TEST(PrintingGuide, EveryMarkedFigureIsTheProgramsOwn) {
  const std::map<std::string, double> figures = ProgramFigures();
  const std::regex marked(R"re(data-figure="([^"]+)">([^<]*)<)re");
  std::set<std::string> seen;
  for (auto it = std::sregex_iterator(Guide().begin(), Guide().end(), marked);
       it != std::sregex_iterator(); ++it) {
    const std::string key = (*it)[1], shown = (*it)[2];
    const auto figure = figures.find(key);
    if (figure == figures.end()) {
      ADD_FAILURE() << "the guide marks a figure the program has not: " << key;
      continue;
    }
    EXPECT_EQ(shown, Figure(figure->second)) << key;
    seen.insert(key);
  }
  // Every preset's five figures, and the plate's and the bed's defaults, are there.
  for (const auto& [key, value] : figures) {
    EXPECT_TRUE(seen.count(key)) << "the guide leaves out " << key << " (" << Figure(value) << ")";
  }
}

// Advice that is no figure of the program's: layer heights, the nozzle's rounding measured on a
// print, the calibration card's label; anything else in millimetres must be marked.
TEST(PrintingGuide, NoFigureInMillimetresGoesUnmarked) {
  // The guide's text with the marked figures taken out.
  std::string text = std::regex_replace(Guide(), std::regex(R"re(<[^>]*data-figure[^>]*>[^<]*<)re"), "<");
  text = std::regex_replace(text, std::regex("<[^>]*>"), " ");
  const std::set<std::string> advice = {"0.1", "0.15", "1.3", "0.5", "1.0", "0.38"};
  const std::regex number(R"(([0-9]+(\.[0-9]+)?)\s*(to\s*[0-9.]+\s*)?mm)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
       it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(advice.count((*it)[1])) << "unmarked figure: " << it->str();
  }
}

// The README's "Which size" table gives each preset's figures as the guide does.
TEST(PrintingGuide, ReadmeSizeTableHoldsEveryPresetsFigures) {
  const std::string readme = Read(std::filesystem::path(VELTRANE_TEST_DATA_DIR) / ".." / "README.md");
  ASSERT_FALSE(readme.empty());
  for (const plate::SizePreset& preset : plate::SizePresets()) {
    const plate::BrailleSize& s = preset.Size;
    // | `ada` (default) | 1.55 / 0.75 | 2.5 / 7.6 / 10.1 | ...
    const std::regex row("\\| `" + preset.Name + "`[^|]*\\| ([0-9.]+) / ([0-9.]+) \\| ([0-9.]+) / " +
                         "([0-9.]+) / ([0-9.]+) \\|");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(readme, found, row)) << "no README row for " << preset.Name;
    const double shown[] = {std::stod(found[1]), std::stod(found[2]), std::stod(found[3]),
                            std::stod(found[4]), std::stod(found[5])};
    const double actual[] = {s.DotDiameter, s.DotHeight, s.DotPitch, s.CellPitch, s.LinePitch};
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(shown[k], actual[k]) << preset.Name << " " << k;
  }
}

}  // namespace
}  // namespace veltrane
