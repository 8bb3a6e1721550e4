// SPDX-License-Identifier: GPL-3.0-or-later
// An owned POSIX file descriptor, closed on every way out.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace veltrane::files {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return m_fd; }

  // Closes now; returns 0, or the errno of a failed close (EINTR counts as closed).
  int Close() {
    const int fd = m_fd;
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) return errno;
    return 0;
  }

 private:
  int m_fd;
};

// Writes all `size` bytes at `data` into `fd`, going on after short writes and interruptions.
// Throws EInOutError (files/errors.h) when a write fails; bytes before it may have been written.
void WriteAll(int fd, const char* data, std::size_t size);

}  // namespace veltrane::files
