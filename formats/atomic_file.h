// Saving a file so that it is either whole or not there: the plumbing every file writer shares.
#pragma once

#include <functional>
#include <string>

namespace veltrane::formats {

// Writes the file's bytes into the open descriptor `fd`, in order, from its current offset (use
// WriteAll of formats/file_descriptor.h). It must not close `fd`. An exception it throws ends the
// save and passes out unchanged.
using DescriptorWriter = std::function<void(int fd)>;

// Saves the bytes `write` produces as the file `fileName`.
//
// The file is written beside the target under a temporary name (".<name>.<tag>~"), synced, closed
// and renamed over the target only once it is whole, so a failure never leaves a half file and
// never harms an existing one; the temporary file is removed on every failure.
// - A new file gets 0666 less the umask, like any created file. A replaced file keeps its mode
//   (and, where allowed, its owner); a file the caller may not write is not replaced.
// - Through a symbolic link the file it points to is replaced and the link stays; a hard-linked
//   file gets a new inode, so its other names keep the old content.
// - An existing target that is not a regular file (a device such as /dev/full, a pipe) is opened
//   and written in place.
// Throws EInOutError (formats/errors.h) on any failure: "File not found" for a missing folder,
// "Invalid filename" for a path through a file, "File access denied" for a folder as target or
// missing permission, "Disk full", otherwise "I/O error <errno>".
void WriteFileAtomically(const std::string& fileName, const DescriptorWriter& write);

}  // namespace veltrane::formats
