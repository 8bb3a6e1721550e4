// The ASCII STL export of a whole plate.
#pragma once

#include <string>
#include <vector>

#include "scene/free_form.h"
#include "scene/vector_types.h"

namespace veltrane::formats {

// The unit normal of the triangle p1, p2, p3 by the right-hand rule; (0, 0, 0) for a triangle
// whose cross product is zero.
scene::TAffineVector PlaneNormal(const scene::TAffineVector& p1, const scene::TAffineVector& p2,
                          const scene::TAffineVector& p3);

// The point p moved by the matrix m (row vector times matrix, no division by w).
scene::TAffineVector TransformPoint(const scene::TAffineVector& p, const scene::TMatrix4f& m);

// Writes every triangle of every instance, in list order, into the file `fileName` as one ASCII
// STL solid named braille (CR LF line ends, no line end after the footer). Each facet's normal is
// PlaneNormal of the instance's local points, its vertices TransformPoint by WorldMatrix, every
// number NumberText(v, 6, 3) and one space. A triangle list whose count is not a multiple of
// three (no mesh object yields one) has its one or two last entries left out.
//
// The file is written beside the target under a temporary name (".<name>.<tag>~"), synced, closed
// and renamed over the target only once it is whole, so a failure never leaves a half file and
// never harms an existing one; the temporary file is removed on every failure.
// - A new file gets 0666 less the umask, like any created file. A replaced file keeps its mode
//   (and, where allowed, its owner); a file the caller may not write is not replaced.
// - Through a symbolic link the file it points to is replaced and the link stays; a hard-linked
//   file gets a new inode, so its other names keep the old content.
// - An existing target that is not a regular file (a device such as /dev/full, a pipe) is opened
//   and written in place.
// Throws EInOutError (mesh/errors.h) on any failure: "File not found" for a missing folder,
// "Invalid filename" for a path through a file, "File access denied" for a folder as target or
// missing permission, "Disk full", otherwise "I/O error <errno>".
void WriteAsciiStl(const std::string& fileName, const std::vector<scene::TGLFreeForm*>& freeForms);

// The same bytes written to an open descriptor (standard output, a pipe), in chunks of about a
// megabyte; the descriptor stays open. Throws EInOutError when a write fails (bytes before it
// may have been written).
void WriteAsciiStlTo(int fd, const std::vector<scene::TGLFreeForm*>& freeForms);

// The same bytes as a string (tests and benchmarks).
std::string AsciiStlText(const std::vector<scene::TGLFreeForm*>& freeForms);

}  // namespace veltrane::formats
