// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cancellation.h"

namespace veltrane::core {

ECancelled::ECancelled() : std::runtime_error("Cancelled") {}

}  // namespace veltrane::core
