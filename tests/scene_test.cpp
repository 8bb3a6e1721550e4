// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "scene/camera.h"
#include "scene/free_form.h"
#include "scene/scene_object.h"

namespace veltrane::scene {
namespace {

// Checks the scene graph through small scenes built afresh in each test: world matrices, triangle
// collection, shared vertex lists and change notices. Most tests make a TGLScene, hang parts under
// its Objects() root and compare results after a change to position, meshes or tree. The scene
// owns what is added, so the references the tests hold are good only while the scene lives and the
// object has not been destroyed. Apply turns a matrix into a mapped point, so tests can compare
// places instead of matrix entries.
TAffineVector Apply(const TMatrix4f& m, TAffineVector p) {
  // The point is a row vector with w taken as 1, so the translation is read from row 3, m[3][0] to
  // m[3][2]. The resulting w is not computed, which is why the matrix test checks m[3][3]
  // separately.
  return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
          p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
          p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

TEST(PartInstance, NewInstanceIsEmptyAtTheOriginAndLastChild) {
  TGLScene scene;
  TGLFreeForm& first = NewPartInstance(scene.Objects());
  TGLFreeForm& second = NewPartInstance(scene.Objects());
  EXPECT_EQ(second.Parent(), &scene.Objects());
  EXPECT_EQ(second.Scene(), &scene);
  std::vector<const TGLBaseSceneObject*> children;
  scene.Objects().ForEachChild([&](const TGLBaseSceneObject& c) { children.push_back(&c); });
  EXPECT_EQ(children, (std::vector<const TGLBaseSceneObject*>{&first, &second}));
  EXPECT_EQ(first.WorldMatrix(), IdentityMatrix());
  EXPECT_EQ(CollectTriangles(first).Count(), 0);
  EXPECT_EQ(first.Material.MaterialLibrary(), nullptr);
  EXPECT_EQ(first.Direction.AsAffineVector(), (TAffineVector{0, 0, 1}));
  EXPECT_EQ(first.Up.AsAffineVector(), (TAffineVector{0, 1, 0}));
}

// One row of the table: Local is the point before the transform and World the exact result
// expected. The values are exact in binary floating point, so plain equality works; in the first
// case z is 3 + 0.5 = 3.5.
struct MatrixCase {
  TAffineVector Scale, Position, Local, World;
};

class WorldMatrixTest : public testing::TestWithParam<MatrixCase> {};

TEST_P(WorldMatrixTest, MapsLocalPointsByScaleThenPosition) {
  const MatrixCase& c = GetParam();
  TGLScene scene;
  TGLFreeForm& part = NewPartInstance(scene.Objects());
  part.Scale.SetX(c.Scale.x);
  part.Scale.SetY(c.Scale.y);
  part.Scale.SetZ(c.Scale.z);
  part.Position.SetX(c.Position.x);
  part.Position.SetY(c.Position.y);
  part.Position.SetZ(c.Position.z);
  EXPECT_EQ(Apply(part.WorldMatrix(), c.Local), c.World);
  EXPECT_EQ(part.WorldMatrix()[3][3], 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldMatrixTest,
                         testing::Values(MatrixCase{{1, 1, 1}, {4, 6, 0.5f}, {1, 2, 3}, {5, 8, 3.5f}},
                                         MatrixCase{{2, 1, 1}, {0, 0, 0}, {1, 1, 1}, {2, 1, 1}},
                                         MatrixCase{{1, 1, 1}, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}}));

TEST(WorldMatrix, FollowsAChangeOfPositionBetweenCalls) {
  TGLScene scene;
  TGLFreeForm& part = NewPartInstance(scene.Objects());
  part.Position.SetX(1);
  // This read comes before the second move on purpose: a matrix kept from it would still give 1
  // below.
  EXPECT_EQ(part.WorldMatrix()[3][0], 1.0f);
  part.Position.SetX(2);
  EXPECT_EQ(part.WorldMatrix()[3][0], 2.0f);
}

TEST(WorldMatrix, ChildCombinesWithItsParent) {
  TGLScene scene;
  auto& parent = scene.Objects().AddChild(std::make_unique<TGLBaseSceneObject>());
  auto& child = parent.AddChild(std::make_unique<TGLBaseSceneObject>());
  parent.Position.SetPoint(10, 0, 0);
  child.Position.SetPoint(1, 2, 3);
  // The child's origin lands at its own position plus the parent's: 10 + 1 = 11 in x.
  EXPECT_EQ(Apply(child.WorldMatrix(), {0, 0, 0}), (TAffineVector{11, 2, 3}));
  parent.Position.SetX(20);  // the child's cached world matrix goes out of date too
  EXPECT_EQ(Apply(child.WorldMatrix(), {0, 0, 0}), (TAffineVector{21, 2, 3}));
}

TEST(CollectTriangles, TakesVisibleMeshObjectsInOrderByTheirMode) {
  TGLScene scene;
  TGLFreeForm& part = NewPartInstance(scene.Objects());
  TMeshObject& list = part.Meshes.Add();
  list.VertexList.Add({1, 0, 0}, {2, 0, 0}, {3, 0, 0});
  // Seven is two triangles and one vertex over. The expected order holds no 9 at all, so the whole
  // mesh is left out, not just the odd vertex.
  TMeshObject& broken = part.Meshes.Add();  // seven vertices: not whole triangles
  for (int i = 0; i < 7; ++i) broken.VertexList.Add({9, 9, 9});
  TMeshObject& hidden = part.Meshes.Add();
  hidden.VertexList.Add({8, 8, 8}, {8, 8, 8}, {8, 8, 8});
  hidden.Visible = false;
  TMeshObject& strip = part.Meshes.Add();
  strip.PrimitiveMode = TMeshObjectMode::TriangleStrip;
  // Five strip vertices give 5 - 2 = 3 triangles, from vertices 0 1 2, then 3 2 1, then 2 3 4.
  for (int i = 0; i < 5; ++i) strip.VertexList.Add({0, static_cast<float>(i), 0});

  const TAffineVectorList triangles = CollectTriangles(part);
  std::vector<float> order;
  for (int i = 0; i < triangles.Count(); ++i) {
    // Gives each vertex one telling number: list points have x above 0 and show as x, strip points
    // have x = 0 and show as 10 + y. A vertex of the broken or hidden mesh would show as 9 or 8.
    order.push_back(triangles[i].x > 0 ? triangles[i].x : 10 + triangles[i].y);
  }
  // The list first, then the strip's three triangles with the middle one reversed.
  EXPECT_EQ(order, (std::vector<float>{1, 2, 3, 10, 11, 12, 13, 12, 11, 12, 13, 14}));
}

TEST(CollectTriangles, ResultIsTheCallersCopy) {
  TGLScene scene;
  TGLFreeForm& part = NewPartInstance(scene.Objects());
  part.Meshes.Add().VertexList.Add({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
  TAffineVectorList triangles = CollectTriangles(part);
  triangles.Add({0, 0, 0});
  EXPECT_EQ(part.Meshes[0].VertexList.Count(), 3);
  EXPECT_EQ(CollectTriangles(part).Count(), 3);
}

TEST(AffineVectorList, CopiesShareUntilChanged) {
  TAffineVectorList a;
  a.Add({1, 2, 3});
  TAffineVectorList b = a;
  EXPECT_TRUE(a.SharesStorageWith(b));
  b.Add({4, 5, 6});
  EXPECT_FALSE(a.SharesStorageWith(b));
  EXPECT_EQ(a.Count(), 1);
  EXPECT_EQ(b.Count(), 2);
  // The list is its own source here, so the append must take in just the two elements it began
  // with; b[3] is then a copy of b[1].
  b.AddList(b);
  EXPECT_EQ(b.Count(), 4);
  EXPECT_EQ(b[3], (TAffineVector{4, 5, 6}));
}

TEST(Scene, ChangesNotifyListenersExceptInsideAnUpdateBlock) {
  TGLScene scene;
  int notices = 0;
  const int id = scene.AddChangeListener([&] { ++notices; });
  TGLFreeForm& part = NewPartInstance(scene.Objects());
  // Only that some notice came is asked, as the number raised by creating a part is not fixed
  // here.
  EXPECT_GT(notices, 0);

  notices = 0;
  scene.BeginUpdate();
  part.Position.SetX(3);
  part.SignalChanged();
  EXPECT_EQ(notices, 0);
  scene.EndUpdate();
  // Two changes in the block arrive as one notice when it ends.
  EXPECT_EQ(notices, 1);

  notices = 0;
  // The part is gone from its parent after this, so the reference must not be used again.
  part.Destroy();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(scene.Objects().ChildCount(), 0);

  scene.RemoveChangeListener(id);
  NewPartInstance(scene.Objects());
  EXPECT_EQ(notices, 1);
}

// A view redraws on every change, but what the scene holds (what a renderer reads of it) changes
// only when anything but a camera standing alone moves or changes.
TEST(Scene, CountsTheChangesOfWhatItHoldsApartFromTheCamerasMoves) {
  TGLScene scene;
  TGLCamera& camera = scene.Objects().AddChild(std::make_unique<TGLCamera>());
  TGLFreeForm& part = NewPartInstance(scene.Objects());
  camera.TargetObject = &part;
  camera.Position.SetPoint(50, 35, 50);
  TGLCamera& carrying = scene.Objects().AddChild(std::make_unique<TGLCamera>());
  carrying.AddChild(std::make_unique<TGLFreeForm>());  // moves with its camera
  // One action and whether it should raise the content count as well as the change count.
  struct Step {
    const char* name;
    std::function<void()> act;
    bool content;
  };
  // The steps run in this order on one scene and build on each other's state, so each must raise
  // the change count by exactly one.
  const Step steps[] = {
      {"orbit", [&] { camera.OrbitAroundTarget(10, 20); }, false},
      {"zoom", [&] { camera.ScaleDistanceToTarget(0.5f); }, false},
      {"part moved", [&] { part.Position.SetX(3); }, true},
      {"camera with a child moved", [&] { carrying.Position.SetX(2); }, true},
      {"part changed", [&] { part.StructureChanged(); }, true},
      {"orbit in an update block",
       [&] {
         scene.BeginUpdate();
         camera.OrbitAroundTarget(5, 5);
         scene.EndUpdate();
       },
       false},
      {"orbit and a part moved in one block",
       [&] {
         scene.BeginUpdate();
         camera.OrbitAroundTarget(5, 5);
         part.Position.SetY(1);
         scene.EndUpdate();
       },
       true},
      {"an empty block", [&] {
         // A block with nothing in it still counts as one change, and as a change of content.
         scene.BeginUpdate();
         scene.EndUpdate();
       },
       true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Both counts are read anew before each step, so only the step's own increase is compared.
    const std::uint64_t changes = scene.ChangeCount(), content = scene.ContentChangeCount();
    step.act();
    EXPECT_EQ(scene.ChangeCount(), changes + 1);
    EXPECT_EQ(scene.ContentChangeCount(), content + (step.content ? 1 : 0));
  }
}

TEST(Scene, DestroyingTheSceneFreesRemainingInstances) {
  auto scene = std::make_unique<TGLScene>();
  int notices = 0;
  scene->AddChangeListener([&] { ++notices; });
  for (int i = 0; i < 3; ++i) NewPartInstance(scene->Objects()).Meshes.Add();
  // Creating the parts raised notices; clearing them leaves only what the destruction itself might
  // send.
  notices = 0;
  scene.reset();  // under the sanitizers: no leak, no use after free
  EXPECT_EQ(notices, 0);
}

}  // namespace
}  // namespace veltrane::scene
