// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/part_file.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "files/bounded_file.h"
#include "formats/mesh_readers.h"

namespace veltrane::plate {
namespace {

// Reads a part file within a size limit, parses its bytes into mesh objects and copies those into
// scene instances. ReadPartFile and ParsePartFile are separate steps joined only by the bytes, and
// both report an unusable file as EPartFileError with its full path. SetPartMeshes then fills an
// instance from the parsed result, which it leaves unchanged for the next one.
std::size_t TriangleCount(const scene::TMeshObjectList& meshes) {
  std::size_t entries = 0;
  for (int i = 0; i < meshes.Count(); ++i) {
    // Hidden mesh objects do not count, so a file with nothing visible is refused as holding no
    // triangle.
    if (meshes[i].Visible) entries += static_cast<std::size_t>(meshes[i].ExtractTriangles().Count());
  }
  return entries / 3;
}

}  // namespace

EPartFileError::EPartFileError(const std::string& fullPath, const std::string& reason)
    : Error("Part file \"" + fullPath + "\" " + reason) {}

std::string PartFullPath(const std::string& name) {
  std::error_code ec;
  auto path = std::filesystem::absolute(name, ec);
  // With the error_code overload a failed lookup falls back to the name as given, so the error
  // being reported is not replaced by a filesystem exception.
  return ec ? name : path.lexically_normal().string();
}

std::string ReadPartFile(const std::string& name) {
  try {
    return files::ReadBoundedFile(name, kMaxPartFileBytes, PartFullPath(name));
  } catch (const files::EFileRefused& refused) {
    throw EPartFileError(PartFullPath(name), refused.Why() == files::EFileRefused::Reason::NotRegular
                                                 ? "is not a regular file"
                                                 : "is larger than the limit of " +
                                                       std::to_string(kMaxPartFileBytes >> 20) +
                                                       " MiB for part files");
  }
}

PartMeshes ParsePartFile(const std::string& name, std::string_view bytes) {
  const formats::TVectorFileClass formatClass = formats::FindMeshFormat(name);
  scene::TGLFreeForm parsed;  // outside any scene: only its mesh list is used
  std::unique_ptr<formats::TVectorFile> reader = formatClass(parsed);
  reader->LoadFromBytes(bytes);
  // Asked before the triangle count, so that rejected bytes are reported with the reader's own
  // reason.
  if (!reader->RejectReason().empty()) {
    throw EPartFileError(PartFullPath(name), "is not a valid mesh: " + reader->RejectReason());
  }
  if (TriangleCount(parsed.Meshes) == 0) {
    throw EPartFileError(PartFullPath(name), "holds no triangle");
  }
  PartMeshes meshes;
  for (int i = 0; i < parsed.Meshes.Count(); ++i) {
    const scene::TMeshObject& mesh = parsed.Meshes[i];
    // The lists are copied out because `parsed` is destroyed when this function returns; hidden
    // objects are kept, with their flag.
    meshes.push_back({mesh.PrimitiveMode, mesh.VertexList, mesh.NormalList, mesh.Visible});
  }
  return meshes;
}

void SetPartMeshes(scene::TGLFreeForm& instance, const PartMeshes& meshes) {
  {
    // The inner block ends the guard's lifetime after the last mesh is added and before
    // StructureChanged is called.
    scene::SceneUpdateGuard hold(instance.Scene());
    instance.Meshes.Clear();
    for (const PartMesh& shared : meshes) {
      scene::TMeshObject& mesh = instance.Meshes.Add();
      mesh.PrimitiveMode = shared.PrimitiveMode;
      mesh.VertexList = shared.VertexList;
      mesh.NormalList = shared.NormalList;
      mesh.Visible = shared.Visible;
    }
  }
  instance.StructureChanged();
}

}  // namespace veltrane::plate
