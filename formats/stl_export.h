// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII STL export of a whole plate.
#pragma once

#include <string>
#include <vector>

#include "formats/point_transform.h"
#include "scene/free_form.h"
#include "scene/vector_types.h"

namespace veltrane::formats {

// The unit normal of the triangle p1, p2, p3 by the right-hand rule; (0, 0, 0) for a triangle
// whose cross product is zero.
scene::TAffineVector PlaneNormal(const scene::TAffineVector& p1, const scene::TAffineVector& p2,
                          const scene::TAffineVector& p3);

// Writes every triangle of every instance, in list order, into the file `fileName` as one ASCII
// STL solid named braille (CR LF line ends, no line end after the footer). Each facet's normal is
// PlaneNormal of the instance's local points, its vertices TransformPoint by WorldMatrix, every
// number NumberText(v, 6, 3) and one space. A triangle list whose count is not a multiple of
// three (no mesh object yields one) has its one or two last entries left out.
//
// The file is saved by WriteFileAtomically (files/atomic_file.h), whose contract applies: it is
// either whole or not there, and an existing file is harmed by no failure. Throws files::EInOutError
// (files/errors.h) on any failure.
void WriteAsciiStl(const std::string& fileName, const std::vector<scene::TGLFreeForm*>& freeForms);

// The same bytes written to an open descriptor (standard output, a pipe), in chunks of about a
// megabyte; the descriptor stays open. Throws files::EInOutError when a write fails (bytes before it
// may have been written).
void WriteAsciiStlTo(int fd, const std::vector<scene::TGLFreeForm*>& freeForms);

// The same bytes as a string (tests and benchmarks).
std::string AsciiStlText(const std::vector<scene::TGLFreeForm*>& freeForms);

}  // namespace veltrane::formats
