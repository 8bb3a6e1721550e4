// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology (screen readers and braille displays, through AT-SPI on Linux) learns
// about the window's own controls, and the texts the window gives it about the plate.
#pragma once

#include <QAccessible>
#include <QString>

#include <initializer_list>

#include "core/placed_cells.h"
#include "scene/indexed_mesh.h"

class QWidget;

namespace veltrane::ui {

// Installs, once per process (Qt keeps its accessibility factories process-wide), the
// interfaces of the controls that draw themselves: a PictureButton is a push button with a press
// action, a SliderKnob a slider with its value and range, a choice (QComboBox) is named by its
// label with its entry as value, the braille panel's rows are read-only text
// (control_accessibles.h), and a widget given a role by SetAccessibleRole takes that role (a
// QLabel's name is then its text).
void InstallAccessibleInterfaces();

// Gives `widget` the role `role` towards assistive technology. Call before the window is shown.
// A QLabel with a role keeps its text as its name, and Qt announces each new text as a change of
// that name, so a status bar's new text is heard without the focus moving to it.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

// Makes Tab run through `controls` in this order (Shift+Tab backwards); the last one's Tab goes
// round to the first.
void SetReadingOrder(std::initializer_list<QWidget*> controls);

// The 3D view's description of a converted plate: "Braille plate, 14 cells in 2 rows",
// "Braille plate, 1 cell in 1 row", "Empty Braille plate: the text gave no cells"; for a solid
// plate, "Solid Braille plate, 14 cells in 2 rows, 45.6 by 14.55 by 2.75 mm" (its bounding box);
// for a sign (`signLetters` its print lines), "Sign with raised letters "ROOM 101 / LAB" over
// braille, 14 cells in 2 rows, 120.5 by 74.6 by 2.8 mm".
QString PlateDescription(const core::PlacedCells& cells, const scene::IndexedMesh* solid = nullptr,
                         const QString* signLetters = nullptr);
// The view's description before the first conversion.
QString NoPlateDescription();

}  // namespace veltrane::ui
