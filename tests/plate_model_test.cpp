// SPDX-License-Identifier: GPL-3.0-or-later
// Plates and signs as they are printed: in one part or with the raised part apart, lying flat,
// upright or tilted on a foot, with screw holes, magnets' pockets and a key-ring hole. Every part
// is a closed, oriented 2-manifold; the raised part stands on exactly the plate's triangles; the
// model lies on the bed, nothing below it, and stands over its own foot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "mesh_checks.h"
#include "plate/plate_model.h"
#include "plate/sign_options.h"
#include "plate/sign_plate.h"
#include "plate/solid_plate.h"
#include "plate/standing.h"
#include "sign_measure.h"
#include "walk_text.h"

namespace veltrane::plate {
namespace {

enum class Model { Solid, Sign };

struct ModelCase {
  const char* Name;
  Model What;
  Orientation Orient;
  bool Apart;
  std::function<void(PlateOptions&)> Mount;
  int ThroughHoles;
};

void NoMounting(PlateOptions&) {}
void Screws(PlateOptions& p) { p.Screws = FindScrewSize("M3"); }
void Magnets(PlateOptions& p) {
  p.Base = 3;
  p.Magnets = MagnetSize{6, 2};
}
void ScrewsAndMagnets(PlateOptions& p) {
  Screws(p);
  Magnets(p);
}
void KeyRing(PlateOptions& p) {
  p.HoleDiameter = 5;
  p.CornerRadius = 2;
  p.CornerCut = true;
}

const ModelCase kModels[] = {
    {"SolidFlatApart", Model::Solid, Orientation::Flat, true, NoMounting, 0},
    {"SolidFlatApartKeyRing", Model::Solid, Orientation::Flat, true, KeyRing, 1},
    {"SolidFlatScrews", Model::Solid, Orientation::Flat, false, Screws, 2},
    {"SolidFlatMagnets", Model::Solid, Orientation::Flat, false, Magnets, 0},
    {"SolidUpright", Model::Solid, Orientation::Upright, false, NoMounting, 0},
    {"SolidUprightApart", Model::Solid, Orientation::Upright, true, NoMounting, 0},
    {"SolidUprightScrewsAndMagnets", Model::Solid, Orientation::Upright, true, ScrewsAndMagnets, 2},
    {"SolidTilted", Model::Solid, Orientation::Tilted, false, KeyRing, 1},
    {"SolidTiltedApart", Model::Solid, Orientation::Tilted, true, NoMounting, 0},
    {"SignFlatApart", Model::Sign, Orientation::Flat, true, NoMounting, 0},
    {"SignFlatScrewsAndMagnets", Model::Sign, Orientation::Flat, true, ScrewsAndMagnets, 2},
    {"SignUpright", Model::Sign, Orientation::Upright, false, Screws, 2},
    {"SignUprightApart", Model::Sign, Orientation::Upright, true, Screws, 2},
    {"SignTilted", Model::Sign, Orientation::Tilted, false, Magnets, 0},
    {"SignTiltedApart", Model::Sign, Orientation::Tilted, true, KeyRing, 1},
};

const shapes::Font& DefaultFont() {
  static const shapes::Font font = OpenSignFont("");
  return font;
}

PlateOptions OptionsOf(const ModelCase& c, bool apart) {
  PlateOptions options;
  c.Mount(options);
  options.Orient = c.Orient;
  options.RaisedApart = apart;
  if (c.Orient != Orientation::Flat) options.Shape = DotShape::Cone;
  return options;
}

const char kSolidText[] = "Hello 12\nworld";

PlateModel Build(const ModelCase& c, bool apart) {
  const PlateOptions options = OptionsOf(c, apart);
  if (c.What == Model::Solid) return BuildPlateModel(test::CellsOf(kSolidText, 8), options);
  SignOptions sign;
  sign.PrintText = "ROOM 101";
  return BuildSign(test::CellsOf("Room 101"), "Room 101", options, sign, DefaultFont());
}

void ExpectClosedManifold(const scene::IndexedMesh& mesh, const std::string& part) {
  SCOPED_TRACE(part);
  ASSERT_FALSE(mesh.Triangles.empty());
  const test::EdgeReport edges = test::CheckEdges(mesh);
  EXPECT_EQ(edges.Repeated, 0u);
  EXPECT_EQ(edges.Unpaired, 0u);
  EXPECT_EQ(edges.UnusedVertices, 0u);
  EXPECT_EQ(edges.DuplicateVertices, 0u);
  EXPECT_EQ(edges.Degenerate, 0u);
  EXPECT_EQ(test::CoincidentTriangles(mesh), 0u);
  EXPECT_GT(test::SignedVolume(mesh), 0);
}

// A triangle by its points, turned to start at its smallest point (the winding kept).
using Corners = std::array<std::tuple<float, float, float>, 3>;
Corners CornersOf(const scene::IndexedMesh& mesh, const std::array<std::uint32_t, 3>& t, bool reversed) {
  Corners c;
  for (int k = 0; k < 3; ++k) {
    const scene::TAffineVector& v = mesh.Vertices[t[reversed ? (3 - k) % 3 : k]];
    c[k] = {v.x, v.y, v.z};
  }
  std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
  return c;
}

scene::IndexedMesh OnBed(const PlateModel& model, const scene::IndexedMesh& mesh) {
  return Transformed(mesh, model.BedTransform);
}

class PrintedModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(PrintedModel, EveryPartIsClosedAndThePartsMeetOnThePlatesTop) {
  const ModelCase& c = GetParam();
  const PlateModel model = Build(c, c.Apart);
  ExpectClosedManifold(model.Mesh, "plate");
  // Plate, foot and raised dots or letters are one body, whose only handles are the holes.
  EXPECT_EQ(test::EulerCharacteristic(model.Mesh), 2 - 2 * c.ThroughHoles);
  ASSERT_EQ(model.Raised.has_value(), c.Apart);
  if (!c.Apart) return;
  const scene::IndexedMesh& raised = *model.Raised;
  ExpectClosedManifold(raised, "raised");

  // Nothing of the one below the plate's top, nothing of the other above it.
  const float top = static_cast<float>(model.Base);
  for (const auto& v : raised.Vertices) ASSERT_GE(v.z, top);
  for (const auto& v : model.Mesh.Vertices) ASSERT_LE(v.z, top);
  // Every triangle the raised part stands on is a triangle of the plate's top, turned the other
  // way: the same points, so no gap between them and no overlap.
  std::map<Corners, int> plateTop;
  for (const auto& t : model.Mesh.Triangles) ++plateTop[CornersOf(model.Mesh, t, true)];
  double standing = 0;
  for (const auto& t : raised.Triangles) {
    if (raised.Vertices[t[0]].z != top || raised.Vertices[t[1]].z != top || raised.Vertices[t[2]].z != top) continue;
    EXPECT_EQ(plateTop[CornersOf(raised, t, false)], 1);
    const test::Vec n = test::Cross(test::Sub(test::At(raised, t[1]), test::At(raised, t[0])),
                                    test::Sub(test::At(raised, t[2]), test::At(raised, t[0])));
    EXPECT_LT(n.z, 0) << "a bottom face turned up";
    standing += -n.z / 2;
  }
  EXPECT_GT(standing, 0);
  // The two parts hold what the one solid of the same plan holds.
  const scene::IndexedMesh whole = c.What == Model::Solid
                                       ? BuildRelief(PlanSolidPlate(test::CellsOf(kSolidText, 8), OptionsOf(c, false)))
                                       : Build(c, false).Mesh;
  const double apartVolume = test::SignedVolume(model.Mesh) + test::SignedVolume(raised);
  EXPECT_NEAR(apartVolume, test::SignedVolume(whole), 1e-6 * apartVolume);
}

TEST_P(PrintedModel, LiesOnTheBedOverItsOwnFoot) {
  const ModelCase& c = GetParam();
  const PlateModel model = Build(c, c.Apart);
  std::vector<scene::IndexedMesh> parts{OnBed(model, model.Mesh)};
  if (model.Raised) parts.push_back(OnBed(model, *model.Raised));
  // The lowest point on the bed; the area that touches it and the box round it; the centre of
  // mass of everything.
  float lowest = 1e9f;
  for (const auto& part : parts) {
    for (const auto& v : part.Vertices) lowest = std::min(lowest, v.z);
  }
  EXPECT_NEAR(lowest, 0, 1e-4);
  double contact = 0, volume = 0;
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  test::Vec moment{0, 0, 0};
  for (const auto& part : parts) {
    for (const auto& t : part.Triangles) {
      const test::Vec a = test::At(part, t[0]), b = test::At(part, t[1]), d = test::At(part, t[2]);
      const double v = test::Dot(a, test::Cross(b, d)) / 6;
      volume += v;
      moment = {moment.x + v * (a.x + b.x + d.x) / 4, moment.y + v * (a.y + b.y + d.y) / 4,
                moment.z + v * (a.z + b.z + d.z) / 4};
      if (std::max({a.z, b.z, d.z}) > 1e-3) continue;
      contact += Length(test::Cross(test::Sub(b, a), test::Sub(d, a))) / 2;
      for (const test::Vec& p : {a, b, d}) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
    }
  }
  const scene::MeshBounds plate = scene::BoundsOf(model.Mesh);
  const double width = plate.Max.x - plate.Min.x;
  // Flat, the whole back; standing, a strip of the foot at least 6 mm deep along the edge.
  EXPECT_GT(contact, c.Orient == Orientation::Flat ? 0.9 * width * (plate.Max.y - plate.Min.y) : 6 * 0.9 * width);
  const double cx = moment.x / volume, cy = moment.y / volume;
  EXPECT_GT(cx, minX);
  EXPECT_LT(cx, maxX);
  // The weight stands well inside the foot, front to back.
  const double inset = 0.15 * (maxY - minY);
  EXPECT_GT(cy, minY + inset);
  EXPECT_LT(cy, maxY - inset);
  if (c.Orient != Orientation::Flat) {
    // Its face looks to the front, its top edge is up.
    EXPECT_LT(model.BedTransform[2][1], 0);
    EXPECT_GT(model.BedTransform[1][2], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, PrintedModel, ::testing::ValuesIn(kModels),
                         [](const auto& param) { return std::string(param.param.Name); });

// Standing, the plate and its foot need no support: no face looks down more steeply than 45
// degrees but those on the bed. (The dots' tips and the holes' tops bridge, as printers do.)
TEST(PlateModel, APlateApartPrintsStandingWithNoOverhang) {
  for (const Model what : {Model::Solid, Model::Sign}) {
    for (const Orientation orient : {Orientation::Upright, Orientation::Tilted}) {
      const ModelCase c{"standing", what, orient, true, NoMounting, 0};
      const PlateModel model = Build(c, true);
      const scene::IndexedMesh plate = OnBed(model, model.Mesh);
      for (const auto& t : plate.Triangles) {
        const test::Vec a = test::At(plate, t[0]), b = test::At(plate, t[1]), d = test::At(plate, t[2]);
        const test::Vec n = test::Cross(test::Sub(b, a), test::Sub(d, a));
        if (std::max({a.z, b.z, d.z}) < 1e-3) continue;
        ASSERT_GT(n.z / Length(n), -std::sqrt(0.5)) << "overhang at z " << a.z << ", " << OrientationName(orient);
      }
    }
  }
}

// Without the new options the solid plate is BuildSolidPlate's, unturned; with them, the same
// braille on a plate of the same size.
TEST(PlateModel, ThePlainPlateIsTheSolidPlateAndARelief) {
  const core::PlacedCells cells = test::CellsOf("Hello 12\nworld", 8);
  PlateOptions options;
  options.HoleDiameter = 5;
  const PlateModel plain = BuildPlateModel(cells, options);
  const scene::IndexedMesh solid = BuildSolidPlate(cells, options);
  EXPECT_EQ(plain.Mesh.Vertices, solid.Vertices);
  EXPECT_EQ(plain.Mesh.Triangles, solid.Triangles);
  EXPECT_FALSE(plain.Raised);
  EXPECT_EQ(PlateModelStatus(plain), SolidPlateStatus(solid));

  options.RaisedApart = true;
  const PlateModel apart = BuildPlateModel(cells, options);
  const scene::MeshBounds a = scene::BoundsOf(solid), b = scene::BoundsOf(apart.Mesh);
  EXPECT_NEAR(a.Max.x, b.Max.x, 1e-4);
  EXPECT_NEAR(a.Max.y, b.Max.y, 1e-4);
  EXPECT_EQ(b.Min.x, 0);
  EXPECT_EQ(b.Min.y, 0);
  ASSERT_TRUE(apart.Raised);
  EXPECT_NEAR(scene::BoundsOf(*apart.Raised).Max.z, options.Base + options.Size.DotHeight, 1e-5);
  const double volume = test::SignedVolume(apart.Mesh) + test::SignedVolume(*apart.Raised);
  EXPECT_NEAR(volume, test::SignedVolume(solid), 2e-3 * volume);  // a hole faceted alike, dots alike
}

// The holes where a screw's head and a magnet go, measured on the mesh.
TEST(PlateModel, ScrewHolesAreCountersunkAndPocketsHoldTheirMagnets) {
  PlateOptions options;
  options.Screws = FindScrewSize("M3");
  options.Base = 3;
  options.Magnets = MagnetSize{6, 2};
  const PlateModel model = BuildPlateModel(test::CellsOf("Hello"), options);
  const scene::IndexedMesh& mesh = model.Mesh;
  // Points on the plate's top and on its back, by their distance from the nearest hole's axis.
  const scene::MeshBounds box = scene::BoundsOf(mesh);
  const double middle = (box.Min.y + box.Max.y) / 2;
  std::map<float, std::vector<double>> radii;  // by height: distances from an axis
  std::vector<double> axes;
  for (const auto& v : mesh.Vertices) {
    if (std::abs(v.y - middle) < 1e-3 && v.z == 0) axes.push_back(v.x);
  }
  // The heads: two rings of 6.3 mm on the top, 3.4 mm bores below them, the cone between.
  const double head = options.Screws->Head, bore = options.Screws->Bore;
  for (const double cx : {options.Margin + head / 2, (box.Max.x - box.Min.x) - options.Margin - head / 2}) {
    double top = 0, bottom = 1e9, sink = 1e9;
    for (const auto& v : mesh.Vertices) {
      const double r = std::hypot(v.x - cx, v.y - middle);
      if (r > head / 2 + 0.01) continue;
      if (v.z == static_cast<float>(options.Base)) top = std::max(top, r);
      if (v.z == 0) bottom = std::min(bottom, std::abs(r - bore / 2));
      if (std::abs(r - bore / 2) < 1e-4 && v.z > 0) sink = std::min(sink, options.Base - v.z);
    }
    EXPECT_NEAR(top, head / 2, 1e-4);
    EXPECT_NEAR(bottom, 0, 1e-4);
    EXPECT_NEAR(sink, (head - bore) / 2, 1e-4);  // 90 degrees
  }
  // The pockets: the magnet plus its fit, 0.8 mm of plate left above them.
  int ceilings = 0;
  const float depth = static_cast<float>(2 + kMagnetFit);
  for (const auto& t : mesh.Triangles) {
    if (mesh.Vertices[t[0]].z == depth && mesh.Vertices[t[1]].z == depth && mesh.Vertices[t[2]].z == depth) ++ceilings;
  }
  EXPECT_GT(ceilings, 0);
  EXPECT_NEAR(options.Base - depth, kMinAboveMagnet, 1e-6);
}

struct Refusal {
  const char* Name;
  std::function<void(PlateOptions&)> Adjust;
  const char* Text;  // what the message says
};

TEST(PlateModel, ValuesThatLeaveNoRoomAreRefused) {
  const std::vector<Refusal> cases = {
      {"M4 on 2 mm", [](PlateOptions& p) { p.Screws = FindScrewSize("M4"); },
       "Screw holes M4 need a base of at least 2.6 mm: their countersunk heads sink 2.1 mm into the plate"},
      {"magnets on 2 mm", [](PlateOptions& p) { p.Magnets = MagnetSize{6, 2}; },
       "Magnets 6 x 2 mm need a base of at least 3 mm: their pockets are 2.2 mm deep and leave 0.8 mm of plate above them"},
      {"hole and screws",
       [](PlateOptions& p) {
         p.HoleDiameter = 4;
         p.Screws = FindScrewSize("M3");
       },
       "A key-ring hole and screw holes would both take the plate's left end: choose one"},
      {"screw heads on a low plate",
       [](PlateOptions& p) {
         p.Margin = 1;
         p.Screws = FindScrewSize("8");
         p.Base = 5;
       },
       "Screw holes 8 mm do not fit: their heads are 16.3 mm across and this plate has room for 6.55 mm"},
      {"magnets on a low plate",
       [](PlateOptions& p) {
         p.Margin = 1;
         p.Base = 4;
         p.Magnets = MagnetSize{12, 2};
       },
       "Magnets 12 x 2 mm do not fit: their pockets are 12.2 mm across and this plate has room for 6.55 mm"},
      {"a standing plate's key ring hole in its foot",
       [](PlateOptions& p) {
         p.Margin = 1;
         p.HoleDiameter = 4;
         p.Orient = Orientation::Upright;
       },
       "Hole diameter 4 mm is too large for this plate: at most 0.55 mm"},
      {"a magnet too large to hold", [](PlateOptions& p) { p.Magnets = MagnetSize{60, 2}; },
       "Magnets 60 x 2 mm cannot be held"},
  };
  for (const Refusal& c : cases) {
    PlateOptions options;
    c.Adjust(options);
    try {
      BuildPlateModel(test::CellsOf("Hi"), options);
      ADD_FAILURE() << c.Name << ": built";
    } catch (const EPlateValue& error) {
      EXPECT_NE(std::string(error.what()).find(c.Text), std::string::npos) << c.Name << ": " << error.what();
    }
  }
}

TEST(PlateModel, ScrewAndMagnetSizesReadAsTheyAreWritten) {
  EXPECT_DOUBLE_EQ(FindScrewSize("M3")->Bore, 3.4);
  EXPECT_DOUBLE_EQ(FindScrewSize("m4")->Head, 8.7);
  EXPECT_EQ(FindScrewSize("3.5")->Name, "3.5 mm");
  EXPECT_DOUBLE_EQ(FindScrewSize("3.5")->Head, 7.3);
  for (const char* bad : {"", "M5", "0.5", "11", "3,5", "3.5mm", "nan", "inf"}) EXPECT_FALSE(FindScrewSize(bad)) << bad;
  EXPECT_EQ(ParseMagnetSize("6x2")->Diameter, 6);
  EXPECT_EQ(ParseMagnetSize("10 X 3")->Height, 3);
  for (const char* bad : {"6", "x2", "6x", "6x2x1", "6*2", "axb"}) EXPECT_FALSE(ParseMagnetSize(bad)) << bad;
}

}  // namespace
}  // namespace veltrane::plate
