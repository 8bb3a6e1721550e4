// SPDX-License-Identifier: GPL-3.0-or-later
// STL files of an indexed mesh (the solid plate): binary, and ASCII in the tiles export's form.
#pragma once

#include <string>

#include "scene/indexed_mesh.h"

namespace veltrane::formats {

// The binary STL header: the program's name, padded with NUL bytes to 80. It does not start with
// "solid", so no reader takes the file for ASCII.
inline constexpr char kBinaryStlHeader[] = "Veltrane braille plate, binary STL, millimetres";

// Binary STL: the header, the facet count (unsigned 32 bits, little-endian) and 50 bytes a facet:
// the unit right-hand normal of the three vertices (formed in double precision) and the vertices
// as little-endian floats, then a zero attribute word. Facets in the mesh's triangle order.
std::string BinaryStlBytes(const scene::IndexedMesh& mesh);

// The same bytes into an open descriptor, about a megabyte at a time; the descriptor stays open.
// Throws files::EInOutError when a write fails.
void WriteBinaryStlTo(int fd, const scene::IndexedMesh& mesh);

// The same bytes saved through WriteFileAtomically (files/atomic_file.h): whole or not at all.
void WriteBinaryStl(const std::string& fileName, const scene::IndexedMesh& mesh);

// ASCII STL with the tiles export's layout ("solid braille", CR LF, NumberText(v, 6, 3) and one
// space after each number, no line end after "endsolid braille").
std::string AsciiStlBytes(const scene::IndexedMesh& mesh);
void WriteAsciiStlTo(int fd, const scene::IndexedMesh& mesh);
void WriteAsciiStl(const std::string& fileName, const scene::IndexedMesh& mesh);

}  // namespace veltrane::formats
