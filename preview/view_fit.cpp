// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/view_fit.h"

#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "preview/preview_renderer.h"

namespace veltrane::preview {
namespace {

using Vector = scene::TAffineVector;

bool Finite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Non-finite points are dropped first: a NaN in the first point would stay for good, as no
// comparison with it is true, and an infinity would leave the box without bounds. The first point
// taken makes a box of no size and later ones widen it: (1, 2, 3), then (0, 5, 3), gives Min (0,
// 2, 3) and Max (1, 5, 3).
void Grow(std::optional<WorldBox>& box, const Vector& p) {
  if (!Finite(p)) return;
  if (!box) {
    box = WorldBox{p, p};
    return;
  }
  box->Min = {std::min(box->Min.x, p.x), std::min(box->Min.y, p.y), std::min(box->Min.z, p.z)};
  box->Max = {std::max(box->Max.x, p.x), std::max(box->Max.y, p.y), std::max(box->Max.z, p.z)};
}

// The box of each mesh storage's vertices, worked out once: the instances of a part share one.
using LocalBoxes = std::map<const void*, std::optional<WorldBox>>;

// Grows `box` in world coordinates over the descendants of `parent`, not `parent` itself. `local`
// goes down the recursion too, so a vertex storage met again under another node isn't scanned a
// second time.
void AddInstances(const scene::TGLBaseSceneObject& parent, LocalBoxes& local,
                  std::optional<WorldBox>& box) {
  parent.ForEachChild([&](scene::TGLBaseSceneObject& child) {
    // Returning here also skips the recursion below, so a hidden node hides its whole subtree.
    if (!child.Visible) return;
    if (const auto* instance = dynamic_cast<const scene::TGLFreeForm*>(&child)) {
      const scene::TMatrix4f world = instance->WorldMatrix();
      for (int m = 0; m < instance->Meshes.Count(); ++m) {
        const scene::TMeshObject& mesh = instance->Meshes[m];
        if (!mesh.Visible || mesh.VertexList.Count() < 3) continue;
        // An empty box is put in for a storage not seen before, and `added` is true only then. A
        // storage without a finite vertex keeps its empty box and is passed over by the test
        // below.
        auto [it, added] = local.try_emplace(mesh.VertexList.StorageId());
        if (added) {
          for (int v = 0; v < mesh.VertexList.Count(); ++v) Grow(it->second, mesh.VertexList[v]);
        }
        if (!it->second) continue;
        const WorldBox& b = *it->second;
        // The bits of k pick the corner: k = 5 (binary 101) is Max.x, Min.y, Max.z. Placing eight
        // corners instead of each vertex is cheap; for a rotated instance the result may be
        // somewhat larger than the mesh needs.
        for (int k = 0; k < 8; ++k) {
          const Vector p{(k & 1) ? b.Max.x : b.Min.x, (k & 2) ? b.Max.y : b.Min.y,
                         (k & 4) ? b.Max.z : b.Min.z};
          // The point is a row vector, so the translation is in row 3. Grow drops a corner that a
          // non-finite matrix spoils.
          Grow(box, {p.x * world[0][0] + p.y * world[1][0] + p.z * world[2][0] + world[3][0],
                     p.x * world[0][1] + p.y * world[1][1] + p.z * world[2][1] + world[3][1],
                     p.x * world[0][2] + p.y * world[1][2] + p.z * world[2][2] + world[3][2]});
        }
      }
    }
    // Outside the TGLFreeForm test, so that instances below plain grouping nodes are reached too.
    AddInstances(child, local, box);
  });
}

// The view and projection of a camera of `camera`'s lens at `eye` looking at `target`.
QMatrix4x4 ViewProjection(const scene::TGLCamera& camera, const Vector& eye, const Vector& target,
                          float depthOfView, QSize viewSize) {
  // A camera of its own takes the lens values, so trying a depth of view doesn't touch the scene's
  // camera.
  scene::TGLCamera lens;
  lens.FocalLength = camera.FocalLength;
  lens.NearPlaneBias = camera.NearPlaneBias;
  lens.DepthOfView = depthOfView;
  QMatrix4x4 view;
  QVector3D up(0, 1, 0);
  const QVector3D from(eye.x, eye.y, eye.z), to(target.x, target.y, target.z);
  // Looking straight up or down leaves no sideways axis with y as up, so z takes its place.
  if (QVector3D::crossProduct(to - from, up).isNull()) up = QVector3D(0, 0, 1);
  view.lookAt(from, to, up);
  return PreviewRenderer::Projection(lens, viewSize.width(), viewSize.height()) * view;
}

}  // namespace

std::optional<WorldBox> PartsBox(const PreviewScene& scene) {
  // The boxes are kept for this call only, so changed meshes are measured afresh by the next one.
  LocalBoxes local;
  std::optional<WorldBox> box;
  AddInstances(scene.GLScene1.Objects(), local, box);
  return box;
}

bool BoxFits(const scene::TGLCamera& camera, const Vector& eye, const Vector& target,
             float depthOfView, QSize viewSize, const WorldBox& box, int coveredTop) {
  const Vector d{eye.x - target.x, eye.y - target.y, eye.z - target.z};
  // An eye on the target has no direction to look in. Written as a negated `>`, the test turns
  // away NaN as well.
  if (!(d.x * d.x + d.y * d.y + d.z * d.z > 0)) return false;
  const QMatrix4x4 toClip = ViewProjection(camera, eye, target, depthOfView, viewSize);
  // Clip coordinates span two units, so a margin of 0.05 of the view takes 0.1 off each side and
  // leaves 0.9. With 60 of 600 pixels covered, `top` is 0.9 - 0.2 = 0.7.
  const float reach = 1 - 2 * kFitMargin;
  // Clip y runs up from -1 at the view's bottom to 1 at its top.
  const float top = reach - 2.0f * static_cast<float>(std::max(coveredTop, 0)) /
                                static_cast<float>(std::max(viewSize.height(), 1));
  // The view volume is convex, so a box with all eight corners inside lies inside as a whole.
  for (int k = 0; k < 8; ++k) {
    const QVector4D clip = toClip * QVector4D((k & 1) ? box.Max.x : box.Min.x,
                                              (k & 2) ? box.Max.y : box.Min.y,
                                              (k & 4) ? box.Max.z : box.Min.z, 1.0f);
    // The tests below are multiplied through by w instead of dividing by it, which keeps their
    // sense only while w is positive; a corner level with the eye or behind it fails here.
    if (!(clip.w() > 0)) return false;
    if (std::abs(clip.x()) > reach * clip.w() || clip.y() > top * clip.w() ||
        clip.y() < -reach * clip.w() || std::abs(clip.z()) > clip.w()) {
      return false;
    }
  }
  return true;
}

bool FitView(PreviewScene& scene, const Vector& target, QSize viewSize, int coveredTop) {
  scene::TGLCamera& camera = *scene.GLCamera1;
  const Vector eyeBefore = camera.Position.AsAffineVector();
  const float depthBefore = camera.DepthOfView;
  // Done before the early returns, so the target has moved even when there are no parts or no
  // distance fits.
  scene.GLSphere1->Position.SetPoint(target);
  const std::optional<WorldBox> box = PartsBox(scene);
  if (!box) return false;
  viewSize = viewSize.expandedTo(QSize(1, 1));
  Vector eye = kSceneCameraPosition;
  Vector aim = target;
  float depth = kSceneDepthOfView;
  // At least one row of pixels stays uncovered. The size has to be raised to 1 x 1 first, or the
  // upper limit of the clamp could fall below 0.
  coveredTop = std::clamp(coveredTop, 0, viewSize.height() - 1);
  if (!BoxFits(camera, eye, target, depth, viewSize, *box, coveredTop)) {
    const float length = std::hypot(kSceneCameraPosition.x, kSceneCameraPosition.y,
                                    kSceneCameraPosition.z);
    const Vector direction{kSceneCameraPosition.x / length, kSceneCameraPosition.y / length,
                           kSceneCameraPosition.z / length};
    const Vector size{box->Max.x - box->Min.x, box->Max.y - box->Min.y, box->Max.z - box->Min.z};
    // The floor keeps the search below going for a box of no size: doubling a distance of 0 would
    // never end.
    const float extent = std::max({size.x, size.y, size.z, 1e-3f});
    const auto at = [&](float distance) {
      return Vector{target.x + direction.x * distance, target.y + direction.y * distance,
                    target.z + direction.z * distance};
    };
    // The far plane beyond the whole box from any distance tried.
    const auto depthAt = [&](float distance) {
      return std::max(kSceneDepthOfView, distance + 2 * extent);
    };
    // Under a panel over the view's top the camera looks a little above the plate's middle, so
    // that the plate lies in the middle of the band below the panel: half the panel lower on
    // the screen. The angle is the same from every distance.
    const QVector3D forward(-direction.x, -direction.y, -direction.z);
    const QVector3D right = QVector3D::crossProduct(forward, QVector3D(0, 1, 0)).normalized();
    const QVector3D up = QVector3D::crossProduct(right, forward);
    const float scale = PreviewRenderer::Projection(camera, viewSize.width(), viewSize.height())(1, 1);
    // Half the panel in clip units is coveredTop / height, for instance 60 / 600 = 0.1. Dividing
    // by the projection's y scale turns that into the tangent of the angle to look up by, which
    // aimAt multiplies by the distance.
    const float tilt = static_cast<float>(coveredTop) / static_cast<float>(viewSize.height()) / scale;
    const auto aimAt = [&](float distance) {
      const QVector3D lift = up * (distance * tilt);
      return Vector{target.x + lift.x(), target.y + lift.y(), target.z + lift.z()};
    };
    const auto fits = [&](float distance) {
      return BoxFits(camera, at(distance), aimAt(distance), depthAt(distance), viewSize, *box,
                     coveredTop);
    };
    float near = 0, far = extent;
    // Doubles until the box fits, keeping the last failing distance in `near`: from an extent of
    // 100, with 100 and 200 failing and 400 fitting, the bracket is 200 to 400.
    while (!fits(far)) {
      near = far;
      far *= 2;
      // Gives up on a box that fits from nowhere; the camera is still as it was.
      if (!std::isfinite(far) || far > 1e7f * extent) return false;
    }
    // `near` fails and `far` fits throughout, so `far` is the one to use afterwards. Forty
    // halvings bring the bracket down to the resolution of a float.
    for (int step = 0; step < 40; ++step) {
      const float middle = 0.5f * (near + far);
      (fits(middle) ? far : near) = middle;
    }
    eye = at(far);
    aim = aimAt(far);
    depth = depthAt(far);
  }
  scene.GLSphere1->Position.SetPoint(aim);
  camera.Position.SetPoint(eye);
  camera.DepthOfView = depth;
  // Compared with the values saved at the start; a move of the target alone doesn't count.
  return !(eye == eyeBefore) || depth != depthBefore;
}

}  // namespace veltrane::preview
