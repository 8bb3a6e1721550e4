// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ascii_stl.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "files/file_descriptor.h"
#include "formats/number_text.h"
#include "formats/point_transform.h"
#include "job/print_job.h"
#include "scene/vector_math.h"

namespace veltrane::formats {

scene::TAffineVector PlaneNormal(const scene::TAffineVector& p1, const scene::TAffineVector& p2,
                          const scene::TAffineVector& p3) {
  // The differences are single floats; the cross product and the length are formed in extended
  // precision and each component is rounded to a float once.
  const scene::TAffineVector c = scene::CrossRoundedOnce(p2 - p1, p3 - p1);
  const float cx = c.x, cy = c.y, cz = c.z;
  using ld = long double;
  const ld s = (ld{cx} * ld{cx} + ld{cy} * ld{cy}) + ld{cz} * ld{cz};
  if (s == 0) return {cx, cy, cz};
  const ld k = 1.0L / std::sqrt(s);
  return {static_cast<float>(ld{cx} * k), static_cast<float>(ld{cy} * k),
          static_cast<float>(ld{cz} * k)};
}

namespace {

constexpr char kHeader[] = "solid braille\r\n";
constexpr char kFooter[] = "endsolid braille";
constexpr char kFacetStart[] = "facet normal ";
constexpr char kOuterLoop[] = "\r\nouter loop \r\n";
constexpr char kVertex[] = "vertex ";
constexpr char kLineEnd[] = "\r\n";
constexpr char kFacetEnd[] = " endloop \r\n endfacet \r\n";

template <std::size_t N>
inline char* Put(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + (N - 1);
}

// Where the finished bytes go.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Write(const char* data, std::size_t size) = 0;
};

class StringSink : public Sink {
 public:
  explicit StringSink(std::string& out) : m_out(out) {}
  void Write(const char* data, std::size_t size) override { m_out.append(data, size); }

 private:
  std::string& m_out;
};

class DescriptorSink : public Sink {
 public:
  explicit DescriptorSink(int fd) : m_fd(fd) {}
  void Write(const char* data, std::size_t size) override { files::WriteAll(m_fd, data, size); }

 private:
  int m_fd;
};

// The text of recently written numbers (with their trailing space), by the float's bits. A plate
// repeats the same few thousand coordinates over and over, so most numbers are a copy.
class NumberCache {
 public:
  static constexpr int kBits = 14;

  NumberCache() : m_entries(new Entry[std::size_t{1} << kBits]) {
    // Every slot starts as a valid entry for +0, whose text is "0".
    for (std::size_t i = 0; i < (std::size_t{1} << kBits); ++i) {
      m_entries[i] = Entry{{'0', ' '}, 0, 2};
    }
  }

  // Writes the number and one space; reads and writes 16 bytes at `out`.
  char* Put(char* out, float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    Entry& entry = m_entries[(bits * 0x9E3779B1u) >> (32 - kBits)];
    if (entry.bits != bits) {
      char text[kMaxNumberTextLength];
      const std::size_t length = NumberText(value, 6, 3, '.', text);
      std::memcpy(entry.text, text, length);
      entry.text[length] = ' ';
      entry.bits = bits;
      entry.length = static_cast<std::uint32_t>(length + 1);
    }
    std::memcpy(out, entry.text, sizeof entry.text);
    return out + entry.length;
  }

 private:
  struct Entry {
    char text[16];  // at most 13 characters and the space
    std::uint32_t bits;
    std::uint32_t length;
  };
  std::unique_ptr<Entry[]> m_entries;
};

// The "facet normal ... \r\nouter loop \r\n" text of every triangle of one mesh. The normals
// depend only on the mesh's own points, so every part that shares the mesh (all tiles of one
// part file) shares this text.
struct NormalText {
  std::shared_ptr<const scene::IndexedMesh> Mesh;  // keeps the mesh alive, so its address cannot be reused
  std::string Text;
  std::vector<std::uint32_t> Ends;  // end offset of each triangle's text
};

// Whether `m` only moves and scales all axes alike by a positive factor: a facet's direction
// stays that of the mesh's own triangle.
bool KeepsDirections(const scene::TMatrix4f& m) {
  const float s = m[0][0];
  return s > 0 && m[1][1] == s && m[2][2] == s && m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 &&
         m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0;
}

void CheckTriangles(const scene::IndexedMesh& mesh) {
  const std::size_t vertices = mesh.Vertices.size();
  for (const auto& t : mesh.Triangles) {
    if (t[0] >= vertices || t[1] >= vertices || t[2] >= vertices) {
      throw std::invalid_argument("a triangle of the print job names a vertex its mesh does not have");
    }
  }
}

class StlWriter {
 public:
  explicit StlWriter(Sink& sink) : m_sink(sink), m_buffer(new char[kChunk + kSlack]) {
    m_pos = m_buffer.get();
  }

  void Header() { m_pos = Put(m_pos, kHeader); }

  void Part(const job::Part& part, const scene::TMatrix4f& build) {
    if (!part.Mesh) throw std::invalid_argument("a part of the print job has no mesh");
    const scene::IndexedMesh& mesh = *part.Mesh;
    if (mesh.Triangles.empty()) return;
    CheckTriangles(mesh);
    const scene::TMatrix4f matrix = job::IsIdentity(build) ? part.Transform : job::Then(part.Transform, build);
    const bool moves = !job::IsIdentity(matrix);
    const PointTransform move(matrix);
    const scene::TAffineVector* const v = mesh.Vertices.data();
    // The part's own points give the normals, as they always have for the tiles (whatever their
    // scale); a placement that turns the object turns them too.
    const bool ownNormals = job::IsIdentity(build) || KeepsDirections(build);
    const NormalText* normals = ownNormals ? SharedNormals(part.Mesh) : nullptr;
    std::uint32_t normalStart = 0;
    for (std::size_t t = 0; t < mesh.Triangles.size(); ++t) {
      Reserve();
      const std::array<std::uint32_t, 3>& corners = mesh.Triangles[t];
      scene::TAffineVector p[3];
      for (int i = 0; i < 3; ++i) p[i] = moves ? move(v[corners[i]]) : v[corners[i]];
      if (normals != nullptr) {
        const std::uint32_t normalEnd = normals->Ends[t];
        std::memcpy(m_pos, normals->Text.data() + normalStart, normalEnd - normalStart);
        m_pos += normalEnd - normalStart;
        normalStart = normalEnd;
      } else {
        m_pos = FacetStart(m_pos, ownNormals ? PlaneNormal(v[corners[0]], v[corners[1]], v[corners[2]])
                                      : PlaneNormal(p[0], p[1], p[2]));
      }
      for (int i = 0; i < 3; ++i) {
        m_pos = Put(m_pos, kVertex);
        m_pos = m_numbers.Put(m_pos, p[i].x);
        m_pos = m_numbers.Put(m_pos, p[i].y);
        m_pos = m_numbers.Put(m_pos, p[i].z);
        m_pos = Put(m_pos, kLineEnd);
      }
      m_pos = Put(m_pos, kFacetEnd);
    }
  }

  void Footer() {
    m_pos = Put(m_pos, kFooter);
    Flush();
  }

 private:
  // A facet is at most 7 lines of under 64 bytes, number copies overrun by 16 bytes at most.
  static constexpr std::size_t kChunk = std::size_t{1} << 20;
  static constexpr std::size_t kSlack = 4096;
  static constexpr std::size_t kNormalSlots = 4;
  // Meshes up to this size have their normals' text made once for every part that shares them
  // (a part file's few hundred triangles); a larger one (the solid plate) is written straight.
  static constexpr std::size_t kSharedTriangles = std::size_t{1} << 16;

  void Reserve() {
    if (static_cast<std::size_t>(m_pos - m_buffer.get()) >= kChunk) Flush();
  }

  void Flush() {
    m_sink.Write(m_buffer.get(), static_cast<std::size_t>(m_pos - m_buffer.get()));
    m_pos = m_buffer.get();
  }

  char* FacetStart(char* out, const scene::TAffineVector& n) {
    out = Put(out, kFacetStart);
    out = m_numbers.Put(out, n.x);
    out = m_numbers.Put(out, n.y);
    out = m_numbers.Put(out, n.z);
    return Put(out, kOuterLoop);
  }

  const NormalText* SharedNormals(const std::shared_ptr<const scene::IndexedMesh>& mesh) {
    if (mesh->Triangles.size() > kSharedTriangles) return nullptr;
    for (const auto& slot : m_normals) {
      if (slot && slot->Mesh == mesh) return slot.get();
    }
    auto slot = std::make_unique<NormalText>();
    slot->Mesh = mesh;
    slot->Ends.reserve(mesh->Triangles.size());
    const scene::TAffineVector* const v = mesh->Vertices.data();
    char line[kSlack];
    for (const auto& t : mesh->Triangles) {
      const char* end = FacetStart(line, PlaneNormal(v[t[0]], v[t[1]], v[t[2]]));
      slot->Text.append(line, static_cast<std::size_t>(end - line));
      slot->Ends.push_back(static_cast<std::uint32_t>(slot->Text.size()));
    }
    std::unique_ptr<NormalText>& place = m_normals[m_nextNormalSlot];
    m_nextNormalSlot = (m_nextNormalSlot + 1) % kNormalSlots;
    place = std::move(slot);
    return place.get();
  }

  Sink& m_sink;
  std::unique_ptr<char[]> m_buffer;
  char* m_pos;
  NumberCache m_numbers;
  std::array<std::unique_ptr<NormalText>, kNormalSlots> m_normals;
  std::size_t m_nextNormalSlot = 0;
};

void WriteJob(Sink& sink, const job::PrintJob& job) {
  StlWriter writer(sink);
  writer.Header();
  for (const job::Object& object : job.Objects) {
    for (const scene::TMatrix4f& placement : job::Placements(object)) {
      for (const job::Part& part : object.Parts) writer.Part(part, placement);
    }
  }
  writer.Footer();
}

}  // namespace

void WriteAsciiStl(const std::string& fileName, const job::PrintJob& job) {
  files::WriteFileAtomically(fileName, [&job](int fd) { WriteAsciiStlTo(fd, job); });
}

void WriteAsciiStlTo(int fd, const job::PrintJob& job) {
  DescriptorSink sink(fd);
  WriteJob(sink, job);
}

std::string AsciiStlText(const job::PrintJob& job) {
  // Room for the usual facet (about 160 bytes) up front: growing a string of a hundred
  // megabytes by doubling costs more than writing it.
  std::string text;
  text.reserve(sizeof kHeader + sizeof kFooter + job::TriangleCount(job) * 176);
  StringSink sink(text);
  WriteJob(sink, job);
  return text;
}

}  // namespace veltrane::formats
