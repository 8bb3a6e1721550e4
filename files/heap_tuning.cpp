// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/heap_tuning.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace veltrane::files {

void KeepFreedMemoryForReuse() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
  constexpr int kMapThreshold = 32 << 20;
  constexpr int kTrimThreshold = 128 << 20;
  // Setting either turns glibc's own moving thresholds off; a failure keeps the defaults.
  mallopt(M_MMAP_THRESHOLD, kMapThreshold);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}

}  // namespace veltrane::preview
