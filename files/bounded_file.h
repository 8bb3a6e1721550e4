// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file from outside (a part, a font) whole, after checking that it is a regular file
// no larger than a limit, so that no reader ever sees a device, a FIFO or an endless file.
#pragma once

#include <cstdint>
#include <string>

#include "files/errors.h"

namespace veltrane::files {

// Why a file was refused before its reader saw it. what() is the reason alone ("is not a regular
// file", "is larger than the limit"); the caller names the file and the limit in its own error.
class EFileRefused : public Error {
 public:
  enum class Reason { NotRegular, TooLarge };
  explicit EFileRefused(Reason reason);
  Reason Why() const { return m_reason; }

 private:
  Reason m_reason;
};

// The whole content of the file `name` (relative to the current folder unless absolute). Throws
// EFileNotFound (with `name` as given) when nothing has that name, EFOpenError (naming
// `fullPath`) when it cannot be opened or read (a folder reports EISDIR), and EFileRefused when
// it is not a regular file (a device, a FIFO: opened without waiting for a writer and never
// read) or holds more than `maxBytes`, also when it grows past them while it is read.
std::string ReadBoundedFile(const std::string& name, std::uint64_t maxBytes, const std::string& fullPath);

}  // namespace veltrane::files
