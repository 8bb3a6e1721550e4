// SPDX-License-Identifier: GPL-3.0-or-later
// The STL part reader: one binary or ASCII STL file into one triangle-list mesh object.
//
// Binary: an 80-byte header (ignored), a signed 32-bit little-endian facet count and 50-byte
// facet records. ASCII: a "solid" line, seven-line facets ("facet normal", "outer loop", three
// "vertex" lines, "endloop", "endfacet") and an "endsolid" line; keywords match without regard
// to letter case or surrounding blanks. Every facet is stored with its vertices in the order that
// agrees with the file's normal (1, 2, 3 when the winding normal points the normal's way, else
// 3, 2, 1) and the file's normal three times, unchanged.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/mesh_readers.h"
#include "formats/stl_number.h"

namespace veltrane::formats {

class TGLSTLVectorFile : public TVectorFile {
 public:
  using TVectorFile::TVectorFile;
  static std::unique_ptr<TVectorFile> Create(scene::TGLFreeForm& owner);

  // TryReadStlMesh on Owner().Meshes; its reason becomes RejectReason().
  void LoadFromBytes(std::string_view bytes) override;
};

// Reads `bytes` (a whole file, byte 0 its start) into `meshes`: appends one triangle-list mesh
// object, or none when the file is rejected. Never throws for any content.
//
// Kept (one mesh object): a binary file with all its counted records (a count of 0 or less gives
// an empty one); an ASCII file that reads up to its "endsolid" line; an ASCII file whose first
// line is not a "solid" line or that has no line after it (empty mesh object).
// Rejected (no mesh object): a binary file shorter than its count says, a facet with a vertex
// coordinate that is NaN or infinite (in either kind; a normal's bits are kept as they are), and
// an ASCII file with a malformed facet, a missing line or any other reading error.
void ReadStlMesh(scene::TMeshObjectList& meshes, std::string_view bytes);

// ReadStlMesh, telling why a file was rejected: the message of the reading error that made it
// discard its mesh object ("Invalid Normal", "Invalid Vertex", "End of Loop Not Found",
// "End of Facet Not found", "List index out of bounds (7)", "Outer Loop Not Found",
// "Truncated binary STL: ...", "Vertex not finite in facet 3"), or an empty text when the mesh
// object was kept.
std::string TryReadStlMesh(scene::TMeshObjectList& meshes, std::string_view bytes);

// Kind detection: binary unless one of the first 80 bytes is 1 to 31 (NUL and bytes of 32 or
// more do not count). A shorter input is judged on the bytes it has; an empty one is binary.
bool IsBinaryStl(std::string_view bytes);

// The line tokenizer of ASCII STL lines. Characters 1 to 32 and commas separate tokens; a token
// that starts with a double quote runs to the next lone double quote ("" inside stands for one
// quote, an unclosed quote runs to the end). Between two commas, and after a comma that ends the
// text, stands an empty token: "a,,b" gives a, "", b. The text ends at its first NUL, if any.
std::vector<std::string> SplitTokens(std::string_view line);

}  // namespace veltrane::formats
