// SPDX-License-Identifier: GPL-3.0-or-later
// BoxSilhouettes: the silhouette lines of many boxes standing side by side (the support tiles
// of a plate), each a closed mesh whose faces lie along the axes, placed by a translation, kept
// for the whole group in world coordinates: each line with the two face planes it lies between,
// so that an eye picks it by two comparisons. Drawn for an eye, they are the boxes' own lines
// (SilhouetteEdges::AppendLines with the marks of their neighbours), float for float, line by
// line along each line in space rather than box by box: lines of neighbouring boxes that run
// on in one line stay apart, as the outline's quads blend their ends where they meet. Or as
// runs: the lines of boxes standing in a row at
// one pitch, one after the other along one line in space, given once for the whole row with
// the pitch and length of its lines, for a quad that works out each line's coverage of a pixel
// as the line's own quad would (preview/shaders/outline.*). Plain C++ (no GL, no Qt).
#pragma once

#include <array>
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

  // A row of `Count` lines along one line in space, from the row's first end to its last, each
  // `Length` long and `Pitch` after the one before (both as fractions of the row's length):
  // line i reaches from i * Pitch to i * Pitch + Length; `Across`: the axis (0, 1 or 2) along
  // which the face the lines lie on, the one that faces the eye, reaches away from them;
  // `FromFirst`: whether AppendLines gives them from the row's first end on (else from its
  // last end back). One line alone: Count 1, Pitch 0, Length 1, Across -1.
  struct Run {
    float Count = 1, Pitch = 0, Length = 1, Across = -1;
    bool FromFirst = true;
  };
  // The lines AppendLines gives, each drawn as it runs, joined where lines of one length follow
  // each other at one pitch along one line: two endpoints per row (world coordinates) into
  // `out` and its Run into `runs`. Near the boxes, each box's own lines, one Run each. The rows
  // of every line (not `leaveOut`) are made when first asked for: not from two threads at once.
  void AppendRuns(const Point3& eyeWorld, float nearReach, bool leaveOut, std::vector<float>& out,
                  std::vector<Run>& runs) const;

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

  // The lines of one line of a box mesh that lie along one line in space, seen from the same
  // eyes: m_lines' [First, First + Count), in order along it.
  struct Rail {
    Plane Front, Back;
    std::uint8_t Along = 0;
    bool Forward = true;
    std::uint32_t First = 0, Count = 0;
  };
  // Lines of a rail drawn as one.
  struct Row {
    std::uint32_t Rail = 0;
    float Low = 0, High = 0;
    Run Lines;
  };
  // Where a line of a rail lies along it.
  struct RailLine {
    float Low = 0, High = 0;
    bool Hidden = false;  // hidden by the boxes' neighbours
    bool AfterEarlier = false;  // its box comes after the line before's in the boxes' order
  };

  void Clear();
  // Makes the rows of the shown lines (`leaveOut`) or of every line.
  void MakeRows(bool leaveOut) const;
  // Whether the eye is within `nearReach` of the bounds (or a bound is not a number).
  bool Near(const Point3& eyeWorld, float nearReach) const;
  static bool Faces(const Plane& plane, const Point3& eyeWorld) {
    return plane.High ? eyeWorld[plane.Axis] > plane.At : eyeWorld[plane.Axis] < plane.At;
  }
  static void AppendLine(const Rail& rail, float low, float high, std::vector<float>& out);

  std::vector<RailLine> m_lines;
  std::vector<Rail> m_rails;
  // The rails of one line of a box mesh: groups (m_groups' [First, First + Count)) of one
  // place of the plane across the first axis after the line's (the front plane if FrontFirst,
  // else the back plane), in the order of that place; each group m_rails' [First, First +
  // Count), in the order of the other plane's place. Which rails an eye sees is then a range of
  // groups and a range of each one's rails.
  struct Block {
    std::uint32_t First = 0, Count = 0;
    bool FrontFirst = true;
  };
  struct Group {
    float At = 0;
    std::uint32_t First = 0, Count = 0;
  };
  std::vector<Block> m_blocks;
  std::vector<Group> m_groups;
  // The rows of each rail of every line ([0]) and of the shown ones ([1]), in rail order, the
  // list ended by a row of no rail, and where each rail's begin. Those of the shown lines are
  // made with the rails, those of every line when first asked for (AppendRuns, which is
  // therefore not to be called from two threads at once).
  mutable std::array<std::vector<Row>, 2> m_rows;
  mutable std::array<std::vector<std::uint32_t>, 2> m_rowStarts;
  mutable std::array<bool, 2> m_rowsMade{};
  std::vector<Placed> m_boxes;
  Point3 m_min{}, m_max{};  // of the boxes and of the neighbours that hide their lines
};

}  // namespace veltrane::outline
