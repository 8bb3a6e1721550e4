// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/shader_program.h"

#include <QtDebug>

namespace veltrane::preview {

namespace {

// Attribute locations take effect at the next link, so they are bound before it; binding them
// afterwards would leave the old ones in force.
bool Link(QOpenGLShaderProgram& program, const char* name,
          std::initializer_list<std::pair<const char*, GLuint>> attributes) {
  for (const auto& [attribute, slot] : attributes) program.bindAttributeLocation(attribute, slot);
  if (!program.link()) {
    qWarning("Preview: the %s program does not link: %s", name, qPrintable(program.log()));
    return false;
  }
  return true;
}

// Compiles one stage and adds it to the program. A failure is logged with the stage's name, since
// the program's name alone wouldn't tell which source is wrong.
bool AddStage(QOpenGLShaderProgram& program, const char* name, QOpenGLShader::ShaderType type,
              const char* stage, const QByteArray& source) {
  if (program.addShaderFromSourceCode(type, source)) return true;
  qWarning("Preview: the %s %s shader does not compile: %s", name, stage,
           qPrintable(program.log()));
  return false;
}

}  // namespace

// The chain stops at the first failure, so a stage that doesn't compile gives one warning and no
// link is tried.
bool BuildProgram(QOpenGLShaderProgram& program, const char* name, const QByteArray& vertex,
                  const QByteArray& fragment,
                  std::initializer_list<std::pair<const char*, GLuint>> attributes) {
  return AddStage(program, name, QOpenGLShader::Vertex, "vertex", vertex) &&
         AddStage(program, name, QOpenGLShader::Fragment, "fragment", fragment) &&
         Link(program, name, attributes);
}

bool BuildProgram(QOpenGLShaderProgram& program, const char* name, const QByteArray& vertex,
                  const QByteArray& geometry, const QByteArray& fragment,
                  std::initializer_list<std::pair<const char*, GLuint>> attributes) {
  // Asked before any stage is added, so a context without geometry shaders gets this plain message
  // instead of a compile log.
  if (!QOpenGLShader::hasOpenGLShaders(QOpenGLShader::Geometry)) {
    qWarning("Preview: the %s program needs geometry shaders, which this GL lacks", name);
    return false;
  }
  return AddStage(program, name, QOpenGLShader::Vertex, "vertex", vertex) &&
         AddStage(program, name, QOpenGLShader::Geometry, "geometry", geometry) &&
         AddStage(program, name, QOpenGLShader::Fragment, "fragment", fragment) &&
         Link(program, name, attributes);
}

// GLSL wants #version ahead of everything but comments and blank space, so the define can't go on
// top. "#version 330\nvoid main() {}" with "A 1" gets "#define A 1" as its second line.
QByteArray WithDefine(const QByteArray& source, const QByteArray& define) {
  const qsizetype end = source.indexOf('\n');
  // A source of one line has no line end to insert after, so one is added first.
  if (end < 0) return source + "\n#define " + define + "\n";
  return source.left(end + 1) + "#define " + define + "\n" + source.mid(end + 1);
}

}  // namespace veltrane::preview
