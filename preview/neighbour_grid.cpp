// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/neighbour_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace veltrane::preview {
namespace {

bool Finite(const outline::Point3& low, const outline::Point3& high) {
  return std::all_of(low.begin(), low.end(), [](float v) { return std::isfinite(v); }) &&
         std::all_of(high.begin(), high.end(), [](float v) { return std::isfinite(v); });
}

}  // namespace

std::uint64_t NeighbourGrid::CellKey(std::int64_t x, std::int64_t y) {
  return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}

std::int64_t NeighbourGrid::CellOf(float v) const {
  return static_cast<std::int64_t>(std::clamp(std::floor(v / m_cell), -1e9f, 1e9f));
}

void NeighbourGrid::Build(std::vector<Part> parts) {
  m_parts.clear();
  m_large.clear();
  m_cells.clear();
  m_cell = 0;
  std::erase_if(parts, [](const Part& part) { return !Finite(part.Min, part.Max); });
  if (parts.empty()) return;
  // The cells as wide as the widest part of ordinary size; the few far larger ones (a plate
  // under its dots) are looked at by every box instead, or they would make one cell of all.
  const auto width = [](const Part& part) {
    float most = 0;
    for (std::size_t c = 0; c < 3; ++c) most = std::max(most, part.Max[c] - part.Min[c]);
    return most;
  };
  std::vector<float> widths;
  widths.reserve(parts.size());
  for (const Part& part : parts) widths.push_back(width(part));
  std::nth_element(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2),
                   widths.end());
  const float ordinary = kLargeWidths * widths[widths.size() / 2];
  for (const Part& part : parts) {
    const float w = width(part);
    if (w <= ordinary) m_cell = std::max(m_cell, w);
  }
  std::erase_if(parts, [&](const Part& part) {
    if (width(part) <= m_cell) return false;
    m_large.push_back(part);
    return true;
  });
  if (parts.empty() || !(m_cell > 0) || !std::isfinite(m_cell)) {
    m_large.insert(m_large.end(), parts.begin(), parts.end());
    parts.clear();
    m_cell = 0;
    return;
  }
  // Each part in the cell of its lower corner: as the cells are as wide as the widest part, a
  // part that overlaps a box has its corner in the cells from one below the box's to the box's
  // own.
  std::vector<std::uint64_t> cellOf(parts.size());
  for (std::size_t k = 0; k < parts.size(); ++k) {
    cellOf[k] = CellKey(CellOf(parts[k].Min[0]), CellOf(parts[k].Min[1]));
  }
  std::vector<std::size_t> order(parts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return cellOf[a] < cellOf[b] || (cellOf[a] == cellOf[b] && parts[a].Index < parts[b].Index);
  });
  m_parts.reserve(parts.size());
  for (std::size_t k : order) m_parts.push_back(parts[k]);
  m_cells.reserve(m_parts.size());
  for (std::size_t k = 0; k < m_parts.size();) {
    const std::uint64_t cell = cellOf[order[k]];
    std::size_t end = k;
    while (end < m_parts.size() && cellOf[order[end]] == cell) ++end;
    m_cells.emplace(cell, std::make_pair(k, end));
    k = end;
  }
}

bool NeighbourGrid::Overlapping(const outline::Point3& low, const outline::Point3& high,
                                std::vector<const Part*>& found) const {
  found.clear();
  if (Empty() || !Finite(low, high)) return false;
  const auto overlaps = [&](const Part& part) {
    bool overlap = true;
    for (std::size_t c = 0; c < 3; ++c) {
      overlap = overlap && low[c] <= part.Max[c] && part.Min[c] <= high[c];
    }
    return overlap;
  };
  if (!m_parts.empty()) {
    const std::int64_t x0 = CellOf(low[0]) - 1, x1 = CellOf(high[0]);
    const std::int64_t y0 = CellOf(low[1]) - 1, y1 = CellOf(high[1]);
    if (x1 - x0 >= kMostCells || y1 - y0 >= kMostCells) return false;
    for (std::int64_t x = x0; x <= x1; ++x) {
      for (std::int64_t y = y0; y <= y1; ++y) {
        const auto range = m_cells.find(CellKey(x, y));
        if (range == m_cells.end()) continue;
        for (std::size_t k = range->second.first; k < range->second.second; ++k) {
          if (overlaps(m_parts[k])) found.push_back(&m_parts[k]);
        }
      }
    }
  }
  for (const Part& part : m_large) {
    if (overlaps(part)) found.push_back(&part);
  }
  std::sort(found.begin(), found.end(),
            [](const Part* a, const Part* b) { return a->Index < b->Index; });
  return true;
}

}  // namespace veltrane::preview
