// SPDX-License-Identifier: GPL-3.0-or-later
// The window's "Model:" choice: the tiles plate (the default), or the solid plate or a sign in
// one of the braille size presets, and their options, edited in the plate options dialog
// (EditPlateOptions, which the window's Plate options button opens; it may be set before the
// solid is chosen). Every choice is kept in the settings (QSettings "Quorvel"/"Veltrane", group
// "SolidPlate"); kept values that make no plate are reset at start and said in an error box.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>

#include "plate/plate_options.h"
#include "ui/plate_settings.h"

class QComboBox;
class QLabel;

namespace veltrane::ui {

// Where the choice sits in the header bar (its parent): right of the title, clear of it.
inline constexpr int kModelControlsLeft = 604;
inline constexpr int kModelControlsTop = 9;

class ModelControls : public QWidget {
  Q_OBJECT

 public:
  // Reads the last choices from the settings.
  explicit ModelControls(QWidget* parent);

  // The solid plate is chosen (one of "Solid, ...").
  bool Solid() const;
  // A sign is chosen (one of "Sign, ..."): raised letters above the braille.
  bool Sign() const;
  // The sign's letters as the dialog set them.
  plate::SignOptions SignOptions() const { return m_choices.Sign; }
  // The preset chosen (ada for the tiles) with the sizes and plate options of the dialog.
  plate::PlateOptions Options() const { return m_choices.Options; }
  const plate::SizePreset& Preset() const;
  sheet::Footprint Bed() const { return m_choices.Bed; }
  // The colours and the standard of the dialog's printing section.
  PrintChoices Print() const { return m_choices.Print; }

  // Opens the plate options dialog, which checks the values against a plate of `rows` rows;
  // OK keeps its values (and announces a change).
  void EditPlateOptions(std::int64_t rows = 1);

 signals:
  // The model, the preset or a plate option changed.
  void Changed();

 private:
  void Store() const;

  QLabel* m_label;
  QComboBox* m_model;
  PlateChoices m_choices;
};

}  // namespace veltrane::ui
