// The 3D scene the window shows: its objects in creation order, the material library and the
// cel shader. Owned by the main window; the plate's part instances join the same root.
#pragma once

#include <QString>

#include "core/cell_assembly.h"
#include "mesh/free_form.h"
#include "mesh/material.h"
#include "mesh/scene_object.h"
#include "ui/camera.h"

namespace veltrane::ui {

class TGLDummyCube : public mesh::TGLBaseSceneObject {
 public:
  float CubeSize = 1.0f;
  bool VisibleAtRunTime = false;
};

class TGLLightSource : public mesh::TGLBaseSceneObject {
 public:
  mesh::TGLColor Ambient{0.3f, 0.3f, 0.3f, 1};
  mesh::TGLColor Diffuse{1, 1, 1, 1};
  mesh::TGLColor Specular{0, 0, 0, 1};
  float ConstAttenuation = 0.75f;
  float LinearAttenuation = 0.0f;
  float QuadraticAttenuation = 0.0f;
  float SpotCutOff = 180.0f;
  bool Shining = true;
};

// A picture drawn in view pixels, centred at Position (x, y) from the view's top left corner,
// with multiplying blending.
class TGLHUDSprite : public mesh::TGLBaseSceneObject {
 public:
  float Width = 300.0f;
  float Height = 71.0f;
  QString TextureResource;  // a Qt resource path of a JPEG picture
};

class TGLSphere : public mesh::TGLBaseSceneObject {
 public:
  float Radius = 0.5f;
  mesh::TGLMaterial Material{this};
};

class PreviewScene {
 public:
  PreviewScene();
  PreviewScene(const PreviewScene&) = delete;
  PreviewScene& operator=(const PreviewScene&) = delete;

  // Declared before the scene so that they outlive the objects that refer to them.
  mesh::TGLCelShader GLCelShader1;
  mesh::TGLMaterialLibrary GLMaterialLibrary1;
  mesh::TGLScene GLScene1;

  mesh::TGLFreeForm* GLFreeForm1 = nullptr;
  TGLDummyCube* GLDummyCube1 = nullptr;
  TGLCamera* GLCamera1 = nullptr;
  TGLLightSource* GLLightSource1 = nullptr;
  TGLHUDSprite* GLHUDSprite1 = nullptr;
  TGLSphere* GLSphere1 = nullptr;

  // Where the conversion builds the plate: this scene's root, library and target sphere.
  core::PlateScene Plate(const mesh::PartLocator* parts) {
    return {&GLScene1.Objects(), &GLMaterialLibrary1, GLSphere1, parts};
  }
};

}  // namespace veltrane::ui
