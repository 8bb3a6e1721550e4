// SPDX-License-Identifier: GPL-3.0-or-later
// The window's stored scene: its objects in creation order with their settings, and the
// library materials with their exact 0..255 colours.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "preview/preview_scene.h"

namespace veltrane::preview {
namespace {

using scene::TAffineVector;

// ForEachChild hands over the root's children one by one, and their addresses are compared with
// the scene's own members. An object created in another order, an extra one or a missing one fails
// the test.
TEST(PreviewSceneTest, ObjectsAreTheRootsChildrenInCreationOrder) {
  PreviewScene scene;
  std::vector<const scene::TGLBaseSceneObject*> children;
  scene.GLScene1.Objects().ForEachChild(
      [&](const scene::TGLBaseSceneObject& child) { children.push_back(&child); });
  const std::vector<const scene::TGLBaseSceneObject*> expected = {
      scene.GLFreeForm1,   scene.GLDummyCube1, scene.GLCamera1,
      scene.GLLightSource1, scene.GLHUDSprite1, scene.GLSphere1};
  EXPECT_EQ(children, expected);
  // Each child must point back to the same root and scene it was reached from, so the links agree
  // in both directions.
  for (const auto* child : children) {
    EXPECT_EQ(child->Parent(), &scene.GLScene1.Objects());
    EXPECT_EQ(child->Scene(), &scene.GLScene1);
  }
  EXPECT_EQ(scene.GLFreeForm1->Meshes.Count(), 0);
}

// The floats are compared exactly. That holds only while each setting is stored from the same
// single-precision value as the literal here, 0.1f for instance, and not worked out by arithmetic
// that rounds differently.
TEST(PreviewSceneTest, ObjectsHaveTheStoredSettings) {
  PreviewScene scene;
  EXPECT_EQ(scene.GLDummyCube1->Position.AsAffineVector(), (TAffineVector{30, 0, 30}));
  EXPECT_FALSE(scene.GLDummyCube1->VisibleAtRunTime);

  const scene::TGLCamera& camera = *scene.GLCamera1;
  EXPECT_EQ(camera.Position.AsAffineVector(), (TAffineVector{50, 35, 50}));
  // The target is the sphere object itself, not a copy of its position, so moving the sphere
  // changes where the camera looks while the camera stays put.
  EXPECT_EQ(camera.TargetObject, scene.GLSphere1);
  EXPECT_EQ(camera.Up.AsAffineVector(), (TAffineVector{0, 1, 0}));
  EXPECT_EQ(camera.FocalLength, 50.0f);
  EXPECT_EQ(camera.DepthOfView, 300.0f);
  EXPECT_EQ(camera.NearPlaneBias, 1.0f);

  EXPECT_EQ(scene.GLLightSource1->Position.AsAffineVector(), (TAffineVector{20, 10, 10}));
  EXPECT_EQ(scene.GLLightSource1->ConstAttenuation, 0.75f);
  EXPECT_TRUE(scene.GLLightSource1->Shining);

  const TGLHUDSprite& sprite = *scene.GLHUDSprite1;
  EXPECT_EQ(sprite.Position.X(), 640.0f);
  EXPECT_EQ(sprite.Position.Y(), 440.0f);
  EXPECT_EQ(sprite.Width, 300.0f);
  EXPECT_EQ(sprite.Height, 71.0f);
  // The ":/" prefix is a path in Qt's resource system. Only the string is compared; no picture is
  // loaded here.
  EXPECT_EQ(sprite.TextureResource.toStdString(), ":/pictures/logo.jpg");
  EXPECT_EQ(sprite.BlendingMode, TBlendingMode::bmModulate);

  const TGLSphere& sphere = *scene.GLSphere1;
  EXPECT_EQ(sphere.Radius, 0.5f);
  // With the radius of 0.5 this scale makes a sphere of radius 0.05.
  EXPECT_EQ(sphere.Scale.AsAffineVector(), (TAffineVector{0.1f, 0.1f, 0.1f}));
  EXPECT_EQ(sphere.Position.AsAffineVector(), (TAffineVector{0, 0, 0}));
  EXPECT_EQ(sphere.Material.MaterialLibrary(), &scene.GLMaterialLibrary1);
  EXPECT_EQ(sphere.Material.LibMaterialName(), "LibMaterial");

  // The camera stands 63.67 degrees from the vertical, 78.90 from the target.
  EXPECT_NEAR(std::hypot(50.0f, 35.0f, 50.0f), 78.90f, 0.005f);
}

// Colours as stored: exact multiples of 1/255.
struct MaterialCase {
  const char* material;
  // The four arrays hold red, green, blue and alpha, in that order.
  int frontAmbient[4];
  int frontDiffuse[4];
  int backAmbient[4];
  int backDiffuse[4];
  // GoogleTest finds this by argument lookup and prints the material's name for a failing case
  // instead of the struct's raw bytes.
  friend void PrintTo(const MaterialCase& c, std::ostream* out) { *out << c.material; }
};

class LibraryMaterial : public ::testing::TestWithParam<MaterialCase> {};

// Taking a reference to an array of exactly four ints rejects any other length at compile time.
// The division is in single precision: 51 / 255.0f gives the same float as 0.2f, so exact equality
// works for the defaults too.
void ExpectBytes(const scene::TGLColor& color, const int (&bytes)[4]) {
  EXPECT_EQ(color.r, bytes[0] / 255.0f);
  EXPECT_EQ(color.g, bytes[1] / 255.0f);
  EXPECT_EQ(color.b, bytes[2] / 255.0f);
  EXPECT_EQ(color.a, bytes[3] / 255.0f);
}

TEST_P(LibraryMaterial, HasItsColoursAndTheCelShader) {
  const MaterialCase& c = GetParam();
  PreviewScene scene;
  const scene::TGLLibMaterial* material = scene.GLMaterialLibrary1.Find(c.material);
  // Find's result is dereferenced below, so a missing name has to end the test here.
  ASSERT_NE(material, nullptr);
  ExpectBytes(material->FrontAmbient, c.frontAmbient);
  ExpectBytes(material->FrontDiffuse, c.frontDiffuse);
  ExpectBytes(material->BackAmbient, c.backAmbient);
  ExpectBytes(material->BackDiffuse, c.backDiffuse);
  // Compared by address: both materials use the one shader object, so a change to its outline
  // settings reaches both.
  EXPECT_EQ(material->Shader, &scene.GLCelShader1);
}

// The defaults: ambient gray 0.2 (51), diffuse gray 0.8 (204).
INSTANTIATE_TEST_SUITE_P(
    Materials, LibraryMaterial,
    ::testing::Values(MaterialCase{"LibMaterial",
                                   {239, 194, 51, 255},
                                   {243, 168, 45, 255},
                                   {51, 51, 51, 255},
                                   {204, 204, 204, 255}},
                      MaterialCase{"LibMaterial1",
                                   {51, 51, 51, 255},
                                   {204, 204, 204, 255},
                                   {184, 51, 51, 255},
                                   {249, 130, 75, 255}}));

TEST(PreviewSceneTest, CelShaderDrawsTwoPixelBlackOutlines) {
  PreviewScene scene;
  EXPECT_TRUE(scene.GLCelShader1.Outlines);
  EXPECT_EQ(scene.GLCelShader1.OutlineWidth, 2.0f);
  EXPECT_EQ(scene.GLCelShader1.OutlineColor, (scene::TGLColor{0, 0, 0, 1}));
}

TEST(PreviewSceneTest, PlateIsBuiltUnderTheRootAndMovesTheSphere) {
  PreviewScene scene;
  plate::PartLibrary parts(VELTRANE_TEST_DATA_DIR);
  plate::ConversionState state;
  std::string status;
  plate::ConvertText(state, scene.Plate(&parts), "Hi", status);
  // A fatal check, because front() below is undefined on an empty vector.
  ASSERT_EQ(state.FreeForms.size(), 42u);
  // The six objects the scene starts with stay, and the 42 forms join them as direct children of
  // the root.
  EXPECT_EQ(scene.GLScene1.Objects().ChildCount(), 6 + 42);
  EXPECT_EQ(state.FreeForms.front()->Material.LibMaterial(),
            scene.GLMaterialLibrary1.Find("LibMaterial"));
  // The sphere started at the origin. As the camera's target it now draws the view towards x = 9,
  // although the camera has not moved.
  EXPECT_EQ(scene.GLSphere1->Position.AsAffineVector(), (TAffineVector{9, 0, 0}));
  EXPECT_EQ(scene.GLCamera1->Position.AsAffineVector(), (TAffineVector{50, 35, 50}));
}

}  // namespace
}  // namespace veltrane::preview
