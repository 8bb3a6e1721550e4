// SPDX-License-Identifier: GPL-3.0-or-later
// /dev/null opened for writing, for the benchmarks that time a writer without a disk.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace veltrane::bench {

class NullFile {
 public:
  NullFile() : m_fd(::open("/dev/null", O_WRONLY | O_CLOEXEC)) {}
  ~NullFile() { ::close(m_fd); }
  NullFile(const NullFile&) = delete;
  NullFile& operator=(const NullFile&) = delete;
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace veltrane::bench
