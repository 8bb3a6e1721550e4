// SPDX-License-Identifier: GPL-3.0-or-later
// NeighbourGrid: the convex parts of a scene in a grid over x and y, to find the parts that
// overlap or touch a box without looking at every part. Made once per reading of the scene and
// shared by the passes that need a part's neighbours (the fill that leaves out what a
// neighbour buries, the outline that leaves out what neighbours hide). Plain C++, no GL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "outline/silhouette_edges.h"

namespace veltrane::preview {

class NeighbourGrid {
 public:
  // A part's world bounds, and what its user calls it.
  struct Part {
    std::size_t Index;
    outline::Point3 Min, Max;
  };

  // A box looks among at most this many grid cells a side for the parts that overlap it; a box
  // wider than that finds none.
  static constexpr std::int64_t kMostCells = 4;

  // Puts `parts` in cells as wide as the widest of them that is at most kLargeWidths times as
  // wide as the median part; the wider ones are found by every box that overlaps them. Parts
  // whose bounds are not finite are left out (they are placed nowhere).
  void Build(std::vector<Part> parts);
  static constexpr float kLargeWidths = 8;

  bool Empty() const { return m_parts.empty() && m_large.empty(); }

  // The parts whose bounds overlap or touch [low, high] (world bounds), in the order of their
  // Index; false, with `found` empty, when the box is not finite or too wide to look around
  // the grid's cells.
  bool Overlapping(const outline::Point3& low, const outline::Point3& high,
                   std::vector<const Part*>& found) const;

 private:
  static std::uint64_t CellKey(std::int64_t x, std::int64_t y);
  std::int64_t CellOf(float v) const;

  std::vector<Part> m_parts;  // by the cell of their lower corner, then Index
  std::vector<Part> m_large;  // wider than a cell
  // Per occupied cell, its parts [first, end) in m_parts.
  std::unordered_map<std::uint64_t, std::pair<std::size_t, std::size_t>> m_cells;
  float m_cell = 0;
};

}  // namespace veltrane::preview
