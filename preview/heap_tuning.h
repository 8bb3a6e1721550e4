// SPDX-License-Identifier: GPL-3.0-or-later
// The C library's heap tuned for a program that draws frames with a software GL driver.
#pragma once

namespace veltrane::preview {

// Keeps freed memory in the heap for reuse instead of handing it back to the system at once.
// Mesa's llvmpipe takes and frees several megabytes of vertex and bin storage in every frame;
// by default glibc serves such blocks with fresh mappings and trims the heap after them, so every
// frame pays for tens of thousands of page faults on memory it had a moment ago. Blocks up to
// 32 MiB come from the heap and up to 128 MiB of free heap is kept; the process's footprint
// stays at its largest frame's. Call once, early in main.
void KeepFreedMemoryForReuse();

}  // namespace veltrane::preview
