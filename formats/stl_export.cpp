// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/stl_export.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "files/file_descriptor.h"
#include "formats/number_text.h"
#include "formats/point_transform.h"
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

// The "facet normal ... \r\nouter loop \r\n" text of every triangle of one triangle list. The
// normals depend only on the untransformed points, so every instance that shares the list's
// storage (all instances of one part file) shares this text.
struct NormalText {
  scene::TAffineVectorList Triangles;  // keeps the storage alive, so its identity cannot be reused
  std::string Text;
  std::vector<std::uint32_t> Ends;  // end offset of each triangle's text
};

class StlWriter {
 public:
  explicit StlWriter(Sink& sink) : m_sink(sink), m_buffer(new char[kChunk + kSlack]) {
    m_pos = m_buffer.get();
  }

  void Header() { m_pos = Put(m_pos, kHeader); }

  void Instance(scene::TGLFreeForm& instance) {
    const scene::TAffineVectorList triangles = CollectTriangles(instance);
    const int count = triangles.Count() / 3 * 3;  // a partial last triangle is not written
    if (count == 0) return;
    const NormalText& normals = NormalsOf(triangles, count);
    const PointTransform move(instance.WorldMatrix());
    const scene::TAffineVector* p = triangles.Data();
    std::uint32_t normalStart = 0;
    for (int t = 0; t < count; t += 3) {
      Reserve();
      const std::uint32_t normalEnd = normals.Ends[static_cast<std::size_t>(t / 3)];
      std::memcpy(m_pos, normals.Text.data() + normalStart, normalEnd - normalStart);
      m_pos += normalEnd - normalStart;
      normalStart = normalEnd;
      for (int i = 0; i < 3; ++i) {
        const scene::TAffineVector v = move(p[t + i]);
        m_pos = Put(m_pos, kVertex);
        m_pos = m_numbers.Put(m_pos, v.x);
        m_pos = m_numbers.Put(m_pos, v.y);
        m_pos = m_numbers.Put(m_pos, v.z);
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

  void Reserve() {
    if (static_cast<std::size_t>(m_pos - m_buffer.get()) >= kChunk) Flush();
  }

  void Flush() {
    m_sink.Write(m_buffer.get(), static_cast<std::size_t>(m_pos - m_buffer.get()));
    m_pos = m_buffer.get();
  }

  const NormalText& NormalsOf(const scene::TAffineVectorList& triangles, int count) {
    for (const auto& slot : m_normals) {
      if (slot && slot->Triangles.SharesStorageWith(triangles) &&
          slot->Ends.size() == static_cast<std::size_t>(count / 3)) {
        return *slot;
      }
    }
    auto slot = std::make_unique<NormalText>();
    slot->Triangles = triangles;
    slot->Ends.reserve(static_cast<std::size_t>(count / 3));
    const scene::TAffineVector* p = triangles.Data();
    char line[kSlack];
    for (int t = 0; t < count; t += 3) {
      const scene::TAffineVector n = PlaneNormal(p[t], p[t + 1], p[t + 2]);
      char* q = Put(line, kFacetStart);
      q = m_numbers.Put(q, n.x);
      q = m_numbers.Put(q, n.y);
      q = m_numbers.Put(q, n.z);
      q = Put(q, kOuterLoop);
      slot->Text.append(line, static_cast<std::size_t>(q - line));
      slot->Ends.push_back(static_cast<std::uint32_t>(slot->Text.size()));
    }
    std::unique_ptr<NormalText>& place = m_normals[m_nextNormalSlot];
    m_nextNormalSlot = (m_nextNormalSlot + 1) % kNormalSlots;
    place = std::move(slot);
    return *place;
  }

  Sink& m_sink;
  std::unique_ptr<char[]> m_buffer;
  char* m_pos;
  NumberCache m_numbers;
  std::array<std::unique_ptr<NormalText>, kNormalSlots> m_normals;
  std::size_t m_nextNormalSlot = 0;
};

void WritePlate(Sink& sink, const std::vector<scene::TGLFreeForm*>& freeForms) {
  StlWriter writer(sink);
  writer.Header();
  for (scene::TGLFreeForm* instance : freeForms) writer.Instance(*instance);
  writer.Footer();
}

}  // namespace

void WriteAsciiStl(const std::string& fileName, const std::vector<scene::TGLFreeForm*>& freeForms) {
  files::WriteFileAtomically(fileName, [&freeForms](int fd) { WriteAsciiStlTo(fd, freeForms); });
}

void WriteAsciiStlTo(int fd, const std::vector<scene::TGLFreeForm*>& freeForms) {
  DescriptorSink sink(fd);
  WritePlate(sink, freeForms);
}

std::string AsciiStlText(const std::vector<scene::TGLFreeForm*>& freeForms) {
  // Room for the usual facet (about 160 bytes) up front: growing a string of a hundred
  // megabytes by doubling costs more than writing it.
  std::size_t facets = 0;
  for (scene::TGLFreeForm* instance : freeForms) {
    facets += static_cast<std::size_t>(CollectTriangles(*instance).Count() / 3);
  }
  std::string text;
  text.reserve(sizeof kHeader + sizeof kFooter + facets * 176);
  StringSink sink(text);
  WritePlate(sink, freeForms);
  return text;
}

}  // namespace veltrane::formats
