// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the STL part reader, its tokenizer and its number parser. Besides
// what the sanitizers catch, it stops on a broken promise: more than one mesh object, vertex and
// normal lists of different lengths, a partial triangle, a kept vertex that is not finite, or a
// number parsed as NaN.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scene/mesh_object.h"
#include "formats/stl_reader.h"

using veltrane::scene::TMeshObjectList;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  TMeshObjectList meshes;
  veltrane::formats::ReadStlMesh(meshes, bytes);
  if (meshes.Count() > 1) __builtin_trap();
  if (meshes.Count() == 1) {
    const auto& mesh = meshes[0];
    if (mesh.VertexList.Count() != mesh.NormalList.Count()) __builtin_trap();
    if (mesh.VertexList.Count() % 3 != 0) __builtin_trap();
    for (int i = 0; i < mesh.VertexList.Count(); ++i) {
      const auto v = mesh.VertexList[i];
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) __builtin_trap();
    }
  }

  const std::string_view head = bytes.substr(0, 256);
  (void)veltrane::formats::SplitTokens(head);
  if (std::isnan(veltrane::formats::ParseNumberOrZero(bytes.substr(0, 64)))) __builtin_trap();
  return 0;
}
