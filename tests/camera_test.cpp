// SPDX-License-Identifier: GPL-3.0-or-later
// The camera's two movements and the wheel's zoom factor, on the window's stored scene: the
// camera at (50, 35, 50) aimed at the sphere at the origin.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "scene/camera.h"
#include "preview/preview_scene.h"

namespace veltrane::preview {
using scene::TGLCamera;
namespace {

using scene::TAffineVector;

// The squared offsets add up to 2500 + 1225 + 2500 = 6225.
constexpr float kStartDistance = 78.898669f;  // sqrt(6225)

float Distance(TAffineVector a, TAffineVector b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// The argument is copied into p_ so that it is evaluated once, and a macro makes a failure report
// the line of the test that used it. The do-while keeps it one statement.
#define EXPECT_POINT_NEAR(actual, ex, ey, ez, tolerance) \
  do {                                                    \
    const TAffineVector p_ = (actual);                    \
    EXPECT_NEAR(p_.x, (ex), (tolerance));                 \
    EXPECT_NEAR(p_.y, (ey), (tolerance));                 \
    EXPECT_NEAR(p_.z, (ez), (tolerance));                 \
  } while (0)

// GoogleTest builds a new fixture for each test, so every test and every parameter starts from the
// stored scene, whatever an earlier one moved.
class CameraTest : public ::testing::Test {
 protected:
  TAffineVector CameraAt() const { return scene.GLCamera1->Position.AsAffineVector(); }
  TAffineVector TargetAt() const { return scene.GLSphere1->Position.AsAffineVector(); }

  PreviewScene scene;
};

// One drag step from the start position: pitch = PrevViewerY - Y, turn = PrevViewerX - X.
struct OrbitCase {
  // The name also becomes the end of the test's name, so it must be unique in its list and hold
  // only letters, digits and underscores.
  const char* name;
  // In degrees. A negative pitch raises the camera: -10 takes it from y = 35 to 46.75.
  float pitch;
  float turn;
  TAffineVector expected;
  friend void PrintTo(const OrbitCase& c, std::ostream* out) { *out << c.name; }
};

class OrbitFromStart : public CameraTest, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(OrbitFromStart, MovesOnTheSphereThroughTheCamera) {
  const OrbitCase& c = GetParam();
  scene.GLCamera1->OrbitAroundTarget(c.pitch, c.turn);
  EXPECT_POINT_NEAR(CameraAt(), c.expected.x, c.expected.y, c.expected.z, 0.01f);
  // A rotation must not change the distance, and this is checked more tightly than the rounded
  // coordinates above.
  EXPECT_NEAR(Distance(CameraAt(), TargetAt()), kStartDistance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, OrbitFromStart,
    ::testing::Values(OrbitCase{"Right10", 0, -10, {40.56f, 35.0f, 57.92f}},
                      OrbitCase{"Left10", 0, 10, {57.92f, 35.0f, 40.56f}},
                      OrbitCase{"Down10", -10, 0, {44.94f, 46.75f, 44.94f}},
                      OrbitCase{"Up10", 10, 0, {53.54f, 22.19f, 53.54f}},
                      // 1.43 degrees short of the poles.
                      OrbitCase{"Down1000", -1000, 0, {1.39f, 78.87f, 1.39f}},
                      OrbitCase{"Up1000", 1000, 0, {1.39f, -78.87f, 1.39f}},
                      OrbitCase{"NoMove", 0, 0, {50.0f, 35.0f, 50.0f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, AtThePoleFurtherPitchIsLostAndTheWayBackActsAtOnce) {
  scene.GLCamera1->OrbitAroundTarget(-1000, 0);
  const TAffineVector atPole = CameraAt();
  scene.GLCamera1->OrbitAroundTarget(-10, 0);  // beyond the limit: nothing, and no flip
  EXPECT_POINT_NEAR(CameraAt(), atPole.x, atPole.y, atPole.z, 1e-4f);
  EXPECT_GT(CameraAt().x, 0.0f);
  EXPECT_GT(CameraAt().z, 0.0f);
  // Were the surplus of the -1000 remembered, this step would leave the camera at the limit.
  // Instead it stands 1.43 + 10 = 11.43 degrees from the vertical, and y = 78.90 cos 11.43 =
  // 77.33.
  scene.GLCamera1->OrbitAroundTarget(10, 0);  // 0.025 rad + 10 degrees from the vertical
  EXPECT_POINT_NEAR(CameraAt(), 11.06f, 77.33f, 11.06f, 0.01f);
}

// Straight above or below the target the pitch turns about (1, 0, 0): the camera goes to the
// +Z side of the vertical plane across X, then turns.
struct PoleCase {
  const char* name;
  TAffineVector start;
  float pitch;
  float turn;
  TAffineVector expected;
  friend void PrintTo(const PoleCase& c, std::ostream* out) { *out << c.name; }
};

class OrbitFromAPole : public CameraTest, public ::testing::WithParamInterface<PoleCase> {};

TEST_P(OrbitFromAPole, FallsBackToTheXAxis) {
  const PoleCase& c = GetParam();
  // Only the camera is moved; the target stays at the origin, so the radius to keep is 50.
  scene.GLCamera1->Position.SetPoint(c.start);
  scene.GLCamera1->OrbitAroundTarget(c.pitch, c.turn);
  EXPECT_POINT_NEAR(CameraAt(), c.expected.x, c.expected.y, c.expected.z, 1e-3f);
  EXPECT_NEAR(Distance(CameraAt(), TargetAt()), 50.0f, 1e-3f);
}

// Pitch 30 gives y = 50 cos 30 = 43.3013 and z = 50 sin 30 = 25. With no pitch at all the limit of
// 0.025 rad still applies, which moves the camera 50 sin 0.025 = 1.2499 off the axis; a turn of 90
// then carries that offset from +Z to +X.
INSTANTIATE_TEST_SUITE_P(
    Poles, OrbitFromAPole,
    ::testing::Values(PoleCase{"AbovePitch30", {0, 50, 0}, 30, 0, {0, 43.3013f, 25.0f}},
                      PoleCase{"AboveClamped", {0, 50, 0}, 0, 0, {0, 49.9844f, 1.2499f}},
                      PoleCase{"AboveThenTurn90", {0, 50, 0}, 0, 90, {1.2499f, 49.9844f, 0}},
                      PoleCase{"BelowClamped", {0, -50, 0}, 0, 0, {0, -49.9844f, 1.2499f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, OnTheTargetOrbitAndZoomLeaveTheCameraThere) {
  scene.GLCamera1->Position.SetPoint(0, 0, 0);
  scene.GLCamera1->OrbitAroundTarget(30, 40);
  // The offset from the target has no direction here. The exact comparison would also fail on a
  // NaN left by dividing by its zero length.
  EXPECT_EQ(CameraAt(), (TAffineVector{0, 0, 0}));
  scene.GLCamera1->ScaleDistanceToTarget(2.0f);
  EXPECT_EQ(CameraAt(), (TAffineVector{0, 0, 0}));
}

TEST_F(CameraTest, ZoomToZeroPutsTheCameraOnTheTargetForGood) {
  scene.GLCamera1->ScaleDistanceToTarget(0.0f);
  EXPECT_POINT_NEAR(CameraAt(), 0, 0, 0, 1e-5f);
  // Zooming multiplies the distance, and 0 x 1.02 is still 0, so no later factor brings the camera
  // back out.
  scene.GLCamera1->ScaleDistanceToTarget(1.02f);
  scene.GLCamera1->OrbitAroundTarget(10, 10);
  EXPECT_POINT_NEAR(CameraAt(), 0, 0, 0, 1e-5f);
}

TEST_F(CameraTest, AfterTheTargetMovedTheOrbitKeepsTheNewDistance) {
  scene.GLSphere1->Position.SetX(9);  // where a conversion of "Hi" puts it
  // Moving the target does not drag the camera along; only the offset between them changes, to
  // (41, 35, 50), whose length is sqrt(5406) = 73.5255.
  EXPECT_EQ(CameraAt(), (TAffineVector{50, 35, 50}));
  scene.GLCamera1->OrbitAroundTarget(0, -10);
  EXPECT_POINT_NEAR(CameraAt(), 40.69f, 35.0f, 56.36f, 0.01f);
  EXPECT_NEAR(Distance(CameraAt(), TargetAt()), 73.5255f, 1e-3f);
}

TEST_F(CameraTest, WithoutATargetNothingMoves) {
  // Both calls must cope with a null target and leave the position exactly as it was.
  scene.GLCamera1->TargetObject = nullptr;
  scene.GLCamera1->OrbitAroundTarget(10, 10);
  scene.GLCamera1->ScaleDistanceToTarget(2.0f);
  EXPECT_EQ(CameraAt(), (TAffineVector{50, 35, 50}));
}

// Zoom by wheel turns: the factor, and the camera moved along the line through the target.
struct WheelCase {
  int delta;
  float factor;
  friend void PrintTo(const WheelCase& c, std::ostream* out) { *out << c.delta; }
};

class WheelZoom : public CameraTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelZoom, ScalesTheDistanceByOnePointZeroTwoToTheNotches) {
  const WheelCase& c = GetParam();
  // The exponent is delta / 120 and need not be whole: 60 gives the square root of 1.02, 1.00995,
  // and 360 gives its cube, 1.061208.
  const float factor = scene::TGLCamera::WheelFactor(c.delta);
  EXPECT_NEAR(factor, c.factor, 1e-6f);
  // With the target away from the origin, scaling the camera's position instead of its offset (41,
  // 39, 50) would fail.
  scene.GLSphere1->Position.SetPoint(9, -4, 0);
  const TAffineVector before = CameraAt();
  scene.GLCamera1->ScaleDistanceToTarget(factor);
  EXPECT_NEAR(Distance(CameraAt(), TargetAt()), Distance(before, TargetAt()) * c.factor, 1e-3f);
  // Same direction from the target.
  EXPECT_POINT_NEAR(CameraAt(), 9 + 41 * c.factor, -4 + 39 * c.factor, 50 * c.factor, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Deltas, WheelZoom,
                         ::testing::Values(WheelCase{120, 1.02f}, WheelCase{-120, 0.9803922f},
                                           WheelCase{60, 1.0099505f}, WheelCase{-60, 0.9901475f},
                                           WheelCase{360, 1.061208f}, WheelCase{0, 1.0f}));

TEST_F(CameraTest, AnOverflowingZoomLeavesTheCameraWhereItWas) {
  // The power is about 10 to the 860th, far beyond the largest float, so the factor is infinite;
  // neither it nor a NaN may reach the position.
  const float factor = scene::TGLCamera::WheelFactor(120 * 100000);  // 1.02^100000
  EXPECT_TRUE(std::isinf(factor));
  scene.GLCamera1->ScaleDistanceToTarget(factor);
  EXPECT_EQ(CameraAt(), (TAffineVector{50, 35, 50}));
  scene.GLCamera1->ScaleDistanceToTarget(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(CameraAt(), (TAffineVector{50, 35, 50}));
}

}  // namespace
}  // namespace veltrane::preview
