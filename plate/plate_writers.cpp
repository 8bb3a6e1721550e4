// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/plate_writers.h"

#include <algorithm>
#include <utility>

#include "formats/braille_files.h"
#include "plate/print_jobs.h"

namespace veltrane::plate {

// Keeps the lists of writers for each kind of plate, chooses one by a file name's suffix and saves
// a job with it. The lists are built once, on first use, and handed out by reference; the plate's
// Save dialog lists are copies of the plain ones with the braille writers added. Writers are held
// by pointer and told apart by address, so a copy of a writer does not count as offered.
const PlateWriters& WritersFor(bool solid) {
  static const PlateWriters tiles{{formats::FindFileWriter("ascii")}, formats::FindFileWriter("ascii")};
  static const PlateWriters solidPlate{
      {formats::FindFileWriter("3mf"), formats::FindFileWriter("binary"), formats::FindFileWriter("ascii")},
      formats::FindFileWriter("binary")};
  return solid ? solidPlate : tiles;
}

namespace {

// Taken by value, so the static list from WritersFor stays as it was. Unsuffixed is carried over
// unchanged.
PlateWriters WithBraille(PlateWriters writers) {
  for (const formats::FileWriter& braille : formats::BrailleFileWriters()) {
    writers.Offered.push_back(&braille);
  }
  return writers;
}

}  // namespace

const PlateWriters& SaveDialogWritersFor(bool solid) {
  static const PlateWriters tiles = WithBraille(WritersFor(false));
  static const PlateWriters solidPlate = WithBraille(WritersFor(true));
  return solid ? solidPlate : tiles;
}

const PlateWriters& SheetWriters() {
  static const PlateWriters sheet =
      WithBraille({{formats::FindFileWriter("3mf")}, formats::FindFileWriter("3mf")});
  return sheet;
}

const formats::FileWriter& WriterForFileName(const PlateWriters& writers, std::string_view fileName) {
  const std::string suffix = formats::FileSuffix(fileName);
  for (const formats::FileWriter* writer : writers.Offered) {
    // A name without a suffix must not match a writer whose own Suffix is empty; it goes to
    // Unsuffixed, which must not be null.
    if (!suffix.empty() && writer->Suffix == suffix) return *writer;
  }
  return *writers.Unsuffixed;
}

bool Offers(const PlateWriters& writers, const formats::FileWriter& writer) {
  return std::find(writers.Offered.begin(), writers.Offered.end(), &writer) != writers.Offered.end();
}

std::vector<std::string> WriteModelFiles(const formats::FileWriter& writer, const std::string& fileName,
                                         const job::PrintJob& job) {
  // The braille writers write the rows, whatever the parts.
  const std::vector<formats::FileWriter>& meshWriters = formats::FileWriters();
  const bool mesh = std::any_of(meshWriters.begin(), meshWriters.end(),
                                [&writer](const formats::FileWriter& w) { return &w == &writer; });
  if (!mesh || writer.KeepsColours || job.Objects.size() != 1 || job.Objects.front().Parts.size() != 2) {
    writer.Write(fileName, job);
    return {fileName};
  }
  std::vector<std::string> written;
  // The numbers follow ModelJob's order, plate first: door.stl gives door-plate.stl and
  // door-raised.stl, and door.stl itself is not written.
  for (const auto& [part, name] : {std::pair{0, "plate"}, std::pair{1, "raised"}}) {
    const std::string file = PartFileName(fileName, name);
    writer.Write(file, PartJob(job, static_cast<std::size_t>(part)));
    written.push_back(file);
  }
  return written;
}

}  // namespace veltrane::plate
