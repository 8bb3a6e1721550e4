// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog of the solid plate's options, in sections: the braille size (the preset's dot
// sizes and pitches, each of which may be changed), the plate (margin, base, corners, hole,
// corner cut, dot shape), the printer (its bed) and the sign (its print text, the letters'
// height, depth, font and alignment). Every value is checked as it is typed: what is wrong is
// said under the field, and OK is refused while a value is.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

#include "plate/plate_options.h"
#include "ui/plate_settings.h"
#include "ui/print_section.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace veltrane::ui {

class PlateOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Throws plate::EPlateValue, naming the value, when the options make no plate.
  using Check = std::function<void(const plate::PlateOptions&)>;

  // Shows `choices`; `preset` is the braille size they start from, which Reset to preset brings
  // back; `check` judges every value as it is typed.
  PlateOptionsDialog(const PlateChoices& choices, const plate::SizePreset& preset, Check check,
                     QWidget* parent);

  // The values as they stand.
  PlateChoices Choices() const;
  // Whether they are accepted: OK is enabled.
  bool Acceptable() const { return m_acceptable; }

  // Refused while a value is.
  void accept() override;

 private:
  struct Field {
    PlateField Id;
    QDoubleSpinBox* Box;
    QLabel* Message;  // what is wrong with the value, under the field
  };

  QGroupBox* BrailleSizeSection();
  QGroupBox* PlateSection();
  QGroupBox* PrinterSection();
  QGroupBox* SignSection();
  // Checks the sign's values; whether they are refused.
  bool CheckSignValues();
  // Opens and checks the font file typed or chosen; an empty field is the default font, found
  // when a sign is converted.
  void CheckFontFile();
  void ChooseFontFile();
  // A millimetre field with its message row under it, added to `form`.
  QDoubleSpinBox* AddField(QFormLayout* form, PlateField id, const QString& label,
                           const QString& note = {}, const QString& zeroText = {});
  void ShowChoices(const PlateChoices& choices);
  void ResetToPreset();
  // Checks the values; `edited` is the field just changed, under which a message about it goes.
  void CheckValues(std::optional<PlateField> edited);
  void ShowMessage(const Field& field, const QString& message);
  // The message under `field`, for the eye and, in its description, for a screen reader.
  static void ShowMessage(QWidget* field, QLabel* label, const QString& message);

  plate::SizePreset m_preset;
  Check m_check;
  std::vector<Field> m_fields;
  QCheckBox* m_cornerCut = nullptr;
  QComboBox* m_dotShape = nullptr;
  PrintSection* m_print = nullptr;
  QDoubleSpinBox* m_bedWidth = nullptr;
  QDoubleSpinBox* m_bedDepth = nullptr;
  QPlainTextEdit* m_printText = nullptr;
  // A sign's millimetre field and the message under it.
  struct SignField {
    QDoubleSpinBox* Box = nullptr;
    QLabel* Message = nullptr;
  };
  SignField m_letterHeight;
  SignField m_letterDepth;
  QLabel* m_letterNote = nullptr;  // a value built with a warning (letters below the sign height)
  QLineEdit* m_font = nullptr;
  QLabel* m_fontMessage = nullptr;
  bool m_fontRefused = false;
  QComboBox* m_align = nullptr;
  QLabel* m_otherMessage = nullptr;  // a refusal that names no field
  QPushButton* m_ok = nullptr;
  bool m_acceptable = true;
};

}  // namespace veltrane::ui
