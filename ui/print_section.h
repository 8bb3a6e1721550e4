// SPDX-License-Identifier: GPL-3.0-or-later
// The plate options dialog's section on printing and mounting: two colours and their buttons,
// how the plate lies on the bed, the screw holes, the magnets' pockets and the sign standard a
// Convert checks the plate against.
#pragma once

#include <QGroupBox>

#include <functional>
#include <optional>

#include "plate/plate_options.h"
#include "ui/print_settings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;

namespace veltrane::ui {

class PrintSection : public QGroupBox {
  Q_OBJECT

 public:
  explicit PrintSection(QWidget* parent);

  // Shows the orientation, screws and magnets of `options` and the rest of `choices`.
  void Show(const plate::PlateOptions& options, const PrintChoices& choices);
  // Sets the orientation, screws, magnets and RaisedApart of `options`; the rest.
  void Apply(plate::PlateOptions& options) const;
  PrintChoices Choices() const;

  // How a colour button chooses its colour: by default a colour dialog over the window, which
  // returns nothing when it is cancelled (tests hand in their own).
  using ColourChooser = std::function<std::optional<job::Colour>(const job::Colour& current, const QString& title)>;
  void SetColourChooser(ColourChooser chooser) { m_chooser = std::move(chooser); }

 signals:
  // A value changed.
  void Changed();
  // The orientation changed: a standing plate takes rounded cones, a flat one domes.
  void StandingChanged(bool standing);

 private:
  void ChooseColour(QPushButton* button, job::Colour& colour, const QString& title);
  void ShowColour(QPushButton* button, const job::Colour& colour, const QString& part);
  void ShowEnabled();

  QCheckBox* m_twoColours;
  QPushButton* m_plateColourButton;
  QPushButton* m_raisedColourButton;
  QComboBox* m_orientation;
  QComboBox* m_screws;
  QDoubleSpinBox* m_screwDiameter;
  QCheckBox* m_magnets;
  QDoubleSpinBox* m_magnetDiameter;
  QDoubleSpinBox* m_magnetHeight;
  QComboBox* m_standard;
  job::Colour m_plateColour, m_raisedColour;
  ColourChooser m_chooser;
};

}  // namespace veltrane::ui
