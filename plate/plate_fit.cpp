// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/plate_fit.h"

#include <algorithm>
#include <limits>

#include "plate/plate_model.h"
#include "plate/solid_plate.h"

namespace veltrane::plate {
void CheckPlateFits(const PlateOptions& options, std::int64_t rows) {
  core::PlacedCells cells(1);
  const std::int64_t last = std::clamp<std::int64_t>(rows, 1, std::numeric_limits<std::int32_t>::max()) - 1;
  if (last > 0) {
    cells.push_back({});
    cells.back().Row = static_cast<std::int32_t>(last);
  }
  if (!BuiltAsRelief(options)) {
    BuildSolidPlate(cells, options);
    return;
  }
  // Magnets' pockets spread along the plate's width: judged on the widest row a plate has.
  if (options.Magnets) {
    cells.push_back({});
    cells.back().Col = kWidestRow - 1;
  }
  BuildPlateModel(cells, options);
}

}  // namespace veltrane::plate
