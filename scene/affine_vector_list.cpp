// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/affine_vector_list.h"

namespace veltrane::scene {

// Keeps a list's entries in storage that several lists may share. Adding or reserving goes through
// Mutable(), which makes empty storage when there is none and a private copy when it is shared, so
// the other holders keep their entries.
std::vector<TAffineVector>& TAffineVectorList::Mutable() {
  if (!m_items) {
    m_items = std::make_shared<std::vector<TAffineVector>>();
  } else if (m_items.use_count() > 1) {
    m_items = std::make_shared<std::vector<TAffineVector>>(*m_items);
  }
  return *m_items;
}

void TAffineVectorList::Add(const TAffineVector& v) { Mutable().push_back(v); }

void TAffineVectorList::Add(const TAffineVector& a, const TAffineVector& b,
                            const TAffineVector& c) {
  auto& items = Mutable();
  items.push_back(a);
  items.push_back(b);
  items.push_back(c);
}

void TAffineVectorList::AddList(const TAffineVectorList& other) {
  if (other.Empty()) return;
  if (Empty()) {
    // Nothing is copied yet; while both lists hold this storage, the next Add to either one makes
    // the copy.
    m_items = other.m_items;
    return;
  }
  // `other` may be this very list: copy its entries out before growing the storage.
  std::vector<TAffineVector> added(other.m_items->begin(), other.m_items->end());
  auto& items = Mutable();
  items.insert(items.end(), added.begin(), added.end());
}

void TAffineVectorList::Reserve(std::size_t count) { Mutable().reserve(count); }

}  // namespace veltrane::scene
