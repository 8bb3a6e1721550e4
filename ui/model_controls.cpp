// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/model_controls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QSettings>

#include "formats/solid_stl.h"
#include "formats/three_mf.h"
#include "ui/modal_dialog.h"
#include "ui/plate_options_dialog.h"

namespace veltrane::ui {
namespace {

constexpr char kGroup[] = "SolidPlate";

QSettings Settings() { return QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")); }

QFont SmallFont() {
  QFont font(QStringLiteral("Roboto"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  return font;
}

}  // namespace

ModelControls::ModelControls(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ModelControls"));
  setGeometry(kModelControlsLeft, kModelControlsTop, 194, 23);

  m_model = new QComboBox(this);
  m_model->setObjectName(QStringLiteral("ModelBox"));
  m_model->setAccessibleName(QStringLiteral("Model"));
  m_model->addItem(QStringLiteral("Tiles"), QString());
  for (const plate::SizePreset& preset : plate::SizePresets()) {
    const QString name = QString::fromStdString(preset.Name);
    m_model->addItem(QStringLiteral("Solid, %1").arg(name), name);
    m_model->setItemData(m_model->count() - 1,
                         QStringLiteral("Solid plate, %1 size: %2").arg(name, QString::fromStdString(preset.Source)),
                         Qt::ToolTipRole);
  }
  // Only the text field takes the Tab key; the label's Alt+M reaches the choice.
  m_model->setFocusPolicy(Qt::ClickFocus);
  m_model->setFont(SmallFont());
  m_model->setGeometry(46, 1, 148, 21);

  m_label = new QLabel(QStringLiteral("&Model:"), this);
  m_label->setObjectName(QStringLiteral("ModelLabel"));
  m_label->setFont(SmallFont());
  m_label->setBuddy(m_model);
  m_label->setGeometry(0, 1, 44, 21);

  QSettings settings = Settings();
  settings.beginGroup(QLatin1String(kGroup));
  const int index = m_model->findData(settings.value(QStringLiteral("Model")).toString());
  m_model->setCurrentIndex(index > 0 ? index : 0);
  const plate::PlateOptions defaults;
  m_options.Margin = settings.value(QStringLiteral("Margin"), defaults.Margin).toDouble();
  m_options.Base = settings.value(QStringLiteral("Base"), defaults.Base).toDouble();
  m_options.CornerRadius = settings.value(QStringLiteral("CornerRadius"), 0.0).toDouble();
  m_options.HoleDiameter = settings.value(QStringLiteral("HoleDiameter"), 0.0).toDouble();
  m_options.CornerCut = settings.value(QStringLiteral("CornerCut"), false).toBool();
  m_options.Shape = settings.value(QStringLiteral("DotShape")).toString() == QLatin1String("cone")
                        ? plate::DotShape::Cone
                        : plate::DotShape::Dome;
  settings.endGroup();
  if (const auto size = plate::FindSizePreset(m_model->currentData().toString().toStdString())) {
    m_options.Size = *size;
  }

  connect(m_model, &QComboBox::currentIndexChanged, this, [this] {
    if (const auto size = plate::FindSizePreset(m_model->currentData().toString().toStdString())) {
      m_options.Size = *size;
    }
    Store();
    emit Changed();
  });

  // The choice's popup list is made now, so that it too stays out of the Tab chain.
  m_model->view();
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->focusPolicy() & Qt::TabFocus) child->setFocusPolicy(Qt::ClickFocus);
  }
}

bool ModelControls::Solid() const { return m_model->currentIndex() > 0; }

void ModelControls::EditPlateOptions() {
  PlateOptionsDialog dialog(m_options, window());
  if (ExecModal(dialog) != QDialog::Accepted) return;
  m_options = dialog.Options(m_options);
  Store();
  emit Changed();
}

void ModelControls::Store() const {
  QSettings settings = Settings();
  settings.beginGroup(QLatin1String(kGroup));
  settings.setValue(QStringLiteral("Model"), m_model->currentData().toString());
  settings.setValue(QStringLiteral("Margin"), m_options.Margin);
  settings.setValue(QStringLiteral("Base"), m_options.Base);
  settings.setValue(QStringLiteral("CornerRadius"), m_options.CornerRadius);
  settings.setValue(QStringLiteral("HoleDiameter"), m_options.HoleDiameter);
  settings.setValue(QStringLiteral("CornerCut"), m_options.CornerCut);
  settings.setValue(QStringLiteral("DotShape"),
                    m_options.Shape == plate::DotShape::Cone ? QStringLiteral("cone") : QStringLiteral("dome"));
  settings.endGroup();
}

QStringList SolidSaveFilters() {
  return {QStringLiteral("3MF print-ready (*.3mf)"), QStringLiteral("Binary STL (*.stl)")};
}

void WriteSolid(const QString& fileName, const scene::IndexedMesh& mesh, const std::string& title) {
  const std::string path = QFile::encodeName(fileName).toStdString();
  if (fileName.endsWith(QLatin1String(".3mf"), Qt::CaseInsensitive)) {
    formats::WriteThreeMf(path, mesh, title);
  } else {
    formats::WriteBinaryStl(path, mesh);
  }
}

}  // namespace veltrane::ui
