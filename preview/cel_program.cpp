// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/cel_program.h"

#include "preview/shader_program.h"

namespace veltrane::preview {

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

scene::TMatrix4f ObjectWorld(const ObjectData& data) {
  scene::TMatrix4f world = scene::IdentityMatrix();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) world[r][c] = data[static_cast<std::size_t>(r * 3 + c)];
  }
  return world;
}

bool CelProgram::Build(const ShaderSources& sources) {
  if (!BuildProgram(m_program, "cel", sources.CelVertex, sources.CelFragment,
                    {{"aPosition", kPosition},
                     {"aNormal", kNormal},
                     {"aRow0", kRow0},
                     {"aRow1", kRow0 + 1},
                     {"aRow2", kRow0 + 2},
                     {"aRow3", kRow0 + 3},
                     {"aLight", kLight}})) {
    return false;
  }
  m_viewProjection = m_program.uniformLocation("uViewProjection");
  m_color = m_program.uniformLocation("uColor");
  m_ramp = m_program.uniformLocation("uRamp");
  return true;
}

}  // namespace veltrane::preview
