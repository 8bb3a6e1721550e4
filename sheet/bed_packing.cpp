// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/bed_packing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

namespace veltrane::sheet {
namespace {

// Extents are sums of decimal millimetres: a piece that fits to the last micrometre fits.
constexpr double kSlack = 1e-6;

bool IsPositive(double value) { return std::isfinite(value) && value > 0; }

struct Shelf {
  double Top = 0;    // the shelf's back edge, as distance from the bed's back
  double Depth = 0;  // its first (deepest) piece's depth
  double Used = 0;   // width taken, with the spacing after each piece but the last
};

struct OpenBed {
  std::vector<Shelf> Shelves;
  double Used = 0;  // depth taken by the shelves, with the spacing between them
};

}  // namespace

ETooLargeForBed::ETooLargeForBed(std::size_t index)
    : std::invalid_argument("piece " + std::to_string(index) + " is larger than the bed"),
      m_index(index) {}

bool FitsOnBed(const Footprint& piece, const Footprint& bed) {
  return piece.Width <= bed.Width + kSlack && piece.Depth <= bed.Depth + kSlack;
}

std::vector<Placement> PackOnBeds(const std::vector<Footprint>& pieces, const Footprint& bed,
                                  double spacing) {
  if (!IsPositive(bed.Width) || !IsPositive(bed.Depth)) {
    throw std::invalid_argument("the bed's extent must be positive");
  }
  if (!std::isfinite(spacing) || spacing < 0) {
    throw std::invalid_argument("the spacing must not be negative");
  }
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (!IsPositive(pieces[k].Width) || !IsPositive(pieces[k].Depth)) {
      throw std::invalid_argument("piece " + std::to_string(k) + " has no extent");
    }
    if (!FitsOnBed(pieces[k], bed)) throw ETooLargeForBed(k);
  }

  std::vector<std::size_t> order(pieces.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&pieces](std::size_t a, std::size_t b) {
    return pieces[a].Depth > pieces[b].Depth;
  });

  std::vector<OpenBed> beds;
  std::vector<Placement> placements(pieces.size());
  // Distances from the bed's back for now: X from the left, "Y" down from the back edge.
  for (const std::size_t k : order) {
    const Footprint& piece = pieces[k];
    auto place = [&](std::size_t b, Shelf& shelf) {
      const double x = shelf.Used > 0 ? shelf.Used + spacing : 0;
      placements[k] = {b, x, shelf.Top};
      shelf.Used = x + piece.Width;
    };
    bool placed = false;
    for (std::size_t b = 0; b < beds.size() && !placed; ++b) {
      for (Shelf& shelf : beds[b].Shelves) {
        if (piece.Depth <= shelf.Depth + kSlack &&
            shelf.Used + spacing + piece.Width <= bed.Width + kSlack) {
          place(b, shelf);
          placed = true;
          break;
        }
      }
    }
    for (std::size_t b = 0; b < beds.size() && !placed; ++b) {
      OpenBed& open = beds[b];
      if (open.Used + spacing + piece.Depth <= bed.Depth + kSlack) {
        open.Shelves.push_back({open.Used + spacing, piece.Depth, 0});
        open.Used += spacing + piece.Depth;
        place(b, open.Shelves.back());
        placed = true;
      }
    }
    if (!placed) {
      beds.push_back({{Shelf{0, piece.Depth, 0}}, piece.Depth});
      place(beds.size() - 1, beds.back().Shelves.back());
    }
  }

  // Each bed's pieces centred together; Y turned into the distance from the bed's front.
  struct Box {
    double MinX = std::numeric_limits<double>::max(), MaxX = std::numeric_limits<double>::lowest();
    double MinY = std::numeric_limits<double>::max(), MaxY = std::numeric_limits<double>::lowest();
  };
  std::vector<Box> boxes(beds.size());
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    Placement& p = placements[k];
    p.Y = bed.Depth - p.Y - pieces[k].Depth;
    Box& box = boxes[p.Bed];
    box.MinX = std::min(box.MinX, p.X);
    box.MaxX = std::max(box.MaxX, p.X + pieces[k].Width);
    box.MinY = std::min(box.MinY, p.Y);
    box.MaxY = std::max(box.MaxY, p.Y + pieces[k].Depth);
  }
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    Placement& p = placements[k];
    const Box& box = boxes[p.Bed];
    // A box that fills the bed to within the slack stays at the bed's corner.
    p.X += std::max(0.0, (bed.Width - (box.MaxX - box.MinX)) / 2) - box.MinX;
    p.Y += std::max(0.0, (bed.Depth - (box.MaxY - box.MinY)) / 2) - box.MinY;
  }
  return placements;
}

}  // namespace veltrane::sheet
