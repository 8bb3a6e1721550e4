// An owned POSIX file descriptor, closed on every way out.
#pragma once

#include <unistd.h>

#include <cerrno>

namespace veltrane::formats {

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

}  // namespace veltrane::formats
