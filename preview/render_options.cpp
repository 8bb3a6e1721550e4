// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/render_options.h"

#include <QFile>
#include <QString>
#include <QtDebug>

namespace veltrane::preview {
namespace {

// Loads the eight GLSL sources from Qt resources, each through one helper that logs a failed open
// and returns an empty array instead of stopping, so the other sources are still read.
QByteArray ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("Preview: cannot read shader %s", qPrintable(path));
    return {};
  }
  return file.readAll();
}

}  // namespace

ShaderSources ShaderSources::FromResources() {
  // The values are matched by position, so their order must follow the members of ShaderSources.
  return {ReadResource(QStringLiteral(":/shaders/cel.vert")),
          ReadResource(QStringLiteral(":/shaders/cel.frag")),
          ReadResource(QStringLiteral(":/shaders/sprite.vert")),
          ReadResource(QStringLiteral(":/shaders/sprite.frag")),
          ReadResource(QStringLiteral(":/shaders/outline.vert")),
          ReadResource(QStringLiteral(":/shaders/outline.frag")),
          ReadResource(QStringLiteral(":/shaders/silhouette.vert")),
          ReadResource(QStringLiteral(":/shaders/silhouette.geom"))};
}

}  // namespace veltrane::preview
