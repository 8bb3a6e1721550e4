// SPDX-License-Identifier: GPL-3.0-or-later
// The window's "Model:" choice: the tiles plate (the default) or the solid plate in one of the
// braille size presets, and the solid plate's options, edited in the plate options dialog
// (EditPlateOptions, which the window's Plate options button opens; it may be set before the
// solid is chosen). Every choice is kept in the settings (QSettings "Quorvel"/"Veltrane", group
// "SolidPlate").
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>

#include "plate/plate_options.h"
#include "scene/indexed_mesh.h"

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

  bool Solid() const;
  // The preset chosen (ada for the tiles) with the plate options of the dialog.
  plate::PlateOptions Options() const { return m_options; }

  // Opens the plate options dialog; OK keeps its values (and announces a change).
  void EditPlateOptions();

 signals:
  // The model, the preset or a plate option changed.
  void Changed();

 private:
  void Store() const;

  QLabel* m_label;
  QComboBox* m_model;
  plate::PlateOptions m_options;
};

// The save dialog's filters for the solid plate: 3MF first, then binary STL.
QStringList SolidSaveFilters();

// Writes the solid as 3MF when `fileName` ends in ".3mf" (any case), else as binary STL; through
// the atomic writer. Throws files::EInOutError.
void WriteSolid(const QString& fileName, const scene::IndexedMesh& mesh, const std::string& title);

}  // namespace veltrane::ui
