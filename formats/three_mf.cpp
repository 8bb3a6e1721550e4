// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/three_mf.h"

#include <libdeflate.h>
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "core/unicode_text.h"
#include "files/atomic_file.h"
#include "files/errors.h"
#include "files/file_descriptor.h"
#include "formats/model_text.h"

namespace veltrane::formats {
namespace {

constexpr char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"model\" "
    "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/></Types>\n";

constexpr char kRelationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
    "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/></Relationships>\n";

// 1980-01-01 00:00:00, the earliest date a zip entry can hold.
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = (1 << 5) | 1;

[[noreturn]] void Fail(const std::string& what) { throw files::EInOutError(5, "3MF: " + what); }

// One piece of an entry, compressed on its own as raw deflate data that the next piece's data
// continues (a full flush ends every piece but the last), with the CRC-32 of its text.
struct Compressed {
  std::string Data;
  std::uint32_t Crc = 0;
  std::uint64_t Length = 0;
};

Compressed Deflate(std::string_view text, int level, bool last, std::string& scratch) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) Fail("deflate");
  scratch.resize(deflateBound(&stream, text.size()) + 16);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(scratch.data());
  stream.avail_out = static_cast<uInt>(scratch.size());
  const int result = deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
  const bool done = last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0;
  const std::size_t size = scratch.size() - stream.avail_out;
  deflateEnd(&stream);
  if (!done) Fail("deflate");
  Compressed piece;
  piece.Data.assign(scratch.data(), size);  // only what it takes: the pieces are all kept
  piece.Crc = libdeflate_crc32(0, text.data(), text.size());
  piece.Length = text.size();
  return piece;
}

Compressed Deflate(std::string_view text, int level, bool last) {
  std::string scratch;
  return Deflate(text, level, last, scratch);
}

// The threads this process may run on (its affinity, as taskset sets it), at most 16.
unsigned Threads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int count = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
  return static_cast<unsigned>(
      std::clamp(count > 0 ? count : static_cast<int>(std::thread::hardware_concurrency()), 1, 16));
}

// The model's pieces made and compressed by a few threads; the result is the same for any number.
std::vector<Compressed> CompressModel(const ModelText& text, ThreeMfDeflate how) {
  const std::size_t pieces = text.Pieces();
  std::vector<Compressed> out(pieces);
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    try {
      ModelText::Scratch scratch;
      std::string zlibScratch;
      for (std::size_t k = next++; k < pieces; k = next++) {
        if (how == ThreeMfDeflate::kZlib) {
          out[k] = Deflate(text.Piece(k, scratch, nullptr), 1, k + 1 == pieces, zlibScratch);
          continue;
        }
        const std::string_view piece = text.Piece(k, scratch, &out[k].Data);
        out[k].Crc = libdeflate_crc32(0, piece.data(), piece.size());
        out[k].Length = piece.size();
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failureLock);
      if (!failure) failure = std::current_exception();
      next = pieces;
    }
  };
  const unsigned threads = Threads();
  std::vector<std::thread> helpers;
  for (unsigned k = 1; k < threads && k < pieces; ++k) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
  return out;
}

struct Entry {
  std::string Name;
  std::vector<Compressed> Pieces;
  std::uint32_t Crc = 0;
  std::uint64_t Length = 0, CompressedLength = 0, Offset = 0;
};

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
void MakePackage(const scene::IndexedMesh& mesh, const std::string& title, ThreeMfDeflate how, Sink sink) {
  std::vector<Entry> entries(3);
  entries[0].Name = "[Content_Types].xml";
  entries[0].Pieces.push_back(Deflate(kContentTypes, 9, true));
  entries[1].Name = "_rels/.rels";
  entries[1].Pieces.push_back(Deflate(kRelationships, 9, true));
  entries[2].Name = "3D/3dmodel.model";
  entries[2].Pieces = CompressModel(ModelText(mesh, ThreeMfTitleText(title)), how);

  std::uint64_t offset = 0;
  for (Entry& entry : entries) {
    for (const Compressed& piece : entry.Pieces) {
      entry.Crc = static_cast<std::uint32_t>(
          crc32_combine(entry.Crc, piece.Crc, static_cast<z_off_t>(piece.Length)));
      entry.Length += piece.Length;
      entry.CompressedLength += piece.Data.size();
    }
    if (entry.Length > 0xffffffffu || entry.CompressedLength > 0xffffffffu) {
      Fail("the model is too large for a 3MF package without Zip64");
    }
    entry.Offset = offset;
    std::string header;
    Put32(header, 0x04034b50);
    PutCommon(header, entry);
    header += entry.Name;
    sink(header.data(), header.size());
    for (const Compressed& piece : entry.Pieces) sink(piece.Data.data(), piece.Data.size());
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
  if (offset > 0xffffffffu) Fail("the model is too large for a 3MF package without Zip64");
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

std::string ThreeMfTitleText(const std::string& title) {
  std::string out;
  std::string_view rest = title;
  while (!rest.empty()) {
    const core::Utf8Char decoded = core::DecodeUtf8Char(rest);
    // Each byte of a sequence that is not UTF-8 becomes one U+FFFD.
    rest.remove_prefix(decoded.Valid ? decoded.Length : 1);
    const char32_t c = decoded.Value;
    // XML 1.0 allows no control characters but tab, line feed and carriage return.
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF) {
      out += "\xEF\xBF\xBD";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '\n' || c == '\r' || c == '\t') {
      out += "&#" + std::to_string(static_cast<unsigned>(c)) + ";";  // kept through the parser
    } else {
      core::AppendUtf8(out, c);
    }
  }
  return out;
}

std::string ThreeMfBytes(const scene::IndexedMesh& mesh, const std::string& title, ThreeMfDeflate how) {
  std::string bytes;
  MakePackage(mesh, title, how, [&bytes](const char* data, std::size_t size) { bytes.append(data, size); });
  return bytes;
}

void WriteThreeMfTo(int fd, const scene::IndexedMesh& mesh, const std::string& title, ThreeMfDeflate how) {
  MakePackage(mesh, title, how, [fd](const char* data, std::size_t size) { files::WriteAll(fd, data, size); });
}

void WriteThreeMf(const std::string& fileName, const scene::IndexedMesh& mesh, const std::string& title) {
  files::WriteFileAtomically(fileName, [&](int fd) { WriteThreeMfTo(fd, mesh, title); });
}

}  // namespace veltrane::formats
