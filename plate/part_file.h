// SPDX-License-Identifier: GPL-3.0-or-later
// One part file: read with its checks, and parsed into the mesh objects its instances share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/errors.h"
#include "scene/free_form.h"

namespace veltrane::plate {

// The largest part file that is read. Real parts are a few kilobytes to a few megabytes; a larger
// file is refused before any of it is read.
inline constexpr std::uint64_t kMaxPartFileBytes = std::uint64_t{64} << 20;  // 64 MiB

// A part file that cannot serve as a part. what() is
//   Part file "<full path>" <reason>
// with the reason "is not a regular file", "is larger than the limit of 64 MiB for part files",
// "is not a valid mesh: <the reader's reason>" or "holds no triangle".
class EPartFileError : public files::Error {
 public:
  EPartFileError(const std::string& fullPath, const std::string& reason);
};

// The path a part file error shows: absolute and normalised, or `name` itself when the current
// folder is unknown.
std::string PartFullPath(const std::string& name);

// The whole content of the part file `name` (relative to the current folder unless absolute).
// Throws files::EFileNotFound (with `name` as given) when nothing has that name,
// files::EFOpenError when it cannot be opened or read (a folder reports EISDIR), and
// EPartFileError when it is not a regular file (a device, a FIFO: opened without waiting for a
// writer and never read) or holds more than kMaxPartFileBytes, also when it grows past the limit
// while it is read.
std::string ReadPartFile(const std::string& name);

// One mesh object of a part as read from its file. Instances copy it; the copies' vector lists
// share this storage until one of them is changed.
struct PartMesh {
  scene::TMeshObjectMode PrimitiveMode = scene::TMeshObjectMode::TriangleList;
  scene::TAffineVectorList VertexList;
  scene::TAffineVectorList NormalList;
  bool Visible = true;
};
using PartMeshes = std::vector<PartMesh>;

// The mesh objects of a part file's bytes, read by the format of the name's extension. Throws
// formats::EInvalidVectorFile for an unknown extension, and EPartFileError when the reader
// rejects the bytes (its reason in the message) or when the mesh objects hold no triangle
// between them (an empty file reads as an empty binary mesh).
PartMeshes ParsePartFile(const std::string& name, std::string_view bytes);

// Replaces the instance's mesh objects with copies of `meshes` and reports one structure change.
void SetPartMeshes(scene::TGLFreeForm& instance, const PartMeshes& meshes);

}  // namespace veltrane::plate
