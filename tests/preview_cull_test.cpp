// SPDX-License-Identifier: GPL-3.0-or-later
// Objects out of view are left out of the frame: the picture stays the same to the pixel,
// whichever way the fill and the outline are drawn, and the objects left out are those the view
// cannot show (beyond its sides, behind the eye, beyond the far plane).
#include <algorithm>
#include <string>
#include <vector>

#include <QMatrix4x4>
#include <QVector4D>

#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "preview_support.h"
#include "preview/preview_renderer.h"

namespace veltrane::test {
namespace {

using scene::TAffineVector;

struct CullCase {
  const char* name;
  TAffineVector eye;
  TAffineVector target;
  float depthOfView;  // the camera's; the scene's own is 300
  bool everythingInView;
  friend void PrintTo(const CullCase& c, std::ostream* out) { *out << c.name; }
};

// The plate of the text, ten cells a row: five rows, x from 0 to 60, y from 0 to -32, dots on
// top (+z).
constexpr const char* kText = "the quick brown fox jumps over the lazy dog";

class PreviewCull : public ::testing::TestWithParam<CullCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shown.WaitShown());
    plate::PartLibrary parts(VELTRANE_TEST_DATA_DIR);
    state.ColLength = 10;
    std::string status;
    plate::ConvertText(state, shown.scene.Plate(&parts), kText, status);
    ASSERT_GT(state.FreeForms.size(), 100u) << status;
    ASSERT_GT(state.FreeForms.front()->Meshes.Count(), 0) << "the support part did not load";
  }

  ShownView shown;
  plate::ConversionState state;
};

TEST_P(PreviewCull, PictureIsTheSameWithTheObjectsOutOfViewLeftOut) {
  const CullCase& c = GetParam();
  shown.Look(c.eye, c.target);
  shown.scene.GLCamera1->DepthOfView = c.depthOfView;
  struct Way {
    const char* name;
    preview::RenderOptions options;
  };
  const std::vector<Way> ways = {
      {"default", {}},
      {"one draw per object", {.Instancing = false}},
      {"smooth GL lines", {.Lines = preview::LineDrawing::GLSmoothLines}},
      {"every back-face edge", {.Outline = preview::OutlineMode::AllBackFaceEdges}},
      {"fill only", {.Outlines = false}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    preview::RenderOptions options = way.options;
    options.CullOutOfView = false;
    shown.view->SetRenderOptions(options);
    const QImage all = shown.Grab();
    const std::size_t objects = shown.view->Renderer()->DrawnObjects();
    options.CullOutOfView = true;
    shown.view->SetRenderOptions(options);
    const QImage culled = shown.Grab();
    const std::size_t drawn = shown.view->Renderer()->DrawnObjects();

    EXPECT_GT(objects, state.FreeForms.size());  // the tiles and dots, and the sphere
    if (c.everythingInView) {
      EXPECT_EQ(drawn, objects);
    } else {
      EXPECT_LT(drawn, objects) << "nothing was left out";
      EXPECT_GT(drawn, 0u);
    }
    ASSERT_EQ(culled.size(), all.size());
    int differing = 0;
    for (int y = 0; y < all.height(); ++y) {
      for (int x = 0; x < all.width(); ++x) differing += all.pixel(x, y) != culled.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "pixels differ";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, PreviewCull,
    ::testing::Values(
        CullCase{"WholePlateFromAbove", {30, -16, 120}, {30, -16, 0}, 300, true},
        CullCase{"CloseUpCrossingEveryBorder", {30, -16, 14}, {30, -14, 0}, 300, false},
        CullCase{"FromBelowCrossingEveryBorder", {28, -18, -12}, {30, -16, 0}, 300, false},
        // Low along the plate from its middle: half of it is behind the eye.
        CullCase{"HalfBehindTheEye", {30, -16, 2}, {60, -16, 0}, 300, false},
        // The far plane cuts the plate's far end.
        CullCase{"FarPlaneCutsThePlate", {-12, -16, 10}, {30, -16, 0}, 40, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A box just beyond the view's left side, which its outline still reaches into: it is drawn.
TEST(PreviewCullEdge, ObjectWhoseOutlineReachesIntoTheViewIsKept) {
  ShownView shown;
  shown.scene.GLSphere1->Visible = false;
  ASSERT_TRUE(shown.WaitShown());
  shown.Look({0, 0, 20}, {0, 0, 0});
  constexpr float kHalf = 2;
  const scene::TGLCamera& camera = *shown.scene.GLCamera1;
  const QMatrix4x4 toView =
      preview::PreviewRenderer::Projection(camera, 800, 480) * preview::PreviewRenderer::View(camera);
  // The view pixel column of the box's rightmost corner with its centre at x.
  const auto rightmost = [&](float x) {
    float most = -1e9f;
    for (int k = 0; k < 8; ++k) {
      const QVector4D clip =
          toView * QVector4D(x + ((k & 1) ? kHalf : -kHalf), (k & 2) ? kHalf : -kHalf,
                             (k & 4) ? kHalf : -kHalf, 1.0f);
      most = std::max(most, (clip.x() / clip.w() + 1) * 400);
    }
    return most;
  };
  // Half a pixel left of the view: no pixel centre of the fill, but the outline's.
  float low = -100, high = 0;
  for (int i = 0; i < 60; ++i) {
    const float mid = 0.5f * (low + high);
    (rightmost(mid) < -0.5f ? low : high) = mid;
  }
  AddBox(shown.scene, "LibMaterial", kHalf, {low, 0, 0});

  shown.view->SetRenderOptions({.CullOutOfView = false});
  const QImage all = shown.Grab();
  shown.view->SetRenderOptions({});
  const QImage culled = shown.Grab();
  EXPECT_EQ(shown.view->Renderer()->DrawnObjects(), 1u);
  EXPECT_TRUE(all == culled) << "the outline reaching into the view is lost";
  bool outlined = false;
  for (int y = 0; y < all.height(); ++y) outlined = outlined || PixelAt(all, 0, y) != kBackground;
  EXPECT_TRUE(outlined) << "the box's outline does not reach the view: the case shows nothing";
}

}  // namespace
}  // namespace veltrane::test
