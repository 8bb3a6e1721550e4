// SPDX-License-Identifier: GPL-3.0-or-later
// The view that fits: after every Convert the whole plate is on screen with a margin, the seed's
// plates keep the seed's camera, Fit view (Home, the button on the view) brings the fit back,
// and the wheel zooms toward the point under the pointer. Real widgets and events, pixels read
// back from the view.
#include <QComboBox>
#include <QLineEdit>
#include <QMatrix4x4>
#include <QToolButton>
#include <QVector4D>

#include <cmath>
#include <cstddef>
#include <string>

#include "preview/preview_renderer.h"
#include "preview/render_options.h"
#include "ui/preview_widget.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

constexpr QRgb kCream = qRgb(255, 248, 225);

class ViewTest : public WindowTest {
 protected:
  // The window without the logo over the view, so that every pixel that is not cream is the
  // plate's.
  TForm1& OpenPlain() {
    TForm1& form = Open();
    form.Scene().GLHUDSprite1->TextureResource = QStringLiteral(":/no/logo.jpg");
    form.Scene().GLHUDSprite1->StructureChanged();
    return form;
  }
  PreviewWidget* View() { return Find<PreviewWidget>("GLSceneViewer1"); }

  // Converts `text` (set at once: long texts would take long to type) with `model` (0 tiles,
  // 1 solid) at the column length the slider has (`wide`: its largest, 20), and waits for the
  // view to show it.
  void Convert(const std::string& text, int model, bool wide) {
    if (wide) DragKnob(40);  // to the slider's end
    Find<QComboBox>("ModelBox")->setCurrentIndex(model);
    Edit()->setText(QString::fromStdString(text));
    const int paints = View()->PaintCount();
    Click("Image10");
    ASSERT_TRUE(m_errors.empty()) << m_errors.front().text.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return View()->PaintCount() > paints; }, 20000));
  }

  // The bounding box of the view's pixels that are not its background.
  QRect PlateOnScreen() {
    const QImage shot = View()->grabFramebuffer();
    QRect box;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (shot.pixel(x, y) != kCream) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }

  scene::TGLCamera& Camera() { return *m_form->Scene().GLCamera1; }
  scene::TAffineVector Target() { return Camera().TargetPosition(); }
  scene::TAffineVector Eye() { return Camera().Position.AsAffineVector(); }

  // Where a world point lands in the view, in view pixels.
  QPointF OnScreen(const scene::TAffineVector& p) {
    const QSize size = View()->size();
    const QMatrix4x4 toClip =
        preview::PreviewRenderer::Projection(Camera(), size.width(), size.height()) *
        preview::PreviewRenderer::View(Camera());
    const QVector4D clip = toClip * QVector4D(p.x, p.y, p.z, 1);
    return {(clip.x() / clip.w() + 1) * size.width() / 2,
            (1 - clip.y() / clip.w()) * size.height() / 2};
  }
};

struct FitCase {
  const char* name;
  int cells;
  int model;         // 0 tiles, 1 solid (ada)
  bool seedsCamera;  // the plate fits at the camera the scene starts with
  friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }
};

class FitAfterConvert : public ViewTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitAfterConvert, ShowsTheWholePlateWithAMargin) {
  const FitCase& c = GetParam();
  OpenPlain();
  Convert(test::OrdinaryText(c.cells), c.model, true);
  const QRect plate = PlateOnScreen();
  const QSize view = View()->size();
  ASSERT_FALSE(plate.isEmpty()) << "nothing drawn";
  // Clear of every side by most of the margin (the outline reaches a pixel or two beyond the
  // plate's box, perspective the box's corners less than its faces).
  const int clearX = view.width() / 40, clearY = view.height() / 40;
  EXPECT_GE(plate.left(), clearX);
  EXPECT_GE(plate.top(), clearY);
  EXPECT_LE(plate.right(), view.width() - 1 - clearX);
  EXPECT_LE(plate.bottom(), view.height() - 1 - clearY);
  // Shown from the scene's own camera where it fits there, else as near as it fits: then it
  // spans most of the view one way.
  EXPECT_EQ(Eye() == (scene::TAffineVector{50, 35, 50}), c.seedsCamera);
  if (c.seedsCamera) return;
  EXPECT_TRUE(plate.width() > view.width() / 2 || plate.height() > view.height() / 2)
      << plate.width() << " x " << plate.height();
}

INSTANTIATE_TEST_SUITE_P(
    Plates, FitAfterConvert,
    ::testing::Values(FitCase{"Tiles1", 1, 0, true}, FitCase{"Tiles100", 100, 0, false},
                      FitCase{"Tiles1000", 1000, 0, false}, FitCase{"Tiles10000", 10000, 0, false},
                      FitCase{"Solid1", 1, 1, true}, FitCase{"Solid100", 100, 1, false},
                      FitCase{"Solid1000", 1000, 1, false},
                      FitCase{"Solid10000", 10000, 1, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A plate that fits at the camera the scene starts with is shown from there, as it always was:
// the camera stays put, only its target moves to the plate's middle.
TEST_F(ViewTest, SeedsPlateKeepsTheSeedsCamera) {
  TForm1& form = Open();
  Type(QStringLiteral("Hello World 42"));
  Click("Image10");
  ASSERT_TRUE(m_errors.empty());
  EXPECT_EQ(Eye(), (scene::TAffineVector{50, 35, 50}));
  EXPECT_EQ(Camera().DepthOfView, 300.0f);
  const core::LayoutState& state = form.State();
  EXPECT_EQ(Target(), (scene::TAffineVector{3.0f * static_cast<float>(state.WidestRow),
                                            -4.0f * static_cast<float>(state.CellRows - 1), 0}));
}

TEST_F(ViewTest, HomeAndTheFitButtonBringTheFitBackAfterOrbitAndZoom) {
  OpenPlain();
  Convert(test::OrdinaryText(1000), 0, true);
  const scene::TAffineVector eye = Eye(), target = Target();
  const float depth = Camera().DepthOfView;
  PreviewWidget* view = View();
  const auto moveAway = [&] {
    // A drag on the view, then a wheel notch toward a point off the middle.
    const QPoint from = InWindow(view, QPoint(300, 200));
    MoveTo(from);
    Press(from);
    MoveTo(from + QPoint(40, 25));
    Release(from + QPoint(40, 25));
    Wheel(InWindow(view, QPoint(200, 150)), -480);
    ASSERT_FALSE(Eye() == eye);
    ASSERT_FALSE(Target() == target);
  };
  moveAway();
  QTest::keyClick(view, Qt::Key_Home);
  EXPECT_EQ(Eye(), eye);
  EXPECT_EQ(Target(), target);
  EXPECT_EQ(Camera().DepthOfView, depth);

  moveAway();
  auto* button = Find<QToolButton>("FitViewButton");
  EXPECT_EQ(button->parentWidget(), view);
  EXPECT_EQ(button->accessibleName(), QStringLiteral("Fit view"));
  EXPECT_TRUE(view->rect().contains(button->geometry())) << "the button is not on the view";
  Click("FitViewButton");
  EXPECT_EQ(Eye(), eye);
  EXPECT_EQ(Target(), target);
}

// The point of the plate under the pointer stays under it as the wheel brings the camera nearer
// or takes it away; the distance to the target changes by the wheel's factor.
TEST_F(ViewTest, WheelZoomsTowardThePointUnderThePointer) {
  OpenPlain();
  Convert("Hi", 0, false);
  // The top of the first cell's bottom-left tile, which holds no dot.
  const scene::TAffineVector tile{0, -4, 0.5f};
  const QPointF at = OnScreen(tile);
  ASSERT_TRUE(View()->rect().contains(at.toPoint()));
  for (const int delta : {-600, -600, 360}) {
    SCOPED_TRACE(delta);
    const float away = CameraDistance();
    Wheel(InWindow(View(), at.toPoint()), delta);
    EXPECT_NEAR(CameraDistance() / away, scene::TGLCamera::WheelFactor(delta), 1e-4f);
    const QPointF now = OnScreen(tile);
    EXPECT_NEAR(now.x(), at.x(), 1.0);
    EXPECT_NEAR(now.y(), at.y(), 1.0);
    // Drawn, so that the next notch reads the depth of the new frame.
    const int paints = View()->PaintCount();
    EXPECT_TRUE(QTest::qWaitFor([&] { return View()->PaintCount() > paints; }, 5000));
  }
}

}  // namespace
}  // namespace veltrane::ui

int main(int argc, char** argv) { return veltrane::ui::RunWindowTests(argc, argv); }
