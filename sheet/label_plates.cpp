// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/label_plates.h"

#include <atomic>

#include "plate/solid_plate.h"
#include "sheet/parallel_for.h"

namespace veltrane::sheet {

// Builds plate meshes from laid-out cells on several threads and measures them against a bed. Each
// work item writes only its own slot of the result, so the meshes need no lock, and a builder's
// exception leaves wrapped with the index of its label.
ELabelPlate::ELabelPlate(std::size_t index, std::exception_ptr cause, const std::string& message)
    : std::runtime_error(message), m_index(index), m_cause(std::move(cause)) {}

std::vector<scene::IndexedMesh> BuildSolidPlates(
    const std::vector<const core::PlacedCells*>& cells, const plate::PlateOptions& options,
    unsigned threads, const std::function<void(std::size_t built)>& built) {
  std::vector<scene::IndexedMesh> meshes(cells.size());
  std::atomic<std::size_t> done{0};
  ParallelFor(cells.size(), threads, [&](std::size_t k) {
    try {
      meshes[k] = plate::BuildSolidPlate(*cells[k], options);
    } catch (const std::exception& error) {
      throw ELabelPlate(k, std::current_exception(), error.what());
    }
    const std::size_t count = ++done;
    // Stands outside the try, so what the callback throws passes on without being wrapped in
    // ELabelPlate. Calls from different threads may overlap, so the counts can arrive out of
    // order.
    if (built) built(count);
  });
  return meshes;
}

Footprint FootprintOf(const scene::IndexedMesh& mesh) {
  const scene::MeshBounds bounds = scene::BoundsOf(mesh);
  return {static_cast<double>(bounds.Max.x) - bounds.Min.x,
          static_cast<double>(bounds.Max.y) - bounds.Min.y};
}

namespace {

std::string ExtentText(const Footprint& extent) {
  // The unit is written once, at the end: 250 by 210 gives "250 x 210 mm".
  std::string width = plate::MmText(extent.Width);
  width.resize(width.size() - 3);  // without its " mm"
  return width + " x " + plate::MmText(extent.Depth);
}

}  // namespace

std::string LargerThanBedText(const Footprint& plate, const Footprint& bed) {
  return "the plate is " + ExtentText(plate) + ", larger than the bed (" + ExtentText(bed) + ")";
}

}  // namespace veltrane::sheet
