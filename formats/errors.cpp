// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/errors.h"

#include <cstdio>

namespace veltrane::formats {
namespace {

// Turns a byte count into the finished message that files::Error is constructed with.
std::string TooLargeText(std::uint64_t bytes) {
  char size[32];
  // Binary units, rounded to one decimal: 4831838208 bytes reads as 4.5 GiB.
  std::snprintf(size, sizeof size, "%.1f GiB", static_cast<double>(bytes) / (1024.0 * 1024.0 * 1024.0));
  return std::string("The model is too large for this file format: ") + size +
         ", more than the 4 GiB it holds";
}

}  // namespace

EFileTooLarge::EFileTooLarge(std::uint64_t bytes) : files::Error(TooLargeText(bytes)) {}

}  // namespace veltrane::formats
