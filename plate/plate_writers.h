// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the file writers (formats/file_writers.h) each plate is saved with: what
// veltrane-cli's --format allows, what the Save dialog offers and which writer a file name
// chooses, for both programs alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/file_writers.h"

namespace veltrane::plate {

struct PlateWriters {
  // In the Save dialog's order; the first is the one it starts with.
  std::vector<const formats::FileWriter*> Offered;
  // For a file name without the suffix of an offered writer, and for standard output.
  const formats::FileWriter* Unsuffixed = nullptr;
};

// The tiles plate: ASCII STL alone. The solid plate: 3MF, binary STL, ASCII STL; binary STL
// for a name of no suffix of theirs.
const PlateWriters& WritersFor(bool solid);

// What the window's Save dialog offers: the plate's writers (WritersFor), then the braille text
// writers (formats/braille_files.h). A sheet of many plates: 3MF, then the braille writers.
const PlateWriters& SaveDialogWritersFor(bool solid);
const PlateWriters& SheetWriters();

// The first offered writer whose suffix `fileName` has (FileSuffix), else Unsuffixed.
const formats::FileWriter& WriterForFileName(const PlateWriters& writers, std::string_view fileName);

// Whether `writer` is offered.
bool Offers(const PlateWriters& writers, const formats::FileWriter& writer);

// What a status line says after WriteModelFiles wrote more than one file.
inline constexpr char kPartFilesNote[] =
    "STL keeps no colours: the plate and the raised part are two files that line up when loaded together "
    "(load the second as a part of the first).";

// Saves `job` as `fileName` with `writer`, whole or not at all. A mesh writer (FileWriters) that
// keeps no colours saves a job whose object has a plate and a raised part as one file a part, PartFileName's
// "-plate" and "-raised" files beside the one named, which line up when loaded together.
// Returns the files written, in order; throws as the writer does (a file written before a
// failed one stays).
std::vector<std::string> WriteModelFiles(const formats::FileWriter& writer, const std::string& fileName,
                                         const job::PrintJob& job);

}  // namespace veltrane::plate
