// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/plate_model.h"

#include <algorithm>
#include <limits>

#include "core/plate_limits.h"
#include "plate/dot_profile.h"
#include "plate/sign_plate.h"
#include "plate/solid_plate.h"
#include "plate/standing.h"

namespace veltrane::plate {

bool BuiltAsRelief(const PlateOptions& options) {
  return options.RaisedApart || options.Orient != Orientation::Flat || options.Screws || options.Magnets;
}

PlateModel ModelOfPlan(const ReliefPlan& plan, const PlateOptions& options, const core::CancelFlag& cancel) {
  PlateModel model;
  if (options.RaisedApart) {
    ReliefParts parts = BuildReliefParts(plan, cancel);
    model.Mesh = std::move(parts.Plate);
    // An empty raised part is left unset, so that having a value means having triangles; the
    // functions below test only that.
    if (!parts.Raised.Triangles.empty()) model.Raised = std::move(parts.Raised);
  } else {
    model.Mesh = BuildRelief(plan, cancel);
  }
  // These point into the model itself, so they are gathered once both meshes are in place. The bed
  // transform is worked out from both parts together, which keeps them aligned.
  std::vector<const scene::IndexedMesh*> meshes{&model.Mesh};
  if (model.Raised) meshes.push_back(&*model.Raised);
  model.BedTransform = BedTransform(options.Orient, meshes);
  model.Orient = options.Orient;
  model.Base = plan.Base;
  return model;
}

ReliefPlan PlanSolidPlate(const core::PlacedCells& cells, const PlateOptions& options) {
  // The cell count is checked before any layout work, and the options before the cells are found
  // to be empty, so bad options are reported even when there is no text.
  core::CheckPlateCells(cells.size());
  CheckPlateOptions(options);
  if (cells.empty()) throw ENoBrailleCells();
  shapes::Box2 braille;
  bool anyDot = false;
  std::vector<shapes::Point2> centres =
      BrailleDots(cells, options.Size, 0, 0, 0, shapes::Align::Left, braille, anyDot);
  std::vector<RaisedDots> dots;
  // Cells without a single dot give no dot mesh, yet the plate round them is still planned from
  // the box in `braille`.
  if (anyDot) dots.push_back({BuildDotMesh(options), std::move(centres)});
  shapes::Point2 moved;
  return PlanPlate(braille, options, "plate", {}, 0, std::move(dots), moved);
}

PlateModel BuildPlateModel(const core::PlacedCells& cells, const PlateOptions& options,
                           const core::CancelFlag& cancel) {
  // The fused flat plate skips the relief. Its orientation, bed transform and raised part keep
  // their defaults, which already describe one part lying flat.
  if (!BuiltAsRelief(options)) {
    PlateModel model;
    model.Mesh = BuildSolidPlate(cells, options, cancel);
    model.Base = options.Base;
    return model;
  }
  return ModelOfPlan(PlanSolidPlate(cells, options), options, cancel);
}

std::size_t FacetCount(const PlateModel& model) {
  return model.Mesh.Triangles.size() + (model.Raised ? model.Raised->Triangles.size() : 0);
}

scene::MeshBounds BedBounds(const PlateModel& model) {
  constexpr float kMax = std::numeric_limits<float>::max();
  // An inside-out box, which the first vertex replaces whatever its sign.
  scene::MeshBounds bounds{{kMax, kMax, kMax}, {-kMax, -kMax, -kMax}};
  bool any = false;
  const scene::TMatrix4f& m = model.BedTransform;
  for (const scene::IndexedMesh* mesh : {&model.Mesh, model.Raised ? &*model.Raised : nullptr}) {
    if (!mesh) continue;
    for (const scene::TAffineVector& v : mesh->Vertices) {
      float p[3];
      for (int k = 0; k < 3; ++k) {
        // The vertex is a row vector multiplied from the left, so the translation is in row 3 of
        // the matrix. The sum runs in double and is rounded to float once.
        p[k] = static_cast<float>(double{v.x} * m[0][k] + double{v.y} * m[1][k] + double{v.z} * m[2][k] + m[3][k]);
      }
      bounds.Min = {std::min(bounds.Min.x, p[0]), std::min(bounds.Min.y, p[1]), std::min(bounds.Min.z, p[2])};
      bounds.Max = {std::max(bounds.Max.x, p[0]), std::max(bounds.Max.y, p[1]), std::max(bounds.Max.z, p[2])};
      any = true;
    }
  }
  // Without a vertex the box is still inside out, so a default one is returned instead.
  return any ? bounds : scene::MeshBounds{};
}

std::string ModelSizeText(const PlateModel& model) { return BoxSizeText(BedBounds(model), FacetCount(model)); }

std::string ModelWayText(const PlateModel& model) {
  std::string text;
  if (model.Raised) text += "; plate and raised part apart";
  if (model.Orient == Orientation::Upright) text += "; standing upright on a foot";
  if (model.Orient == Orientation::Tilted) text += "; tilted back 75 degrees on a foot";
  // The angle is spelled out in the text above; changing the constant alone stops the build here.
  static_assert(kTiltAngle == 75, "the status line names the angle");
  return text;
}

std::string PlateModelStatus(const PlateModel& model) {
  return "Solid plate " + ModelSizeText(model) + ModelWayText(model) + ".";
}

std::optional<double> ColourChangeHeight(const PlateModel& model) {
  // Only on a flat plate do the layers above one height hold nothing but the raised part, so that
  // a single change separates the two.
  if (model.Orient != Orientation::Flat) return std::nullopt;
  return model.Base;
}

}  // namespace veltrane::plate
