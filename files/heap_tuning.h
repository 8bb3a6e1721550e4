// SPDX-License-Identifier: GPL-3.0-or-later
// The C library's heap tuned for programs that take and free megabytes again and again: the
// window, whose software GL driver does so in every frame, and both programs' writers, whose
// threads each take a few megabytes of working room for every file they compress in pieces.
#pragma once

namespace veltrane::files {

// Keeps freed memory in the heap for reuse instead of handing it back to the system at once.
// Mesa's llvmpipe takes and frees several megabytes of vertex and bin storage in every frame;
// by default glibc serves such blocks with fresh mappings and trims the heap after them, so every
// frame pays for tens of thousands of page faults on memory it had a moment ago. The 3MF writer's
// threads fare the same with their compressors and buffers, and their mappings, made and undone
// on many threads at once, hold up each other's page faults. Blocks up to
// 32 MiB come from the heap and up to 128 MiB of free heap is kept; the process's footprint
// stays at its largest frame's. Call once, early in main.
void KeepFreedMemoryForReuse();

}  // namespace veltrane::preview
