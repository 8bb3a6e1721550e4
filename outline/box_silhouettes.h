// SPDX-License-Identifier: GPL-3.0-or-later
// BoxSilhouettes: the silhouette lines of many boxes standing side by side (the support tiles
// of a plate), each a closed mesh whose faces lie along the axes, placed by a translation, kept
// for the whole group in world coordinates: each line with the two face planes it lies between,
// so that an eye picks it by two comparisons. Drawn for an eye, they are the boxes' own lines
// (SilhouetteEdges::AppendLines with the marks of their neighbours), float for float and in
// order: lines of neighbouring boxes that run on in one line stay apart, as the outline's
// quads blend their ends where they meet. Plain C++ (no GL, no Qt).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "outline/silhouette_edges.h"

namespace veltrane::outline {

class BoxSilhouettes {
 public:
  // One box: its mesh's edges (closed, its faces along the axes, a triangle's edges between two
  // faces running along an axis), the silhouettes its neighbours hide (null: none) and the
  // translation that places it.
  struct Placed {
    const SilhouetteEdges* Edges = nullptr;
    const HiddenSilhouettes* Hidden = nullptr;
    Point3 Offset{};
  };

  BoxSilhouettes() = default;
  // False when a box is not such a mesh (then nothing is kept).
  bool Build(const std::vector<Placed>& boxes);

  // Appends two endpoints per line (world coordinates) for the lines seen from `eyeWorld`;
  // `leaveOut`: without the silhouettes the boxes' neighbours hide. An eye within `nearReach`
  // of the bounds of the boxes and of the neighbours that hide their lines gets each box's own
  // lines (SilhouetteEdges::AppendLines), as the near plane may cut faces away.
  void AppendLines(const Point3& eyeWorld, float nearReach, bool leaveOut,
                   std::vector<float>& out) const;

  // The lines kept (each box's, either way it may be seen).
  std::size_t LineCount() const { return m_lines.size(); }

 private:
  // A face plane of a box: its axis, the side its outward normal points to and where it lies.
  struct Plane {
    std::uint8_t Axis = 0;
    bool High = false;
    float At = 0;
  };
  // A line along axis Along from Low to High (world), seen where Front faces the eye and Back
  // does not; Forward: it runs toward High (as the box's line runs).
  struct Line {
    Plane Front, Back;
    std::uint8_t Along = 0;
    bool Forward = true;
    bool Hidden = false;  // hidden by the boxes' neighbours
    float Low = 0, High = 0;
  };

  std::vector<Line> m_lines;
  std::vector<Placed> m_boxes;
  Point3 m_min{}, m_max{};  // of the boxes and of the neighbours that hide their lines
};

}  // namespace veltrane::outline
