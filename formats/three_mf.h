// SPDX-License-Identifier: GPL-3.0-or-later
// 3MF files (the 3MF core format) of an indexed mesh: one object of type model, one build
// item, millimetres, the text as the title.
#pragma once

#include <string>

#include "scene/indexed_mesh.h"

namespace veltrane::formats {

// How the model file is deflated. kLineCoded (the default) codes each vertex and triangle line
// against the line before it, as back-references where they agree, with Huffman codes made from
// lines sampled over the mesh; kZlib runs zlib's general matcher at its fastest level, as the
// writer did before: a file a fifth larger in two to three times the time.
enum class ThreeMfDeflate { kLineCoded, kZlib };

// The package: a zip of "[Content_Types].xml", "_rels/.rels" and "3D/3dmodel.model", deflated,
// every entry dated 1980-01-01 00:00, so the same mesh, title and `how` always give the same
// bytes (the model is compressed in fixed pieces on up to sixteen threads; their number does
// not change the bytes). The model holds the vertices and triangles in the mesh's order
// (numbers in their shortest round-trip form) and `title` (UTF-8; bytes that are not UTF-8 or
// not allowed in XML become U+FFFD) as the "Title" metadata. Throws files::EInOutError when the
// package cannot be made (a model past 4 GiB, which would need Zip64).
std::string ThreeMfBytes(const scene::IndexedMesh& mesh, const std::string& title,
                         ThreeMfDeflate how = ThreeMfDeflate::kLineCoded);

// The same bytes into an open descriptor, which stays open; throws files::EInOutError.
void WriteThreeMfTo(int fd, const scene::IndexedMesh& mesh, const std::string& title,
                    ThreeMfDeflate how = ThreeMfDeflate::kLineCoded);

// The same bytes saved through WriteFileAtomically (files/atomic_file.h).
void WriteThreeMf(const std::string& fileName, const scene::IndexedMesh& mesh, const std::string& title);

// The title as it stands in the model file: XML-escaped, invalid bytes replaced (tests).
std::string ThreeMfTitleText(const std::string& title);

}  // namespace veltrane::formats
