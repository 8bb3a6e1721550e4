// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>

namespace veltrane::files {

// Builds the file errors and turns a caught exception into the text a user reads. An errno enters
// through FromErrno, where Mapped picks the program's code and text and Because keeps the errno
// itself. At adds the path later, when a caller knows it. UserMessage then combines whichever of
// these parts the error carries.
EFileNotFound::EFileNotFound(const std::string& fileName)
    : Error("File not found: \"" + fileName + "\""), m_fileName(fileName) {}

namespace {
std::string OpenErrorText(const std::string& fullPath, int errorNumber) {
  return "Cannot open file \"" + fullPath + "\". " + std::strerror(errorNumber);
}
}  // namespace

EFOpenError::EFOpenError(const std::string& fullPath, int errorNumber)
    : Error(OpenErrorText(fullPath, errorNumber)), m_fullPath(fullPath), m_errorNumber(errorNumber) {}

EInOutError EInOutError::FromErrno(int errorNumber) {
  return Mapped(errorNumber).Because(errorNumber);
}

// Changes a copy and leaves code and text alone, so an error mapped from ENOTDIR can still report
// ENOENT as its cause.
EInOutError EInOutError::Because(int errorNumber) const {
  EInOutError error = *this;
  error.m_errorNumber = errorNumber;
  return error;
}

EInOutError EInOutError::At(const std::string& path) const {
  EInOutError error = *this;
  error.m_path = path;
  error.m_hasPath = true;
  return error;
}

// Leaves ErrorNumber() at 0; FromErrno fills it in. ENOSPC thus ends as code 101 with ENOSPC still
// readable.
EInOutError EInOutError::Mapped(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return EInOutError(2, "File not found");
    case ENAMETOOLONG:
    case ENOTDIR:
    case EINVAL:
    case ELOOP:
      return EInOutError(3, "Invalid filename");
    case EMFILE:
    case ENFILE:
      return EInOutError(4, "Too many open files");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return EInOutError(5, "File access denied");
    case ENOSPC:
    case EDQUOT:
      return EInOutError(101, "Disk full");
    default:
      // Only this case sets SystemText, which UserMessage relies on to tell a bare number from the
      // program's own text.
      return EInOutError(errorNumber, "I/O error " + std::to_string(errorNumber),
                         std::strerror(errorNumber));
  }
}

std::string UserMessage(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error)) {
    return "Out of memory";
  }
  if (const auto* io = dynamic_cast<const EInOutError*>(&error)) {
    // Tested before SystemText, because strerror already supplies that text here; EIO without a
    // path falls through to "I/O error 5: Input/output error".
    if (io->HasPath() && io->ErrorNumber() != 0) {
      return std::string(io->what()) + ": \"" + io->Path() + "\": " + std::strerror(io->ErrorNumber());
    }
    if (!io->SystemText().empty()) return std::string(io->what()) + ": " + io->SystemText();
  }
  return error.what();
}

}  // namespace veltrane::files
