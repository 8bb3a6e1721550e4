// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/part_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "files/file_descriptor.h"
#include "formats/mesh_format.h"

namespace veltrane::plate {
namespace {

[[noreturn]] void ThrowOpenError(const std::string& name, int error) {
  throw files::EFOpenError(PartFullPath(name), error);
}

std::size_t TriangleCount(const scene::TMeshObjectList& meshes) {
  std::size_t entries = 0;
  for (int i = 0; i < meshes.Count(); ++i) {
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
  return ec ? name : path.lexically_normal().string();
}

std::string ReadPartFile(const std::string& name) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer. It is refused below before any read.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) throw files::EFileNotFound(name);
    ThrowOpenError(name, error);
  }
  files::FileDescriptor file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) ThrowOpenError(name, errno);
  if (S_ISDIR(info.st_mode)) ThrowOpenError(name, EISDIR);
  if (!S_ISREG(info.st_mode)) throw EPartFileError(PartFullPath(name), "is not a regular file");
  const std::string tooLarge = "is larger than the limit of " +
                               std::to_string(kMaxPartFileBytes >> 20) + " MiB for part files";
  if (static_cast<std::uint64_t>(info.st_size) > kMaxPartFileBytes) {
    throw EPartFileError(PartFullPath(name), tooLarge);
  }

  // The size is only where reading starts: the file may grow or shrink meanwhile, so the reading
  // goes on to the end, and stops as soon as the content passes the limit.
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > kMaxPartFileBytes) throw EPartFileError(PartFullPath(name), tooLarge);
      bytes.resize(std::min<std::size_t>(bytes.size() * 2, kMaxPartFileBytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOpenError(name, errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

PartMeshes ParsePartFile(const std::string& name, std::string_view bytes) {
  const formats::TVectorFileClass formatClass = formats::FindMeshFormat(name);
  scene::TGLFreeForm parsed;  // outside any scene: only its mesh list is used
  std::unique_ptr<formats::TVectorFile> reader = formatClass(parsed);
  reader->LoadFromBytes(bytes);
  if (!reader->RejectReason().empty()) {
    throw EPartFileError(PartFullPath(name), "is not a valid mesh: " + reader->RejectReason());
  }
  if (TriangleCount(parsed.Meshes) == 0) {
    throw EPartFileError(PartFullPath(name), "holds no triangle");
  }
  PartMeshes meshes;
  for (int i = 0; i < parsed.Meshes.Count(); ++i) {
    const scene::TMeshObject& mesh = parsed.Meshes[i];
    meshes.push_back({mesh.PrimitiveMode, mesh.VertexList, mesh.NormalList, mesh.Visible});
  }
  return meshes;
}

void SetPartMeshes(scene::TGLFreeForm& instance, const PartMeshes& meshes) {
  {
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
