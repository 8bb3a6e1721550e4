// SPDX-License-Identifier: GPL-3.0-or-later
// The braille of a print job saved as text, beside the writers of its model
// (formats/file_writers.h): BRF for embossers and braille notetakers, Unicode braille for
// reading and pasting. Each object's rows are its metadata's BrailleRows.
#pragma once

#include <string>
#include <vector>

#include "formats/file_writers.h"
#include "job/print_job.h"

namespace veltrane::formats {

// The rows of a BRF page.
inline constexpr int kBrfPageRows = 25;

// "brf": every object's rows as BRF (core::BrfText, kBrfPageRows rows to a page), each object
// from a new page; "unicode": every object's rows, each ended by a line feed, an empty line
// between objects. Neither keeps colours or objects.
const std::vector<FileWriter>& BrailleFileWriters();

// The bytes those writers write for `job`.
std::string BrfBytes(const job::PrintJob& job);
std::string UnicodeBrailleBytes(const job::PrintJob& job);

}  // namespace veltrane::formats
