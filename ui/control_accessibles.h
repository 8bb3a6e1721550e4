// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology learns of two stock controls where Qt's own interfaces fall short:
// a choice is named by its label (Qt names it by its current entry on Linux) with its entry as
// its value and text; the braille panel's rows are read-only text (Qt offers a read-only text
// box as editable text).
#pragma once

class QAccessibleInterface;
class QComboBox;

namespace veltrane::ui {

class BrailleTextView;

// A choice that cannot be typed into: named by its accessible name, else by its label (the
// QLabel whose buddy it is, without its & and its colon); its current entry is its value and
// its text; its list is its one child; Press and ShowMenu open and close the list. Nullptr for
// an editable choice, which Qt's interface serves.
QAccessibleInterface* MakeChoiceAccessible(QComboBox* choice);

// The braille rows: role text, read-only, multi-line, with their text, caret and selection.
QAccessibleInterface* MakeBrailleTextAccessible(BrailleTextView* view);

}  // namespace veltrane::ui
