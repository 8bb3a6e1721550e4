// SPDX-License-Identifier: GPL-3.0-or-later
// The solid plates of a batch's labels, built side by side on the threads the process may use,
// and their footprints on a bed.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/placed_cells.h"
#include "plate/plate_options.h"
#include "scene/indexed_mesh.h"
#include "sheet/bed_packing.h"

namespace veltrane::sheet {

// A label's plate that could not be built. Index() is the label's place in the input; Cause()
// the builder's own exception (plate::EPlateValue, plate::ENoBrailleCells, std::bad_alloc ...),
// whose what() this one's is.
class ELabelPlate : public std::runtime_error {
 public:
  ELabelPlate(std::size_t index, std::exception_ptr cause, const std::string& message);
  std::size_t Index() const { return m_index; }
  const std::exception_ptr& Cause() const { return m_cause; }

 private:
  std::size_t m_index;
  std::exception_ptr m_cause;
};

// plate::BuildSolidPlate of each entry of `cells` with `options`, in input order, built on up to
// `threads` threads (0: all the process may use). `built`, when given, is told the count of
// plates done after each one, from whichever thread built it. The first label whose plate
// cannot be built ends the build with ELabelPlate.
std::vector<scene::IndexedMesh> BuildSolidPlates(
    const std::vector<const core::PlacedCells*>& cells, const plate::PlateOptions& options,
    unsigned threads = 0, const std::function<void(std::size_t built)>& built = {});

// The extent of `mesh` along X and Y.
Footprint FootprintOf(const scene::IndexedMesh& mesh);

// "the plate is 262.05 x 14.55 mm, larger than the bed (250 x 210 mm)": why a plate of extent
// `plate` cannot be printed on `bed` (see FitsOnBed).
std::string LargerThanBedText(const Footprint& plate, const Footprint& bed);

}  // namespace veltrane::sheet
