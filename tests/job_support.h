// SPDX-License-Identifier: GPL-3.0-or-later
// Print jobs for the writers' tests: a list of part instances as the tiles plate's job, and one
// mesh as the one object of one part that the writers held before there were jobs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "job/print_job.h"
#include "plate/print_jobs.h"
#include "scene/free_form.h"
#include "scene/indexed_mesh.h"

namespace veltrane::test {

inline job::PrintJob TilesJob(const std::vector<scene::TGLFreeForm*>& freeForms) {
  return plate::TilesPlateJob(freeForms, {});
}

// One object named "Braille plate" of one part without a material, its text in en-US English:
// the 3MF model that a bare mesh and a title made.
inline job::PrintJob MeshJob(const scene::IndexedMesh& mesh, const std::string& title = {}) {
  job::PrintJob job = job::SingleMeshJob(std::make_shared<const scene::IndexedMesh>(mesh), title, "Braille plate");
  job.Objects.front().Metadata.Language = "en-US";
  return job;
}

}  // namespace veltrane::test
