// SPDX-License-Identifier: GPL-3.0-or-later
// The small dialog of the solid plate's options: margin, base, rounded corners, hole, corner
// cut and dot shape.
#pragma once

#include <QDialog>

#include "plate/plate_options.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace veltrane::ui {

class PlateOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows `options`' plate values (the braille size is not edited here).
  PlateOptionsDialog(const plate::PlateOptions& options, QWidget* parent);

  // `base` with the dialog's values in place of its plate values.
  plate::PlateOptions Options(plate::PlateOptions base) const;

 private:
  QDoubleSpinBox* m_margin;
  QDoubleSpinBox* m_base;
  QDoubleSpinBox* m_cornerRadius;
  QDoubleSpinBox* m_hole;
  QCheckBox* m_cornerCut;
  QComboBox* m_dotShape;
};

}  // namespace veltrane::ui
