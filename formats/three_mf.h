// SPDX-License-Identifier: GPL-3.0-or-later
// 3MF files (the 3MF core format) of a print job: the package, a zip of the content types, the
// relationships and the model (formats/three_mf_model.h), in millimetres.
#pragma once

#include <string>

#include "job/print_job.h"

namespace veltrane::formats {

// The package: a zip of "[Content_Types].xml", "_rels/.rels", "3D/3dmodel.model" and, for a job
// whose objects have several parts, PrusaSlicer's "Metadata/Slic3r_PE_model.config", deflated,
// every entry dated 1980-01-01 00:00, so the same job always gives the same bytes (the model is
// made and compressed in fixed pieces on up to sixteen threads by libdeflate; their number does
// not change the bytes). Throws EFileTooLarge (formats/errors.h) for a package past 4 GiB,
// which would need Zip64, std::invalid_argument for a part without a mesh.
std::string ThreeMfBytes(const job::PrintJob& job);

// The same bytes into an open descriptor, which stays open; a failed write throws
// files::EInOutError.
void WriteThreeMfTo(int fd, const job::PrintJob& job);

// The same bytes saved through WriteFileAtomically (files/atomic_file.h).
void WriteThreeMf(const std::string& fileName, const job::PrintJob& job);

}  // namespace veltrane::formats
