// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/braille_files.h"

#include "core/braille_text.h"
#include "files/atomic_file.h"
#include "files/file_descriptor.h"

namespace veltrane::formats {
namespace {

// Turns the braille rows in each object's metadata into text, as BRF or as Unicode lines, and
// offers both through a table of writers. One function per form builds the whole text in memory,
// and its writers send that to an open descriptor or save it atomically under a name. An object
// appears once, however many placements it has.
void SaveText(const std::string& fileName, const std::string& text) {
  files::WriteFileAtomically(fileName,
                             [&text](int fd) { files::WriteAll(fd, text.data(), text.size()); });
}

void WriteBrfTo(int fd, const job::PrintJob& job) {
  const std::string text = BrfBytes(job);
  files::WriteAll(fd, text.data(), text.size());
}
void WriteBrf(const std::string& fileName, const job::PrintJob& job) { SaveText(fileName, BrfBytes(job)); }

void WriteUnicodeTo(int fd, const job::PrintJob& job) {
  const std::string text = UnicodeBrailleBytes(job);
  files::WriteAll(fd, text.data(), text.size());
}
void WriteUnicode(const std::string& fileName, const job::PrintJob& job) {
  SaveText(fileName, UnicodeBrailleBytes(job));
}

}  // namespace

std::string BrfBytes(const job::PrintJob& job) {
  std::string text;
  for (std::size_t k = 0; k < job.Objects.size(); ++k) {
    // Form feeds stand only between objects: three objects give two, and a job without objects
    // gives an empty text.
    if (k > 0) text += '\f';
    text += core::BrfText(job.Objects[k].Metadata.BrailleRows, kBrfPageRows);
  }
  return text;
}

std::string UnicodeBrailleBytes(const job::PrintJob& job) {
  std::string text;
  for (std::size_t k = 0; k < job.Objects.size(); ++k) {
    if (k > 0) text += '\n';
    // Each row ends its own line, so the line feed added before a later object shows as an empty
    // line between the two.
    for (const std::string& row : job.Objects[k].Metadata.BrailleRows) text += row + '\n';
  }
  return text;
}

// The table is built on the first call and lives until the program ends, so the reference may be
// kept.
const std::vector<FileWriter>& BrailleFileWriters() {
  static const std::vector<FileWriter> writers{
      {"brf", "brf", "Braille text for embossers (*.brf)", false, false, &WriteBrfTo, &WriteBrf},
      {"unicode", "txt", "Unicode braille (*.txt)", false, false, &WriteUnicodeTo, &WriteUnicode},
  };
  return writers;
}

}  // namespace veltrane::formats
