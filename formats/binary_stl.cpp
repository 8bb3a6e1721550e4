// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/binary_stl.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

#include "files/atomic_file.h"
#include "files/file_descriptor.h"
#include "formats/errors.h"
#include "formats/point_transform.h"

namespace veltrane::formats {
namespace {

using Flush = std::function<void(const char*, std::size_t)>;

// Bytes gathered in one buffer and handed on whenever it is nearly full.
class ChunkWriter {
 public:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;
  // Reserve returns a place at most kChunk - 1 bytes in, so at least 1025 bytes lie beyond it,
  // enough for the 84 bytes of header and count as well as a 50-byte facet.
  static constexpr std::size_t kSlack = 1024;  // more than one facet of either kind

  explicit ChunkWriter(Flush flush) : m_flush(std::move(flush)), m_buffer(new char[kChunk + kSlack]) {}

  // Room for one facet at the returned place; Advance by what was written.
  char* Reserve() {
    // Checked before a facet is placed, so a chunk may run a little past kChunk: 84 bytes and
    // 20970 facets make 1048584 bytes, 8 more than kChunk, and go out together.
    if (m_used >= kChunk) Drain();
    return m_buffer.get() + m_used;
  }
  void Advance(char* end) { m_used = static_cast<std::size_t>(end - m_buffer.get()); }
  // The destructor does not drain, so whoever fills the writer must call this last or the final
  // partial chunk is lost.
  void Drain() {
    if (m_used > 0) m_flush(m_buffer.get(), m_used);
    m_used = 0;
  }

 private:
  Flush m_flush;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_used = 0;
};

// Both branches give the same bytes, lowest first: 0x01020304 becomes 04 03 02 01.
char* PutU32(char* out, std::uint32_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &value, 4);
    return out + 4;
  }
  for (int k = 0; k < 4; ++k) *out++ = static_cast<char>((value >> (8 * k)) & 0xff);
  return out;
}

static_assert(std::numeric_limits<float>::is_iec559, "STL floats are IEEE 754 singles, written by their bits");
char* PutFloat(char* out, float value) { return PutU32(out, std::bit_cast<std::uint32_t>(value)); }

char* PutVector(char* out, const scene::TAffineVector& v) {
  return PutFloat(PutFloat(PutFloat(out, v.x), v.y), v.z);
}

// The unit right-hand normal in double precision, each component rounded to a float once;
// (0, 0, 0) for a triangle without area.
scene::TAffineVector UnitNormal(const scene::TAffineVector& a, const scene::TAffineVector& b,
                                const scene::TAffineVector& c) {
  // Widening one operand makes each subtraction a double one, so the edges are not rounded to
  // floats before the cross product. With a at the origin, b = (2, 0, 0) and c = (0, 3, 0), the
  // product is (0, 0, 6), its length 6 and the result (0, 0, 1).
  const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, uz = double{b.z} - a.z;
  const double vx = double{c.x} - a.x, vy = double{c.y} - a.y, vz = double{c.z} - a.z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  // Dividing by a zero length would put NaNs into the file.
  if (length == 0) return {};
  return {static_cast<float>(nx / length), static_cast<float>(ny / length), static_cast<float>(nz / length)};
}

// The facets of one part placed by `placement`.
void WritePart(const job::Part& part, const scene::TMatrix4f& placement, ChunkWriter& writer) {
  if (!part.Mesh) throw std::invalid_argument("a part of the print job has no mesh");
  const scene::IndexedMesh& mesh = *part.Mesh;
  const scene::TMatrix4f matrix = job::IsIdentity(placement) ? part.Transform : job::Then(part.Transform, placement);
  // Without a move the mesh's floats are copied as they are, with no arithmetic to round them.
  const bool moves = !job::IsIdentity(matrix);
  const PointTransform move(matrix);
  const std::size_t vertices = mesh.Vertices.size();
  for (const auto& t : mesh.Triangles) {
    // Checked as the facets are written, so earlier chunks may already have been handed on when
    // this throws.
    if (t[0] >= vertices || t[1] >= vertices || t[2] >= vertices) {
      throw std::invalid_argument("a triangle of the print job names a vertex its mesh does not have");
    }
    scene::TAffineVector p[3];
    for (int i = 0; i < 3; ++i) p[i] = moves ? move(mesh.Vertices[t[i]]) : mesh.Vertices[t[i]];
    char* out = writer.Reserve();
    // Taken from the points as moved, so the normal agrees with the order of the written vertices
    // even under a mirroring transform.
    out = PutVector(out, UnitNormal(p[0], p[1], p[2]));
    out = PutVector(PutVector(PutVector(out, p[0]), p[1]), p[2]);
    *out++ = 0;
    *out++ = 0;
    writer.Advance(out);
  }
}

void WriteBinary(const job::PrintJob& job, Flush flush) {
  // The count stands ahead of the facets, so it must be known first and must equal what the loops
  // below write, placements included.
  const std::size_t facets = job::TriangleCount(job);
  // Thrown before a byte is handed on. The error carries the full file size in 64 bits: 4294967296
  // facets, one too many, give 214748364884 bytes.
  if (facets > 0xffffffffu) throw EFileTooLarge(84 + 50 * std::uint64_t{facets});
  ChunkWriter writer(std::move(flush));
  char* out = writer.Reserve();
  // The new buffer is uninitialised, so all 80 bytes are cleared before the name is copied over
  // them without its terminator.
  std::memset(out, 0, 80);
  std::memcpy(out, kBinaryStlHeader, sizeof kBinaryStlHeader - 1);
  out = PutU32(out + 80, static_cast<std::uint32_t>(facets));
  writer.Advance(out);
  for (const job::Object& object : job.Objects) {
    for (const scene::TMatrix4f& placement : job::Placements(object)) {
      for (const job::Part& part : object.Parts) WritePart(part, placement, writer);
    }
  }
  writer.Drain();
}

Flush ToDescriptor(int fd) {
  return [fd](const char* data, std::size_t size) { files::WriteAll(fd, data, size); };
}

// Holds a reference, so the string must outlive the returned function.
Flush ToString(std::string& out) {
  return [&out](const char* data, std::size_t size) { out.append(data, size); };
}

}  // namespace

std::string BinaryStlBytes(const job::PrintJob& job) {
  std::string bytes;
  bytes.reserve(84 + 50 * job::TriangleCount(job));
  WriteBinary(job, ToString(bytes));
  return bytes;
}

void WriteBinaryStlTo(int fd, const job::PrintJob& job) { WriteBinary(job, ToDescriptor(fd)); }

void WriteBinaryStl(const std::string& fileName, const job::PrintJob& job) {
  files::WriteFileAtomically(fileName, [&job](int fd) { WriteBinaryStlTo(fd, job); });
}

}  // namespace veltrane::formats
