// SPDX-License-Identifier: GPL-3.0-or-later
// The 3MF model file's XML of an indexed mesh, made in pieces that threads can make apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/deflate_code.h"
#include "scene/indexed_mesh.h"

namespace veltrane::formats {

// The text is cut at fixed places (the head, runs of kRun vertices, the middle, runs of kRun
// triangles, the tail), so the pieces, and so the package, are the same whatever number of
// threads made them. Vertices and triangles keep the mesh's order; numbers stand in their
// shortest round-trip form. The mesh must outlive this object.
class ModelText {
 public:
  static constexpr std::size_t kRun = 1 << 12;

  // `titleText`: the title already escaped for XML (ThreeMfTitleText).
  ModelText(const scene::IndexedMesh& mesh, const std::string& titleText);

  std::size_t Pieces() const { return VertexRuns() + TriangleRuns() + 3; }

  // A number's text (up to 15 bytes, first byte lowest, zeros after it) and its length.
  struct NumberText {
    std::uint64_t Low, High;
    std::size_t Length;
    const CodedText* Coded;  // its literal codes, or none; valid to the next number made
  };

  // What one thread keeps from piece to piece: the text and deflate buffers and
  // the texts of the floats met.
  class Scratch {
   public:
    Scratch();
    // With a code: the text's literal codes in it too.
    NumberText FloatText(float value, const DeflateCode* code);
    char* Text(std::size_t size);      // room for `size` bytes, valid to the next call
    char* Deflated(std::size_t size);  // the same for the deflate data

   private:
    static constexpr unsigned kFloatSlotBits = 12;
    static constexpr std::size_t kFloatSlots = std::size_t{1} << kFloatSlotBits;
    static constexpr std::uint32_t kNoFloat = 0xffffffffu;  // a NaN's bits: never looked up
    struct FloatSlot {
      std::uint64_t Low = 0, High = 0;
      CodedText Coded;
      const DeflateCode* CodedBy = nullptr;
      std::uint32_t Key = kNoFloat;
      std::uint8_t Length = 0;
    };
    std::vector<FloatSlot> m_floats;  // the texts of floats met, by a hash of their bits
    std::unique_ptr<char[]> m_text, m_deflated;
    std::size_t m_textSize = 0, m_deflatedSize = 0;
  };

  // The text of piece `index`, in `scratch` or in this object, valid until the next call with
  // the same scratch. With `deflated`, the piece's deflate data is appended to it: each vertex
  // or triangle line coded as back-references to the line before where they agree (the words,
  // and the leading digits each number shares with the same number there) and literals for the
  // rest, with Huffman codes made from lines sampled over its kind. The references never reach
  // before the piece; the data ends on a byte boundary, the last piece's closes the stream, so
  // the pieces' data concatenate in order.
  std::string_view Piece(std::size_t index, Scratch& scratch, std::string* deflated) const;

 private:
  std::size_t VertexRuns() const { return (m_mesh.Vertices.size() + kRun - 1) / kRun; }
  std::size_t TriangleRuns() const { return (m_mesh.Triangles.size() + kRun - 1) / kRun; }

  std::string_view Vertices(std::size_t first, std::size_t last, Scratch& scratch, DeflateCounts* counts,
                            DeflateWriter* writer) const;
  std::string_view Triangles(std::size_t first, std::size_t last, Scratch& scratch, DeflateCounts* counts,
                             DeflateWriter* writer) const;

  const scene::IndexedMesh& m_mesh;
  const std::string m_head;
  std::unique_ptr<DeflateCode> m_vertexCode, m_triangleCode;
};

}  // namespace veltrane::formats
