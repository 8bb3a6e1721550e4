// SPDX-License-Identifier: GPL-3.0-or-later
// One raw deflate stream made of pieces of text compressed apart, on several threads, by
// libdeflate: the form in which a zip entry too large for one thread is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::formats {

// One piece's compressed data and what the zip entry needs of its text.
struct DeflatedPiece {
  std::string Data;        // raw deflate data; all pieces in order are one stream
  std::uint32_t Crc = 0;   // CRC-32 of the piece's text
  std::uint64_t Length = 0;  // the text's bytes
};

// The text of piece `index`, made in `scratch` (the thread's own, kept from piece to piece) or
// anywhere else that lives until the next call on the thread. Called on any of the threads, for
// each index once, in no fixed order; it must give the same text for an index every time.
using PieceText = std::function<std::string_view(std::size_t index, std::string& scratch)>;

// libdeflate's level (1 to 12) for piece `index`.
using PieceLevel = std::function<int(std::size_t index)>;

// Makes the `count` pieces' texts and compresses each by libdeflate at its level, on up to
// `threads` threads (the caller's one among them). A piece's data is one deflate stream whose
// last block is no longer marked final and which ends on a byte boundary with an empty stored
// block (the way zlib's gzjoin joins streams), except the last piece's, which ends the stream;
// so the pieces' data in order inflate to their texts in order. The result depends only on the
// texts and the level, not on `threads`. An exception from `text` passes out after every thread
// has stopped; std::bad_alloc when memory runs out.
std::vector<DeflatedPiece> DeflatePieces(std::size_t count, const PieceText& text,
                                         const PieceLevel& level, unsigned threads);

// The whole stream's CRC-32 and length from its pieces'.
struct StreamSums {
  std::uint32_t Crc = 0;
  std::uint64_t Length = 0, CompressedLength = 0;
};
StreamSums SumPieces(const std::vector<DeflatedPiece>& pieces);

// The threads this process may run on (its affinity, as taskset sets it), at most 16.
unsigned AvailableThreads();

}  // namespace veltrane::formats
