// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/scene_object.h"

#include <algorithm>
#include <cassert>

#include "scene/vector_math.h"

namespace veltrane::scene {

// Keeps a tree of scene objects with cached matrices and passes their changes on to the scene's
// listeners. Setting a coordinate marks the owner's matrices and its descendants' world matrices
// out of date and notifies the scene; they are rebuilt when next asked for. Open update blocks
// hold notices back and merge them into one.
void TGLCoordinates3::Set(int index, float v) {
  m_v[index] = v;
  if (m_owner) m_owner->TransformationChanged();
}

void TGLCoordinates3::SetPoint(float x, float y, float z) {
  m_v[0] = x;
  m_v[1] = y;
  m_v[2] = z;
  if (m_owner) m_owner->TransformationChanged();
}

TGLBaseSceneObject::TGLBaseSceneObject() = default;

TGLBaseSceneObject::~TGLBaseSceneObject() {
  // Children go first, last to first, while this object is still whole.
  while (!m_children.empty()) m_children.pop_back();
}

void TGLBaseSceneObject::AdoptChild(std::unique_ptr<TGLBaseSceneObject> child) {
  assert(child && !child->m_parent);
  TGLBaseSceneObject* raw = child.get();
  m_children.push_back(std::move(child));
  raw->m_parent = this;
  // List iterators survive changes to other entries, so the object can later erase itself without
  // a search.
  raw->m_selfInParent = std::prev(m_children.end());
  // Must come before TransformationChanged below, or the new scene would not hear of the child.
  raw->SetScene(m_scene);
  raw->InvalidateWorldMatrix();
  raw->m_localMatrixDirty = true;
  raw->TransformationChanged();
}

void TGLBaseSceneObject::SetScene(TGLScene* scene) {
  m_scene = scene;
  for (auto& child : m_children) child->SetScene(scene);
}

void TGLBaseSceneObject::Destroy() {
  TGLBaseSceneObject* parent = m_parent;
  assert(parent);
  TGLScene* scene = m_scene;
  // Parent and scene were read into locals because no member may be touched after this.
  parent->m_children.erase(m_selfInParent);  // frees this object
  if (scene) scene->NotifyChange();
}

std::unique_ptr<TGLBaseSceneObject> TGLBaseSceneObject::Detach() {
  TGLBaseSceneObject* parent = m_parent;
  assert(parent);
  TGLScene* scene = m_scene;
  // Moving the pointer out first leaves an empty entry, so the erase frees nothing.
  std::unique_ptr<TGLBaseSceneObject> self = std::move(*m_selfInParent);
  parent->m_children.erase(m_selfInParent);
  m_parent = nullptr;
  SetScene(nullptr);
  if (scene) scene->NotifyChange();
  return self;
}

TMatrix4f TGLBaseSceneObject::LocalMatrix() const {
  if (m_localMatrixDirty) {
    const TAffineVector up = Up.AsAffineVector();
    const TAffineVector dir = Direction.AsAffineVector();
    const TAffineVector side = Cross(up, dir);
    // Rows hold the axes, the last row the position. The default Up (0, 1, 0) and Direction (0, 0,
    // 1) give side (1, 0, 0). Nothing is normalised, so a longer Up or Direction scales too.
    m_localMatrix[0] = {side.x * Scale.X(), side.y * Scale.X(), side.z * Scale.X(), 0};
    m_localMatrix[1] = {up.x * Scale.Y(), up.y * Scale.Y(), up.z * Scale.Y(), 0};
    m_localMatrix[2] = {dir.x * Scale.Z(), dir.y * Scale.Z(), dir.z * Scale.Z(), 0};
    m_localMatrix[3] = {Position.X(), Position.Y(), Position.Z(), 1};
    m_localMatrixDirty = false;
  }
  return m_localMatrix;
}

TMatrix4f TGLBaseSceneObject::WorldMatrix() const {
  if (m_worldMatrixDirty || m_localMatrixDirty) {
    const TMatrix4f local = LocalMatrix();
    // The root's own coordinates do not count: for its children, local is world.
    if (!m_parent || dynamic_cast<TGLSceneRootObject*>(m_parent)) {
      m_worldMatrix = local;
    } else {
      const TMatrix4f parent = m_parent->WorldMatrix();
      for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
          float sum = 0;
          // Local comes first, as points are row vectors: x = 3 under a parent scaled by 2 and
          // placed at 10 lands at 3 * 2 + 10 = 16.
          for (int k = 0; k < 4; ++k) sum += local[r][k] * parent[k][c];
          m_worldMatrix[r][c] = sum;
        }
      }
    }
    m_worldMatrixDirty = false;
  }
  return m_worldMatrix;
}

void TGLBaseSceneObject::InvalidateWorldMatrix() {
  m_worldMatrixDirty = true;
  for (auto& child : m_children) child->InvalidateWorldMatrix();
}

void TGLBaseSceneObject::SignalChanged() {
  if (m_scene) m_scene->NotifyChange();
}

void TGLBaseSceneObject::StructureChanged() {
  OnSceneChanged();
  SignalChanged();
}

void TGLBaseSceneObject::TransformationChanged() {
  m_localMatrixDirty = true;
  InvalidateWorldMatrix();
  if (m_scene) m_scene->NotifyChange(MovesOnlyTheView());
}

TGLScene::TGLScene() : m_root(std::make_unique<TGLSceneRootObject>()) { m_root->SetScene(this); }

TGLScene::~TGLScene() {
  // The views are gone or going: no notices while the objects are freed.
  m_listeners.clear();
  ++m_updateCount;
  m_root.reset();
}

void TGLScene::EndUpdate() {
  assert(m_updateCount > 0);
  // View-only needs a held notice and none that changed content; a block in which nothing happened
  // still sends a notice, counted as a content change.
  if (--m_updateCount == 0) NotifyChange(m_heldAny && !m_contentHeld);
}

int TGLScene::AddChangeListener(Listener listener) {
  const int id = m_nextListenerId++;
  m_listeners.emplace_back(id, std::move(listener));
  return id;
}

void TGLScene::RemoveChangeListener(int id) {
  std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void TGLScene::NotifyChange(bool viewOnly) {
  if (m_updateCount > 0) {
    m_heldAny = true;
    m_contentHeld = m_contentHeld || !viewOnly;
    return;
  }
  // Reset before the listeners run, so an update block opened by one of them starts with nothing
  // held.
  m_heldAny = m_contentHeld = false;
  ++m_changeCount;
  if (!viewOnly) ++m_contentChangeCount;
  for (auto& [id, listener] : m_listeners) listener();
}

}  // namespace veltrane::scene
