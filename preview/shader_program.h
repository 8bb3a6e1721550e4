// SPDX-License-Identifier: GPL-3.0-or-later
// BuildProgram: compiles and links one of the preview's GLSL programs, with its attribute slots
// fixed before the link so that the buffers feeding it can use them by number.
//
// Needs the program's GL context current. On any compile or link error it logs the program's
// log with qWarning (naming the program by `name`) and returns false; the program is then not
// to be bound.
#pragma once

#include <QByteArray>
#include <QOpenGLShaderProgram>

#include <initializer_list>
#include <utility>

namespace veltrane::preview {

bool BuildProgram(QOpenGLShaderProgram& program, const char* name, const QByteArray& vertex,
                  const QByteArray& fragment,
                  std::initializer_list<std::pair<const char*, GLuint>> attributes);
// The same with a geometry stage between the two.
bool BuildProgram(QOpenGLShaderProgram& program, const char* name, const QByteArray& vertex,
                  const QByteArray& geometry, const QByteArray& fragment,
                  std::initializer_list<std::pair<const char*, GLuint>> attributes);

// `source` with `#define define` after its first line (the #version line).
QByteArray WithDefine(const QByteArray& source, const QByteArray& define);

}  // namespace veltrane::preview
