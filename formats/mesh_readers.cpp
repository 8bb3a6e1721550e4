// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/mesh_readers.h"

#include <algorithm>

#include "formats/errors.h"
#include "formats/stl_reader.h"

namespace veltrane::formats {

// Picks the reader for a mesh file by its extension: the name's ending is lower-cased, looked up
// in one shared registry, and answered with a factory function, not a reader.
const TVectorFileFormat* TVectorFileFormatsList::FindExtension(std::string_view extension) const {
  for (auto it = m_formats.rbegin(); it != m_formats.rend(); ++it) {
    // Points into the vector, so a later Add may leave it dangling.
    if (it->Extension == extension) return &*it;
  }
  return nullptr;
}

TVectorFileFormatsList& VectorFileFormats() {
  static TVectorFileFormatsList formats = [] {
    TVectorFileFormatsList list;
    list.Add({"stl", "Stereolithography files", &TGLSTLVectorFile::Create});
    return list;
  }();
  return formats;
}

TVectorFileClass FindMeshFormat(const std::string& fileName) {
  std::string extension;
  const auto dot = fileName.rfind('.');
  // With no dot the extension stays empty and is looked up as such.
  if (dot != std::string::npos) extension = fileName.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  });
  const TVectorFileFormat* format = VectorFileFormats().FindExtension(extension);
  if (!format) throw EInvalidVectorFile("Unknown extension \"" + extension + "\"");
  // Returns a copy of the function pointer, which a later Add can't invalidate.
  return format->FormatClass;
}

}  // namespace veltrane::formats
