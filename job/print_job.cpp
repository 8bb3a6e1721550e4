// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/print_job.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace veltrane::job {

// Builds the simplest print job and answers questions about a job by walking its objects and
// parts, keeping nothing between calls. Then joins two transforms into one matrix, which BedBounds
// uses to take a part's vertices straight to the bed. Copies count in Placements and TriangleCount
// but not in BedBounds.
PrintJob SingleMeshJob(std::shared_ptr<const scene::IndexedMesh> mesh, std::string title,
                       std::string objectName) {
  PrintJob job;
  job.Title = std::move(title);
  Object& object = job.Objects.emplace_back();
  object.Name = std::move(objectName);
  // The initialiser stops at the mesh, so Transform keeps its default, the identity.
  object.Parts.push_back(Part{{}, {}, std::move(mesh)});
  return job;
}

std::vector<scene::TMatrix4f> Placements(const Object& object) {
  std::vector<scene::TMatrix4f> placements{object.BuildTransform};
  placements.insert(placements.end(), object.CopyTransforms.begin(), object.CopyTransforms.end());
  return placements;
}

std::size_t TriangleCount(const PrintJob& job) {
  std::size_t count = 0;
  for (const Object& object : job.Objects) {
    std::size_t triangles = 0;
    for (const Part& part : object.Parts) triangles += part.Mesh ? part.Mesh->Triangles.size() : 0;
    // The 1 is the build transform's own placement: 12 triangles with two copies count as 36.
    count += triangles * (1 + object.CopyTransforms.size());
  }
  return count;
}

std::vector<Material> DistinctMaterials(const PrintJob& job) {
  std::vector<Material> materials;
  for (const Object& object : job.Objects) {
    for (const Part& part : object.Parts) {
      // A linear search keeps the order of first use; the same name in another colour is a
      // separate material.
      if (!part.Material.IsNone() &&
          std::find(materials.begin(), materials.end(), part.Material) == materials.end()) {
        materials.push_back(part.Material);
      }
    }
  }
  return materials;
}

std::string JobLanguage(const PrintJob& job) {
  if (job.Objects.empty()) return "und";
  const std::string& first = job.Objects.front().Metadata.Language;
  for (const Object& object : job.Objects) {
    if (object.Metadata.Language != first) return "und";
  }
  // Objects that all lack a language agree with each other, so the empty tag has to be caught
  // here.
  return first.empty() ? "und" : first;
}

bool IsIdentity(const scene::TMatrix4f& m) {
  const scene::TMatrix4f identity = scene::IdentityMatrix();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (m[r][c] != identity[r][c]) return false;  // -0 == 0, NaN differs
    }
  }
  return true;
}

scene::TMatrix4f Then(const scene::TMatrix4f& first, const scene::TMatrix4f& second) {
  scene::TMatrix4f out{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      // The product of two floats fits a double exactly, so only the additions can round before
      // the cast below.
      for (int k = 0; k < 4; ++k) sum += double{first[r][k]} * double{second[k][c]};
      out[r][c] = static_cast<float>(sum);
    }
  }
  return out;
}

scene::MeshBounds BedBounds(const Object& object) {
  constexpr float kMax = std::numeric_limits<float>::max();
  // Starts inside out, so the first vertex replaces both ends on each axis.
  scene::MeshBounds bounds{{kMax, kMax, kMax}, {-kMax, -kMax, -kMax}};
  bool any = false;
  for (const Part& part : object.Parts) {
    if (!part.Mesh) continue;
    // Joined once for each part; the part's transform must come first, since the build transform
    // expects the object's coordinates.
    const scene::TMatrix4f m = Then(part.Transform, object.BuildTransform);
    for (const scene::TAffineVector& v : part.Mesh->Vertices) {
      float p[3];
      for (int c = 0; c < 3; ++c) {
        // Column c of the matrix gives component c, with row 3 adding the translation.
        p[c] = static_cast<float>(double{v.x} * m[0][c] + double{v.y} * m[1][c] +
                                  double{v.z} * m[2][c] + m[3][c]);
      }
      bounds.Min = {std::min(bounds.Min.x, p[0]), std::min(bounds.Min.y, p[1]), std::min(bounds.Min.z, p[2])};
      bounds.Max = {std::max(bounds.Max.x, p[0]), std::max(bounds.Max.y, p[1]), std::max(bounds.Max.z, p[2])};
      any = true;
    }
  }
  // Without a vertex the bounds would still be inside out, so a default value is returned instead.
  return any ? bounds : scene::MeshBounds{};
}

}  // namespace veltrane::job
