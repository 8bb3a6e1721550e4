// SPDX-License-Identifier: GPL-3.0-or-later
#include "outline/box_silhouettes.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <map>
#include <tuple>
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
  Clear();
  // A box's lines and bounds in its own coordinates, worked out once for each mesh and marks
  // (a kind of box). The kinds of one mesh give the same lines in the same order, but for
  // which of them the marks hide.
  struct Local {
    std::vector<Line> Lines;
    Point3 Min{}, Max{};
    std::uint32_t Mesh = 0;
  };
  std::map<std::pair<const SilhouetteEdges*, const HiddenSilhouettes*>, Local> made;
  std::map<const SilhouetteEdges*, std::uint32_t> meshes;
  std::vector<const Local*> shapes;  // per mesh, its first kind
  std::vector<const Local*> kindOf(boxes.size());
  std::vector<std::uint32_t> meshOf(boxes.size());
  const auto fail = [this] {
    Clear();
    return false;
  };
  std::size_t lineCount = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Placed& box = boxes[i];
    if (!box.Edges || !box.Edges->Closed() || box.Edges->EdgeCount() == 0) return fail();
    // The boxes are ordered by their offsets, which must be numbers.
    const Point3& offset = box.Offset;
    if (!std::isfinite(offset[0]) || !std::isfinite(offset[1]) || !std::isfinite(offset[2])) {
      return fail();
    }
    const bool marked = box.Hidden && box.Hidden->Listed &&
                        box.Hidden->Edges.size() == box.Edges->EdgeCount();
    const HiddenSilhouettes* hidden = marked ? box.Hidden : nullptr;
    auto [at, added] = made.try_emplace({box.Edges, hidden});
    Local& local = at->second;
    if (added) {
      const auto [mesh, newMesh] =
          meshes.try_emplace(box.Edges, static_cast<std::uint32_t>(shapes.size()));
      if (newMesh) shapes.push_back(&local);
      local.Mesh = mesh->second;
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
    kindOf[i] = &local;
    meshOf[i] = local.Mesh;
    lineCount += local.Lines.size();
    const Point3& d = box.Offset;
    const Point3 low{local.Min[0] + d[0], local.Min[1] + d[1], local.Min[2] + d[2]};
    const Point3 high{local.Max[0] + d[0], local.Max[1] + d[1], local.Max[2] + d[2]};
    Widen(m_min, m_max, low, i == 0);
    Widen(m_min, m_max, high, false);
    m_boxes.push_back({box.Edges, hidden, d});
  }

  // The boxes of each mesh in the order of their offsets across and along each axis: one line
  // of a mesh's box lies on the same rail as that line of the box before, further along, for
  // as long as the offsets across stay the same.
  std::array<std::vector<std::vector<std::uint32_t>>, 3> ordered;
  struct Key {
    float Across, Beside, Along;
    std::uint32_t Box;
  };
  std::vector<Key> keys(boxes.size());
  for (std::size_t along = 0; along < 3; ++along) {
    const std::size_t u = (along + 1) % 3, w = (along + 2) % 3;
    for (std::uint32_t i = 0; i < keys.size(); ++i) {
      const Point3& d = boxes[i].Offset;
      keys[i] = {d[u], d[w], d[along], i};
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
      return std::tie(a.Across, a.Beside, a.Along, a.Box) <
             std::tie(b.Across, b.Beside, b.Along, b.Box);
    });
    ordered[along].resize(shapes.size());
    for (const Key& key : keys) ordered[along][meshOf[key.Box]].push_back(key.Box);
  }
  // Placed as the cel program places the box's corners: its coordinates plus the offset.
  m_lines.reserve(lineCount);
  for (std::uint32_t mesh = 0; mesh < shapes.size(); ++mesh) {
    const std::vector<Line>& shape = shapes[mesh]->Lines;
    for (std::uint32_t j = 0; j < shape.size(); ++j) {
      const Line& local = shape[j];
      // The block's rails in the order of the plane across the first axis after the line's,
      // then of the other.
      const bool frontFirst = local.Front.Axis == (local.Along + 1) % 3;
      m_blocks.push_back({static_cast<std::uint32_t>(m_groups.size()), 0, frontFirst});
      const std::size_t railsBefore = m_rails.size();
      std::uint32_t before = 0;  // the box of the line before on the rail
      for (std::uint32_t i : ordered[local.Along][mesh]) {
        const Point3& d = boxes[i].Offset;
        Line line = local;
        line.Front.At += d[line.Front.Axis];
        line.Back.At += d[line.Back.Axis];
        line.Low += d[line.Along];
        line.High += d[line.Along];
        const bool onRail = m_rails.size() > railsBefore &&
                            m_rails.back().Front.At == line.Front.At &&
                            m_rails.back().Back.At == line.Back.At;
        if (!onRail) {
          const float at = frontFirst ? line.Front.At : line.Back.At;
          if (m_rails.size() == railsBefore || m_groups.back().At != at) {
            m_groups.push_back({at, static_cast<std::uint32_t>(m_rails.size()), 0});
            ++m_blocks.back().Count;
          }
          ++m_groups.back().Count;
          m_rails.push_back({line.Front, line.Back, line.Along, line.Forward,
                             static_cast<std::uint32_t>(m_lines.size()), 0});
        }
        ++m_rails.back().Count;
        m_lines.push_back({line.Low, line.High, kindOf[i]->Lines[j].Hidden, onRail && i > before});
        before = i;
      }
    }
  }
  MakeRows(true);
  return true;
}

void BoxSilhouettes::MakeRows(bool leaveOut) const {
  // Where a line stands, near enough where the row's pitch puts it: the quad places each line
  // of a row at its first end plus a multiple of the pitch, in floats.
  const auto close = [](double a, double b) {
    return std::abs(a - b) <= 4.0 * FLT_EPSILON * std::max({1.0, std::abs(a), std::abs(b)});
  };
  std::vector<Row>& rows = m_rows[leaveOut ? 1 : 0];
  std::vector<std::uint32_t>& starts = m_rowStarts[leaveOut ? 1 : 0];
  rows.clear();
  starts.resize(m_rails.size());
  for (std::uint32_t r = 0; r < m_rails.size(); ++r) {
    const Rail& rail = m_rails[r];
    starts[r] = static_cast<std::uint32_t>(rows.size());
    // The rows of the rail's lines that show, each made as long as it goes.
    const RailLine* line = &m_lines[rail.First];
    const RailLine* const end = line + rail.Count;
    while (line != end) {
      const RailLine& start = *line++;
      if (leaveOut && start.Hidden) continue;
      const double length = double{start.High} - start.Low;
      double pitch = 0;
      std::uint32_t count = 1;
      float high = start.High;
      for (; line != end; ++line) {
        const RailLine& next = *line;
        if (leaveOut && next.Hidden) break;
        const double step = double{next.Low} - start.Low;
        if (count == 1) {
          // A second line makes the pitch; one far beyond the first's length is a row of
          // its own, lest the quad cover the gap for nothing.
          if (!(step > 0) || step > 2 * length) break;
          pitch = step;
        } else if (!close(double{next.Low}, start.Low + count * pitch)) {
          break;
        }
        if (!close(double{next.High} - next.Low, length)) break;
        high = next.High;
        ++count;
      }
      Run run;
      const double total = double{high} - start.Low;
      if (count > 1 && total > 0) {
        // The boxes' own lines are drawn in the boxes' order; the row's, from its first end.
        const bool upward = (&start)[1].AfterEarlier;
        run = {static_cast<float>(count), static_cast<float>(pitch / total),
               static_cast<float>(length / total), static_cast<float>(rail.Back.Axis),
               upward == rail.Forward};
      }
      rows.push_back({r, start.Low, high, run});
    }
  }
  rows.push_back({static_cast<std::uint32_t>(m_rails.size()), 0, 0, Run{}});  // the end
  m_rowsMade[leaveOut ? 1 : 0] = true;
}

void BoxSilhouettes::Clear() {
  m_lines.clear();
  m_rails.clear();
  m_blocks.clear();
  m_groups.clear();
  for (std::vector<Row>& rows : m_rows) rows.clear();
  for (std::vector<std::uint32_t>& starts : m_rowStarts) starts.clear();
  m_rowsMade = {};
  m_boxes.clear();
}

bool BoxSilhouettes::Near(const Point3& eyeWorld, float nearReach) const {
  double squared = 0.0;
  for (std::size_t c = 0; c < 3; ++c) {
    const double outside =
        std::max({double{m_min[c]} - eyeWorld[c], 0.0, eyeWorld[c] - double{m_max[c]}});
    squared += outside * outside;
  }
  const double reach = static_cast<double>(nearReach) * 1.01 + 1e-6;
  return !(squared > reach * reach);
}

void BoxSilhouettes::AppendLine(const Rail& line, float low, float high,
                                std::vector<float>& out) {
  Point3 from, to;
  from[line.Front.Axis] = to[line.Front.Axis] = line.Front.At;
  from[line.Back.Axis] = to[line.Back.Axis] = line.Back.At;
  from[line.Along] = line.Forward ? low : high;
  to[line.Along] = line.Forward ? high : low;
  out.insert(out.end(), {from[0], from[1], from[2], to[0], to[1], to[2]});
}

void BoxSilhouettes::AppendRuns(const Point3& eyeWorld, float nearReach, bool leaveOut,
                                std::vector<float>& out, std::vector<Run>& runs) const {
  if (Near(eyeWorld, nearReach)) {
    const std::size_t before = out.size();
    AppendLines(eyeWorld, nearReach, leaveOut, out);
    runs.resize(runs.size() + (out.size() - before) / 6, Run{});
    return;
  }
  // Which of a sequence, in the order of where a plane lies, the eye sees as wanted: those
  // below `at` (`below`) or above it, and at it unless `strict`.
  const auto range = [](auto* begin, auto* end, auto where, float at, bool below, bool strict) {
    const auto split = std::partition_point(begin, end, [&](const auto& x) {
      return below == strict ? where(x) < at : where(x) <= at;
    });
    return below ? std::pair{begin, split} : std::pair{split, end};
  };
  // The front plane faces the eye: the eye above it where it faces up its axis, else below.
  // The back plane does not: the eye below or in it where it faces up, else above or in it.
  const auto wanted = [&](const Plane& plane, bool front, auto* begin, auto* end, auto where) {
    const float eye = eyeWorld[plane.Axis];
    return front ? range(begin, end, where, eye, plane.High, true)
                 : range(begin, end, where, eye, !plane.High, false);
  };
  if (!m_rowsMade[leaveOut ? 1 : 0]) MakeRows(leaveOut);
  const std::vector<Row>& rows = m_rows[leaveOut ? 1 : 0];
  const std::vector<std::uint32_t>& starts = m_rowStarts[leaveOut ? 1 : 0];
  for (const Block& block : m_blocks) {
    if (block.Count == 0) continue;
    const Group* const groups = m_groups.data() + block.First;
    const Rail& shape = m_rails[groups[0].First];
    const auto [from, to] =
        wanted(block.FrontFirst ? shape.Front : shape.Back, block.FrontFirst, groups,
               groups + block.Count, [](const Group& g) { return g.At; });
    for (const Group* g = from; g != to; ++g) {
      const Rail* const rails = m_rails.data() + g->First;
      const auto [first, last] = wanted(
          block.FrontFirst ? shape.Back : shape.Front, !block.FrontFirst, rails, rails + g->Count,
          [&](const Rail& r) { return block.FrontFirst ? r.Back.At : r.Front.At; });
      for (const Rail* rail = first; rail != last; ++rail) {
        const auto r = static_cast<std::uint32_t>(rail - m_rails.data());
        for (std::uint32_t i = starts[r]; rows[i].Rail == r; ++i) {
          AppendLine(*rail, rows[i].Low, rows[i].High, out);
          runs.push_back(rows[i].Lines);
        }
      }
    }
  }
}

void BoxSilhouettes::AppendLines(const Point3& eyeWorld, float nearReach, bool leaveOut,
                                 std::vector<float>& out) const {
  if (Near(eyeWorld, nearReach)) {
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
  for (const Rail& rail : m_rails) {
    if (!Faces(rail.Front, eyeWorld) || Faces(rail.Back, eyeWorld)) continue;
    for (std::uint32_t i = rail.First; i < rail.First + rail.Count; ++i) {
      const RailLine& line = m_lines[i];
      if (!(leaveOut && line.Hidden)) AppendLine(rail, line.Low, line.High, out);
    }
  }
}

}  // namespace veltrane::outline
