// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_descriptor.h"

#include <cerrno>

#include "files/errors.h"

namespace veltrane::files {

// Advances past whatever each write call accepted and asks again for the rest; EINTR repeats the
// same request, and size 0 makes no call.
void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw EInOutError::FromErrno(errno);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace veltrane::files
