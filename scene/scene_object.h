// SPDX-License-Identifier: GPL-3.0-or-later
// The scene graph: a scene with its root object and ordered children, the coordinates of an
// object, its cached local and world matrices, and the scene's change notice that views listen
// to.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "scene/vector_types.h"

namespace veltrane::scene {

class TGLBaseSceneObject;
class TGLScene;

// Three coordinates of a scene object (a point with W 1 or a vector with W 0). Setting any of
// them tells the owning object that its transformation changed.
class TGLCoordinates3 {
 public:
  TGLCoordinates3(TGLBaseSceneObject* owner, float x, float y, float z, float w)
      : m_owner(owner), m_v{x, y, z, w} {}
  TGLCoordinates3(const TGLCoordinates3&) = delete;
  TGLCoordinates3& operator=(const TGLCoordinates3&) = delete;

  float X() const { return m_v[0]; }
  float Y() const { return m_v[1]; }
  float Z() const { return m_v[2]; }
  float W() const { return m_v[3]; }
  TAffineVector AsAffineVector() const { return {m_v[0], m_v[1], m_v[2]}; }

  void SetX(float v) { Set(0, v); }
  void SetY(float v) { Set(1, v); }
  void SetZ(float v) { Set(2, v); }
  // Sets all three at once, with one change notice.
  void SetPoint(float x, float y, float z);
  void SetPoint(const TAffineVector& v) { SetPoint(v.x, v.y, v.z); }

 private:
  void Set(int index, float v);

  TGLBaseSceneObject* m_owner;
  float m_v[4];
};

// Base of every object in the scene. An object is owned by its parent (the root object owns
// the part instances); destroying it with Destroy() removes it from its parent's children and
// tells the scene.
class TGLBaseSceneObject {
 public:
  TGLBaseSceneObject();
  virtual ~TGLBaseSceneObject();
  TGLBaseSceneObject(const TGLBaseSceneObject&) = delete;
  TGLBaseSceneObject& operator=(const TGLBaseSceneObject&) = delete;

  TGLCoordinates3 Position{this, 0, 0, 0, 1};
  TGLCoordinates3 Scale{this, 1, 1, 1, 0};
  TGLCoordinates3 Direction{this, 0, 0, 1, 0};
  TGLCoordinates3 Up{this, 0, 1, 0, 0};
  bool Visible = true;

  TGLBaseSceneObject* Parent() const { return m_parent; }
  TGLScene* Scene() const { return m_scene; }

  // Children in order; the pointers stay valid until the child is destroyed.
  int ChildCount() const { return static_cast<int>(m_children.size()); }
  template <typename Fn>
  void ForEachChild(Fn&& fn) const {
    for (const auto& child : m_children) fn(*child);
  }

  // Takes ownership of `child` and appends it as the last child; returns it.
  template <typename T>
  T& AddChild(std::unique_ptr<T> child) {
    T& ref = *child;
    AdoptChild(std::move(child));
    return ref;
  }

  // Removes this object from its parent and frees it (with its own children). The object must
  // have a parent; it is gone when this returns.
  void Destroy();
  // Removes this object (with its own children) from its parent and its scene, whole, for
  // another parent to take with AddChild: a plate built in a scene of its own joins the shown
  // scene at once. The object must have a parent.
  std::unique_ptr<TGLBaseSceneObject> Detach();

  // The matrices, rebuilt only after a change of Position, Scale, Direction or Up.
  TMatrix4f LocalMatrix() const;
  TMatrix4f WorldMatrix() const;

  // Tells the scene that this object changed so that its views redraw (nothing happens inside
  // an update block).
  void SignalChanged();
  // Marks the object's geometry changed (new mesh, new material) and tells the scene.
  void StructureChanged();
  // Marks the matrices of this object and its descendants out of date and tells the scene.
  void TransformationChanged();

 protected:
  virtual void OnSceneChanged() {}
  // Whether a move of this object changes only where the scene is seen from, nothing in it
  // (a camera without children).
  virtual bool MovesOnlyTheView() const { return false; }

 private:
  friend class TGLScene;
  void AdoptChild(std::unique_ptr<TGLBaseSceneObject> child);
  void SetScene(TGLScene* scene);
  void InvalidateWorldMatrix();

  TGLBaseSceneObject* m_parent = nullptr;
  TGLScene* m_scene = nullptr;
  std::list<std::unique_ptr<TGLBaseSceneObject>> m_children;
  std::list<std::unique_ptr<TGLBaseSceneObject>>::iterator m_selfInParent;
  // Caches, rebuilt on use after a change.
  mutable TMatrix4f m_localMatrix = IdentityMatrix();
  mutable TMatrix4f m_worldMatrix = IdentityMatrix();
  mutable bool m_localMatrixDirty = false;
  mutable bool m_worldMatrixDirty = false;
};

class TGLSceneRootObject : public TGLBaseSceneObject {};

// The scene: a root object, an update counter that holds change notices back, and listeners
// (the 3D views) told of every change.
class TGLScene {
 public:
  TGLScene();
  ~TGLScene();
  TGLScene(const TGLScene&) = delete;
  TGLScene& operator=(const TGLScene&) = delete;

  TGLSceneRootObject& Objects() { return *m_root; }
  const TGLSceneRootObject& Objects() const { return *m_root; }

  // Update block: notices inside it are held; the last EndUpdate gives one notice.
  void BeginUpdate() { ++m_updateCount; }
  void EndUpdate();
  int UpdateCount() const { return m_updateCount; }

  // Counts every change notice that reached the listeners.
  std::uint64_t ChangeCount() const { return m_changeCount; }
  // Counts those of them that may have changed what the scene holds or where it stands: all
  // but the moves of a camera without children.
  std::uint64_t ContentChangeCount() const { return m_contentChangeCount; }

  using Listener = std::function<void()>;
  int AddChangeListener(Listener listener);
  void RemoveChangeListener(int id);

  // Called by the objects of this scene; `viewOnly`: the change moved a camera alone.
  void NotifyChange(bool viewOnly = false);

 private:
  std::unique_ptr<TGLSceneRootObject> m_root;
  int m_updateCount = 0;
  std::uint64_t m_changeCount = 0;
  std::uint64_t m_contentChangeCount = 0;
  // Whether the notices held back by an update block were any, and changed the content.
  bool m_heldAny = false;
  bool m_contentHeld = false;
  int m_nextListenerId = 1;
  std::vector<std::pair<int, Listener>> m_listeners;
};

// Holds the scene's notices for the lifetime of the guard, also when an error passes.
class SceneUpdateGuard {
 public:
  explicit SceneUpdateGuard(TGLScene* scene) : m_scene(scene) {
    if (m_scene) m_scene->BeginUpdate();
  }
  ~SceneUpdateGuard() {
    if (m_scene) m_scene->EndUpdate();
  }
  SceneUpdateGuard(const SceneUpdateGuard&) = delete;
  SceneUpdateGuard& operator=(const SceneUpdateGuard&) = delete;

 private:
  TGLScene* m_scene;
};

}  // namespace veltrane::scene
