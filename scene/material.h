// SPDX-License-Identifier: GPL-3.0-or-later
// Materials: a library of named materials, and the material reference each object holds.
// Pure data; how a material is drawn is the renderer's business.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace veltrane::scene {

class TGLBaseSceneObject;

// RGBA, each 0 to 1.
struct TGLColor {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const TGLColor&, const TGLColor&) = default;
};

// A colour given as 0 to 255 values.
constexpr TGLColor ColorFromBytes(int r, int g, int b, int a = 255) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// The cel shader's settings, shared by the materials that use it.
struct TGLCelShader {
  bool Outlines = true;
  float OutlineWidth = 2.0f;
  TGLColor OutlineColor{0, 0, 0, 1};
};

struct TGLLibMaterial {
  std::string Name;
  TGLColor FrontAmbient{0.2f, 0.2f, 0.2f, 1};
  TGLColor FrontDiffuse{0.8f, 0.8f, 0.8f, 1};
  TGLColor BackAmbient{0.2f, 0.2f, 0.2f, 1};
  TGLColor BackDiffuse{0.8f, 0.8f, 0.8f, 1};
  const TGLCelShader* Shader = nullptr;  // not owned
};

class TGLMaterialLibrary {
 public:
  // Adds a material with default colours; the reference stays valid for the library's life.
  TGLLibMaterial& Add(const std::string& name);
  // The material of that name, or null.
  const TGLLibMaterial* Find(const std::string& name) const;

 private:
  std::vector<std::unique_ptr<TGLLibMaterial>> m_materials;
};

// The material of one scene object: a reference to a library (not owned) and a name in it.
class TGLMaterial {
 public:
  explicit TGLMaterial(TGLBaseSceneObject* owner) : m_owner(owner) {}

  TGLMaterialLibrary* MaterialLibrary() const { return m_library; }
  const std::string& LibMaterialName() const { return m_name; }
  void SetMaterialLibrary(TGLMaterialLibrary* library);
  void SetLibMaterialName(const std::string& name);

  // The library material this object draws with, or null for its own default material.
  const TGLLibMaterial* LibMaterial() const {
    return m_library ? m_library->Find(m_name) : nullptr;
  }

 private:
  TGLBaseSceneObject* m_owner;
  TGLMaterialLibrary* m_library = nullptr;
  std::string m_name;
};

}  // namespace veltrane::scene
