// SPDX-License-Identifier: GPL-3.0-or-later
// GLSceneViewer1MouseMove through real mouse events: the view sits at (100, 184) in a larger
// window, and the events enter through that window as the window system delivers them.
#include <QWindow>

#include <cmath>
#include <string>

#include "preview_support.h"

namespace veltrane::test {
namespace {

using scene::TAffineVector;

class PreviewMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shown.WaitShown());
    window = shown.view->window()->windowHandle();
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    // Leave no button held for the next test.
    QTest::mouseRelease(window, Qt::LeftButton, {}, InWindow(0, 0));
    QTest::mouseRelease(window, Qt::RightButton, {}, InWindow(0, 0));
  }

  // A point of the view in the window's coordinates.
  QPoint InWindow(int x, int y) const { return shown.view->mapTo(shown.view->window(), QPoint(x, y)); }

  TAffineVector CameraAt() const { return shown.scene.GLCamera1->Position.AsAffineVector(); }

  ShownView shown{/*hosted=*/true};
  QWindow* window = nullptr;
};

TEST_F(PreviewMouseTest, MoveWithoutAButtonOnlyStoresThePointer) {
  QTest::mouseMove(window, InWindow(123, 45));
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown.view->PrevViewerX() == 123; }, 1000));
  EXPECT_EQ(shown.view->PrevViewerY(), 45);
  EXPECT_EQ(CameraAt(), (TAffineVector{50, 35, 50}));
}

// Hover to the start, press there, drag by (dx, dy): the first step starts from where the
// pointer last was, so the camera moves by the drag alone.
struct DragCase {
  const char* name;
  int dx;
  int dy;
  TAffineVector expected;
  friend void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }
};

class PreviewDrag : public PreviewMouseTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PreviewDrag, OrbitsByOneDegreePerPixel) {
  const DragCase& c = GetParam();
  const QPoint start(300, 200);
  QTest::mouseMove(window, InWindow(start.x() - 40, start.y() + 30));
  QTest::mouseMove(window, InWindow(start.x(), start.y()));
  EXPECT_EQ(CameraAt(), (TAffineVector{50, 35, 50}));
  QTest::mousePress(window, Qt::LeftButton, {}, InWindow(start.x(), start.y()));
  const int paints = shown.view->PaintCount();
  QTest::mouseMove(window, InWindow(start.x() + c.dx, start.y() + c.dy));
  QTest::mouseRelease(window, Qt::LeftButton, {}, InWindow(start.x() + c.dx, start.y() + c.dy));
  const TAffineVector at = CameraAt();
  EXPECT_NEAR(at.x, c.expected.x, 0.01f);
  EXPECT_NEAR(at.y, c.expected.y, 0.01f);
  EXPECT_NEAR(at.z, c.expected.z, 0.01f);
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown.view->PaintCount() > paints; }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Directions, PreviewDrag,
                         ::testing::Values(DragCase{"Right", 10, 0, {40.56f, 35.0f, 57.92f}},
                                           DragCase{"Left", -10, 0, {57.92f, 35.0f, 40.56f}},
                                           DragCase{"Down", 0, 10, {44.94f, 46.75f, 44.94f}},
                                           DragCase{"Up", 0, -10, {53.54f, 22.19f, 53.54f}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PreviewMouseTest, DragThatLeavesTheViewKeepsOrbiting) {
  QTest::mouseMove(window, InWindow(790, 240));
  QTest::mousePress(window, Qt::LeftButton, {}, InWindow(790, 240));
  QTest::mouseMove(window, InWindow(850, 240));  // over the window, right of the view
  EXPECT_EQ(shown.view->PrevViewerX(), 850);
  // Turned by -60 degrees about the vertical through the target.
  const TAffineVector at = CameraAt();
  EXPECT_NEAR(at.x, -18.30f, 0.01f);
  EXPECT_NEAR(at.y, 35.0f, 0.01f);
  EXPECT_NEAR(at.z, 68.30f, 0.01f);
}

TEST_F(PreviewMouseTest, RightButtonDragOnlyStoresThePointer) {
  QTest::mouseMove(window, InWindow(300, 200));
  QTest::mousePress(window, Qt::RightButton, {}, InWindow(300, 200));
  QTest::mouseMove(window, InWindow(330, 260));
  EXPECT_EQ(shown.view->PrevViewerX(), 330);
  EXPECT_EQ(shown.view->PrevViewerY(), 260);
  EXPECT_EQ(CameraAt(), (TAffineVector{50, 35, 50}));
}

// The handler on its own, with the buttons a move event carries.
TEST_F(PreviewMouseTest, MoveEventWithTheLeftButtonHeldOrbitsFromTheLastPlace) {
  QMouseEvent hover(QEvent::MouseMove, QPointF(50, 60), QPointF(50, 60), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(shown.view, &hover);
  EXPECT_EQ(CameraAt(), (TAffineVector{50, 35, 50}));
  QMouseEvent drag(QEvent::MouseMove, QPointF(60, 60), QPointF(60, 60), Qt::NoButton,
                   Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier);
  QCoreApplication::sendEvent(shown.view, &drag);
  const TAffineVector at = CameraAt();
  EXPECT_NEAR(at.x, 40.56f, 0.01f);
  EXPECT_NEAR(at.z, 57.92f, 0.01f);
  EXPECT_EQ(shown.view->PrevViewerX(), 60);
}

}  // namespace
}  // namespace veltrane::test
