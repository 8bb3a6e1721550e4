// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_jobs.h"

#include <map>

#include "sheet/label_plates.h"

namespace veltrane::sheet {
namespace {

scene::TMatrix4f Translation(double x, double y, double z) {
  scene::TMatrix4f m = scene::IdentityMatrix();
  m[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1};
  return m;
}

}  // namespace

std::vector<job::PrintJob> SheetJobs(const std::vector<SheetLabel>& labels, const Footprint& bed,
                                     double spacing, const std::string& title) {
  std::vector<Footprint> pieces;
  std::vector<std::size_t> labelOf;  // the label of each piece (copy)
  std::vector<scene::MeshBounds> bounds;
  for (std::size_t k = 0; k < labels.size(); ++k) {
    bounds.push_back(scene::BoundsOf(*labels[k].Mesh));
    const Footprint size = FootprintOf(*labels[k].Mesh);
    if (!FitsOnBed(size, bed)) throw ETooLargeForBed(k);
    for (int copy = 0; copy < labels[k].Copies; ++copy) {
      pieces.push_back(size);
      labelOf.push_back(k);
    }
  }
  const std::vector<Placement> placements = PackOnBeds(pieces, bed, spacing);

  std::size_t beds = 0;
  for (const Placement& p : placements) beds = std::max(beds, p.Bed + 1);
  std::vector<job::PrintJob> jobs(beds);
  // The object of each label on each bed, as an index into that bed's objects.
  std::vector<std::map<std::size_t, std::size_t>> objectOf(beds);
  for (job::PrintJob& job : jobs) job.Title = title;
  // Objects in label order: the pieces are in label order already.
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const std::size_t k = labelOf[p];
    const Placement& at = placements[p];
    const scene::TMatrix4f place = Translation(at.X - bounds[k].Min.x, at.Y - bounds[k].Min.y,
                                               -static_cast<double>(bounds[k].Min.z));
    job::PrintJob& job = jobs[at.Bed];
    const auto [entry, isNew] = objectOf[at.Bed].try_emplace(k, job.Objects.size());
    if (!isNew) {
      job.Objects[entry->second].CopyTransforms.push_back(place);
      continue;
    }
    job::Object& object = job.Objects.emplace_back();
    object.Name = labels[k].Name;
    object.Metadata = labels[k].Metadata;
    object.BuildTransform = place;
    object.Parts.push_back(job::Part{"Braille plate", labels[k].Material, labels[k].Mesh});
  }
  return jobs;
}

std::vector<std::string> BedFileNames(const std::string& fileName, std::size_t beds) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::size_t dot = fileName.find_last_of('.');
  const bool suffixed = dot != std::string::npos && dot > (slash == std::string::npos ? 0 : slash + 1);
  const std::string stem = suffixed ? fileName.substr(0, dot) : fileName;
  const std::string suffix = suffixed ? fileName.substr(dot) : std::string();
  std::vector<std::string> names;
  for (std::size_t k = 0; k < beds; ++k) {
    names.push_back(k == 0 ? fileName : stem + "-" + std::to_string(k + 1) + suffix);
  }
  return names;
}

}  // namespace veltrane::sheet
