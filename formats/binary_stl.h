// SPDX-License-Identifier: GPL-3.0-or-later
// Binary STL files of a print job: every part of every object as one list of facets.
#pragma once

#include <string>

#include "job/print_job.h"

namespace veltrane::formats {

// The binary STL header: the program's name, padded with NUL bytes to 80. It does not start with
// "solid", so no reader takes the file for ASCII.
inline constexpr char kBinaryStlHeader[] = "Veltrane braille plate, binary STL, millimetres";

// Binary STL: the header, the facet count (unsigned 32 bits, little-endian) and 50 bytes a facet:
// the unit right-hand normal of the three vertices (formed in double precision) and the vertices
// as little-endian floats, then a zero attribute word. Facets in the parts' triangle order, an
// object once for each of its placements (job::Placements), each vertex moved by its part's
// transform, then the placement (as the ASCII STL moves them). Throws std::invalid_argument for a part without a mesh or a triangle whose vertex
// its mesh does not have, EFileTooLarge (formats/errors.h) for more facets than the count holds.
std::string BinaryStlBytes(const job::PrintJob& job);

// The same bytes into an open descriptor, about a megabyte at a time; the descriptor stays open.
// Throws files::EInOutError when a write fails.
void WriteBinaryStlTo(int fd, const job::PrintJob& job);

// The same bytes saved through WriteFileAtomically (files/atomic_file.h): whole or not at all.
void WriteBinaryStl(const std::string& fileName, const job::PrintJob& job);

}  // namespace veltrane::formats
