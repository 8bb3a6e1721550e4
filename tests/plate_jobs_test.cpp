// SPDX-License-Identifier: GPL-3.0-or-later
// The plates' print jobs: the tiles plate's parts from its instances, the names and metadata a
// file gives a plate, the writers each plate is saved with.
#include "plate/print_jobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/translator.h"
#include "plate/plate_writers.h"
#include "plate/tiles_conversion.h"
#include "scene/scene_object.h"
#include "test_support.h"

namespace veltrane::plate {
namespace {

TEST(PlateJobs, TilesPlateIsOnePartForEachInstanceSharingThePartFilesMeshes) {
  scene::TGLScene scene;
  scene::TGLMaterialLibrary materials;
  PartLibrary parts(test::DataDir());
  ConversionState state;
  std::string status;
  ConvertText(state, {&scene.Objects(), &materials, nullptr, &parts}, "ab", status);
  // A failed load leaves an instance without triangles at the end: it is no part.
  state.FreeForms.push_back(&scene::NewPartInstance(scene.Objects()));

  const job::PrintJob job = TilesPlateJob(state.FreeForms, PlateMetadata("ab", nullptr, nullptr));
  EXPECT_EQ(job.Title, "ab");
  ASSERT_EQ(job.Objects.size(), 1u);
  const job::Object& object = job.Objects[0];
  EXPECT_EQ(object.Name, "ab");
  ASSERT_EQ(object.Parts.size(), state.FreeForms.size() - 1);
  const job::Part& firstTile = object.Parts[0];
  const job::Part& firstDot = object.Parts[12];  // after cell a's twelve tiles
  std::size_t tiles = 0, dots = 0;
  for (std::size_t k = 0; k < object.Parts.size(); ++k) {
    const job::Part& part = object.Parts[k];
    EXPECT_EQ(part.Transform, state.FreeForms[k]->WorldMatrix()) << k;
    if (part.Name == "Support tile") {
      ++tiles;
      EXPECT_EQ(part.Material, kTileMaterial);
      EXPECT_EQ(part.Mesh, firstTile.Mesh);  // one mesh for every tile
    } else {
      ++dots;
      EXPECT_EQ(part.Name, "Dot");
      EXPECT_EQ(part.Material, kDotMaterial);
      EXPECT_EQ(part.Mesh, firstDot.Mesh);
    }
  }
  EXPECT_EQ(tiles, 24u);
  EXPECT_EQ(dots, 3u);  // a: dot 1; b: dots 1 and 2
  // The part's mesh is the part file's triangle list, three vertices a triangle.
  const scene::TAffineVectorList triangles = scene::CollectTriangles(*state.FreeForms[0]);
  ASSERT_EQ(firstTile.Mesh->Vertices.size(), static_cast<std::size_t>(triangles.Count()));
  EXPECT_EQ(firstTile.Mesh->Vertices[5], triangles[5]);
  EXPECT_EQ(firstTile.Mesh->Triangles[1], (std::array<std::uint32_t, 3>{3, 4, 5}));
  ClearFreeForms(state.FreeForms);
}

TEST(PlateJobs, NameIsTheTextOnOneLineCutAtEightyCharacters) {
  struct Case {
    std::string Text, Name;
  };
  const Case cases[] = {
      {"Room 101", "Room 101"},
      {"  Two\r\nlines\tand a tab  ", "Two  lines and a tab"},
      {"", "Braille plate"},
      {" \n\t", "Braille plate"},
      {std::string(80, 'a'), std::string(80, 'a')},
      {std::string(81, 'a'), std::string(79, 'a') + "\u2026"},
      // Characters, not bytes, are counted.
      {std::string(40, 'x') + "\u00e9\u00e9\u00e9\u00e9" + std::string(40, 'y'),
       std::string(40, 'x') + "\u00e9\u00e9\u00e9\u00e9" + std::string(35, 'y') + "\u2026"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlateName(c.Text), c.Name) << c.Text;
}

// A table of another language, as liblouis's would be.
class GermanTable final : public core::Translator {
 public:
  std::string Name() const override { return "de-g2.ctb"; }
  std::string Language() const override { return "de"; }
  void TranslateLine(std::string_view, std::size_t, core::UndefinedCharacters, core::Translation&) const override {}
};

TEST(PlateJobs, MetadataNamesTheTextItsBrailleModeLanguageAndSize) {
  const job::ObjectMetadata basic = PlateMetadata("Room 101\nLeft", nullptr, nullptr);
  EXPECT_EQ(basic.Title, "Room 101 Left");
  EXPECT_EQ(basic.SourceText, "Room 101\nLeft");
  EXPECT_EQ(basic.Table, "basic");
  EXPECT_EQ(basic.Language, "en");
  EXPECT_EQ(basic.SizePreset, "");  // the tiles plate has none

  const GermanTable german;
  BrailleSize size = *FindSizePreset("marburg");
  const job::ObjectMetadata solid = PlateMetadata("K\u00fcche 2", &german, &size);
  EXPECT_EQ(solid.Table, "de-g2.ctb");
  EXPECT_EQ(solid.Language, "de");
  EXPECT_EQ(solid.SizePreset, "marburg");
  // The preset chosen where presets share their sizes; a changed size is none of them.
  for (const SizePreset& preset : SizePresets()) EXPECT_EQ(SizePresetName(preset.Size, preset.Name), preset.Name);
  EXPECT_EQ(PlateMetadata("a", nullptr, &size, "ada").SizePreset, "marburg");
  size.DotHeight += 0.1;
  EXPECT_EQ(SizePresetName(size, "marburg"), "custom");
}

TEST(PlateJobs, EachPlateOffersItsWritersAndAFileNameChoosesAmongThem) {
  struct Case {
    bool Solid;
    const char* FileName;
    const char* Writer;
  };
  const Case cases[] = {
      {true, "sign.3mf", "3mf"},     {true, "SIGN.3MF", "3mf"},  {true, "sign.stl", "binary"},
      {true, "sign", "binary"},      {true, "sign.obj", "binary"}, {true, "a.3mf/sign", "binary"},
      {false, "plate.stl", "ascii"}, {false, "plate.3mf", "ascii"}, {false, "plate", "ascii"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriterForFileName(WritersFor(c.Solid), c.FileName).Name, c.Writer) << c.FileName;
  }
  std::vector<std::string> solid, tiles;
  for (const formats::FileWriter* writer : WritersFor(true).Offered) solid.push_back(writer->Name);
  for (const formats::FileWriter* writer : WritersFor(false).Offered) tiles.push_back(writer->Name);
  EXPECT_EQ(solid, (std::vector<std::string>{"3mf", "binary", "ascii"}));
  EXPECT_EQ(tiles, (std::vector<std::string>{"ascii"}));
}

}  // namespace
}  // namespace veltrane::plate
