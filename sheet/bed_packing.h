// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles on a printer's beds: where each label of a sheet goes, without overlap, on as few
// beds as a shelf packing finds.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace veltrane::sheet {

// An extent in millimetres: Width along the bed's X (left to right), Depth along its Y (front to
// back).
struct Footprint {
  double Width = 0;
  double Depth = 0;
};

// Where a rectangle goes: the bed (0 for the first) and its front-left corner on that bed, the
// bed's front-left corner being (0, 0).
struct Placement {
  std::size_t Bed = 0;
  double X = 0;
  double Y = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// A rectangle larger than an empty bed. Index() is its place in the packer's input.
class ETooLargeForBed : public std::invalid_argument {
 public:
  explicit ETooLargeForBed(std::size_t index);
  std::size_t Index() const { return m_index; }

 private:
  std::size_t m_index;
};

// The bed a printer is taken to have when none is named: 250 x 210 mm, a common mid-size bed.
inline constexpr Footprint kDefaultBed{250, 210};

// True when `piece` fits on an empty bed of `bed`'s extent.
bool FitsOnBed(const Footprint& piece, const Footprint& bed);

// Places every piece on beds of extent `bed`, `spacing` mm (0 or more) apart from each other,
// each wholly on its bed, none overlapping another on the same bed. The pieces go, deepest
// first and those of one depth in the order given, left to right into shelves (rows as deep as
// their first piece) laid from the back of the bed to the front; a piece takes the first shelf
// of any bed with room for it, else a new shelf on the first bed with depth left, else a new
// bed. Each bed's pieces are then moved together so that their bounding box sits in the bed's
// middle. The same input always gives the same placements, one for each piece, in input
// order; the beds used are numbered from 0 without gaps.
//
// Throws ETooLargeForBed for the first piece that is wider or deeper than the bed, and
// std::invalid_argument for a negative spacing or an extent that is not a positive number.
std::vector<Placement> PackOnBeds(const std::vector<Footprint>& pieces, const Footprint& bed,
                                  double spacing);

}  // namespace veltrane::sheet
