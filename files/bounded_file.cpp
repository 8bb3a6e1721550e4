// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/file_descriptor.h"

namespace veltrane::files {

EFileRefused::EFileRefused(Reason reason)
    : Error(reason == Reason::NotRegular ? "is not a regular file" : "is larger than the limit"), m_reason(reason) {}

std::string ReadBoundedFile(const std::string& name, std::uint64_t maxBytes, const std::string& fullPath) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer. It is refused below before any read.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) throw EFileNotFound(name);
    throw EFOpenError(fullPath, error);
  }
  FileDescriptor file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw EFOpenError(fullPath, errno);
  if (S_ISDIR(info.st_mode)) throw EFOpenError(fullPath, EISDIR);
  if (!S_ISREG(info.st_mode)) throw EFileRefused(EFileRefused::Reason::NotRegular);
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) throw EFileRefused(EFileRefused::Reason::TooLarge);

  // The size is only where reading starts: the file may grow or shrink meanwhile, so the reading
  // goes on to the end, and stops as soon as the content passes the limit.
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > maxBytes) throw EFileRefused(EFileRefused::Reason::TooLarge);
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() * 2, maxBytes + 1)));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EFOpenError(fullPath, errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace veltrane::files
