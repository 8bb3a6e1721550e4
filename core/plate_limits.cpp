// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plate_limits.h"

#include <string>

namespace veltrane::core {

// Both checks return silently up to and including their limit and throw beyond it, so 10000 cells
// pass and 10001 stop the caller with a message giving both numbers.
void CheckPlateCells(std::size_t cells) {
  if (cells <= kMaxPlateCells) return;
  throw ETextTooLong("Text too long: " + std::to_string(cells) + " cells, a plate holds at most " +
                     std::to_string(kMaxPlateCells) + " cells");
}

void CheckTextBytes(std::size_t bytes) {
  if (bytes <= kMaxTextBytes) return;
  throw ETextTooLong("Text too long: " + std::to_string(bytes) + " bytes, the limit is " +
                     std::to_string(kMaxTextBytes) + " bytes");
}

}  // namespace veltrane::core
