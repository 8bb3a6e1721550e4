// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D view drawn for real under a display: pixels read back from the GL framebuffer.
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QStringList>

#include <string>

#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "preview_support.h"
#include "test_support.h"
#include "preview/preview_renderer.h"

namespace veltrane::test {
namespace {

using scene::TAffineVector;

// Facing the camera from (0, 0, 20), a point (x, y, 0) lands at
// (400 + 18.8976 x, 240 - 18.8976 y): the near plane 0.47244 away is 0.5 wide each way.
constexpr TAffineVector kFront{0, 0, 20};

// Each test gets its own ShownView, unhosted, so a fresh scene at 800 x 480. The fatal assertion
// in SetUp keeps the test body from running when the window was not exposed or has not painted.
class PreviewRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(shown.WaitShown()); }
  ShownView shown;
};

// The corners are sampled two pixels in from the edges. The comparison is exact because the
// cleared colour passes through no shading.
TEST_F(PreviewRenderTest, EmptyViewShowsTheCreamBackground) {
  const QImage image = shown.Grab();
  ASSERT_EQ(image.size(), QSize(800, 480));
  for (const QPoint& corner : {QPoint(2, 2), QPoint(797, 2), QPoint(2, 477), QPoint(797, 477)}) {
    EXPECT_EQ(PixelAt(image, corner.x(), corner.y()), kBackground) << corner.x() << "," << corner.y();
  }
  EXPECT_TRUE(shown.view->Renderer()->CelShadingEnabled());
}

// The scale follows from 400 pixels for half a unit on the near plane: 800 * 0.47244 / 20 =
// 18.8976 pixels per unit at z 0. The quad's half width of 4 is thus 75.6 pixels and its half
// height of 2 is 37.8.
TEST_F(PreviewRenderTest, FrustumPutsAQuadsEdgesWhereTheNearPlaneSays) {
  shown.Look(kFront, {0, 0, 0});
  AddQuad(shown.scene, "LibMaterial", -4, -2, 4, 2, 0);  // x 324.4 .. 475.6, y 202.2 .. 277.8
  const QImage image = shown.Grab();
  // The inner and outer points straddle each edge by roughly two to three pixels, such as 473 and
  // 478 around 475.6, so edge rounding cannot decide the result while a wrong field of view does.
  for (const QPoint& inside : {QPoint(473, 240), QPoint(327, 240), QPoint(300 + 100, 205),
                               QPoint(400, 275)}) {
    EXPECT_NE(PixelAt(image, inside.x(), inside.y()), kBackground) << inside.x() << "," << inside.y();
  }
  for (const QPoint& outside : {QPoint(478, 240), QPoint(322, 240), QPoint(400, 200),
                                QPoint(400, 280)}) {
    EXPECT_EQ(PixelAt(image, outside.x(), outside.y()), kBackground)
        << outside.x() << "," << outside.y();
  }
}

// The cel ramp: a quad facing the camera whose stored normals make the shade s with a light far
// out along +Z; its pixels are the diffuse colour times the ramp's intensity for s.
struct RampCase {
  // Becomes the suffix of the generated test name, so it must be unique in the suite and hold just
  // letters, digits and underscores.
  const char* name;
  const char* material;
  Rgb diffuse;
  // The z of the stored normal, which equals the cosine towards a light far out along +Z. It may
  // be negative for a surface turned away.
  float shade;
  int intensity;
  // Without this, googletest would print the parameter of a failing case as raw bytes.
  friend void PrintTo(const RampCase& c, std::ostream* out) { *out << c.name; }
};

class CelRamp : public PreviewRenderTest, public ::testing::WithParamInterface<RampCase> {};

// The quad itself faces the camera in each case. The shade comes from the stored normal alone, so
// even the case turned away from the light still covers the sampled pixels.
TEST_P(CelRamp, FillIsDiffuseTimesTheRampEntry) {
  const RampCase& c = GetParam();
  shown.Look(kFront, {0, 0, 0});
  shown.LightFromFarFront();
  // The x that gives the normal unit length: a shade of -0.5 needs sqrt(1 - 0.25) = 0.866. The max
  // keeps a rounding error near a shade of 1 from putting a negative number under the root.
  const float side = std::sqrt(std::max(0.0f, 1.0f - c.shade * c.shade));
  // Covers about x 211 to 589 and y 127 to 353, so the three points sampled below lie well inside
  // the quad.
  AddQuad(shown.scene, c.material, -10, -6, 10, 6, 0, {side, 0, c.shade});
  const QImage image = shown.Grab();
  // For entry 63, intensity 176 turns (243, 168, 45) into (168, 116, 31). The tolerance of 1 below
  // allows the GL to round a channel the other way.
  const Rgb expected = Shaded(c.diffuse, c.intensity);
  for (const QPoint& at : {QPoint(300, 200), QPoint(500, 300), QPoint(420, 180)}) {
    EXPECT_TRUE(Near(PixelAt(image, at.x(), at.y()), expected, 1))
        << PixelAt(image, at.x(), at.y()) << " expected " << expected;
  }
}

// Shades in the middle of their entries (entry i covers [i/128, (i+1)/128)).
constexpr float Mid(int entry) { return (entry + 0.5f) / 128.0f; }

// The cases sit on both sides of each change in the ramp: flat 150 up to entry 50, a climb by 2
// per entry from 152 at 51 to 200 at 75, then jumps to 230 at 76 and to 255 at 116. Mid(51) is
// 51.5 / 128 = 0.402, half an entry from either neighbour, so small errors in the shade do not
// move a case into the next entry. The gray cases show that the same ramp scales another material.
INSTANTIATE_TEST_SUITE_P(
    Entries, CelRamp,
    ::testing::Values(RampCase{"Facing_away", "LibMaterial", kSupportDiffuse, -0.5f, 150},
                      RampCase{"Entry0", "LibMaterial", kSupportDiffuse, Mid(0), 150},
                      RampCase{"Entry50", "LibMaterial", kSupportDiffuse, Mid(50), 150},
                      RampCase{"Entry51", "LibMaterial", kSupportDiffuse, Mid(51), 152},
                      RampCase{"Entry63", "LibMaterial", kSupportDiffuse, Mid(63), 176},
                      RampCase{"Entry75", "LibMaterial", kSupportDiffuse, Mid(75), 200},
                      RampCase{"Entry76", "LibMaterial", kSupportDiffuse, Mid(76), 230},
                      RampCase{"Entry115", "LibMaterial", kSupportDiffuse, Mid(115), 230},
                      RampCase{"Entry116", "LibMaterial", kSupportDiffuse, Mid(116), 255},
                      RampCase{"Full", "LibMaterial", kSupportDiffuse, 1.0f, 255},
                      RampCase{"DotEntry63", "LibMaterial1", kDotDiffuse, Mid(63), 176},
                      RampCase{"DotFull", "LibMaterial1", kDotDiffuse, 1.0f, 255}),
    [](const auto& p) { return std::string(p.param.name); });

// Both normals point straight at the light, so both quads have intensity 255 and show their plain
// diffuse colour. That is why the pixels can be compared exactly.
TEST_F(PreviewRenderTest, NearerSurfaceWinsWhateverTheOrder) {
  shown.Look(kFront, {0, 0, 0});
  shown.LightFromFarFront();
  // Eighteen units from the camera the scale is 21 pixels per unit, so this quad covers x 358 to
  // 442. The farther one, at 22 units, covers x 263 to 537, which leaves the sample at x 280 to it
  // alone.
  AddQuad(shown.scene, "LibMaterial1", -2, -2, 2, 2, 2);      // nearer, drawn first
  AddQuad(shown.scene, "LibMaterial", -8, -5, 8, 5, -2);      // farther, drawn later
  const QImage image = shown.Grab();
  EXPECT_EQ(PixelAt(image, 395, 235), kDotDiffuse);
  EXPECT_EQ(PixelAt(image, 280, 240), kSupportDiffuse);  // only the farther one
}

// The front face lies at z 2, 18 units from the camera, so its right edge is at 400 + 2 * 21 =
// 442.
TEST_F(PreviewRenderTest, OutlineDrawsBlackAlongTheSilhouette) {
  shown.Look(kFront, {0, 0, 0});
  AddBox(shown.scene, "LibMaterial", 2, {0, 0, 0});  // front face edge at x 400 + 42
  // The smallest red along row 230 over columns 425 to 459, a strip that runs from the face across
  // its edge into the background. Taking the minimum finds the line without fixing its exact
  // column or width.
  auto darkestRed = [](const QImage& image) {
    int red = 255;
    for (int x = 425; x < 460; ++x) red = std::min(red, PixelAt(image, x, 230).r);
    return red;
  };
  const QImage withOutline = shown.Grab();
  EXPECT_LE(darkestRed(withOutline), 60);
  // Only the silhouette: inside the face the fill shows.
  EXPECT_GE(PixelAt(withOutline, 400, 250).r, 140);

  shown.view->SetRenderOptions({.Outlines = false, .Instancing = true});
  // The dimmest fill is 243 * 150 / 255 = 143 in red and the background has 255, so without a line
  // nothing in the strip falls below 140.
  EXPECT_GE(darkestRed(shown.Grab()), 140);
}

// Boxes of both materials interleaved in scene order, overlapping in depth.
void AddCrowd(preview::PreviewScene& scene) {
  // Six columns and four rows, with z cycling through four depths. Every third box has the other
  // material, so grouping the draws by material changes their order against the scene's, and depth
  // testing has to give the same picture regardless.
  for (int i = 0; i < 24; ++i) {
    const float x = static_cast<float>(i % 6) * 3.1f - 8.0f;
    const float y = static_cast<float>(i / 6) * 2.7f - 4.0f;
    AddBox(scene, i % 3 == 0 ? "LibMaterial1" : "LibMaterial", 1.2f,
           {x, y, static_cast<float>(i % 4) * 0.9f - 1.0f});
  }
}

TEST_F(PreviewRenderTest, InstancedFillGivesTheSamePixelsAsOneDrawPerObject) {
  shown.Look({10, 14, 26}, {0, 0, 0});
  AddCrowd(shown.scene);
  // Outlines are off in both grabs, so the comparison is about the fill alone.
  shown.view->SetRenderOptions({.Outlines = false, .Instancing = true});
  const QImage instanced = shown.Grab();
  shown.view->SetRenderOptions({.Outlines = false, .Instancing = false});
  const QImage oneByOne = shown.Grab();
  // Guards the comparison below: two images showing just background would be equal as well.
  EXPECT_NE(instanced.pixel(400, 240), qRgb(255, 248, 225));
  // Compares all pixels with no tolerance, so both paths must produce the same depths and the same
  // shades.
  EXPECT_TRUE(instanced == oneByOne);
}

TEST_F(PreviewRenderTest, ConvertedPlateShowsSupportTilesInRampColours) {
  plate::PartLibrary parts(VELTRANE_TEST_DATA_DIR);
  plate::ConversionState state;
  std::string status;
  plate::ConvertText(state, shown.scene.Plate(&parts), "Hi", status);
  ASSERT_EQ(state.FreeForms.size(), 42u);
  // Stops here when the part library gave no geometry, since the pixel checks below would then
  // fail for a reason that has nothing to do with shading.
  ASSERT_GT(state.FreeForms.front()->Meshes.Count(), 0) << "the support part did not load";

  // Tops of tiles without a dot above them: the first and second cells' bottom rows.
  const QMatrix4x4 toView = preview::PreviewRenderer::Projection(*shown.scene.GLCamera1, 800, 480) *
                            preview::PreviewRenderer::View(*shown.scene.GLCamera1);
  const QImage image = shown.Grab();
  // Holds the colours the support material can take on the ramp: the three flat levels and the 25
  // steps from 152 to 200. The light stays where the scene put it, so the test accepts any of
  // these levels instead of predicting one.
  std::vector<Rgb> ramp;
  for (int intensity : {150, 230, 255}) ramp.push_back(Shaded(kSupportDiffuse, intensity));
  for (int intensity = 152; intensity <= 200; intensity += 2) {
    ramp.push_back(Shaded(kSupportDiffuse, intensity));
  }
  for (const QVector3D& top : {QVector3D(0, 0, 1.0f), QVector3D(4, 0, 1.0f),
                               QVector3D(6, 0, 1.0f), QVector3D(8, 0, 1.0f)}) {
    // Mapping a QVector3D through the matrix also divides by w, so the result is already in the
    // range -1 to 1 for points in view.
    const QVector3D ndc = toView.map(top);
    // Scales -1..1 to 800 columns and 480 rows. The y is flipped because image rows count
    // downwards: an ndc y of 1 is row 0.
    const int x = static_cast<int>((ndc.x() + 1) * 400), y = static_cast<int>((1 - ndc.y()) * 240);
    const Rgb pixel = PixelAt(image, x, y);
    EXPECT_TRUE(std::any_of(ramp.begin(), ramp.end(), [&](const Rgb& c) { return Near(pixel, c, 1); }))
        << "tile top at " << x << "," << y << " is " << pixel;
  }
}

// The quad is centred on (10, -20, 0). Once the sphere moves there the camera's line of sight
// meets the quad's middle, which brings it to the centre of the image.
TEST_F(PreviewRenderTest, CameraTurnsToTheMovedTargetAtTheNextDrawing) {
  shown.LightFromFarFront();
  AddQuad(shown.scene, "LibMaterial", 8, -22, 12, -18, 0);
  const QPoint nearMiddle(404, 244);
  EXPECT_EQ(PixelAt(shown.Grab(), nearMiddle.x(), nearMiddle.y()), kBackground);
  shown.scene.GLSphere1->Position.SetPoint(10, -20, 0);
  EXPECT_NE(PixelAt(shown.Grab(), nearMiddle.x(), nearMiddle.y()), kBackground);
  // Following the target changes the direction of view and leaves the camera's position alone.
  EXPECT_EQ(shown.scene.GLCamera1->Position.AsAffineVector(), (TAffineVector{50, 35, 50}));
}

// Uses the renderer's own upload counter, since a needless upload would leave no trace in the
// pixels.
TEST_F(PreviewRenderTest, UnchangedObjectsAreNotUploadedAgain) {
  scene::TGLFreeForm& box = AddBox(shown.scene, "LibMaterial", 2, {0, 0, 0});
  const QImage first = shown.Grab();
  const std::uint64_t uploads = shown.view->Renderer()->InstanceUploads();
  shown.scene.GLCamera1->OrbitAroundTarget(20, 30);  // a scene change, but no object changed
  // The images must differ, or the unchanged count below could just mean that nothing was drawn
  // again.
  EXPECT_FALSE(shown.Grab() == first);
  EXPECT_EQ(shown.view->Renderer()->InstanceUploads(), uploads);
  box.Position.SetX(1);
  // The picture is thrown away; the grab is there to make the renderer draw the moved box, which
  // must cost exactly one upload.
  shown.Grab();
  EXPECT_EQ(shown.view->Renderer()->InstanceUploads(), uploads + 1);
}

// The logo: a white picture with a dark block at x 20..120, y 15..55, drawn centred at
// (640, 440), so the block covers view pixels x 510..610, y 419.5..459.5.
class LogoTest : public PreviewRenderTest {
 protected:
  // Replaces the base SetUp, so it has to call that one itself to get the window shown. The wall
  // is larger than the view at z 0, 567 by 378 pixels each way from the centre, and faces the
  // light, so a pixel the logo leaves alone is exactly the support colour.
  void SetUp() override {
    QImage logo(300, 71, QImage::Format_RGB888);
    logo.fill(Qt::white);
    for (int y = 15; y < 55; ++y) {
      for (int x = 20; x < 120; ++x) logo.setPixelColor(x, y, QColor(kBlock.r, kBlock.g, kBlock.b));
    }
    WriteJpeg(folder / "logo.jpg", logo);
    PreviewRenderTest::SetUp();
    // A plate-coloured wall behind the whole view: (243, 168, 45) everywhere.
    shown.Look(kFront, {0, 0, 0});
    shown.LightFromFarFront();
    AddQuad(shown.scene, "LibMaterial", -30, -20, 30, 20, 0);
  }

  // Changes the scene without drawing. The next Grab shows the result, and the file has to be in
  // place by then.
  void UseLogo(const std::filesystem::path& path) {
    shown.scene.GLHUDSprite1->TextureResource = QString::fromStdString(path.string());
    shown.scene.GLHUDSprite1->StructureChanged();
  }

  static constexpr Rgb kBlock{60, 90, 120};
  TempDir folder;
};

TEST_F(LogoTest, MultipliesOverThePlateWhichShowsThroughItsWhite) {
  UseLogo(folder / "logo.jpg");
  const QImage image = shown.Grab();
  // The product of the two colours per channel, (57, 59, 21) after integer division. The tolerance
  // of 3 covers that truncation as well as the JPEG's loss.
  const Rgb darkened{60 * 243 / 255, 90 * 168 / 255, 120 * 45 / 255};
  for (const QPoint& inBlock : {QPoint(560, 439), QPoint(513, 422), QPoint(607, 457)}) {
    EXPECT_TRUE(Near(PixelAt(image, inBlock.x(), inBlock.y()), darkened, 3))
        << inBlock.x() << "," << inBlock.y() << " " << PixelAt(image, inBlock.x(), inBlock.y());
  }
  // Points a few pixels outside the block on different sides, and one close to the sprite's lower
  // right corner at (790, 475.5). White multiplies by one, so the wall must come through
  // unchanged.
  for (const QPoint& inWhite : {QPoint(690, 440), QPoint(506, 440), QPoint(560, 417),
                                QPoint(560, 462), QPoint(788, 474)}) {
    EXPECT_TRUE(Near(PixelAt(image, inWhite.x(), inWhite.y()), kSupportDiffuse, 3))
        << inWhite.x() << "," << inWhite.y() << " " << PixelAt(image, inWhite.x(), inWhite.y());
  }
  // Moving the camera leaves the logo in its corner.
  shown.scene.GLCamera1->Position.SetPoint(3, 2, 20);
  EXPECT_TRUE(Near(PixelAt(shown.Grab(), 560, 439), darkened, 3));
}

// Covers both ways to have no picture: no file at all, and a file whose bytes do not decode. The
// sampled pixel is the middle of where the block would be, so a leftover or blank sprite would
// show there.
TEST_F(LogoTest, MissingPictureDrawsNoSprite) {
  UseLogo(folder / "none.jpg");
  EXPECT_EQ(PixelAt(shown.Grab(), 560, 439), kSupportDiffuse);
  test::WriteFile(folder / "broken.jpg", "not a picture");
  UseLogo(folder / "broken.jpg");
  EXPECT_EQ(PixelAt(shown.Grab(), 560, 439), kSupportDiffuse);
}

// Changing the scene may only request a repaint, and the paint itself waits for the event loop.
// The many changes of one conversion must therefore merge into a single paint.
TEST_F(PreviewRenderTest, OneConvertGivesOnePaint) {
  // Let the first show settle.
  QTest::qWait(100);
  const int before = shown.view->PaintCount();
  plate::PartLibrary parts(VELTRANE_TEST_DATA_DIR);
  plate::ConversionState state;
  std::string status;
  plate::ConvertText(state, shown.scene.Plate(&parts), "Hello World", status);
  EXPECT_EQ(shown.view->PaintCount(), before) << "painted while the handler ran";
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown.view->PaintCount() > before; }, 3000));
  // Keeps the event loop running after the first paint, so that a second one still queued would be
  // counted.
  QTest::qWait(200);
  EXPECT_EQ(shown.view->PaintCount(), before + 1);
}

// The waits run the event loop, so a timer or a paint that requests the next one would raise the
// count.
TEST_F(PreviewRenderTest, WithoutChangesTheViewDoesNotRepaint) {
  QTest::qWait(100);
  const int before = shown.view->PaintCount();
  QTest::qWait(200);
  EXPECT_EQ(shown.view->PaintCount(), before);
}

// A renderer on its own context, drawing into an 800 x 480 framebuffer.
class OffscreenRender : public ::testing::Test {
 protected:
  // The order matters: the surface takes the format the context actually received, and the
  // framebuffer object can be made only with the context current. The depth attachment has to be
  // requested, as the default format has none.
  void SetUp() override {
    context.setFormat(ui::PreviewWidget::ViewFormat());
    ASSERT_TRUE(context.create());
    surface.setFormat(context.format());
    surface.create();
    ASSERT_TRUE(context.makeCurrent(&surface));
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    fbo = std::make_unique<QOpenGLFramebufferObject>(QSize(800, 480), format);
    fbo->bind();
  }
  void TearDown() override {
    // Deletes the GL framebuffer while its context is still current, hence before doneCurrent.
    fbo.reset();
    context.doneCurrent();
  }

  QOpenGLContext context;
  QOffscreenSurface surface;
  std::unique_ptr<QOpenGLFramebufferObject> fbo;
};

// The list lives outside CapturedWarnings because Qt's message handler is a plain function pointer
// and cannot carry an object. It also lets a test read the warnings after the capture has ended.
QStringList& Warnings() {
  static QStringList warnings;
  return warnings;
}

// Collects Qt's warnings into Warnings() for its lifetime.
class CapturedWarnings {
 public:
  // Starts from an empty list, so an earlier test's warnings cannot satisfy a later one. While the
  // handler is installed, messages of other types are dropped.
  CapturedWarnings() {
    Warnings().clear();
    m_previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
          if (type == QtWarningMsg) Warnings().append(message);
        });
  }
  ~CapturedWarnings() { qInstallMessageHandler(m_previous); }
  // A copy would put the previous handler back a second time.
  CapturedWarnings(const CapturedWarnings&) = delete;
  CapturedWarnings& operator=(const CapturedWarnings&) = delete;

 private:
  QtMessageHandler m_previous = nullptr;
};

TEST_F(OffscreenRender, ShaderThatDoesNotBuildSwitchesCelShadingOffAndDrawsNothing) {
  preview::PreviewScene scene;
  scene.GLCamera1->Position.SetPoint(0, 0, 20);
  AddQuad(scene, "LibMaterial", -10, -6, 10, 6, 0);

  // Starts from the real sources and breaks a single stage, so the failure can come from nowhere
  // else.
  preview::ShaderSources broken = preview::ShaderSources::FromResources();
  broken.CelVertex = "#version 120\nvoid main() { gl_Position = undeclared; }\n";
  preview::PreviewRenderer renderer(broken);
  bool enabled;
  {
    // The block ends the capture before the checks, so Qt's messages go their usual way again from
    // there on.
    CapturedWarnings captured;
    enabled = renderer.Initialize();
  }
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(renderer.CelShadingEnabled());
  ASSERT_FALSE(Warnings().isEmpty());
  EXPECT_TRUE(Warnings().join("\n").contains("cel vertex shader does not compile"))
      << Warnings().join("\n").toStdString();

  renderer.Resize({800, 480}, 1.0);
  // Paint must still work without the cel program: it clears to the background, and the two points
  // read below, both inside the quad, stay empty.
  renderer.Paint(scene, {});
  const QImage image = fbo->toImage();
  EXPECT_EQ(PixelAt(image, 400, 240), kBackground);
  EXPECT_EQ(PixelAt(image, 300, 200), kBackground);
  renderer.Release();

  // The sound sources draw the quad on the same context.
  preview::PreviewRenderer working;
  ASSERT_TRUE(working.Initialize());
  working.Resize({800, 480}, 1.0);
  working.Paint(scene, {});
  EXPECT_NE(PixelAt(fbo->toImage(), 300, 200), kBackground);
  working.Release();
}

// Unlike the cel program, the outline program is optional: Initialize still succeeds and a request
// for shader quads falls back to GL lines.
TEST_F(OffscreenRender, OutlineProgramThatDoesNotBuildLeavesTheOutlineToGLLines) {
  preview::PreviewScene scene;
  scene.GLSphere1->Visible = false;
  scene.GLCamera1->Position.SetPoint(10, 14, 26);
  AddBox(scene, "LibMaterial", 2, {});
  // Releases the renderer after reading the image, so a renderer has to be initialized again
  // before it is passed in a second time.
  auto draw = [&](preview::PreviewRenderer& renderer, preview::LineDrawing lines) {
    renderer.Resize({800, 480}, 1.0);
    renderer.Paint(scene, {.Lines = lines});
    QImage image = fbo->toImage();
    renderer.Release();
    return image;
  };

  preview::ShaderSources broken = preview::ShaderSources::FromResources();
  broken.OutlineFragment = "#version 120\nvoid main() { gl_FragColor = undeclared; }\n";
  preview::PreviewRenderer renderer(broken);
  {
    CapturedWarnings captured;
    EXPECT_TRUE(renderer.Initialize());
  }
  EXPECT_FALSE(renderer.ShaderQuadsAvailable());
  EXPECT_TRUE(Warnings().join("\n").contains("outline fragment shader does not compile"))
      << Warnings().join("\n").toStdString();
  const QImage fallback = draw(renderer, preview::LineDrawing::ShaderQuads);

  preview::PreviewRenderer working;
  ASSERT_TRUE(working.Initialize());
  EXPECT_TRUE(working.ShaderQuadsAvailable());
  // The fallback must match, pixel for pixel, what a working renderer draws when it is asked for
  // GL lines outright.
  EXPECT_TRUE(fallback == draw(working, preview::LineDrawing::GLSmoothLines));
  ASSERT_TRUE(working.Initialize());
  const QImage quads = draw(working, preview::LineDrawing::ShaderQuads);
  // Shows that the two ways of drawing lines differ in pixels, without which the equality above
  // would prove nothing.
  EXPECT_FALSE(fallback == quads) << "both drew GL lines, or neither an outline";
}

}  // namespace
}  // namespace veltrane::test

int main(int argc, char** argv) { return veltrane::test::RunWithApplication(argc, argv); }
