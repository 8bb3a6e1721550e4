// The STL part reader: one binary or ASCII STL file into one triangle-list mesh object.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/mesh_format.h"

namespace veltrane::mesh {

class TGLSTLVectorFile : public TVectorFile {
 public:
  using TVectorFile::TVectorFile;
  static std::unique_ptr<TVectorFile> Create(TGLFreeForm& owner);

  // ReadStlMesh on Owner().Meshes.
  void LoadFromBytes(std::string_view bytes) override;
};

// Reads `bytes` (a whole file) into `meshes`: appends one triangle-list mesh object, or none
// when the file is rejected. Never throws for any content.
void ReadStlMesh(TMeshObjectList& meshes, std::string_view bytes);

// Kind detection: binary unless one of the first 80 bytes is 1 to 31.
bool IsBinaryStl(std::string_view bytes);

// The line tokenizer of ASCII STL lines (blanks and commas separate, double quotes group).
std::vector<std::string> SplitTokens(std::string_view line);

// Number of an ASCII STL line; 0 whenever the text is not a number. Locale independent.
float ParseNumberOrZero(std::string_view token);

}  // namespace veltrane::mesh
