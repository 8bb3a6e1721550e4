// SPDX-License-Identifier: GPL-3.0-or-later
// The camera of the 3D view and its two movements. A plain scene object: no GL here.
#pragma once

#include "scene/scene_object.h"
#include "scene/vector_types.h"

namespace veltrane::scene {

class TGLCamera : public scene::TGLBaseSceneObject {
 public:
  scene::TGLBaseSceneObject* TargetObject = nullptr;  // not owned
  float FocalLength = 50.0f;
  float DepthOfView = 300.0f;
  float NearPlaneBias = 1.0f;
  float SceneScale = 1.0f;

  // Moves the camera on the sphere around its target through its current position: the polar
  // angle from the up axis changes by pitchDegrees and is clamped to 0.025 .. pi - 0.025 rad,
  // the azimuth about the up axis turns by turnDegrees (counter-clockwise seen from above). The
  // distance to the target is kept. Straight above or below the target the pitch axis is
  // (1, 0, 0); at the target the camera stays. Does nothing without a target.
  void OrbitAroundTarget(float pitchDegrees, float turnDegrees);

  // Multiplies the camera's distance to its target by `factor` (no limits; 0 puts the camera on
  // the target). A factor that would leave the position not finite is ignored. Does nothing
  // without a target.
  void ScaleDistanceToTarget(float factor);

  // The zoom factor of a wheel turn: 1.02 to the power wheelDelta / 120, in single precision.
  // A whole power is multiplied out (and inverted when negative), any other one is
  // exp(e * ln 1.02).
  static float WheelFactor(int wheelDelta);

  // The target's place in world coordinates (its world matrix's translation); the origin
  // without a target.
  scene::TAffineVector TargetPosition() const;

 protected:
  bool MovesOnlyTheView() const override { return ChildCount() == 0; }
};

}  // namespace veltrane::scene
