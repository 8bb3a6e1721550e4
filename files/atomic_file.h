// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file so that it is either whole or not there: the plumbing every file writer shares.
#pragma once

#include <functional>
#include <string>

namespace veltrane::files {

// Writes the file's bytes into the open descriptor `fd`, in order, from its current offset (use
// WriteAll of files/file_descriptor.h). It must not close `fd`. An exception it throws ends the
// save and passes out unchanged.
using DescriptorWriter = std::function<void(int fd)>;

// Saves the bytes `write` produces as the file `fileName`, following symbolic links as opening
// it for writing would (a dangling link names the file to create; the link stays).
//
// A new or replaced file is either whole or not there: the bytes go into an unnamed file in the
// target's folder (O_TMPFILE), which cannot outlive the process, or where the file system has no
// such files into a hidden file beside the target (".<name>.<tag>~") that is removed on every
// failure and by RemovePendingFiles (files/pending_files.h), which the programs' handlers of
// SIGINT, SIGTERM, SIGHUP and SIGQUIT call (nothing removes it on SIGKILL). The file is synced, then gets the
// target's name in one rename, then the folder is synced: once this returns, a power cut brings
// back neither the old file nor a half one.
// - A new file gets 0666 less the umask, like any created file. A replaced file keeps its mode
//   (and, where allowed, its owner); a file the caller may not write is not replaced.
// - A replaced file gets a new inode: its other hard links keep the old content.
// - A target that names one of this process's open descriptors (/dev/stdout, /dev/stderr,
//   /dev/fd/N, /proc/self/fd/N), or whose file is the one standard output or standard error
//   already writes, is written through that descriptor from its offset (appending where it
//   appends) and never replaced; another process's descriptor (/proc/<pid>/fd/N) is appended to.
// - An existing target that is not a regular file (a device such as /dev/full, a pipe) is opened
//   and written in place.
// Throws EInOutError (files/errors.h) on any failure: "Invalid filename" for a missing folder
// or a path through a file, "File access denied" for a folder as target or missing permission,
// "Disk full", otherwise "I/O error <errno>" (for instance 9 for a closed descriptor); each At()
// `fileName` and with the errno that caused it, which UserMessage shows beside the short text.
void WriteFileAtomically(const std::string& fileName, const DescriptorWriter& write);

}  // namespace veltrane::files
