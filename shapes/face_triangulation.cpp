// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/face_triangulation.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <deque>
#include <utility>

namespace veltrane::shapes {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
struct FaceInfo {
  int Nesting = -1;  // how many rings lie between the face and the outside
};
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<
    Kernel, CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>>;
using Structure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Constraints that meet anywhere but at their shared ends throw: the rings must not touch.
using Triangulation =
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, Structure, CGAL::No_constraint_intersection_tag>;

// Floods from `start` through unconstrained edges, giving every face reached `level`; the faces
// behind constrained edges are queued for the next level.
void Flood(Triangulation& cdt, Triangulation::Face_handle start, int level,
           std::deque<Triangulation::Edge>& border) {
  if (start->info().Nesting != -1) return;
  std::deque<Triangulation::Face_handle> queue{start};
  while (!queue.empty()) {
    const Triangulation::Face_handle face = queue.front();
    queue.pop_front();
    if (face->info().Nesting != -1) continue;
    face->info().Nesting = level;
    for (int i = 0; i < 3; ++i) {
      const Triangulation::Face_handle next = face->neighbor(i);
      if (next->info().Nesting != -1) continue;
      if (cdt.is_constrained({face, i})) {
        border.push_back({face, i});
      } else {
        queue.push_back(next);
      }
    }
  }
}

}  // namespace

std::vector<Triangle> TriangulateFace(const std::vector<Point2>& points,
                                      const std::vector<std::vector<std::uint32_t>>& rings) {
  std::vector<std::pair<Kernel::Point_2, std::uint32_t>> sites;
  sites.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    sites.emplace_back(Kernel::Point_2(points[i].x, points[i].y), static_cast<std::uint32_t>(i));
  }
  Triangulation cdt;
  cdt.insert(sites.begin(), sites.end());
  if (cdt.number_of_vertices() != points.size()) {
    throw EFaceTriangulation("Two points of the face lie at one place");
  }
  std::vector<Triangulation::Vertex_handle> handles(points.size());
  for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) handles[v->info()] = v;
  try {
    for (const auto& ring : rings) {
      for (std::size_t k = 0; k < ring.size(); ++k) {
        cdt.insert_constraint(handles.at(ring[k]), handles.at(ring[(k + 1) % ring.size()]));
      }
    }
  } catch (const Triangulation::Intersection_of_constraints_exception&) {
    throw EFaceTriangulation("Two outlines of the face cross or touch");
  }
  // A point on another ring's edge splits that edge without an error: it must stay whole.
  for (const auto& ring : rings) {
    for (std::size_t k = 0; k < ring.size(); ++k) {
      if (!cdt.is_edge(handles[ring[k]], handles[ring[(k + 1) % ring.size()]])) {
        throw EFaceTriangulation("A point of the face lies on an outline");
      }
    }
  }

  // Nesting levels, from the infinite face outwards in: odd levels lie inside the face.
  std::deque<Triangulation::Edge> border;
  Flood(cdt, cdt.infinite_face(), 0, border);
  while (!border.empty()) {
    const Triangulation::Edge edge = border.front();
    border.pop_front();
    const Triangulation::Face_handle next = edge.first->neighbor(edge.second);
    if (next->info().Nesting == -1) Flood(cdt, next, edge.first->info().Nesting + 1, border);
  }

  std::vector<Triangle> triangles;
  triangles.reserve(2 * points.size());
  for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
    if (face->info().Nesting % 2 != 1) continue;
    Triangle t{face->vertex(0)->info(), face->vertex(1)->info(), face->vertex(2)->info()};
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    triangles.push_back(t);
  }
  std::sort(triangles.begin(), triangles.end());
  return triangles;
}

}  // namespace veltrane::shapes
