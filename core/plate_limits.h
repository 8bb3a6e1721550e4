// SPDX-License-Identifier: GPL-3.0-or-later
// How much a plate may hold, and the error for a text beyond it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace veltrane::core {

// The most cells one plate may hold. A machine with 2 GB of free memory converts and saves a
// plate of this size in the window and in veltrane-cli (about 1 GB peak in the window with its
// preview, about 100 MB in veltrane-cli, a 2.6 GB ASCII STL file; see the README).
inline constexpr std::size_t kMaxPlateCells = 10000;

// The most bytes of text a conversion takes in (1 MiB): far more than any plate's text, and a
// bound on the memory of its translation before the cells are counted.
inline constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;

// A text that does not fit on a plate. what() names the count and the limit:
// "Text too long: 10001 cells, a plate holds at most 10000 cells".
class ETextTooLong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ETextTooLong when a plate would hold more than kMaxPlateCells cells.
void CheckPlateCells(std::size_t cells);

// Throws ETextTooLong ("Text too long: 2000000 bytes, the limit is 1048576 bytes") for a text
// of more than kMaxTextBytes bytes.
void CheckTextBytes(std::size_t bytes);

}  // namespace veltrane::core
