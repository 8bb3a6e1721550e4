// SPDX-License-Identifier: GPL-3.0-or-later
// The dots drawn at the detail the screen can show, and a large plate's tiles as the solid of
// their union: a frame drawn so against the frame of every dot at full detail and every tile on
// its own, of the same view, for both models over a table of views. At most 1 % of the view's
// pixels may differ by more than 32 levels in a channel, and the outline stays: the outline
// pixels of the two frames agree within 3 %. Close up, the full detail comes back and the frames
// are the same to the pixel.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "plate/part_library.h"
#include "plate/plate_model.h"
#include "plate/solid_conversion.h"
#include "plate/tiles_conversion.h"
#include "preview/preview_renderer.h"
#include "preview/view_fit.h"
#include "preview_support.h"

namespace veltrane::test {
namespace {

using scene::TAffineVector;

constexpr int kFar = 32;                // levels of a channel
constexpr double kMostDiffering = 0.01;  // of the view's pixels
// Of one frame's outline pixels, the share that may have no outline pixel of the other frame
// within a pixel: a line missing from one frame, or drawn there only.
constexpr double kOutlineAgreement = 0.03;

bool Differs(QRgb a, QRgb b, int levels) {
  return std::abs(qRed(a) - qRed(b)) > levels || std::abs(qGreen(a) - qGreen(b)) > levels ||
         std::abs(qBlue(a) - qBlue(b)) > levels;
}

enum class Model { Tiles, Solid };

struct DetailCase {
  const char* name;
  Model model;
  std::string text;
  int columns;
  // The camera: fitted to the plate (as after Convert), or from `eye` at `target`, both from the
  // plate's middle (the target Convert sets).
  bool fit;
  TAffineVector eye, target;
  bool coarser;  // whether some dots are drawn coarser; else the frames are the same
  bool united;   // whether the tiles are drawn as the solid of their union
  friend void PrintTo(const DetailCase& c, std::ostream* out) { *out << c.name; }
};

class PreviewDetail : public ::testing::TestWithParam<DetailCase> {
 protected:
  void SetUp() override {
    shown.scene.GLSphere1->Visible = false;
    ASSERT_TRUE(shown.WaitShown());
  }

  // `fast`: the dots at the detail the view can show and the tiles united, as the window draws
  // them; else every dot at full detail and every tile on its own.
  QImage Draw(bool outlines, bool fast) {
    shown.view->SetRenderOptions(
        {.Outlines = outlines, .LevelsOfDetail = fast, .UniteBoxes = fast});
    return shown.Grab();
  }

  ShownView shown;
  plate::ConversionState state;
};

TEST_P(PreviewDetail, CoarserDotsStayWithinTheBudget) {
  const DetailCase& c = GetParam();
  plate::PartLibrary parts(VELTRANE_TEST_DATA_DIR);
  state.ColLength = c.columns;
  std::string status;
  if (c.model == Model::Tiles) {
    plate::ConvertText(state, shown.scene.Plate(&parts), c.text, status);
  } else {
    plate::ConvertTextToSolid(state, shown.scene.Plate(&parts), c.text, {}, {}, status);
  }
  ASSERT_FALSE(state.FreeForms.empty()) << status;
  const TAffineVector middle = shown.scene.GLSphere1->Position.AsAffineVector();
  if (c.fit) {
    preview::FitView(shown.scene, middle, {800, 480});
  } else {
    shown.Look({middle.x + c.eye.x, middle.y + c.eye.y, middle.z + c.eye.z},
               {middle.x + c.target.x, middle.y + c.target.y, middle.z + c.target.z});
  }

  const QImage full = Draw(true, false);
  const QImage fullFill = Draw(false, false);
  const QImage coarse = Draw(true, true);
  const std::size_t coarser = shown.view->Renderer()->CoarserObjects();
  const std::size_t united = shown.view->Renderer()->UnitedBoxes();
  const QImage coarseFill = Draw(false, true);
  EXPECT_EQ(united > 0, c.united) << united << " tiles drawn as one solid";
  if (!c.coarser) {
    EXPECT_EQ(coarser, 0u);
    EXPECT_TRUE(full == coarse) << "close up the dots are not drawn at full detail";
    return;
  }
  EXPECT_GT(coarser, 0u) << "no dot is drawn coarser: the case shows nothing";

  const int w = full.width(), h = full.height();
  std::vector<std::uint8_t> fullOutline(static_cast<std::size_t>(w) * h);
  std::vector<std::uint8_t> coarseOutline(fullOutline.size());
  std::size_t differing = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * w + x;
      differing += Differs(full.pixel(x, y), coarse.pixel(x, y), kFar);
      fullOutline[at] = Differs(full.pixel(x, y), fullFill.pixel(x, y), kFar);
      coarseOutline[at] = Differs(coarse.pixel(x, y), coarseFill.pixel(x, y), kFar);
    }
  }
  EXPECT_LE(static_cast<double>(differing), kMostDiffering * w * h)
      << differing << " pixels differ by more than " << kFar;
  // The outline pixels of `a` with none of `b` within a pixel, and all of `a`.
  const auto unmatched = [&](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t alone = 0, count = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (!a[static_cast<std::size_t>(y) * w + x]) continue;
        ++count;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
          for (int dx = -1; dx <= 1 && !near; ++dx) {
            const int u = x + dx, v = y + dy;
            near = u >= 0 && v >= 0 && u < w && v < h && b[static_cast<std::size_t>(v) * w + u];
          }
        }
        alone += !near;
      }
    }
    return std::make_pair(alone, count);
  };
  const auto [missing, fullCount] = unmatched(fullOutline, coarseOutline);
  const auto [extra, coarseCount] = unmatched(coarseOutline, fullOutline);
  ASSERT_GT(fullCount, 100u) << "no outline drawn";
  EXPECT_LE(static_cast<double>(missing), kOutlineAgreement * static_cast<double>(fullCount))
      << missing << " of " << fullCount << " outline pixels are missing from the coarser frame";
  EXPECT_LE(static_cast<double>(extra), kOutlineAgreement * static_cast<double>(coarseCount))
      << extra << " of " << coarseCount << " outline pixels are the coarser frame's only";
}

const DetailCase kCases[] = {
    // The window's own view of the seed's plate (fitted: the scene's own camera).
    {"TilesSeedsPlate", Model::Tiles, "Hello World 42", 10, true, {}, {}, true, false},
    {"SolidSeedsPlate", Model::Solid, "Hello World 42", 10, true, {}, {}, true, false},
    // Zoomed to one cell: every dot at full detail again.
    {"TilesOneCellClose", Model::Tiles, "y", 10, false, {1, 2, 9}, {0, 0, 0}, false, false},
    {"SolidOneCellClose", Model::Solid, "y", 10, false, {1, 2, 9}, {0, 0, 1.6f}, false, false},
    // Low over the plate from beyond its start, its far end at a grazing angle.
    {"TilesGrazing", Model::Tiles, OrdinaryText(100), 20, false, {-85, 26, 4}, {0, 0, 0}, true, true},
    {"SolidGrazing", Model::Solid, OrdinaryText(100), 20, false, {-85, 26, 4}, {0, 0, 0}, true, false},
    // Fitted after Convert; from 100 cells on, the tiles are drawn united.
    {"Tiles1", Model::Tiles, OrdinaryText(1), 20, true, {}, {}, true, false},
    {"Tiles100", Model::Tiles, OrdinaryText(100), 20, true, {}, {}, true, true},
    {"Tiles1000", Model::Tiles, OrdinaryText(1000), 20, true, {}, {}, true, true},
    {"Solid1", Model::Solid, OrdinaryText(1), 20, true, {}, {}, true, false},
    {"Solid100", Model::Solid, OrdinaryText(100), 20, true, {}, {}, true, false},
    {"Solid1000", Model::Solid, OrdinaryText(1000), 20, true, {}, {}, true, false},
};

INSTANTIATE_TEST_SUITE_P(Views, PreviewDetail, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The solid plate is shown as its base, whose top is a few large faces, and a dot mesh at every
// dot. Lit only at the corners of those faces, the plate's lit middle went dark; the light must
// fall across the top as across the saved plate's many small faces. Drawn at full detail, the
// shown plate and the saved plate's own mesh lit at its corners stay within the budget.
class SolidPlateLight : public PreviewDetail {};

TEST_F(SolidPlateLight, TheShownBaseIsLitAsTheSavedPlate) {
  plate::PartLibrary parts(VELTRANE_TEST_DATA_DIR);
  for (const std::string text : {std::string("Hello World 42"), OrdinaryText(100)}) {
    SCOPED_TRACE(text);
    state.ColLength = 20;
    std::string status;
    plate::ConvertTextToSolid(state, shown.scene.Plate(&parts), text, {}, {}, status);
    ASSERT_FALSE(state.FreeForms.empty()) << status;
    preview::FitView(shown.scene, shown.scene.GLSphere1->Position.AsAffineVector(), {800, 480});
    const QImage base = Draw(false, false);

    const plate::WholeModel saved = [](const core::PlacedCells& cells, std::string& out, const core::CancelFlag& cancel) {
      plate::PlateModel model = plate::BuildPlateModel(cells, {}, cancel);
      out = plate::PlateModelStatus(model);
      return model;
    };
    plate::ConvertTextToWhole(state, shown.scene.Plate(&parts), text, {}, saved, status);
    ASSERT_EQ(state.FreeForms.size(), 1u) << status;
    scene::TMeshObjectList& meshes = state.FreeForms.front()->Meshes;
    for (int k = 0; k < meshes.Count(); ++k) meshes[k].LargeFaces = false;
    const QImage whole = Draw(false, false);
    // Judged on the plate's own pixels: the lit part is a small share of the view.
    const QRgb background = whole.pixel(0, 0);
    std::size_t plateShown = 0, differing = 0;
    for (int y = 0; y < base.height(); ++y) {
      for (int x = 0; x < base.width(); ++x) {
        if (base.pixel(x, y) == background && whole.pixel(x, y) == background) continue;
        ++plateShown;
        differing += Differs(base.pixel(x, y), whole.pixel(x, y), kFar);
      }
    }
    ASSERT_GT(plateShown, 1000u) << "no plate in view";
    EXPECT_LE(static_cast<double>(differing), kMostDiffering * static_cast<double>(plateShown))
        << differing << " of the plate's " << plateShown << " pixels differ by more than " << kFar;
  }
}

}  // namespace
}  // namespace veltrane::test
