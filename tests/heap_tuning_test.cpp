// SPDX-License-Identifier: GPL-3.0-or-later
// The heap kept for reuse: a frame's blocks of a few megabytes come from the heap and stay there
// when freed, instead of fresh mappings that cost page faults in every frame.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "files/heap_tuning.h"

namespace veltrane::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;  // the sanitizer's allocator stands in for glibc's
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(HeapTuning, FrameSizedBlocksComeFromTheHeapAndStayThere) {
  if (kOwnAllocator) GTEST_SKIP() << "not glibc's allocator";
  files::KeepFreedMemoryForReuse();
  const struct mallinfo2 before = mallinfo2();
  constexpr std::size_t kBlock = 12 << 20;  // glibc maps blocks this large by default
  void* block = std::malloc(kBlock);
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, kBlock);
  EXPECT_EQ(mallinfo2().hblks, before.hblks) << "the block was mapped on its own";
  const std::size_t heapInUse = mallinfo2().arena;
  std::free(block);
  EXPECT_GE(mallinfo2().arena, heapInUse) << "the heap was trimmed at once";
}

}  // namespace
}  // namespace veltrane::test
