// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/cel_program.h"

#include "preview/shader_program.h"

namespace veltrane::preview {

// Packs an object's placement and light into 15 floats and runs the two shader variants that take
// them. Entries 0 to 11 are the matrix rows without their last column, 12 to 14 the light taken
// into object coordinates. Build has to succeed first; Bind then sets the view, and Use switches
// variant, passing that view on if the variant has not had it yet.
ObjectData MakeObjectData(const scene::TMatrix4f& world, const QVector3D& lightWorld) {
  ObjectData data{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) data[static_cast<std::size_t>(r * 3 + c)] = world[r][c];
  }
  const outline::Point3 light = outline::WorldToObject(world, {lightWorld.x(), lightWorld.y(), lightWorld.z()});
  data[12] = light[0];
  data[13] = light[1];
  data[14] = light[2];
  return data;
}

// The round trip gives back the same matrix only if its last column was 0, 0, 0, 1.
scene::TMatrix4f ObjectWorld(const ObjectData& data) {
  scene::TMatrix4f world = scene::IdentityMatrix();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) world[r][c] = data[static_cast<std::size_t>(r * 3 + c)];
  }
  return world;
}

bool CelProgram::BuildVariant(Variant& variant, const char* name, const QByteArray& vertex,
                              const QByteArray& fragment) {
  if (!BuildProgram(variant.Program, name, vertex, fragment,
                    {{"aPosition", kPosition},
                     {"aNormal", kNormal},
                     {"aRow0", kRow0},
                     {"aRow1", kRow0 + 1},
                     {"aRow2", kRow0 + 2},
                     {"aRow3", kRow0 + 3},
                     {"aLight", kLight}})) {
    return false;
  }
  variant.ViewProjection = variant.Program.uniformLocation("uViewProjection");
  variant.Color = variant.Program.uniformLocation("uColor");
  variant.Ramp = variant.Program.uniformLocation("uRamp");
  return true;
}

bool CelProgram::Build(const ShaderSources& sources) {
  if (!BuildVariant(m_perVertex, "cel", sources.CelVertex, sources.CelFragment)) return false;
  // A failure here is only remembered, since Use can fall back to the per-vertex program.
  m_perPixelBuilt = BuildVariant(m_perPixel, "per-pixel cel",
                                 WithDefine(sources.CelVertex, "PER_PIXEL"),
                                 WithDefine(sources.CelFragment, "PER_PIXEL"));
  return true;
}

void CelProgram::Use(Shading shading) {
  Variant* wanted = shading == Shading::PerPixel && m_perPixelBuilt ? &m_perPixel : &m_perVertex;
  m_current = wanted;
  wanted->Program.bind();
  // Uniforms belong to each program and are written to the bound one, so the bind comes first;
  // Stale limits this to one upload per Bind.
  if (wanted->Stale) {
    wanted->Program.setUniformValue(wanted->ViewProjection, m_viewProjection);
    wanted->Stale = false;
  }
}

}  // namespace veltrane::preview
