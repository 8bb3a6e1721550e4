/*
 * Compiles a vertex and a fragment shader into the given program, fixes the attribute locations
 * and links it, stopping at the first step that fails with a warning that carries the program's
 * log.
 */
#include "ui/shader_program.h"

#include <QtDebug>

namespace veltrane::ui {

bool BuildProgram(QOpenGLShaderProgram& program, const char* name, const QByteArray& vertex,
                  const QByteArray& fragment,
                  std::initializer_list<std::pair<const char*, GLuint>> attributes) {
  if (!program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertex)) {
    qWarning("Preview: the %s vertex shader does not compile: %s", name, qPrintable(program.log()));
    return false;
  }
  if (!program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment)) {
    qWarning("Preview: the %s fragment shader does not compile: %s", name,
             qPrintable(program.log()));
    return false;
  }
  // Locations take effect at the next link, so they must be bound before it.
  for (const auto& [attribute, slot] : attributes) program.bindAttributeLocation(attribute, slot);
  if (!program.link()) {
    qWarning("Preview: the %s program does not link: %s", name, qPrintable(program.log()));
    return false;
  }
  return true;
}

}  // namespace veltrane::ui
