// SPDX-License-Identifier: GPL-3.0-or-later
// TGLFreeForm: a part instance, a scene object that owns mesh objects read from a file.
#pragma once

#include <cstdint>
#include <string>

#include "scene/affine_vector_list.h"
#include "scene/material.h"
#include "scene/mesh_object.h"
#include "scene/scene_object.h"

namespace veltrane::scene {

enum class TMeshAutoCentering : std::uint8_t {
  macCenterX = 1,
  macCenterY = 2,
  macCenterZ = 4,
  macUseBarycenter = 8,
};

enum class TMeshNormalsOrientation { mnoDefault, mnoInvert };

class TGLFreeForm : public TGLBaseSceneObject {
 public:
  TGLFreeForm() = default;

  TGLMaterial Material{this};
  TMeshObjectList Meshes;
  std::uint8_t AutoCentering = 0;  // set of TMeshAutoCentering bits; empty
  TGLCoordinates3 AutoScaling{nullptr, 1, 1, 1, 0};
  bool UseMeshMaterials = true;
  TMeshNormalsOrientation NormalsOrientation = TMeshNormalsOrientation::mnoDefault;
};

// A new part instance owned by `root`, appended as its last child, with an empty mesh,
// Position (0, 0, 0), Scale (1, 1, 1) and its own default material.
TGLFreeForm& NewPartInstance(TGLSceneRootObject& root);

// The instance's triangles in local coordinates, three entries a triangle: every visible mesh
// object in list order. The list is the caller's.
TAffineVectorList CollectTriangles(const TGLFreeForm& instance);

}  // namespace veltrane::scene
