// SPDX-License-Identifier: GPL-3.0-or-later
// A plate printed in two colours and standing, as lib3mf reads its 3MF: one object whose
// triangles carry their part's base material and its colour, placed on the bed by its build
// item's transform.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#ifdef VELTRANE_HAVE_LIB3MF
#include <Model/COM/NMR_DLLInterfaces.h>
#endif

#include "formats/three_mf.h"
#include "job/colour_names.h"
#include "plate/plate_model.h"
#include "plate/print_jobs.h"
#include "walk_text.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace veltrane {
namespace {

#ifdef VELTRANE_HAVE_LIB3MF
struct ReadBack {
  unsigned Warnings = 0, Objects = 0, Items = 0;
  std::vector<std::array<std::uint8_t, 4>> Colours;  // of the base materials, in order
  std::vector<std::string> Names;
  std::vector<unsigned> Materials;  // each triangle's base material
  bool Transformed = false;
  NMR::MODELTRANSFORM Transform{};
};

// lib3mf 1.8's reader leaves a few of libzip's blocks behind; they are not counted as ours.
struct ForeignLeaks {
#ifdef __SANITIZE_ADDRESS__
  ForeignLeaks() { __lsan_disable(); }
  ~ForeignLeaks() { __lsan_enable(); }
#endif
};

ReadBack Read(const std::string& bytes) {
  using namespace NMR;
  [[maybe_unused]] const ForeignLeaks foreign;
  ReadBack out;
  PLib3MFModel* model = nullptr;
  EXPECT_EQ(lib3mf_createmodel(&model), LIB3MF_OK);
  PLib3MFModelReader* reader = nullptr;
  lib3mf_model_queryreader(model, "3mf", &reader);
  lib3mf_reader_setstrictmodeactive(reader, true);
  std::vector<BYTE> buffer(bytes.begin(), bytes.end());
  EXPECT_EQ(lib3mf_reader_readfrombuffer(reader, buffer.data(), buffer.size()), LIB3MF_OK);
  DWORD warnings = 0;
  lib3mf_reader_getwarningcount(reader, &warnings);
  out.Warnings = warnings;

  PLib3MFModelResourceIterator* groups = nullptr;
  lib3mf_model_getbasematerials(model, &groups);
  BOOL more = false;
  while (lib3mf_resourceiterator_movenext(groups, &more) == LIB3MF_OK && more) {
    PLib3MFModelResource* group = nullptr;
    lib3mf_resourceiterator_getcurrent(groups, &group);
    DWORD count = 0;
    lib3mf_basematerial_getcount(group, &count);
    for (DWORD k = 0; k < count; ++k) {
      std::array<BYTE, 4> c{};
      lib3mf_basematerial_getdisplaycolor(group, k, &c[0], &c[1], &c[2], &c[3]);
      out.Colours.push_back({c[0], c[1], c[2], c[3]});
      char name[64] = {};
      ULONG needed = 0;
      lib3mf_basematerial_getnameutf8(group, k, name, sizeof name, &needed);
      out.Names.push_back(name);
    }
    lib3mf_release(group);
  }
  lib3mf_release(groups);

  PLib3MFModelResourceIterator* objects = nullptr;
  lib3mf_model_getmeshobjects(model, &objects);
  while (lib3mf_resourceiterator_movenext(objects, &more) == LIB3MF_OK && more) {
    PLib3MFModelResource* object = nullptr;
    lib3mf_resourceiterator_getcurrent(objects, &object);
    ++out.Objects;
    DWORD triangles = 0;
    lib3mf_meshobject_gettrianglecount(object, &triangles);
    PLib3MFPropertyHandler* properties = nullptr;
    lib3mf_meshobject_createpropertyhandler(object, &properties);
    for (DWORD t = 0; t < triangles; ++t) {
      DWORD group = 0, index = 0;
      EXPECT_EQ(lib3mf_propertyhandler_getbasematerial(properties, t, &group, &index), LIB3MF_OK);
      out.Materials.push_back(index);
    }
    lib3mf_release(properties);
    lib3mf_release(object);
  }
  lib3mf_release(objects);
  PLib3MFModelBuildItemIterator* items = nullptr;
  lib3mf_model_getbuilditems(model, &items);
  while (lib3mf_builditemiterator_movenext(items, &more) == LIB3MF_OK && more) {
    ++out.Items;
    PLib3MFModelBuildItem* item = nullptr;
    lib3mf_builditemiterator_getcurrent(items, &item);
    BOOL has = false;
    lib3mf_builditem_hasobjecttransform(item, &has);
    out.Transformed = has;
    if (has) lib3mf_builditem_getobjecttransform(item, &out.Transform);
    lib3mf_release(item);
  }
  lib3mf_release(items);
  lib3mf_release(reader);
  lib3mf_release(model);
  return out;
}

TEST(PrintFiles, TheTwoPartsCarryTheirMaterialsAndStandOnTheBed) {
  plate::PlateOptions options;
  options.RaisedApart = true;
  options.Orient = plate::Orientation::Upright;
  options.Shape = plate::DotShape::Cone;
  plate::PlateModel model = plate::BuildPlateModel(test::CellsOf("Hello"), options);
  const std::size_t plateTriangles = model.Mesh.Triangles.size();
  const std::size_t raisedTriangles = model.Raised->Triangles.size();
  const plate::PlateColours colours{*job::ParseColour("navy"), *job::ParseColour("#FFCC00")};
  job::ObjectMetadata metadata;
  metadata.Title = "Hello";
  const job::PrintJob job = plate::ModelJob(std::move(model), metadata, "Braille plate", colours, "Raised dots");

  const ReadBack read = Read(formats::ThreeMfBytes(job));
  EXPECT_EQ(read.Warnings, 0u);
  EXPECT_EQ(read.Objects, 1u);
  EXPECT_EQ(read.Items, 1u);
  EXPECT_EQ(read.Names, (std::vector<std::string>{"Plate", "Raised"}));
  EXPECT_EQ(read.Colours, (std::vector<std::array<std::uint8_t, 4>>{{0, 0, 128, 255}, {255, 204, 0, 255}}));
  ASSERT_EQ(read.Materials.size(), plateTriangles + raisedTriangles);
  for (std::size_t t = 0; t < read.Materials.size(); ++t) {
    ASSERT_EQ(read.Materials[t], t < plateTriangles ? 0u : 1u) << "triangle " << t;
  }
  // A quarter turn about x: the plate's y up, its face (z) to the front (-y).
  ASSERT_TRUE(read.Transformed);
  const auto& m = read.Transform.m_fFields;  // 3 rows of 4: the columns of the row-vector matrix
  EXPECT_EQ(m[1][1], 0);
  EXPECT_EQ(m[2][1], 1);  // y onto z
  EXPECT_EQ(m[1][2], -1);  // z onto -y
  EXPECT_EQ(m[2][3], 0);   // nothing lifted: the foot stands on the bed
}
#else
TEST(PrintFiles, TheTwoPartsCarryTheirMaterialsAndStandOnTheBed) {
  GTEST_SKIP() << "lib3mf is not installed (tools/install-deps --test installs it)";
}
#endif

}  // namespace
}  // namespace veltrane
