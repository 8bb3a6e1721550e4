// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/deflate_pieces.h"

#include <libdeflate.h>
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace veltrane::formats {
namespace {

static_assert(sizeof(z_off_t) >= 8, "a piece's length is combined as zlib's z_off_t");

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorFree>;

// A zlib inflater of raw deflate data that walks a stream block by block.
class BlockWalker {
 public:
  BlockWalker() : m_window(new Bytef[kWindow]) {
    if (inflateInit2(&m_stream, -15) != Z_OK) throw std::bad_alloc();
  }
  ~BlockWalker() { inflateEnd(&m_stream); }
  BlockWalker(const BlockWalker&) = delete;
  BlockWalker& operator=(const BlockWalker&) = delete;

  // Where the stream's last block starts (the byte and the bit of its BFINAL flag) and how many
  // bits of its last byte are unused, found by inflating it (into a scratch window) and stopping
  // at every block boundary, as zlib's gzjoin does. `length` is the text it must inflate to.
  struct End {
    std::size_t FinalByte = 0;
    unsigned FinalBit = 1;
    unsigned UnusedBits = 0;
  };
  End Walk(const std::string& data, std::uint64_t length) {
    if (inflateReset(&m_stream) != Z_OK) Broken();
    m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    m_stream.avail_in = static_cast<uInt>(data.size());
    End end;
    bool finalEnd = false;
    // Each round ends a block (one takes at least three bits) or fills the window; more rounds
    // than that are a stream that does not progress.
    const std::uint64_t most = std::uint64_t{data.size()} * 8 / 3 + length / kWindow + 16;
    for (std::uint64_t round = 0;; ++round) {
      if (round > most) Broken();
      m_stream.next_out = m_window.get();
      m_stream.avail_out = kWindow;
      const int result = inflate(&m_stream, Z_BLOCK);
      if (result == Z_STREAM_END) break;
      // Z_BUF_ERROR: nothing came out of this round, as at a block boundary that the header bits
      // held from the last round reach.
      if (result != Z_OK && result != Z_BUF_ERROR) Broken();
      if ((m_stream.data_type & 128) == 0) continue;  // the window is full, not a block's end
      const unsigned unused = static_cast<unsigned>(m_stream.data_type & 7);
      if ((m_stream.data_type & 64) != 0) {
        // The end of the final block, whose unused bits the stream's end then drops.
        end.UnusedBits = unused;
        finalEnd = true;
        continue;
      }
      // At the end of a block that is not the last: the next block's first bit is its BFINAL flag.
      const auto consumed =
          static_cast<std::size_t>(m_stream.next_in - reinterpret_cast<const Bytef*>(data.data()));
      end.FinalByte = unused > 0 ? consumed - 1 : consumed;
      end.FinalBit = unused > 0 ? 0x100u >> unused : 1u;
    }
    if (!finalEnd || m_stream.avail_in != 0 || m_stream.total_out != length) Broken();
    return end;
  }

 private:
  [[noreturn]] static void Broken() {
    throw std::logic_error("a compressed piece of the 3MF model does not inflate to its text");
  }

  // Where the text goes, thrown away. zlib copies the last 32 KiB of each round's output into
  // its own window; a megabyte a round makes that copy a small part of the walk.
  static constexpr uInt kWindow = 1u << 20;
  z_stream m_stream{};
  std::unique_ptr<Bytef[]> m_window;
};

// Compresses one piece's text into `piece`, through `room` (the thread's, grown as needed); a
// piece that is not the last is unmarked and byte-aligned so that the next one can follow it.
void Compress(std::string_view text, bool last, libdeflate_compressor* compressor, BlockWalker& walker,
              std::unique_ptr<char[]>& room, std::size_t& roomSize, DeflatedPiece& piece) {
  piece.Length = text.size();
  piece.Crc = static_cast<std::uint32_t>(libdeflate_crc32(0, text.data(), text.size()));
  const std::size_t bound = libdeflate_deflate_compress_bound(compressor, text.size());
  if (bound > roomSize) {
    room.reset(new char[bound]);  // not cleared: libdeflate writes what is kept
    roomSize = bound;
  }
  const std::size_t size = libdeflate_deflate_compress(compressor, text.data(), text.size(), room.get(), roomSize);
  if (size == 0) throw std::logic_error("libdeflate found no room within its own bound");
  piece.Data.reserve(size + 5);  // only what the piece takes: every piece is kept to the end
  piece.Data.assign(room.get(), size);
  if (last) return;
  const BlockWalker::End end = walker.Walk(piece.Data, piece.Length);
  if (end.FinalByte >= piece.Data.size() ||
      (static_cast<unsigned char>(piece.Data[end.FinalByte]) & end.FinalBit) == 0) {
    throw std::logic_error("a compressed piece of the 3MF model has no final block where it ends");
  }
  piece.Data[end.FinalByte] = static_cast<char>(static_cast<unsigned char>(piece.Data[end.FinalByte]) & ~end.FinalBit);
  // An empty stored block: its three header bits (not final, type 00) fit in the unused bits of
  // the last byte, which libdeflate left zero, or take one more byte; then the byte boundary and
  // LEN 0, NLEN 0xffff.
  if (end.UnusedBits < 3) piece.Data += '\0';
  piece.Data.append("\x00\x00\xff\xff", 4);
}

}  // namespace

std::vector<DeflatedPiece> DeflatePieces(std::size_t count, const PieceText& text,
                                         const PieceLevel& level, unsigned threads) {
  std::vector<DeflatedPiece> pieces(count);
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    try {
      // libdeflate's compressors by level, made as the pieces ask for them.
      std::vector<Compressor> compressors(13);
      const auto walker = std::make_unique<BlockWalker>();
      std::string scratch;
      std::unique_ptr<char[]> room;
      std::size_t roomSize = 0;
      for (std::size_t k = next++; k < count; k = next++) {
        const int wanted = std::clamp(level(k), 1, 12);
        Compressor& compressor = compressors[static_cast<std::size_t>(wanted)];
        if (!compressor) compressor.reset(libdeflate_alloc_compressor(wanted));
        if (!compressor) throw std::bad_alloc();
        Compress(text(k, scratch), k + 1 == count, compressor.get(), *walker, room, roomSize, pieces[k]);
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failureLock);
      if (!failure) failure = std::current_exception();
      next = count;
    }
  };
  std::vector<std::thread> helpers;
  try {
    for (unsigned k = 1; k < threads && k < count; ++k) helpers.emplace_back(work);
  } catch (...) {
    // No thread to be had: the ones already running and this one do the work.
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
  return pieces;
}

StreamSums SumPieces(const std::vector<DeflatedPiece>& pieces) {
  StreamSums sums;
  for (const DeflatedPiece& piece : pieces) {
    sums.Crc = static_cast<std::uint32_t>(crc32_combine(sums.Crc, piece.Crc, static_cast<z_off_t>(piece.Length)));
    sums.Length += piece.Length;
    sums.CompressedLength += piece.Data.size();
  }
  return sums;
}

unsigned AvailableThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int count = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
  return static_cast<unsigned>(
      std::clamp(count > 0 ? count : static_cast<int>(std::thread::hardware_concurrency()), 1, 16));
}

}  // namespace veltrane::formats
