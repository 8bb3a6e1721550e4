// The camera of the 3D view and its two movements. A plain scene object: no GL here.
#pragma once

#include "mesh/scene_object.h"

namespace veltrane::ui {

class TGLCamera : public mesh::TGLBaseSceneObject {
 public:
  mesh::TGLBaseSceneObject* TargetObject = nullptr;  // not owned
  float FocalLength = 50.0f;
  float DepthOfView = 300.0f;
  float NearPlaneBias = 1.0f;
  float SceneScale = 1.0f;

  // Moves the camera on the sphere around its target through its current position: the polar
  // angle from the up axis changes by pitchDegrees (kept 0.025 rad short of the poles), the
  // azimuth about the up axis by turnDegrees (counter-clockwise seen from above). Does nothing
  // without a target.
  void OrbitAroundTarget(float pitchDegrees, float turnDegrees);

  // Multiplies the camera's distance to its target by `factor`. Does nothing without a target.
  void ScaleDistanceToTarget(float factor);
};

}  // namespace veltrane::ui
