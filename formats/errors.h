// SPDX-License-Identifier: GPL-3.0-or-later
// The errors of the mesh formats. Like the file errors (files/errors.h), each type's what() is
// exactly the message a user sees.
#pragma once

#include <cstdint>

#include "files/errors.h"

namespace veltrane::formats {

// A file name whose extension has no registered mesh format.
class EInvalidVectorFile : public files::Error {
 public:
  using Error::Error;
};

// A model too large for its file format: a 3MF package past the 4 GiB a zip without Zip64
// holds, a binary STL of more facets than its count holds. what() names the size:
// The model is too large for this file format: 4.2 GiB, more than the 4 GiB it holds
class EFileTooLarge : public files::Error {
 public:
  explicit EFileTooLarge(std::uint64_t bytes);
};

}  // namespace veltrane::formats
