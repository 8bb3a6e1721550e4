// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_scene.h"

#include <algorithm>

#include "formats/ascii_stl.h"
#include "scene/free_form.h"

namespace veltrane::sheet {
namespace {

// Adds the closed box from `low` to `high` to `mesh`, its faces outwards.
void AddBox(scene::IndexedMesh& mesh, scene::TAffineVector low, scene::TAffineVector high) {
  // Face indices below count from 0 for each box, so they are shifted by the vertices already in
  // the mesh; this lets several boxes share one mesh.
  const auto first = static_cast<std::uint32_t>(mesh.Vertices.size());
  // The bits of k choose the corner: 1 takes the high x, 2 the high y, 4 the high z. Corner 5 (1 +
  // 4) is thus (high.x, low.y, high.z), and kFaces relies on this numbering.
  for (int k = 0; k < 8; ++k) {
    mesh.Vertices.push_back({(k & 1) ? high.x : low.x, (k & 2) ? high.y : low.y,
                             (k & 4) ? high.z : low.z});
  }
  // Two triangles a face, counter-clockwise seen from outside.
  static constexpr std::uint32_t kFaces[12][3] = {
      {0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6},  // bottom, top
      {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7},  // front, back
      {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5},  // left, right
  };
  for (const auto& face : kFaces) {
    mesh.Triangles.push_back({first + face[0], first + face[1], first + face[2]});
  }
}

// A new instance holding `mesh`'s triangles flat-shaded, or the lists of `like` when given.
scene::TGLFreeForm& AddInstance(plate::ConversionState& state, const plate::PlateScene& plate,
                                const scene::IndexedMesh& mesh, const scene::TGLFreeForm* like,
                                const char* material) {
  scene::TGLFreeForm& instance = scene::NewPartInstance(*plate.Root);
  state.FreeForms.push_back(&instance);
  scene::TMeshObject& object = instance.Meshes.Add();
  // With `like`, `mesh` is not read at all, so the caller must pass an instance built earlier from
  // the same mesh.
  if (like) {
    const scene::TMeshObject& source = like->Meshes[0];
    object.VertexList = source.VertexList;  // shared until changed
    object.NormalList = source.NormalList;
  } else {
    // Each triangle gets three vertices of its own, since a corner shared between faces could hold
    // only one normal and flat shading needs one for each face.
    object.VertexList.Reserve(3 * mesh.Triangles.size());
    object.NormalList.Reserve(3 * mesh.Triangles.size());
    for (const auto& t : mesh.Triangles) {
      const scene::TAffineVector &a = mesh.Vertices[t[0]], &b = mesh.Vertices[t[1]],
                                 &c = mesh.Vertices[t[2]];
      const scene::TAffineVector n = formats::PlaneNormal(a, b, c);
      object.VertexList.Add(a, b, c);
      object.NormalList.Add(n, n, n);
    }
  }
  instance.Material.SetMaterialLibrary(plate.MaterialLibrary);
  instance.Material.SetLibMaterialName(material);
  return instance;
}

void Place(scene::TGLFreeForm& instance, float scale, float x, float y, float z) {
  instance.Scale.SetX(scale);
  instance.Scale.SetY(scale);
  instance.Scale.SetZ(scale);
  instance.Position.SetX(x);
  instance.Position.SetY(y);
  instance.Position.SetZ(z);
  // Comes after all six values are set, so that the change is signalled once for the complete
  // placement.
  instance.SignalChanged();
}

}  // namespace

scene::IndexedMesh BedOutline(const Footprint& bed) {
  scene::IndexedMesh mesh;
  const auto w = static_cast<float>(bed.Width), d = static_cast<float>(bed.Depth);
  // A quarter of the bed at most, so that a tiny bed still shows an opening: one 4 mm wide gets
  // bars of 1 mm, with 2 mm between them.
  const auto t = static_cast<float>(std::min({kOutlineWidth, bed.Width / 4, bed.Depth / 4}));
  const auto h = static_cast<float>(kOutlineHeight);
  AddBox(mesh, {0, 0, 0}, {w, t, h});          // front
  AddBox(mesh, {0, d - t, 0}, {w, d, h});      // back
  // The side bars run only between the front and back bars, so no two boxes overlap at the
  // corners.
  AddBox(mesh, {0, t, 0}, {t, d - t, h});      // left
  AddBox(mesh, {w - t, t, 0}, {w, d - t, h});  // right
  return mesh;
}

void ShowSheet(plate::ConversionState& state, const plate::PlateScene& plate,
               const std::vector<job::PrintJob>& beds, const Footprint& bed) {
  plate::ClearFreeForms(state.FreeForms);
  const double pitch = bed.Width + kBedGap;
  // The last bed has no gap after it: three beds 250 mm wide give 3 x 270 - 20 = 790 mm. An empty
  // sheet counts as one bed wide, which keeps the scale's divisor from being negative.
  const double width = beds.empty() ? bed.Width : pitch * static_cast<double>(beds.size()) - kBedGap;
  // The larger extent sets the scale, so a single bed deeper than it is wide is fitted by its
  // depth.
  const auto scale = static_cast<float>(kSheetPreviewWidth / std::max(width, bed.Depth));
  const float targetX = plate.Target ? plate.Target->Position.X() : 0.0f;
  const float targetY = plate.Target ? plate.Target->Position.Y() : 0.0f;
  // The sheet's point at (x, y) mm, in the scene.
  const float left = targetX - static_cast<float>(width / 2) * scale;
  const float front = targetY - static_cast<float>(bed.Depth / 2) * scale;
  const scene::IndexedMesh outline = BedOutline(bed);
  const scene::TGLFreeForm* firstOutline = nullptr;
  for (std::size_t b = 0; b < beds.size(); ++b) {
    const float bedLeft = left + static_cast<float>(pitch * static_cast<double>(b)) * scale;
    scene::TGLFreeForm& frame = AddInstance(state, plate, outline, firstOutline, plate::DotMaterial);
    if (!firstOutline) firstOutline = &frame;
    Place(frame, scale, bedLeft, front, 0);
    for (const job::Object& object : beds[b].Objects) {
      // Only the first part is drawn, and the object must have one, as front() on an empty list is
      // undefined.
      const scene::IndexedMesh& mesh = *object.Parts.front().Mesh;
      // Starts again for each object of each bed, so a label spread over two beds builds its lists
      // once on each.
      const scene::TGLFreeForm* first = nullptr;
      // The first copy's place is the build transform, so it joins the others here to have every
      // copy drawn by one loop.
      std::vector<scene::TMatrix4f> places{object.BuildTransform};
      places.insert(places.end(), object.CopyTransforms.begin(), object.CopyTransforms.end());
      // Row 3 of the matrix holds the translation in millimetres; it is scaled like the mesh and
      // added to the bed's scene corner.
      for (const scene::TMatrix4f& m : places) {
        scene::TGLFreeForm& instance = AddInstance(state, plate, mesh, first, plate::SupportMaterial);
        if (!first) first = &instance;
        // Sheet placements only translate.
        Place(instance, scale, bedLeft + m[3][0] * scale, front + m[3][1] * scale, m[3][2] * scale);
      }
    }
  }
}

}  // namespace veltrane::sheet
