// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/preview_scene.h"

#include <memory>

namespace veltrane::preview {
namespace {

// Builds the fixed contents of the preview: one cel shader, four materials that share it, and the
// objects, which Append hands over to the scene while returning a plain pointer. Those pointers
// are therefore good only as long as the scene keeps its objects. The constructor makes the
// materials before the sphere that names one of them, and SetPartColours can recolour the two part
// materials later.
template <typename T>
T* Append(scene::TGLScene& scene) {
  return &scene.Objects().AddChild(std::make_unique<T>());
}

}  // namespace

PreviewScene::PreviewScene() {
  // The settings are stored values of the window: no notices while they are made.
  scene::SceneUpdateGuard hold(&GLScene1);

  // All four materials point at this one shader, so a change of width or colour here alters every
  // outline.
  GLCelShader1.Outlines = true;
  GLCelShader1.OutlineWidth = 2.0f;
  GLCelShader1.OutlineColor = {0, 0, 0, 1};

  scene::TGLLibMaterial& support = GLMaterialLibrary1.Add(plate::SupportMaterial);
  support.FrontAmbient = scene::ColorFromBytes(239, 194, 51, 255);
  support.FrontDiffuse = scene::ColorFromBytes(243, 168, 45, 255);
  support.Shader = &GLCelShader1;

  scene::TGLLibMaterial& dot = GLMaterialLibrary1.Add(plate::DotMaterial);
  dot.BackAmbient = scene::ColorFromBytes(184, 51, 51, 255);
  dot.BackDiffuse = scene::ColorFromBytes(249, 130, 75, 255);
  dot.Shader = &GLCelShader1;

  // Both pointers are kept for SetPartColours, so the library must not move its materials when
  // more are added.
  PlateColour = &GLMaterialLibrary1.Add(plate::PlateColourMaterial);
  RaisedColour = &GLMaterialLibrary1.Add(plate::RaisedColourMaterial);
  for (scene::TGLLibMaterial* material : {PlateColour, RaisedColour}) material->Shader = &GLCelShader1;
  // Has to follow the two Add calls, as it writes through both pointers.
  SetPartColours({0, 0, 0, 1}, {1, 1, 1, 1});

  GLFreeForm1 = Append<scene::TGLFreeForm>(GLScene1);

  GLDummyCube1 = Append<TGLDummyCube>(GLScene1);
  GLDummyCube1->CubeSize = 1.0f;
  GLDummyCube1->VisibleAtRunTime = false;
  GLDummyCube1->Position.SetPoint(30, 0, 30);

  GLCamera1 = Append<scene::TGLCamera>(GLScene1);
  GLCamera1->Position.SetPoint(50, 35, 50);
  GLCamera1->FocalLength = 50.0f;
  GLCamera1->DepthOfView = 300.0f;
  GLCamera1->NearPlaneBias = 1.0f;
  GLCamera1->SceneScale = 1.0f;

  GLLightSource1 = Append<TGLLightSource>(GLScene1);
  GLLightSource1->Position.SetPoint(20, 10, 10);

  GLHUDSprite1 = Append<TGLHUDSprite>(GLScene1);
  GLHUDSprite1->Width = 300.0f;
  GLHUDSprite1->Height = 71.0f;
  GLHUDSprite1->Position.SetPoint(640, 440, 0);
  GLHUDSprite1->TextureResource = QStringLiteral(":/pictures/logo.jpg");
  GLHUDSprite1->BlendingMode = TBlendingMode::bmModulate;

  GLSphere1 = Append<TGLSphere>(GLScene1);
  // Radius 0.5 at scale 0.1 makes a sphere of radius 0.05.
  GLSphere1->Radius = 0.5f;
  GLSphere1->Scale.SetPoint(0.1f, 0.1f, 0.1f);
  GLSphere1->Material.SetMaterialLibrary(&GLMaterialLibrary1);
  GLSphere1->Material.SetLibMaterialName(plate::SupportMaterial);

  // Comes last because the sphere is made after the camera.
  GLCamera1->TargetObject = GLSphere1;
}

// Ambient is 80 percent of the diffuse colour with alpha unchanged, so white (1, 1, 1, 1) gives
// (0.8, 0.8, 0.8, 1). Back faces get the same colours as front faces.
void PreviewScene::SetPartColours(const scene::TGLColor& plate, const scene::TGLColor& raised) {
  auto set = [](scene::TGLLibMaterial& material, const scene::TGLColor& colour) {
    material.FrontDiffuse = colour;
    material.FrontAmbient = {colour.r * 0.8f, colour.g * 0.8f, colour.b * 0.8f, colour.a};
    material.BackDiffuse = material.FrontDiffuse;
    material.BackAmbient = material.FrontAmbient;
  };
  set(*PlateColour, plate);
  set(*RaisedColour, raised);
}

}  // namespace veltrane::preview
