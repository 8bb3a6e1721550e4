// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/mesh_object.h"

#include <algorithm>

namespace veltrane::scene {

// Turns a mesh object's vertices into a plain triangle list, and adds and removes mesh objects in
// the list that owns them.
TAffineVectorList TMeshObject::ExtractTriangles() const {
  TAffineVectorList result;
  switch (PrimitiveMode) {
    case TMeshObjectMode::TriangleList:
      // A count that is not a multiple of three gives an empty result; otherwise the result shares
      // VertexList's storage.
      if (VertexList.Count() % 3 == 0) result.AddList(VertexList);
      break;
    case TMeshObjectMode::TriangleStrip: {
      const int count = VertexList.Count();
      // A strip of 5 vertices makes 3 triangles, so 9 entries.
      if (count >= 3) result.Reserve(static_cast<std::size_t>(count - 2) * 3);
      for (int i = 0; i + 2 < count; ++i) {
        if (i % 2 == 0) {
          result.Add(VertexList[i], VertexList[i + 1], VertexList[i + 2]);
        } else {
          // Winding flips at each step of a strip, so odd triangles are read backwards: vertices 0
          // to 3 give (0, 1, 2) and (3, 2, 1).
          result.Add(VertexList[i + 2], VertexList[i + 1], VertexList[i]);
        }
      }
      break;
    }
    case TMeshObjectMode::FaceGroups:
      // No mesh object of this program is built from face groups, and none are stored.
      break;
  }
  return result;
}

TMeshObject& TMeshObjectList::Add() {
  m_items.push_back(std::unique_ptr<TMeshObject>(new TMeshObject(this)));
  return *m_items.back();
}

void TMeshObjectList::Destroy(TMeshObject* object) {
  auto it = std::find_if(m_items.begin(), m_items.end(),
                         [object](const auto& item) { return item.get() == object; });
  if (it != m_items.end()) m_items.erase(it);
}

}  // namespace veltrane::scene
