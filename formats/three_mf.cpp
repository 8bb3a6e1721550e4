// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/three_mf.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "files/atomic_file.h"
#include "files/file_descriptor.h"
#include "formats/deflate_pieces.h"
#include "formats/errors.h"
#include "formats/three_mf_model.h"

namespace veltrane::formats {
namespace {

constexpr char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"model\" "
    "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/></Types>\n";

// The same with the content type of PrusaSlicer's volume list.
constexpr char kContentTypesWithVolumes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"model\" "
    "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>"
    "<Default Extension=\"config\" ContentType=\"text/xml\"/></Types>\n";

// The content type of PrusaSlicer's colour changes, after the others.
constexpr char kXmlContentType[] = "<Default Extension=\"xml\" ContentType=\"text/xml\"/>";

// The content types of a package with the volume list or the colour changes or both.
std::string ContentTypes(bool volumes, bool colourChanges) {
  std::string text = volumes ? kContentTypesWithVolumes : kContentTypes;
  if (colourChanges) text.insert(text.size() - std::string_view("</Types>\n").size(), kXmlContentType);
  return text;
}

constexpr char kRelationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
    "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/></Relationships>\n";

// 1980-01-01 00:00:00, the earliest date a zip entry can hold.
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = (1 << 5) | 1;

// Past 4 GiB a zip needs Zip64, which the package does without.
constexpr std::uint64_t kZipLimit = 0xffffffffu;

// The small entries take libdeflate's strongest level. The model's pieces take the fastest level,
// except every other piece of vertex lines, which level 3 shrinks by a tenth (triangle lines it
// barely shrinks) for twice the time: the package of a 1000-cell plate is then smaller than the
// line coder's was (4.30 against 4.32 MB; 4.35 MB with level 1 alone), for about a tenth more
// time.
constexpr int kSmallLevel = 12;
constexpr int kVertexLevel = 3;
constexpr int kModelLevel = 1;

struct Entry {
  std::string Name;
  std::vector<DeflatedPiece> Pieces;
  std::uint32_t Crc = 0;
  std::uint64_t Length = 0, CompressedLength = 0, Offset = 0;
};

Entry SmallEntry(std::string name, std::string_view text) {
  Entry entry;
  entry.Name = std::move(name);
  entry.Pieces = DeflatePieces(1, [text](std::size_t, std::string&) { return text; },
                               [](std::size_t) { return kSmallLevel; }, 1);
  return entry;
}

void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& out, std::uint64_t v) {
  Put16(out, static_cast<std::uint32_t>(v & 0xffff));
  Put16(out, static_cast<std::uint32_t>((v >> 16) & 0xffff));
}

// The fields a local header and a central directory record share, from "version needed" on.
void PutCommon(std::string& out, const Entry& entry) {
  Put16(out, 20);  // version needed: deflate
  Put16(out, 0);   // flags
  Put16(out, 8);   // deflate
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, entry.Crc);
  Put32(out, entry.CompressedLength);
  Put32(out, entry.Length);
  Put16(out, static_cast<std::uint32_t>(entry.Name.size()));
  Put16(out, 0);  // no extra field
}

// Writes the package: each entry's local header and data, then the central directory.
template <typename Sink>
void MakePackage(const job::PrintJob& job, Sink sink) {
  const ThreeMfModel model(job);
  std::vector<Entry> entries;
  const bool colourChanges = !job.ColourChanges.empty();
  entries.push_back(SmallEntry("[Content_Types].xml", ContentTypes(model.NamesParts(), colourChanges)));
  entries.push_back(SmallEntry("_rels/.rels", kRelationships));
  Entry& text = entries.emplace_back();
  text.Name = "3D/3dmodel.model";
  text.Pieces = DeflatePieces(
      model.Pieces(), [&model](std::size_t index, std::string& scratch) { return model.Piece(index, scratch); },
      [&model](std::size_t index) {
        return model.MostlyVertices(index) && index % 2 == 1 ? kVertexLevel : kModelLevel;
      },
      AvailableThreads());
  if (model.NamesParts()) entries.push_back(SmallEntry("Metadata/Slic3r_PE_model.config", model.SlicerVolumes()));
  if (colourChanges) {
    entries.push_back(SmallEntry("Metadata/Prusa_Slicer_custom_gcode_per_print_z.xml", SlicerColourChanges(job)));
  }

  std::uint64_t offset = 0;
  for (Entry& entry : entries) {
    const StreamSums sums = SumPieces(entry.Pieces);
    entry.Crc = sums.Crc;
    entry.Length = sums.Length;
    entry.CompressedLength = sums.CompressedLength;
    if (entry.Length > kZipLimit || entry.CompressedLength > kZipLimit) throw EFileTooLarge(entry.Length);
    entry.Offset = offset;
    std::string header;
    Put32(header, 0x04034b50);
    PutCommon(header, entry);
    header += entry.Name;
    sink(header.data(), header.size());
    for (const DeflatedPiece& piece : entry.Pieces) sink(piece.Data.data(), piece.Data.size());
    offset += header.size() + entry.CompressedLength;
  }
  std::string directory;
  for (const Entry& entry : entries) {
    Put32(directory, 0x02014b50);
    Put16(directory, 20);  // made by: MS-DOS attributes, version 2.0
    PutCommon(directory, entry);
    Put16(directory, 0);  // no comment
    Put16(directory, 0);  // disk 0
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, entry.Offset);
    directory += entry.Name;
  }
  if (offset > kZipLimit) throw EFileTooLarge(offset);
  const std::uint64_t directorySize = directory.size();
  Put32(directory, 0x06054b50);  // the end record
  Put16(directory, 0);           // this disk
  Put16(directory, 0);           // the directory's disk
  Put16(directory, static_cast<std::uint32_t>(entries.size()));
  Put16(directory, static_cast<std::uint32_t>(entries.size()));
  Put32(directory, directorySize);
  Put32(directory, offset);
  Put16(directory, 0);  // no comment
  sink(directory.data(), directory.size());
}

}  // namespace

std::string ThreeMfBytes(const job::PrintJob& job) {
  std::string bytes;
  MakePackage(job, [&bytes](const char* data, std::size_t size) { bytes.append(data, size); });
  return bytes;
}

void WriteThreeMfTo(int fd, const job::PrintJob& job) {
  MakePackage(job, [fd](const char* data, std::size_t size) { files::WriteAll(fd, data, size); });
}

void WriteThreeMf(const std::string& fileName, const job::PrintJob& job) {
  files::WriteFileAtomically(fileName, [&job](int fd) { WriteThreeMfTo(fd, job); });
}

}  // namespace veltrane::formats
