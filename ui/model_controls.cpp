// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/model_controls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QSettings>
#include <QTimer>

#include <cstring>
#include <stdexcept>

#include "plate/plate_fit.h"
#include "ui/event_dispatch.h"
#include "ui/modal_dialog.h"
#include "ui/plate_options_dialog.h"

namespace veltrane::ui {
namespace {

QSettings Settings() { return QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")); }

constexpr char kSignPrefix[] = "sign:";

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
  m_model->setAccessibleName(tr("Model"));
  m_model->addItem(tr("Tiles"), QString());
  for (const plate::SizePreset& preset : plate::SizePresets()) {
    const QString name = QString::fromStdString(preset.Name);
    m_model->addItem(tr("Solid, %1").arg(name), name);
    m_model->setItemData(m_model->count() - 1,
                         tr("Solid plate, %1 size: %2").arg(name, QString::fromStdString(preset.Source)),
                         Qt::ToolTipRole);
  }
  // Kept as "sign:ada": a program that knows no signs finds no such preset and starts on tiles.
  for (const plate::SizePreset& preset : plate::SizePresets()) {
    const QString name = QString::fromStdString(preset.Name);
    m_model->addItem(tr("Sign, %1").arg(name), QString::fromLatin1(kSignPrefix) + name);
    m_model->setItemData(m_model->count() - 1,
                         tr("Sign: raised capitals above braille of the %1 size (%2)")
                             .arg(name, QString::fromStdString(preset.Source)),
                         Qt::ToolTipRole);
  }
  // Only the text field takes the Tab key; the label's Alt+M reaches the choice.
  m_model->setFocusPolicy(Qt::ClickFocus);
  m_model->setFont(SmallFont());
  m_model->setGeometry(46, 1, 148, 21);

  m_label = new QLabel(tr("&Model:"), this);
  m_label->setObjectName(QStringLiteral("ModelLabel"));
  m_label->setFont(SmallFont());
  m_label->setBuddy(m_model);
  m_label->setGeometry(0, 1, 44, 21);

  QSettings settings = Settings();
  const int index = m_model->findData(settings.value(QStringLiteral("SolidPlate/Model")).toString());
  m_model->setCurrentIndex(index > 0 ? index : 0);
  QStringList resets;
  m_choices = LoadPlateChoices(Preset(), &resets);
  if (!resets.isEmpty()) {
    // Kept, they would refuse every plate at every start: reset, and said once the window is up.
    const std::runtime_error shown(resets.join(QLatin1Char(' ')).toStdString());
    QTimer::singleShot(0, this, [shown] { Dispatch([&shown] { throw shown; }); });
  }

  connect(m_model, &QComboBox::currentIndexChanged, this, [this] {
    // The new preset's sizes, with the ones the user changed; one of those that makes no plate
    // with the new preset is reset, and said.
    QStringList changed;
    m_choices.Options = LoadPlateChoices(Preset(), &changed).Options;
    Store();
    emit Changed();
    if (!changed.isEmpty()) {
      Dispatch([&changed] { throw std::runtime_error(changed.join(QLatin1Char(' ')).toStdString()); });
    }
  });

  // The choice's popup list is made now, so that it too stays out of the Tab chain.
  m_model->view();
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->focusPolicy() & Qt::TabFocus) child->setFocusPolicy(Qt::ClickFocus);
  }
}

bool ModelControls::Solid() const { return m_model->currentIndex() > 0 && !Sign(); }

bool ModelControls::Sign() const { return m_model->currentData().toString().startsWith(QLatin1String(kSignPrefix)); }

const plate::SizePreset& ModelControls::Preset() const {
  QString data = m_model->currentData().toString();
  if (data.startsWith(QLatin1String(kSignPrefix))) data.remove(0, static_cast<int>(std::strlen(kSignPrefix)));
  const std::string name = data.toStdString();
  for (const plate::SizePreset& preset : plate::SizePresets()) {
    if (preset.Name == name) return preset;
  }
  return plate::SizePresets().front();  // the tiles: ada
}

void ModelControls::EditPlateOptions(std::int64_t rows) {
  PlateOptionsDialog dialog(m_choices, Preset(),
                            [rows](const plate::PlateOptions& options) {
                              plate::CheckPlateFits(options, rows);
                            },
                            window());
  if (ExecModal(dialog) != QDialog::Accepted) return;
  m_choices = dialog.Choices();
  Store();
  emit Changed();
}

void ModelControls::Store() const {
  QSettings settings = Settings();
  settings.setValue(QStringLiteral("SolidPlate/Model"), m_model->currentData().toString());
  settings.sync();
  StorePlateChoices(m_choices, Preset());
}

}  // namespace veltrane::ui
