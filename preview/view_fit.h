// SPDX-License-Identifier: GPL-3.0-or-later
// The view that shows the whole plate: the box round the scene's part instances, and the camera
// placed to show it. Plain geometry on the scene, no GL calls.
#pragma once

#include <QSize>

#include <optional>

#include "preview/preview_scene.h"

namespace veltrane::preview {

// A box of world coordinates.
struct WorldBox {
  scene::TAffineVector Min, Max;
};

// The box round the triangles of every visible part instance of the scene (its children's too),
// placed as the renderer places them; none when no instance has a triangle or a finite place.
std::optional<WorldBox> PartsBox(const PreviewScene& scene);

// The camera the scene is made with, and the far plane's least distance beyond the near one.
inline constexpr scene::TAffineVector kSceneCameraPosition{50, 35, 50};
inline constexpr float kSceneDepthOfView = 300.0f;

// How much of the view's width and height is kept clear round the plate on each side.
inline constexpr float kFitMargin = 0.05f;

// Whether every corner of `box` lies in the view of `viewSize` (device-independent pixels) that
// a camera of `camera`'s lens at `eye` has looking at `target` (up (0, 1, 0)), kFitMargin of
// the view clear of its sides and of the `coveredTop` pixels along its top that a panel laid
// over the view hides, between the near plane and `depthOfView` beyond it.
bool BoxFits(const scene::TGLCamera& camera, const scene::TAffineVector& eye,
             const scene::TAffineVector& target, float depthOfView, QSize viewSize,
             const WorldBox& box, int coveredTop = 0);

// Aims the scene's camera at `target` (the target sphere moves there) and places it to show the
// scene's parts whole: at kSceneCameraPosition with kSceneDepthOfView when they fit from there
// (the camera the scene starts with, for every plate it already shows), else as near as they fit
// along the direction from the origin to kSceneCameraPosition, the far plane moved out as far as
// the box needs. With `coveredTop` pixels of the view's top hidden by a panel, the parts are
// kept clear of them: from the scene's camera where they fit there (BoxFits), else with the
// camera looking a little above `target`, so that the parts lie in the middle of the band below
// the panel. Without parts only the target moves. Returns whether the camera moved.
bool FitView(PreviewScene& scene, const scene::TAffineVector& target, QSize viewSize,
             int coveredTop = 0);

}  // namespace veltrane::preview
