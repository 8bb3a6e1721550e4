// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D scene the window shows: its objects in creation order, the material library and the
// cel shader. Owned by the main window; the plate's part instances join the same root.
#pragma once

#include <QString>

#include <memory>

#include "plate/cell_assembly.h"
#include "scene/free_form.h"
#include "scene/material.h"
#include "scene/scene_object.h"
#include "scene/camera.h"

namespace veltrane::preview {

class TGLDummyCube : public scene::TGLBaseSceneObject {
 public:
  float CubeSize = 1.0f;
  bool VisibleAtRunTime = false;
};

class TGLLightSource : public scene::TGLBaseSceneObject {
 public:
  scene::TGLColor Ambient{0.3f, 0.3f, 0.3f, 1};
  scene::TGLColor Diffuse{1, 1, 1, 1};
  scene::TGLColor Specular{0, 0, 0, 1};
  float ConstAttenuation = 0.75f;
  float LinearAttenuation = 0.0f;
  float QuadraticAttenuation = 0.0f;
  float SpotCutOff = 180.0f;
  bool Shining = true;
};

enum class TBlendingMode { bmOpaque, bmModulate };

// A picture drawn in view pixels, centred at Position (x, y) from the view's top left corner,
// over everything else and without depth test. With bmModulate each view pixel becomes
// picture colour x view colour. A picture that cannot be loaded draws nothing.
class TGLHUDSprite : public scene::TGLBaseSceneObject {
 public:
  float Width = 300.0f;
  float Height = 71.0f;
  QString TextureResource;  // a Qt resource path (or file path) of a JPEG picture
  bool TextureEnabled = true;
  TBlendingMode BlendingMode = TBlendingMode::bmModulate;
};

// A sphere centred on its position, drawn with its material (Slices around, Stacks from pole
// to pole).
class TGLSphere : public scene::TGLBaseSceneObject {
 public:
  float Radius = 0.5f;
  int Slices = 16;
  int Stacks = 16;
  scene::TGLMaterial Material{this};
};

// The stored scene of the window: GLFreeForm1, GLDummyCube1, GLCamera1, GLLightSource1,
// GLHUDSprite1 and GLSphere1 as children of GLScene1's root in that order, the camera aimed at
// the sphere, the library materials "LibMaterial" and "LibMaterial1" shaded by GLCelShader1.
class PreviewScene {
 public:
  PreviewScene();
  PreviewScene(const PreviewScene&) = delete;
  PreviewScene& operator=(const PreviewScene&) = delete;

  // Declared before the scene so that they outlive the objects that refer to them.
  scene::TGLCelShader GLCelShader1;
  scene::TGLMaterialLibrary GLMaterialLibrary1;
  scene::TGLScene GLScene1;

  scene::TGLFreeForm* GLFreeForm1 = nullptr;
  TGLDummyCube* GLDummyCube1 = nullptr;
  scene::TGLCamera* GLCamera1 = nullptr;
  TGLLightSource* GLLightSource1 = nullptr;
  TGLHUDSprite* GLHUDSprite1 = nullptr;
  TGLSphere* GLSphere1 = nullptr;

  // The library's materials of a plate in two colours (plate::PlateColourMaterial and
  // plate::RaisedColourMaterial), black and white until set.
  scene::TGLLibMaterial* PlateColour = nullptr;
  scene::TGLLibMaterial* RaisedColour = nullptr;
  // Sets both, each its colour lit and in the shade a little darker.
  void SetPartColours(const scene::TGLColor& plate, const scene::TGLColor& raised);

  // Where the conversion builds the plate: this scene's root, library and target sphere.
  plate::PlateScene Plate(plate::PartLibrary* parts) {
    return {&GLScene1.Objects(), &GLMaterialLibrary1, GLSphere1, parts};
  }
};

}  // namespace veltrane::preview
