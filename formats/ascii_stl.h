// SPDX-License-Identifier: GPL-3.0-or-later
// ASCII STL files of a print job: one solid named braille, every part of every object.
#pragma once

#include <string>

#include "job/print_job.h"
#include "scene/vector_types.h"

namespace veltrane::formats {

// The unit normal of the triangle p1, p2, p3 by the right-hand rule; (0, 0, 0) for a triangle
// whose cross product is zero.
scene::TAffineVector PlaneNormal(const scene::TAffineVector& p1, const scene::TAffineVector& p2,
                                 const scene::TAffineVector& p3);

// Writes every triangle of every part of every object, in order (an object once for each of its
// placements, job::Placements), into the file `fileName` as one ASCII STL solid named braille
// (CR LF line ends, no line end after the footer "endsolid braille"). Each vertex is the part's
// mesh vertex moved by the part's transform, then the placement (TransformPoint of formats/point_transform.h, or PointTransform's
// same bits), and every number NumberText(v, 6, 3) followed by one space. A facet's normal is
// PlaneNormal of the part mesh's own points (as the tiles plate's always were, whatever an
// instance's scale) when the placement only moves the object and scales it alike, else of the
// points written.
//
// The file is saved by WriteFileAtomically (files/atomic_file.h), whose contract applies: it is
// either whole or not there, and an existing file is harmed by no failure. Throws
// files::EInOutError (files/errors.h) on any failure, std::invalid_argument for a part without a
// mesh or a triangle whose vertex the mesh does not have.
void WriteAsciiStl(const std::string& fileName, const job::PrintJob& job);

// The same bytes written to an open descriptor (standard output, a pipe), in chunks of about a
// megabyte; the descriptor stays open. Throws files::EInOutError when a write fails (bytes before
// it may have been written).
void WriteAsciiStlTo(int fd, const job::PrintJob& job);

// The same bytes as a string (tests and benchmarks).
std::string AsciiStlText(const job::PrintJob& job);

}  // namespace veltrane::formats
