// (being written)
#include "mesh/stl_reader.h"
namespace veltrane::mesh {
// Create makes a reader bound to the given owner, and LoadFromBytes passes that owner's mesh list
// to ReadStlMesh, so the class adds no state of its own.
std::unique_ptr<TVectorFile> TGLSTLVectorFile::Create(TGLFreeForm& owner) {
  return std::make_unique<TGLSTLVectorFile>(owner);
}
void TGLSTLVectorFile::LoadFromBytes(std::string_view bytes) { ReadStlMesh(Owner().Meshes, bytes); }
void ReadStlMesh(TMeshObjectList&, std::string_view) {}
bool IsBinaryStl(std::string_view) { return true; }
std::vector<std::string> SplitTokens(std::string_view) { return {}; }
float ParseNumberOrZero(std::string_view) { return 0; }
}  // namespace veltrane::mesh
