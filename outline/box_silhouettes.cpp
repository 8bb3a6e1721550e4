// SPDX-License-Identifier: GPL-3.0-or-later
#include "outline/box_silhouettes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace veltrane::outline {
namespace {

// The axis a unit normal points along, or -1 when it points along none.
int AxisOf(const Point3& normal) {
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
    if (std::abs(normal[axis]) == 1.0f && normal[u] == 0.0f && normal[w] == 0.0f) return axis;
  }
  return -1;
}

void Widen(Point3& low, Point3& high, const Point3& p, bool first) {
  for (std::size_t c = 0; c < 3; ++c) {
    low[c] = first ? p[c] : std::min(low[c], p[c]);
    high[c] = first ? p[c] : std::max(high[c], p[c]);
  }
}

}  // namespace

bool BoxSilhouettes::Build(const std::vector<Placed>& boxes) {
  m_lines.clear();
  m_boxes.clear();
  // A box's lines and bounds in its own coordinates, worked out once for each mesh and marks.
  struct Local {
    std::vector<Line> Lines;
    Point3 Min{}, Max{};
  };
  std::map<std::pair<const SilhouetteEdges*, const HiddenSilhouettes*>, Local> made;
  const auto fail = [this] {
    m_lines.clear();
    m_boxes.clear();
    return false;
  };
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Placed& box = boxes[i];
    if (!box.Edges || !box.Edges->Closed() || box.Edges->EdgeCount() == 0) return fail();
    const bool marked = box.Hidden && box.Hidden->Listed &&
                        box.Hidden->Edges.size() == box.Edges->EdgeCount();
    const HiddenSilhouettes* hidden = marked ? box.Hidden : nullptr;
    auto [at, added] = made.try_emplace({box.Edges, hidden});
    Local& local = at->second;
    if (added) {
      for (std::size_t e = 0; e < box.Edges->EdgeCount(); ++e) {
        const SilhouetteEdges::Edge edge = box.Edges->EdgeAt(e);
        Widen(local.Min, local.Max, edge.From, e == 0);
        Widen(local.Min, local.Max, edge.To, false);
        const int a = AxisOf(edge.NormalA), b = AxisOf(edge.NormalB);
        if (a < 0 || b < 0) return fail();
        if (a == b) continue;  // two triangles of one face (or a fold): never a silhouette
        int along = -1;
        for (int c = 0; c < 3; ++c) {
          if (edge.From[c] != edge.To[c]) along = along < 0 ? c : 3;
        }
        if (along < 0 || along == 3 || along == a || along == b) return fail();
        const Plane planeA{static_cast<std::uint8_t>(a), edge.NormalA[a] > 0, edge.From[a]};
        const Plane planeB{static_cast<std::uint8_t>(b), edge.NormalB[b] > 0, edge.From[b]};
        const std::uint8_t marks = hidden ? hidden->Edges[e] : 0;
        const auto alongAxis = static_cast<std::uint8_t>(along);
        const float low = std::min(edge.From[along], edge.To[along]);
        const float high = std::max(edge.From[along], edge.To[along]);
        // Seen where A faces the eye and B does not, drawn as it runs in B (from To to From);
        // seen the other way round, drawn as it runs in A.
        local.Lines.push_back({planeA, planeB, alongAxis, edge.From[along] > edge.To[along],
                               (marks & SilhouetteEdges::kHiddenWhenAFaces) != 0, low, high});
        local.Lines.push_back({planeB, planeA, alongAxis, edge.To[along] > edge.From[along],
                               (marks & SilhouetteEdges::kHiddenWhenBFaces) != 0, low, high});
      }
      if (hidden) {
        for (std::size_t c = 0; c < 3; ++c) {
          local.Min[c] = std::min(local.Min[c], hidden->Min[c]);
          local.Max[c] = std::max(local.Max[c], hidden->Max[c]);
        }
      }
    }
    // Placed as the cel program places the box's corners: its coordinates plus the offset.
    const Point3& d = box.Offset;
    for (Line line : local.Lines) {
      line.Front.At += d[line.Front.Axis];
      line.Back.At += d[line.Back.Axis];
      line.Low += d[line.Along];
      line.High += d[line.Along];
      m_lines.push_back(line);
    }
    const Point3 low{local.Min[0] + d[0], local.Min[1] + d[1], local.Min[2] + d[2]};
    const Point3 high{local.Max[0] + d[0], local.Max[1] + d[1], local.Max[2] + d[2]};
    Widen(m_min, m_max, low, i == 0);
    Widen(m_min, m_max, high, false);
    m_boxes.push_back({box.Edges, hidden, d});
  }

  return true;
}

void BoxSilhouettes::AppendLines(const Point3& eyeWorld, float nearReach, bool leaveOut,
                                 std::vector<float>& out) const {
  double squared = 0.0;
  for (std::size_t c = 0; c < 3; ++c) {
    const double outside =
        std::max({double{m_min[c]} - eyeWorld[c], 0.0, eyeWorld[c] - double{m_max[c]}});
    squared += outside * outside;
  }
  const double reach = static_cast<double>(nearReach) * 1.01 + 1e-6;
  if (!(squared > reach * reach)) {  // near (or a bound that is not a number)
    scene::TMatrix4f world = scene::IdentityMatrix();
    for (const Placed& box : m_boxes) {
      for (std::size_t c = 0; c < 3; ++c) world[3][c] = box.Offset[c];
      if (leaveOut && box.Hidden) {
        box.Edges->AppendLines(world, eyeWorld, nearReach, *box.Hidden, out);
      } else {
        box.Edges->AppendLines(world, eyeWorld, nearReach, out);
      }
    }
    return;
  }
  const auto faces = [&](const Plane& p) {
    return p.High ? eyeWorld[p.Axis] > p.At : eyeWorld[p.Axis] < p.At;
  };
  for (const Line& line : m_lines) {
    if ((leaveOut && line.Hidden) || !faces(line.Front) || faces(line.Back)) continue;
    Point3 from, to;
    from[line.Front.Axis] = to[line.Front.Axis] = line.Front.At;
    from[line.Back.Axis] = to[line.Back.Axis] = line.Back.At;
    from[line.Along] = line.Forward ? line.Low : line.High;
    to[line.Along] = line.Forward ? line.High : line.Low;
    out.insert(out.end(), {from[0], from[1], from[2], to[0], to[1], to[2]});
  }
}

}  // namespace veltrane::outline
