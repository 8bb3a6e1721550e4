// SPDX-License-Identifier: GPL-3.0-or-later
// TMeshObject and TMeshObjectList: the mesh objects a part instance owns.
#pragma once

#include <memory>
#include <vector>

#include "scene/affine_vector_list.h"

namespace veltrane::scene {

enum class TMeshObjectMode { TriangleList = 0, TriangleStrip = 1, FaceGroups = 2 };

class TMeshObjectList;

class TMeshObject {
 public:
  TMeshObjectMode PrimitiveMode = TMeshObjectMode::TriangleList;
  TAffineVectorList VertexList;  // positions in the instance's local coordinates
  TAffineVectorList NormalList;  // one normal per vertex where present
  bool Visible = true;
  // Whether its faces are few and large where the model has many small ones (the solid plate's
  // base drawn with a flat top): the light must then be worked out across each face, not only
  // at its corners, or a plate's lit middle goes dark.
  bool LargeFaces = false;

  TMeshObjectList* Owner() const { return m_owner; }

  // Triangles of this mesh object as a new list, three entries a triangle (see CollectTriangles).
  TAffineVectorList ExtractTriangles() const;

 private:
  friend class TMeshObjectList;
  explicit TMeshObject(TMeshObjectList* owner) : m_owner(owner) {}
  TMeshObjectList* m_owner;
};

// Ordered, owning list of mesh objects.
class TMeshObjectList {
 public:
  TMeshObjectList() = default;
  TMeshObjectList(const TMeshObjectList&) = delete;
  TMeshObjectList& operator=(const TMeshObjectList&) = delete;

  // Makes a new, empty mesh object owned by this list and appended at its end.
  TMeshObject& Add();
  // Destroys `object`, which must belong to this list, and removes it from the list.
  void Destroy(TMeshObject* object);
  // Destroys every mesh object.
  void Clear() { m_items.clear(); }

  int Count() const { return static_cast<int>(m_items.size()); }
  TMeshObject& operator[](int index) { return *m_items[static_cast<std::size_t>(index)]; }
  const TMeshObject& operator[](int index) const {
    return *m_items[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<std::unique_ptr<TMeshObject>> m_items;
};

}  // namespace veltrane::scene
