// The ASCII STL export of a whole plate.
#pragma once

#include <string>
#include <vector>

#include "mesh/free_form.h"
#include "mesh/vector_types.h"

namespace veltrane::mesh {

// The unit normal of the triangle p1, p2, p3 by the right-hand rule; (0, 0, 0) for a triangle
// whose cross product is zero.
TAffineVector PlaneNormal(const TAffineVector& p1, const TAffineVector& p2,
                          const TAffineVector& p3);

// The point p moved by the matrix m (row vector times matrix, no division by w).
TAffineVector TransformPoint(const TAffineVector& p, const TMatrix4f& m);

// Writes every triangle of every instance, in list order, into the file `fileName` as one ASCII
// STL solid named braille (CR LF line ends, no line end after the footer).
//
// The file is written beside the target under a temporary name and renamed over the target only
// once it is whole, so a failure never leaves a half file and never harms an existing one; a
// replaced file keeps its permissions. Throws EInOutError on any failure.
void WriteAsciiStl(const std::string& fileName, const std::vector<TGLFreeForm*>& freeForms);

// The same bytes written to an open descriptor (standard output, a pipe). Throws EInOutError.
void WriteAsciiStlTo(int fd, const std::vector<TGLFreeForm*>& freeForms);

// The same bytes as a string (tests and benchmarks).
std::string AsciiStlText(const std::vector<TGLFreeForm*>& freeForms);

}  // namespace veltrane::mesh
