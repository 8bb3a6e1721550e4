// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plate_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace veltrane::ui {
namespace {

QDoubleSpinBox* MakeMillimetres(QWidget* parent, const char* name, double minimum, double value,
                                const QString& zeroText = {}) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(minimum, 100.0);
  box->setDecimals(2);
  box->setSingleStep(0.5);
  box->setSuffix(QStringLiteral(" mm"));
  if (!zeroText.isEmpty()) box->setSpecialValueText(zeroText);
  box->setValue(value);
  return box;
}

}  // namespace

PlateOptionsDialog::PlateOptionsDialog(const plate::PlateOptions& options, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("PlateOptionsDialog"));
  setWindowTitle(QStringLiteral("Plate options"));
  m_margin = MakeMillimetres(this, "Margin", 0.5, options.Margin);
  m_base = MakeMillimetres(this, "Base", 0.4, options.Base);
  m_cornerRadius = MakeMillimetres(this, "CornerRadius", 0.0, options.CornerRadius, QStringLiteral("Square"));
  m_hole = MakeMillimetres(this, "Hole", 0.0, options.HoleDiameter, QStringLiteral("None"));
  m_cornerCut = new QCheckBox(QStringLiteral("Cut the top-right corner (shows which way up)"), this);
  m_cornerCut->setObjectName(QStringLiteral("CornerCut"));
  m_cornerCut->setChecked(options.CornerCut);
  m_dotShape = new QComboBox(this);
  m_dotShape->setObjectName(QStringLiteral("DotShape"));
  m_dotShape->addItem(QStringLiteral("Dome (print flat)"));
  m_dotShape->addItem(QStringLiteral("Rounded cone (print upright)"));
  m_dotShape->setCurrentIndex(options.Shape == plate::DotShape::Cone ? 1 : 0);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Margin:"), m_margin);
  form->addRow(QStringLiteral("&Base:"), m_base);
  form->addRow(QStringLiteral("Corner &radius:"), m_cornerRadius);
  form->addRow(QStringLiteral("&Hole diameter:"), m_hole);
  form->addRow(QString(), m_cornerCut);
  form->addRow(QStringLiteral("&Dots:"), m_dotShape);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("Buttons"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

plate::PlateOptions PlateOptionsDialog::Options(plate::PlateOptions base) const {
  base.Margin = m_margin->value();
  base.Base = m_base->value();
  base.CornerRadius = m_cornerRadius->value();
  base.HoleDiameter = m_hole->value();
  base.CornerCut = m_cornerCut->isChecked();
  base.Shape = m_dotShape->currentIndex() == 1 ? plate::DotShape::Cone : plate::DotShape::Dome;
  return base;
}

}  // namespace veltrane::ui
