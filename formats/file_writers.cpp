// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_writers.h"

#include "formats/ascii_stl.h"
#include "formats/binary_stl.h"
#include "formats/three_mf.h"

namespace veltrane::formats {

// Keeps one table of print job writers, built on the first call and constant from then on, and
// finds entries in it by exact name; a separate helper takes the lower-case suffix from a file
// name.
const std::vector<FileWriter>& FileWriters() {
  static const std::vector<FileWriter> writers{
      {"ascii", "stl", "Stl 3d file (*.stl)", false, false, &WriteAsciiStlTo, &WriteAsciiStl},
      {"binary", "stl", "Binary STL (*.stl)", false, false, &WriteBinaryStlTo, &WriteBinaryStl},
      {"3mf", "3mf", "3MF print-ready (*.3mf)", true, true, &WriteThreeMfTo, &WriteThreeMf},
  };
  return writers;
}

const FileWriter* FindFileWriter(std::string_view name) {
  for (const FileWriter& writer : FileWriters()) {
    // The pointer stays good after return, as the static const table never reallocates.
    if (writer.Name == name) return &writer;
  }
  return nullptr;
}

std::string FileSuffix(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = base.find_last_of('.');
  // "plate." passes this test, and its substr at the very end still gives an empty suffix.
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string suffix(base.substr(dot + 1));
  for (char& c : suffix) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return suffix;
}

}  // namespace veltrane::formats
