// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/material.h"

#include "scene/scene_object.h"

namespace veltrane::scene {

// Stores named materials and changes which one an object refers to, telling the object's owner
// after each change. Entries are held by pointer, so growing the library moves none of them.
TGLLibMaterial& TGLMaterialLibrary::Add(const std::string& name) {
  m_materials.push_back(std::make_unique<TGLLibMaterial>());
  m_materials.back()->Name = name;
  return *m_materials.back();
}

const TGLLibMaterial* TGLMaterialLibrary::Find(const std::string& name) const {
  for (const auto& material : m_materials) {
    // Add accepts a name twice; the one added first is found.
    if (material->Name == name) return material.get();
  }
  return nullptr;
}

void TGLMaterial::SetMaterialLibrary(TGLMaterialLibrary* library) {
  m_library = library;
  if (m_owner) m_owner->StructureChanged();
}

void TGLMaterial::SetLibMaterialName(const std::string& name) {
  m_name = name;
  if (m_owner) m_owner->StructureChanged();
}

}  // namespace veltrane::scene
