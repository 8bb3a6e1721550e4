// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/solid_stl.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "files/atomic_file.h"
#include "files/file_descriptor.h"
#include "formats/number_text.h"
#include "formats/stl_export.h"

namespace veltrane::formats {
namespace {

using Flush = std::function<void(const char*, std::size_t)>;

// Bytes gathered in one buffer and handed on whenever it is nearly full.
class ChunkWriter {
 public:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;
  // The longest ASCII facet is 246 bytes: 78 of fixed text and 12 numbers of up to 13 characters
  // and a space each. A binary facet takes 50 bytes and the binary header with its count 84.
  static constexpr std::size_t kSlack = 1024;  // more than one facet of either kind

  explicit ChunkWriter(Flush flush) : m_flush(std::move(flush)), m_buffer(new char[kChunk + kSlack]) {}

  // Room for one facet at the returned place; Advance by what was written.
  char* Reserve() {
    // Draining starts at kChunk, not at the buffer's end, so more than kSlack bytes are free at
    // the returned place and the callers write without bounds checks.
    if (m_used >= kChunk) Drain();
    return m_buffer.get() + m_used;
  }
  // `end` must point into the buffer, past what was written since the last Reserve; without this
  // call the next Reserve returns the same place and those bytes are overwritten.
  void Advance(char* end) { m_used = static_cast<std::size_t>(end - m_buffer.get()); }
  // No destructor does this, so a writer must be drained once more after its last Advance or the
  // tail of the data is lost.
  void Drain() {
    if (m_used > 0) m_flush(m_buffer.get(), m_used);
    m_used = 0;
  }

 private:
  Flush m_flush;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_used = 0;
};

char* PutU32(char* out, std::uint32_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    // memcpy, since `out` need not be aligned: facets are 50 bytes long.
    std::memcpy(out, &value, 4);
    return out + 4;
  }
  for (int k = 0; k < 4; ++k) *out++ = static_cast<char>((value >> (8 * k)) & 0xff);
  return out;
}

char* PutFloat(char* out, float value) { return PutU32(out, std::bit_cast<std::uint32_t>(value)); }

char* PutVector(char* out, const scene::TAffineVector& v) {
  return PutFloat(PutFloat(PutFloat(out, v.x), v.y), v.z);
}

// The unit right-hand normal in double precision, each component rounded to a float once;
// (0, 0, 0) for a triangle without area.
scene::TAffineVector UnitNormal(const scene::TAffineVector& a, const scene::TAffineVector& b,
                                const scene::TAffineVector& c) {
  // Widened before subtracting, so for finite vertices neither the products nor their squares
  // overflow or underflow to zero in double. With a = (0,0,0), b = (2,0,0), c = (0,3,0) the cross
  // product is (0,0,6), its length 6 and the result (0,0,1).
  const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, uz = double{b.z} - a.z;
  const double vx = double{c.x} - a.x, vy = double{c.y} - a.y, vz = double{c.z} - a.z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (length == 0) return {};
  return {static_cast<float>(nx / length), static_cast<float>(ny / length), static_cast<float>(nz / length)};
}

void WriteBinary(const scene::IndexedMesh& mesh, Flush flush) {
  ChunkWriter writer(std::move(flush));
  char* out = writer.Reserve();
  // Zeroed first, so that the bytes after the name are the NUL padding; the copy leaves out the
  // literal's own NUL.
  std::memset(out, 0, 80);
  std::memcpy(out, kBinaryStlHeader, sizeof kBinaryStlHeader - 1);
  out = PutU32(out + 80, static_cast<std::uint32_t>(mesh.Triangles.size()));
  writer.Advance(out);
  for (const auto& t : mesh.Triangles) {
    const scene::TAffineVector& a = mesh.Vertices[t[0]];
    const scene::TAffineVector& b = mesh.Vertices[t[1]];
    const scene::TAffineVector& c = mesh.Vertices[t[2]];
    out = writer.Reserve();
    out = PutVector(out, UnitNormal(a, b, c));
    // The innermost call runs first, so the bytes come out as a, b, c: 12 for the normal, 36 for
    // the vertices, then 2 zero bytes.
    out = PutVector(PutVector(PutVector(out, a), b), c);
    *out++ = 0;
    *out++ = 0;
    writer.Advance(out);
  }
  writer.Drain();
}

template <std::size_t N>
char* Put(char* out, const char (&text)[N]) {
  // N counts the literal's closing NUL, which is left out: "\r\n" has N = 3 and puts 2 bytes.
  std::memcpy(out, text, N - 1);
  return out + (N - 1);
}

char* PutNumber(char* out, float value) {
  out += NumberText(value, 6, 3, '.', out);
  *out++ = ' ';
  return out;
}

char* PutNumbers(char* out, const scene::TAffineVector& v) {
  return PutNumber(PutNumber(PutNumber(out, v.x), v.y), v.z);
}

void WriteAscii(const scene::IndexedMesh& mesh, Flush flush) {
  ChunkWriter writer(std::move(flush));
  writer.Advance(Put(writer.Reserve(), "solid braille\r\n"));
  for (const auto& t : mesh.Triangles) {
    const scene::TAffineVector& a = mesh.Vertices[t[0]];
    const scene::TAffineVector& b = mesh.Vertices[t[1]];
    const scene::TAffineVector& c = mesh.Vertices[t[2]];
    char* out = Put(writer.Reserve(), "facet normal ");
    // The normal comes from PlaneNormal here, not from UnitNormal as in the binary form, so a
    // change to one does not reach the other.
    out = Put(PutNumbers(out, PlaneNormal(a, b, c)), "\r\nouter loop \r\n");
    for (const scene::TAffineVector* v : {&a, &b, &c}) {
      out = Put(PutNumbers(Put(out, "vertex "), *v), "\r\n");
    }
    writer.Advance(Put(out, " endloop \r\n endfacet \r\n"));
  }
  writer.Advance(Put(writer.Reserve(), "endsolid braille"));
  writer.Drain();
}

Flush ToDescriptor(int fd) {
  return [fd](const char* data, std::size_t size) { files::WriteAll(fd, data, size); };
}

Flush ToString(std::string& out) {
  // Holds a reference: the string must outlive the Flush. It does in both callers, where the Flush
  // ends with the writer before the string is returned.
  return [&out](const char* data, std::size_t size) { out.append(data, size); };
}

}  // namespace

std::string BinaryStlBytes(const scene::IndexedMesh& mesh) {
  std::string bytes;
  // The exact final size, for example 684 bytes for 12 triangles, so the appends need no
  // reallocation.
  bytes.reserve(84 + 50 * mesh.Triangles.size());
  WriteBinary(mesh, ToString(bytes));
  return bytes;
}

void WriteBinaryStlTo(int fd, const scene::IndexedMesh& mesh) { WriteBinary(mesh, ToDescriptor(fd)); }

void WriteBinaryStl(const std::string& fileName, const scene::IndexedMesh& mesh) {
  files::WriteFileAtomically(fileName, [&mesh](int fd) { WriteBinaryStlTo(fd, mesh); });
}

std::string AsciiStlBytes(const scene::IndexedMesh& mesh) {
  std::string bytes;
  // Nothing is reserved here, since a facet's length varies with the digits of its numbers.
  WriteAscii(mesh, ToString(bytes));
  return bytes;
}

void WriteAsciiStlTo(int fd, const scene::IndexedMesh& mesh) { WriteAscii(mesh, ToDescriptor(fd)); }

void WriteAsciiStl(const std::string& fileName, const scene::IndexedMesh& mesh) {
  files::WriteFileAtomically(fileName, [&mesh](int fd) { WriteAsciiStlTo(fd, mesh); });
}

}  // namespace veltrane::formats
