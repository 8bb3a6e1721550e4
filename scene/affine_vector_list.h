// SPDX-License-Identifier: GPL-3.0-or-later
// TAffineVectorList: an ordered, growable list of (x, y, z) single-float entries.
//
// Copies share their storage until one of them is changed (copy on write), so part instances
// whose meshes came from the same unchanged file hold one copy of the vertex data between them,
// and CollectTriangles hands out a triangle list without copying the vertices. Everything runs
// on one thread; the sharing is not meant for use across threads.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "scene/vector_types.h"

namespace veltrane::scene {

class TAffineVectorList {
 public:
  TAffineVectorList() = default;

  int Count() const { return m_items ? static_cast<int>(m_items->size()) : 0; }
  bool Empty() const { return Count() == 0; }

  // A copy of entry `index`; the index must be below Count() (no range check, as callers
  // always walk within the count).
  TAffineVector operator[](int index) const { return (*m_items)[static_cast<std::size_t>(index)]; }
  const TAffineVector* Data() const { return m_items ? m_items->data() : nullptr; }

  void Add(const TAffineVector& v);
  // Appends three entries at once (one triangle).
  void Add(const TAffineVector& a, const TAffineVector& b, const TAffineVector& c);
  // Appends every entry of `other`. Appending to an empty list shares other's storage.
  void AddList(const TAffineVectorList& other);
  void Reserve(std::size_t count);
  void Clear() { m_items.reset(); }

  // True when both lists currently read the same storage (renderers use this to upload one
  // GPU buffer for many instances).
  bool SharesStorageWith(const TAffineVectorList& other) const {
    return m_items && m_items == other.m_items;
  }
  // An identity for the storage currently read, or null for an empty list.
  const void* StorageId() const { return m_items.get(); }

 private:
  std::vector<TAffineVector>& Mutable();

  std::shared_ptr<std::vector<TAffineVector>> m_items;
};

}  // namespace veltrane::scene
