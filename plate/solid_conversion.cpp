// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/solid_conversion.h"

#include <cstdio>

#include "core/layout.h"
#include "core/messages.h"
#include "core/plate_limits.h"
#include "formats/ascii_stl.h"
#include "plate/dot_profile.h"
#include "plate/solid_plate.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace veltrane::plate {

namespace {
std::string TooManyShownFacetsText(std::uint64_t facets) {
  char text[200];
  std::snprintf(text, sizeof text,
                "The plate has %.1f million facets, more than the %g million the "
                "window shows: take fewer cells, or write it with veltrane-cli",
                static_cast<double>(facets) / 1e6, static_cast<double>(kMaxShownFacets) / 1e6);
  return text;
}
}  // namespace

ETooManyShownFacets::ETooManyShownFacets(std::uint64_t facets)
    : EPlateValue(TooManyShownFacetsText(facets)), m_facets(facets) {}
namespace {

// How far the preview's dots reach below the plate's top, in millimetres (at most half the
// plate): their feet hidden in it, so that no seam between dot and plate shows or is outlined.
// As little as that needs: the coarser levels of the dot then stay close to its true shape.
constexpr double kDotSink = 0.05;

scene::TAffineVector Scaled(double x, double y, double z) {
  return {static_cast<float>(x * kPreviewScale), static_cast<float>(y * kPreviewScale),
          static_cast<float>(z * kPreviewScale)};
}

// A triangle and its facet normal into vertex and normal lists.
template <typename Lists>
void AddFacet(Lists& lists, const scene::TAffineVector& a, const scene::TAffineVector& b,
              const scene::TAffineVector& c) {
  const scene::TAffineVector n = formats::PlaneNormal(a, b, c);
  lists.VertexList.Add(a, b, c);
  lists.NormalList.Add(n, n, n);
}

// The plate's base as one mesh object, at kPreviewScale.
void AddBase(scene::TMeshObject& object, const scene::IndexedMesh& base) {
  object.LargeFaces = true;
  object.VertexList.Reserve(3 * base.Triangles.size());
  object.NormalList.Reserve(3 * base.Triangles.size());
  const auto at = [&](std::uint32_t i) {
    const scene::TAffineVector& v = base.Vertices[i];
    return Scaled(v.x, v.y, v.z);
  };
  for (const auto& t : base.Triangles) AddFacet(object, at(t[0]), at(t[1]), at(t[2]));
}

}  // namespace

PartMeshes PreviewDot(const PlateOptions& options) {
  const DotMesh dot = BuildDotMesh(options);
  const std::vector<std::pair<double, double>> profile = DotProfile(options);
  const double r = options.Size.DotDiameter / 2;
  double slope = 0;  // the radius gained per millimetre down
  if (!profile.empty() && profile.front().second > 0) {
    slope = (r - profile.front().first) / profile.front().second;
  }
  const double sink = std::min(kDotSink, options.Base / 2);
  const double sunk = r + sink * slope;
  PartMesh mesh;
  PartMesh& object = mesh;
  const auto offset = [&](std::uint32_t i) {
    const DotPoint& p = dot.Offsets[i];
    return Scaled(p.x, p.y, p.z);
  };
  for (const auto& t : dot.Side) AddFacet(object, offset(t[0]), offset(t[1]), offset(t[2]));
  const auto ring = static_cast<std::uint32_t>(dot.RingSize);
  const auto below = [&](std::uint32_t k) {
    const DotPoint& p = dot.Offsets[k % ring];
    return Scaled(p.x * sunk / r, p.y * sunk / r, -sink);
  };
  const scene::TAffineVector bottom = Scaled(0, 0, -sink);
  for (std::uint32_t k = 0; k < ring; ++k) {
    AddFacet(object, below(k), below(k + 1), offset(k));
    AddFacet(object, below(k + 1), offset((k + 1) % ring), offset(k));
    AddFacet(object, bottom, below(k + 1), below(k));
  }
  return {mesh};
}

namespace {

std::uint64_t DotFacets(const PartMeshes& dot) {
  std::uint64_t facets = 0;
  for (const PartMesh& mesh : dot) facets += static_cast<std::uint64_t>(mesh.VertexList.Count()) / 3;
  return facets;
}

// The model's part instance (its base) with one child instance for each dot and one for the
// raised part apart, in the support tiles' material or apart in the two colours, the base's
// middle on the target.
void ShowWhole(ConversionState& state, const PlateScene& plate, const WholePreview& parts) {
  const char* baseMaterial = parts.Apart ? PlateColourMaterial : SupportMaterial;
  const char* raisedMaterial = parts.Apart ? RaisedColourMaterial : SupportMaterial;
  scene::TGLFreeForm& instance = scene::NewPartInstance(*plate.Root);
  state.FreeForms.push_back(&instance);
  AddBase(instance.Meshes.Add(), parts.Base);
  const scene::MeshBounds bounds = scene::BoundsOf(parts.Base);
  const float middleX = (bounds.Min.x + bounds.Max.x) / 2 * kPreviewScale;
  const float middleY = (bounds.Min.y + bounds.Max.y) / 2 * kPreviewScale;
  const float targetX = plate.Target ? plate.Target->Position.X() : 0.0f;
  const float targetY = plate.Target ? plate.Target->Position.Y() : 0.0f;
  instance.Position.SetX(targetX - middleX);
  instance.Position.SetY(targetY - middleY);
  instance.Position.SetZ(0);
  instance.Material.SetMaterialLibrary(plate.MaterialLibrary);
  instance.Material.SetLibMaterialName(baseMaterial);
  for (const scene::TAffineVector& at : parts.Dots) {
    scene::TGLFreeForm& child = instance.AddChild(std::make_unique<scene::TGLFreeForm>());
    SetPartMeshes(child, parts.Dot);
    child.Position.SetPoint(at.x * kPreviewScale, at.y * kPreviewScale, at.z * kPreviewScale);
    child.Material.SetMaterialLibrary(plate.MaterialLibrary);
    child.Material.SetLibMaterialName(raisedMaterial);
  }
  if (!parts.Raised.Triangles.empty()) {
    scene::TGLFreeForm& raised = instance.AddChild(std::make_unique<scene::TGLFreeForm>());
    AddBase(raised.Meshes.Add(), parts.Raised);
    raised.Material.SetMaterialLibrary(plate.MaterialLibrary);
    raised.Material.SetLibMaterialName(raisedMaterial);
  }
  instance.SignalChanged();
}

}  // namespace

PlateModel ConvertTextToWhole(ConversionState& state, const PlateScene& plate, std::string_view text,
                              const TextOptions& options, const WholeModel& model, std::string& statusLine,
                              TextNotes* notes, const WholeModelPreview& preview) {
  // Laid out on a copy, so nothing changes until the plate is built.
  ConversionState layout;
  static_cast<core::LayoutState&>(layout) = state;
  TextNotes laidOut;
  std::string modelStatus;
  PlateModel built;
  WholePreview shown;
  const auto build = [&](const core::CancelFlag& cancel) {
    laidOut = LayOutText(layout, layout.Cells, text, options);
    cancel.Check();
    built = model(layout.Cells, modelStatus, cancel);
    cancel.Check();
    if (preview) {
      shown = preview(layout.Cells, cancel);
    } else {
      shown.Base = built.Mesh;
      if (built.Raised) shown.Raised = *built.Raised;
      shown.Apart = built.Raised.has_value();
    }
  };
  if (options.RunBuild) {
    options.RunBuild(build);
  } else {
    build(core::CancelFlag());
  }
  // The preview holds several times what it shows: a plate beyond that is refused here, before
  // anything changes. The dots are one mesh, however many stand on the base.
  const std::uint64_t facets = shown.Base.Triangles.size() + DotFacets(shown.Dot) + shown.Raised.Triangles.size();
  if (facets > kMaxShownFacets) throw ETooManyShownFacets(facets);

  ClearFreeForms(state.FreeForms);
  static_cast<core::LayoutState&>(state) = layout;
  state.Cells = std::move(layout.Cells);
  const std::int32_t rows = state.CellRows;
  if (plate.Target) {
    plate.Target->Position.SetX(3.0f * static_cast<float>(state.WidestRow));
    plate.Target->Position.SetY(rows > 0 ? -4.0f * static_cast<float>(rows - 1) : 0.0f);
  }
  ShowWhole(state, plate, shown);
  statusLine = core::ConvertedStatus(state.WidestRow, rows) + " " + modelStatus;
  if (notes) *notes = std::move(laidOut);
  return built;
}

PlateModel ConvertTextToSolid(ConversionState& state, const PlateScene& plate, std::string_view text,
                              const TextOptions& options, const PlateOptions& plateOptions,
                              std::string& statusLine, TextNotes* notes) {
  const WholeModel solid = [&plateOptions](const core::PlacedCells& cells, std::string& status,
                                           const core::CancelFlag& cancel) {
    PlateModel model = BuildPlateModel(cells, plateOptions, cancel);
    status = PlateModelStatus(model);
    return model;
  };
  const WholeModelPreview parts = [&plateOptions](const core::PlacedCells& cells, const core::CancelFlag& cancel) {
    if (!BuiltAsRelief(plateOptions)) {
      SolidPlateParts built = BuildSolidPlateParts(cells, plateOptions, cancel);
      return WholePreview{std::move(built.Base), std::move(built.Dots), PreviewDot(plateOptions), {}, false};
    }
    // The relief's plate with its holes, pockets and foot, and the dots where the plan puts them.
    ReliefPlan plan = PlanSolidPlate(cells, plateOptions);
    WholePreview shown;
    shown.Apart = plateOptions.RaisedApart;
    for (const RaisedDots& group : plan.Dots) {
      for (const shapes::Point2& p : group.Centres) {
        shown.Dots.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(plan.Base)});
      }
    }
    plan.Dots.clear();
    shown.Base = BuildRelief(plan, cancel);
    shown.Dot = PreviewDot(plateOptions);
    return shown;
  };
  return ConvertTextToWhole(state, plate, text, options, solid, statusLine, notes, parts);
}

}  // namespace veltrane::plate
