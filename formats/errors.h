// SPDX-License-Identifier: GPL-3.0-or-later
// The errors of the mesh formats. Like the file errors (files/errors.h), each type's what() is
// exactly the message a user sees.
#pragma once

#include "files/errors.h"

namespace veltrane::formats {

// A file name whose extension has no registered mesh format.
class EInvalidVectorFile : public files::Error {
 public:
  using Error::Error;
};

}  // namespace veltrane::formats
