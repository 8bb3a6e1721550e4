// SPDX-License-Identifier: GPL-3.0-or-later
// The list of file writers of a print job: every format a plate can be saved in, as the CLI's
// --format names it and the Save dialog offers it. The readers of part files are
// formats/mesh_readers.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "job/print_job.h"

namespace veltrane::formats {

struct FileWriter {
  std::string Name;    // as --format takes it: "ascii", "binary", "3mf"
  std::string Suffix;  // the file name's suffix, lower case, without the dot: "stl", "3mf"
  std::string Filter;  // the Save dialog's filter: its text and its pattern, "Binary STL (*.stl)"
  bool KeepsColours = false;  // the parts' materials with their display colours
  bool KeepsObjects = false;  // the objects apart, with their names, metadata and named parts
  // Writes the job into an open descriptor, which stays open.
  void (*WriteTo)(int fd, const job::PrintJob& job) = nullptr;
  // Saves the job as the named file, whole or not at all (files/atomic_file.h).
  void (*Write)(const std::string& fileName, const job::PrintJob& job) = nullptr;
};

// ASCII STL, binary STL, 3MF, in that order.
const std::vector<FileWriter>& FileWriters();

// The writer of that name, or null.
const FileWriter* FindFileWriter(std::string_view name);

// The suffix of a file name: the text after the last dot of its last path component, in lower
// case; empty when it has none ("plate", ".hidden", "a.b/plate").
std::string FileSuffix(std::string_view fileName);

}  // namespace veltrane::formats
