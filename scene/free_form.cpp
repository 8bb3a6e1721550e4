// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/free_form.h"

#include <memory>

namespace veltrane::scene {

// Makes part instances under the scene root and gathers an instance's triangles into one list.
TGLFreeForm& NewPartInstance(TGLSceneRootObject& root) {
  return root.AddChild(std::make_unique<TGLFreeForm>());
}

TAffineVectorList CollectTriangles(const TGLFreeForm& instance) {
  TAffineVectorList result;
  for (int i = 0; i < instance.Meshes.Count(); ++i) {
    const TMeshObject& mesh = instance.Meshes[i];
    // Only the mesh object's flag counts here, not the instance's own Visible.
    if (!mesh.Visible) continue;
    result.AddList(mesh.ExtractTriangles());
  }
  return result;
}

}  // namespace veltrane::scene
