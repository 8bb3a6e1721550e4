// SPDX-License-Identifier: GPL-3.0-or-later
// The outline pass: the silhouette lines against the plain outline (every edge of every
// back-facing triangle as polygon-mode lines), the silhouette lines as shader quads against GL
// smooth lines, all drawn for real and read back from the GL framebuffer.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>

#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "preview_support.h"
#include "preview/preview_renderer.h"
#include "outline/silhouette_edges.h"

namespace veltrane::test {
namespace {

using scene::TAffineVector;

// Differences up to this many levels a channel are not counted.
constexpr int kLevelTolerance = 2;

// Pixels whose colours differ by more than kLevelTolerance in some channel.
std::vector<QPoint> DifferingPixels(const QImage& a, const QImage& b) {
  std::vector<QPoint> out;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (!Near(PixelAt(a, x, y), PixelAt(b, x, y), kLevelTolerance)) out.emplace_back(x, y);
    }
  }
  return out;
}

// The two ways draw the same segments but as separate lines or as the edges of polygons, which
// llvmpipe's smooth lines cap differently where lines end: up to kPerCorner pixels within
// kNearCorner pixels of where a corner lands, or of the view's border that clips lines, may
// differ. Anywhere else a difference is a line drawn by one way and not the other.
constexpr int kNearCorner = 5;
constexpr int kPerCorner = 8;

// Checks that `a` and `b` differ only in a few pixels near the view pixels of `corners`.
void ExpectSameOutline(const QImage& a, const QImage& b, const scene::TGLCamera& camera,
                       const std::vector<QVector3D>& corners) {
  const QMatrix4x4 toView =
      preview::PreviewRenderer::Projection(camera, 800, 480) * preview::PreviewRenderer::View(camera);
  std::vector<QPointF> landed;
  for (const QVector3D& corner : corners) {
    const QVector4D clip = toView * QVector4D(corner, 1.0f);
    if (clip.w() <= 0) continue;  // behind the eye
    landed.emplace_back((clip.x() / clip.w() + 1) * 400, (1 - clip.y() / clip.w()) * 240);
  }
  const std::vector<QPoint> differing = DifferingPixels(a, b);
  for (const QPoint& p : differing) {
    const bool nearCorner = std::any_of(landed.begin(), landed.end(), [&](const QPointF& c) {
      return std::abs(p.x() + 0.5 - c.x()) <= kNearCorner &&
             std::abs(p.y() + 0.5 - c.y()) <= kNearCorner;
    });
    const bool nearBorder = p.x() < kNearCorner || p.y() < kNearCorner ||
                            p.x() >= a.width() - kNearCorner || p.y() >= a.height() - kNearCorner;
    EXPECT_TRUE(nearCorner || nearBorder) << "pixel " << p.x() << "," << p.y() << " differs";
  }
  EXPECT_LE(differing.size(), landed.size() * kPerCorner);
}

struct Placed {
  enum Kind { Box, Quad } kind;
  TAffineVector position;
};

constexpr float kBoxHalf = 2;
constexpr float kQuadHalfWidth = 3, kQuadHalfHeight = 2;

void AddPlaced(preview::PreviewScene& scene, const std::vector<Placed>& objects) {
  for (const Placed& object : objects) {
    if (object.kind == Placed::Box) {
      AddBox(scene, "LibMaterial", kBoxHalf, object.position);
    } else {
      AddQuad(scene, "LibMaterial", object.position.x - kQuadHalfWidth,
              object.position.y - kQuadHalfHeight, object.position.x + kQuadHalfWidth,
              object.position.y + kQuadHalfHeight, object.position.z);
    }
  }
}

std::vector<QVector3D> Corners(const std::vector<Placed>& objects) {
  std::vector<QVector3D> out;
  for (const Placed& o : objects) {
    const QVector3D at(o.position.x, o.position.y, o.position.z);
    for (int k = 0; k < 8; ++k) {
      const QVector3D sign((k & 1) ? 1 : -1, (k & 2) ? 1 : -1, (k & 4) ? 1 : -1);
      if (o.kind == Placed::Box) out.push_back(at + sign * kBoxHalf);
      if (o.kind == Placed::Quad && k < 4) {
        out.push_back(at + QVector3D(sign.x() * kQuadHalfWidth, sign.y() * kQuadHalfHeight, 0));
      }
    }
  }
  return out;
}

struct OutlineCase {
  const char* name;
  TAffineVector eye;
  TAffineVector target;
  std::vector<Placed> objects;
  bool instancing;
  friend void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }
};

class PreviewOutlineModes : public ::testing::TestWithParam<OutlineCase> {
 protected:
  void SetUp() override {
    shown.scene.GLSphere1->Visible = false;  // the boxes alone
    ASSERT_TRUE(shown.WaitShown());
  }

  QImage Draw(bool outlines, preview::OutlineMode mode) {
    // Both ways as GL lines: what differs is only which edges are drawn.
    shown.view->SetRenderOptions({.Outlines = outlines,
                                  .Instancing = GetParam().instancing,
                                  .Outline = mode,
                                  .Lines = preview::LineDrawing::GLSmoothLines});
    return shown.Grab();
  }

  ShownView shown;
};

TEST_P(PreviewOutlineModes, SilhouetteLinesLookLikeEveryBackFaceEdge) {
  const OutlineCase& c = GetParam();
  AddPlaced(shown.scene, c.objects);
  // Lines worked out for another camera first: moving it must bring new ones.
  shown.Look({30, 20, 40}, c.target);
  Draw(true, preview::OutlineMode::SilhouetteEdges);
  shown.Look(c.eye, c.target);

  const QImage silhouette = Draw(true, preview::OutlineMode::SilhouetteEdges);
  const QImage everyEdge = Draw(true, preview::OutlineMode::AllBackFaceEdges);
  const QImage fillOnly = Draw(false, preview::OutlineMode::SilhouetteEdges);
  EXPECT_GE(DifferingPixels(everyEdge, fillOnly).size(), 100u) << "no outline drawn";
  ExpectSameOutline(silhouette, everyEdge, *shown.scene.GLCamera1, Corners(c.objects));
}

INSTANTIATE_TEST_SUITE_P(
    Views, PreviewOutlineModes,
    ::testing::Values(
        OutlineCase{"FaceOn", {0, 0, 20}, {0, 0, 0}, {{Placed::Box, {0, 0, 0}}}, true},
        OutlineCase{"Corner", {10, 14, 26}, {1, -1, 0}, {{Placed::Box, {1, -1, 0}}}, true},
        OutlineCase{"CornerOneDrawPerObject", {10, 14, 26}, {1, -1, 0},
                    {{Placed::Box, {1, -1, 0}}}, false},
        OutlineCase{"CloseFromBelow", {-3, -6, 5}, {0, 0, 0}, {{Placed::Box, {0, 0, 0}}}, true},
        // Seen from between them, each box shows the camera a different side face.
        OutlineCase{"TwoBoxesEitherSide", {0, 0, 12}, {0, 0, 0},
                    {{Placed::Box, {-5, 0, 0}}, {Placed::Box, {5, 0, 0}}}, true},
        // An open mesh from behind: its diagonal shows too.
        OutlineCase{"OpenQuadFromBehind", {1, 1, -15}, {0, 0, 0}, {{Placed::Quad, {0, 0, 0}}},
                    true}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------------------------
// Shader quads against GL smooth lines: the same segments and the same coverage rule, worked
// out by different code. Fringe pixels differ by a few levels; a pixel where the line's depth
// ties with the surface's may pass the depth test one way and not the other, and so change
// wholly, but such pixels are rare. A line one pixel off or of another width fails the mean.

// Over the outline's pixels (those where either way differs from the fill alone): the mean
// absolute difference per channel stays below kQuadMeanLevels, and no more than
// kQuadFarShare of them differ by more than kQuadMaxLevels in some channel.
constexpr double kQuadMeanLevels = 3.0;
constexpr int kQuadMaxLevels = 64;
constexpr double kQuadFarShare = 0.01;

// Checks the bounds above for `quads` against `lines`; `fillOnly`: the same view without
// outlines.
void ExpectQuadsLookLikeLines(const QImage& fillOnly, const QImage& lines, const QImage& quads) {
  long long sum = 0;
  long long outlinePixels = 0;
  long long far = 0;
  for (int y = 0; y < lines.height(); ++y) {
    for (int x = 0; x < lines.width(); ++x) {
      const Rgb a = PixelAt(lines, x, y), b = PixelAt(quads, x, y), f = PixelAt(fillOnly, x, y);
      if (Near(a, f, kLevelTolerance) && Near(b, f, kLevelTolerance)) {
        EXPECT_TRUE(Near(a, b, kLevelTolerance)) << "pixel " << x << "," << y;
        continue;
      }
      ++outlinePixels;
      sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      if (!Near(a, b, kQuadMaxLevels)) ++far;
    }
  }
  ASSERT_GE(outlinePixels, 100) << "no outline drawn";
  const double pixels = static_cast<double>(outlinePixels);
  EXPECT_LE(static_cast<double>(sum) / (3 * pixels), kQuadMeanLevels);
  EXPECT_LE(static_cast<double>(far), kQuadFarShare * pixels) << "of " << outlinePixels;
}

struct LookCase {
  const char* name;
  TAffineVector eye;
  TAffineVector target;
  std::vector<Placed> objects;
  const char* text;  // when set, the plate of this text converted from the part files
  bool instancing;
  friend void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }
};

class PreviewOutlineQuads : public ::testing::TestWithParam<LookCase> {
 protected:
  void SetUp() override {
    shown.scene.GLSphere1->Visible = false;
    ASSERT_TRUE(shown.WaitShown());
  }

  QImage Draw(bool outlines, preview::LineDrawing lines) {
    shown.view->SetRenderOptions(
        {.Outlines = outlines, .Instancing = GetParam().instancing, .Lines = lines});
    return shown.Grab();
  }

  ShownView shown;
  plate::ConversionState state;
};

TEST_P(PreviewOutlineQuads, ShaderQuadsLookLikeSmoothLines) {
  const LookCase& c = GetParam();
  if (c.text) {
    plate::PartLibrary parts(VELTRANE_TEST_DATA_DIR);
    std::string status;
    plate::ConvertText(state, shown.scene.Plate(&parts), c.text, status);
    ASSERT_GT(state.FreeForms.front()->Meshes.Count(), 0) << "the support part did not load";
  }
  AddPlaced(shown.scene, c.objects);
  shown.Look(c.eye, c.target);
  ASSERT_TRUE(shown.view->Renderer()->ShaderQuadsAvailable());

  const QImage fillOnly = Draw(false, preview::LineDrawing::GLSmoothLines);
  const QImage lines = Draw(true, preview::LineDrawing::GLSmoothLines);
  const QImage quads = Draw(true, preview::LineDrawing::ShaderQuads);
  ExpectQuadsLookLikeLines(fillOnly, lines, quads);
}

// The GPU's pick draws the quads of the CPU's: the same edges in the same order, tested in
// single precision instead of double, which may differ for a face seen all but edge-on.
TEST_P(PreviewOutlineQuads, LinesPickedOnTheGpuLookLikeThosePickedOnTheCpu) {
  const LookCase& c = GetParam();
  if (c.text) {
    plate::PartLibrary parts(VELTRANE_TEST_DATA_DIR);
    std::string status;
    plate::ConvertText(state, shown.scene.Plate(&parts), c.text, status);
  }
  AddPlaced(shown.scene, c.objects);
  shown.Look(c.eye, c.target);
  ASSERT_TRUE(shown.view->Renderer()->GpuSilhouettesAvailable());
  auto draw = [&](bool outlines, bool onGpu) {
    shown.view->SetRenderOptions(
        {.Outlines = outlines, .Instancing = c.instancing, .SilhouettesOnGpu = onGpu});
    return shown.Grab();
  };
  // A line drawn twice (the open quad's diagonal, once per triangle) ties in depth with
  // itself, and the tie may go either way for a few dozen pixels along it; a line picked wrongly
  // differs in far more. On a plate, whose lines are short, at most a few pixels may differ.
  const std::size_t allowed = c.objects.empty() ? 4 : 40;
  auto expectSame = [&](const QImage& cpu, const QImage& gpu) {
    EXPECT_LE(DifferingPixels(cpu, gpu).size(), allowed);
  };
  const QImage cpu = draw(true, false);
  EXPECT_GE(DifferingPixels(cpu, draw(false, false)).size(), 100u) << "no outline drawn";
  expectSame(cpu, draw(true, true));
  // Moved, the GPU's lines follow at once (nothing of the last view is kept).
  shown.Look({c.eye.x + 3, c.eye.y - 2, c.eye.z + 1}, c.target);
  const QImage gpuMoved = draw(true, true);
  expectSame(draw(true, false), gpuMoved);
}

INSTANTIATE_TEST_SUITE_P(
    Views, PreviewOutlineQuads,
    ::testing::Values(
        LookCase{"Plate", {40, 28, 40}, {9, 0, 0}, {}, "Hi", true},
        LookCase{"PlateOneDrawPerObject", {40, 28, 40}, {9, 0, 0}, {}, "Hi", false},
        // The near plane cuts lines at the view's right border.
        LookCase{"PlateCloseUp", {4, -6, 9}, {3, 2, 0}, {}, "Hi", true},
        // Many small cells: short, dense segments.
        LookCase{"LongPlateFarAway", {90, 70, 110}, {30, -4, 0}, {}, "the quick brown fox", true},
        LookCase{"BoxCorner", {10, 14, 26}, {1, -1, 0}, {{Placed::Box, {1, -1, 0}}}, nullptr,
                 true},
        LookCase{"BoxFaceOn", {0, 0, 20}, {0, 0, 0}, {{Placed::Box, {0, 0, 0}}}, nullptr, true},
        LookCase{"TwoBoxesEitherSide", {0, 0, 12}, {0, 0, 0},
                 {{Placed::Box, {-5, 0, 0}}, {Placed::Box, {5, 0, 0}}}, nullptr, true},
        // Every edge drawn, the diagonal twice.
        LookCase{"OpenQuadFromBehind", {1, 1, -15}, {0, 0, 0}, {{Placed::Quad, {0, 0, 0}}},
                 nullptr, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PreviewOutlineCache, MovedInstanceTakesItsOutlineAlong) {
  ShownView shown;
  shown.scene.GLSphere1->Visible = false;
  ASSERT_TRUE(shown.WaitShown());
  shown.Look({10, 14, 26}, {0, 0, 0});
  const std::vector<Placed> boxes{{Placed::Box, {-4, 0, 0}}, {Placed::Box, {4, 5, -2}}};
  AddBox(shown.scene, "LibMaterial", kBoxHalf, boxes[0].position);
  scene::TGLFreeForm& moving = AddBox(shown.scene, "LibMaterial", kBoxHalf, {4, 0, 0});
  auto draw = [&](bool outlines, preview::OutlineMode mode, preview::LineDrawing lines) {
    shown.view->SetRenderOptions({.Outlines = outlines, .Outline = mode, .Lines = lines});
    return shown.Grab();
  };
  const QImage before = draw(true, preview::OutlineMode::SilhouetteEdges, preview::LineDrawing::ShaderQuads);
  moving.Position.SetPoint(boxes[1].position);  // the camera stays
  const QImage quads = draw(true, preview::OutlineMode::SilhouetteEdges, preview::LineDrawing::ShaderQuads);
  EXPECT_FALSE(quads == before);
  const QImage lines =
      draw(true, preview::OutlineMode::SilhouetteEdges, preview::LineDrawing::GLSmoothLines);
  ExpectSameOutline(lines,
                    draw(true, preview::OutlineMode::AllBackFaceEdges, preview::LineDrawing::GLSmoothLines),
                    *shown.scene.GLCamera1, Corners(boxes));
  ExpectQuadsLookLikeLines(
      draw(false, preview::OutlineMode::SilhouetteEdges, preview::LineDrawing::GLSmoothLines), lines, quads);
}


// ---------------------------------------------------------------------------------------------
// The lines no eye can see left out (the default) against every silhouette line of every
// instance: where tiles meet, under a dot's base. Only the line ends' fringes where a left-out
// line met the plate's surface may change, within the bounds of the quads against lines.

struct HiddenLinesCase {
  const char* name;
  TAffineVector eye;
  TAffineVector target;
  bool instancing;
  friend void PrintTo(const HiddenLinesCase& c, std::ostream* out) { *out << c.name; }
};

class PreviewHiddenLines : public ::testing::TestWithParam<HiddenLinesCase> {
 protected:
  void SetUp() override {
    shown.scene.GLSphere1->Visible = false;
    ASSERT_TRUE(shown.WaitShown());
  }

  QImage Draw(bool outlines, bool leaveOut) {
    shown.view->SetRenderOptions({.Outlines = outlines,
                                  .Instancing = GetParam().instancing,
                                  .LeaveOutHiddenLines = leaveOut});
    return shown.Grab();
  }

  ShownView shown;
  plate::ConversionState state;
};

TEST_P(PreviewHiddenLines, LeftOutLinesLookLikeEveryLine) {
  const HiddenLinesCase& c = GetParam();
  plate::PartLibrary parts(VELTRANE_TEST_DATA_DIR);
  std::string status;
  // Two rows of cells with dots on tiles inside the plate and along its border.
  state.ColLength = 6;
  plate::ConvertText(state, shown.scene.Plate(&parts), "the quick fox", status);
  ASSERT_GT(state.FreeForms.front()->Meshes.Count(), 0) << "the support part did not load";
  shown.Look(c.eye, c.target);
  ASSERT_TRUE(shown.view->Renderer()->ShaderQuadsAvailable());

  const QImage fillOnly = Draw(false, true);
  const QImage every = Draw(true, false);
  const std::size_t everySegments = shown.view->Renderer()->OutlineSegments();
  const QImage leftOut = Draw(true, true);
  const std::size_t keptSegments = shown.view->Renderer()->OutlineSegments();
  EXPECT_LT(keptSegments, everySegments) << "nothing left out";
  ExpectQuadsLookLikeLines(fillOnly, every, leftOut);
  // Turned off again, every line comes back.
  EXPECT_TRUE(Draw(true, false) == every);
}

// The GPU's pick leaves out what the CPU's does, and keeps every line where it is told to.
TEST_P(PreviewHiddenLines, PickedOnTheGpuLikeOnTheCpu) {
  const HiddenLinesCase& c = GetParam();
  plate::PartLibrary parts(VELTRANE_TEST_DATA_DIR);
  std::string status;
  state.ColLength = 6;
  plate::ConvertText(state, shown.scene.Plate(&parts), "the quick fox", status);
  shown.Look(c.eye, c.target);
  ASSERT_TRUE(shown.view->Renderer()->GpuSilhouettesAvailable());
  auto differing = [&](bool leaveOut) {
    auto draw = [&](bool onGpu) {
      shown.view->SetRenderOptions({.Instancing = c.instancing,
                                    .SilhouettesOnGpu = onGpu,
                                    .LeaveOutHiddenLines = leaveOut});
      return shown.Grab();
    };
    return DifferingPixels(draw(false), draw(true)).size();
  };
  // Single precision against double, a face seen all but edge-on may tip either way: as many
  // pixels, give or take a few, as between the two picks of every line, which differ in a few
  // dozen at most; a line picked by one and not the other differs in more.
  const std::size_t every = differing(false);
  EXPECT_LE(every, 40u);
  EXPECT_LE(differing(true), every + 4);
}

INSTANTIATE_TEST_SUITE_P(
    Views, PreviewHiddenLines,
    ::testing::Values(HiddenLinesCase{"FromAbove", {20, 4, 45}, {18, -4, 0}, true},
                      HiddenLinesCase{"FromAboveOneDrawPerObject", {20, 4, 45}, {18, -4, 0}, false},
                      HiddenLinesCase{"LowFromTheSide", {18, -40, 3}, {18, -4, 0}, true},
                      // The near plane cuts the plate at the view's border.
                      HiddenLinesCase{"CloseUp", {8, -6, 5}, {10, 0, 0}, true},
                      HiddenLinesCase{"FromBelowThePlate", {24, -20, -30}, {18, -4, 0}, true}),
    [](const auto& p) { return std::string(p.param.name); });


// Lines a neighbour hid come back when it moves away: what is left out follows the scene.
TEST(PreviewHiddenLinesCache, NeighbourMovedAwayBringsTheLinesBack) {
  ShownView shown;
  shown.scene.GLSphere1->Visible = false;
  ASSERT_TRUE(shown.WaitShown());
  shown.Look({6, 14, 26}, {0, 0, 0});
  // Two boxes overlapping by 0.2, as tiles do.
  AddBox(shown.scene, "LibMaterial", kBoxHalf, {-1.9f, 0, 0});
  scene::TGLFreeForm& moving = AddBox(shown.scene, "LibMaterial", kBoxHalf, {1.9f, 0, 0});
  auto draw = [&](bool leaveOut) {
    shown.view->SetRenderOptions({.LeaveOutHiddenLines = leaveOut});
    const QImage image = shown.Grab();
    return std::make_pair(image, shown.view->Renderer()->OutlineSegments());
  };
  EXPECT_LT(draw(true).second, draw(false).second);
  moving.Position.SetPoint(8, 0, 0);
  const auto [leftOut, keptSegments] = draw(true);
  const auto [every, everySegments] = draw(false);
  EXPECT_EQ(keptSegments, everySegments);
  EXPECT_TRUE(leftOut == every);
}

// A part placed at no number is nobody's neighbour and has none: the outline is drawn whole.
TEST(PreviewHiddenLinesCache, PartPlacedAtNoNumberHidesNothing) {
  ShownView shown;
  shown.scene.GLSphere1->Visible = false;
  ASSERT_TRUE(shown.WaitShown());
  shown.Look({6, 14, 26}, {0, 0, 0});
  AddBox(shown.scene, "LibMaterial", kBoxHalf, {0, 0, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AddBox(shown.scene, "LibMaterial", kBoxHalf, {nan, 0, 0});
  AddBox(shown.scene, "LibMaterial", kBoxHalf, {1, nan, 0});
  auto draw = [&](bool leaveOut) {
    shown.view->SetRenderOptions({.LeaveOutHiddenLines = leaveOut});
    const QImage image = shown.Grab();
    return std::make_pair(image, shown.view->Renderer()->OutlineSegments());
  };
  const auto [leftOut, keptSegments] = draw(true);
  const auto [every, everySegments] = draw(false);
  EXPECT_EQ(keptSegments, everySegments);
  EXPECT_TRUE(leftOut == every);
}

}  // namespace
}  // namespace veltrane::test
