// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plate_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "files/errors.h"
#include "plate/sign_options.h"
#include "ui/error_texts.h"
#include "ui/window_texts.h"

namespace veltrane::ui {
namespace {

// Millimetres with as many decimals as the value needs: "1.55 mm", "4 mm", "0.625 mm".
class MillimetreBox : public QDoubleSpinBox {
 public:
  // The box rounds to three decimals, so a thousandth of a millimetre is the finest step a value
  // can hold, while the arrows move it by 0.1. The bed's boxes lower both settings after
  // construction.
  explicit MillimetreBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setDecimals(3);
    setSingleStep(0.1);
    setSuffix(QStringLiteral(" mm"));
  }

  // Its editor, whose every change is seen, also a text that is no number yet (the box itself
  // tells only of numbers).
  QLineEdit* Editor() const { return lineEdit(); }

 protected:
  QString textFromValue(double value) const override {
    // The number is first written with all its decimals and then shortened: 1.55 becomes "1.550"
    // and then "1.55", and 4 becomes "4.000", then "4." and then "4". The suffix is not part of
    // this text; the spin box adds it itself.
    QString text = locale().toString(value, 'f', decimals());
    const QString point = locale().decimalPoint();
    // Zeros are cut only behind a decimal point. Without this test a box set to no decimals would
    // turn "10" into "1".
    if (text.contains(point)) {
      while (text.endsWith(QLatin1Char('0'))) text.chop(1);
      if (text.endsWith(point)) text.chop(point.size());
    }
    return text;
  }
};

QString Mm(double value) { return QString::fromStdString(plate::MmText(value)); }

const QColor kRefusedColour(176, 0, 32);
const QColor kNoteColour(112, 112, 112);

// Makes the small coloured texts beside and under the fields. The label belongs to `parent`, and
// for a message row that parent must be the section that holds the form, because ShowMessage finds
// the row through it.
QLabel* MakeNote(const QString& text, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QPalette palette = label->palette();
  // WindowText is the role a label draws its text with, so the rest of the palette stays that of
  // the parent.
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

// Builds the sections, fills them, connects the signals and then checks once, in that order. The
// section methods create the widgets that ShowChoices, Choices and CheckValues use without testing
// for null, so none of those three may run before the columns are complete.
PlateOptionsDialog::PlateOptionsDialog(const PlateChoices& choices,
                                       const plate::SizePreset& preset, Check check,
                                       QWidget* parent)
    : QDialog(parent), m_preset(preset), m_check(std::move(check)) {
  setObjectName(QStringLiteral("PlateOptionsDialog"));
  setWindowTitle(tr("Plate options"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("Buttons"));
  // Kept because CheckValues enables and disables this button with every check.
  m_ok = buttons->button(QDialogButtonBox::Ok);
  auto* reset = buttons->addButton(tr("Reset to preset"), QDialogButtonBox::ResetRole);
  reset->setObjectName(QStringLiteral("ResetToPreset"));
  reset->setToolTip(tr(
      "The preset's dot sizes and pitches, and a plain plate: margin 4 mm, base 2 mm, square "
      "corners, no hole, no corner cut, dome dots. The printer's bed, the sign's letters and "
      "the printing and mounting stay."));
  reset->setAccessibleDescription(reset->toolTip());
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(reset, &QPushButton::clicked, this, &PlateOptionsDialog::ResetToPreset);

  // Holds a refusal that belongs to no single field. It sits under both columns and is hidden
  // until CheckValues has such a text.
  m_otherMessage = MakeNote(QString(), kRefusedColour, this);
  m_otherMessage->setObjectName(QStringLiteral("OtherMessage"));
  m_otherMessage->setWordWrap(true);
  m_otherMessage->hide();

  // Two columns, read (and tabbed through) down the left one, then down the right one: the dots
  // and the printer, the plate and the sign's letters. In one, the dialog would be taller than
  // a laptop's screen.
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(BrailleSizeSection());
  left->addWidget(PrinterSection());
  m_print = new PrintSection(this);
  left->addWidget(m_print);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(PlateSection());
  right->addWidget(SignSection());
  right->addStretch(1);
  columns->addLayout(left);
  columns->addLayout(right);
  layout->addLayout(columns);
  layout->addWidget(m_otherMessage);
  layout->addWidget(buttons);

  // Filling comes before connecting, so no check runs on a half-filled dialog, and a standing
  // plate that was kept does not overwrite the dot shape that was kept with it.
  ShowChoices(choices);
  // A value set, and every text typed (a value set by the program leaves its editor silent).
  for (const Field& field : m_fields) {
    // The field's id goes along with the signal, so that a refusal naming two values can appear
    // under the one being edited. The controls further down pass no id.
    auto check = [this, id = field.Id] { CheckValues(id); };
    connect(field.Box, &QDoubleSpinBox::valueChanged, this, check);
    // The cast holds because AddField, the one place that fills m_fields, always makes a
    // MillimetreBox. The same is true of the bed's and the sign's boxes below.
    connect(static_cast<MillimetreBox*>(field.Box)->Editor(), &QLineEdit::textChanged, this, check);
  }
  connect(m_cornerCut, &QCheckBox::toggled, this, [this] { CheckValues(std::nullopt); });
  connect(m_dotShape, &QComboBox::currentIndexChanged, this, [this] { CheckValues(std::nullopt); });
  connect(m_print, &PrintSection::Changed, this, [this] { CheckValues(std::nullopt); });
  // Standing, the dots print best as rounded cones; lying flat, as domes.
  connect(m_print, &PrintSection::StandingChanged, this,
          [this](bool standing) { m_dotShape->setCurrentIndex(standing ? 1 : 0); });
  for (QDoubleSpinBox* side : {m_bedWidth, m_bedDepth, m_letterHeight.Box, m_letterDepth.Box}) {
    auto check = [this] { CheckValues(std::nullopt); };
    connect(side, &QDoubleSpinBox::valueChanged, this, check);
    connect(static_cast<MillimetreBox*>(side)->Editor(), &QLineEdit::textChanged, this, check);
  }
  // A font is opened when its name is complete, not at every key.
  connect(m_font, &QLineEdit::editingFinished, this, [this] { CheckFontFile(); });
  // This is also the first check of all the values: CheckFontFile ends in CheckValues, which sets
  // the state of OK before the dialog is shown.
  CheckFontFile();
}

QGroupBox* PlateOptionsDialog::BrailleSizeSection() {
  auto* section = new QGroupBox(tr("Braille size"), this);
  section->setObjectName(QStringLiteral("BrailleSizeSection"));
  auto* form = new QFormLayout(section);
  // Both texts go into one arg() call, which fills the places in a single pass, so a "%2" inside
  // the preset's name would stay as it is.
  auto* preset = new QLabel(tr("The %1 preset: %2.")
                                .arg(QString::fromStdString(m_preset.Name),
                                     QString::fromStdString(m_preset.Source)),
                            section);
  preset->setObjectName(QStringLiteral("PresetLabel"));
  preset->setWordWrap(true);
  form->addRow(preset);
  const QString name = QString::fromStdString(m_preset.Name);
  const plate::BrailleSize& size = m_preset.Size;
  // The grey note beside each box keeps the preset's value in sight after the box has been
  // changed. It is built from m_preset, not from the choices being shown.
  auto note = [&name](double value) { return QStringLiteral("%1: %2").arg(name, Mm(value)); };
  AddField(form, PlateField::DotDiameter, tr("Dot d&iameter:"), note(size.DotDiameter));
  AddField(form, PlateField::DotHeight, tr("Dot h&eight:"), note(size.DotHeight));
  AddField(form, PlateField::DotPitch, tr("Dot &pitch:"), note(size.DotPitch));
  AddField(form, PlateField::CellPitch, tr("&Cell pitch:"), note(size.CellPitch));
  AddField(form, PlateField::LinePitch, tr("&Line pitch:"), note(size.LinePitch));
  return section;
}

QGroupBox* PlateOptionsDialog::PlateSection() {
  auto* section = new QGroupBox(tr("Plate"), this);
  section->setObjectName(QStringLiteral("PlateSection"));
  auto* form = new QFormLayout(section);
  AddField(form, PlateField::Margin, tr("&Margin:"));
  AddField(form, PlateField::Base, tr("&Base:"));
  // Zero is the box's minimum, so the box shows the word "Square" in place of the number; the
  // value read back is still 0. The hole's "None" works the same way.
  AddField(form, PlateField::CornerRadius, tr("Corner &radius:"), {},
           tr("Square"));
  AddField(form, PlateField::HoleDiameter, tr("&Hole diameter:"), {},
           tr("None"));
  m_cornerCut = new QCheckBox(tr("Cut the top-right corner (shows which way up)"), section);
  m_cornerCut->setObjectName(QStringLiteral("CornerCut"));
  form->addRow(QString(), m_cornerCut);
  m_dotShape = new QComboBox(section);
  m_dotShape->setObjectName(QStringLiteral("DotShape"));
  // The positions carry meaning: 0 is the dome and 1 the cone in ShowChoices, in Choices and in
  // the StandingChanged connection. A new shape inserted before them would change what all three
  // select.
  m_dotShape->addItem(tr("Dome (print flat)"));
  m_dotShape->addItem(tr("Rounded cone (print upright)"));
  form->addRow(tr("&Dots:"), m_dotShape);
  return section;
}

QGroupBox* PlateOptionsDialog::PrinterSection() {
  auto* section = new QGroupBox(tr("Printer"), this);
  section->setObjectName(QStringLiteral("PrinterSection"));
  auto* form = new QFormLayout(section);
  // Makes one side of the bed. These boxes stay out of m_fields, since they are no part of the
  // plate's options; CheckValues looks at them separately.
  auto side = [&](const char* name, const QString& label) {
    auto* box = new MillimetreBox(section);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(1);
    box->setSingleStep(10);
    // The same limits decide in LoadPlateChoices whether a kept side is accepted, so a side loaded
    // from the settings fits the box without being clamped.
    box->setRange(kMinBedSide, kMaxBedSide);
    box->setToolTip(tr("A plate larger than the bed gets a warning"));
    // The label's text without its mnemonic and colon: "Bed &width:" is announced as "Bed width".
    box->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    form->addRow(label, box);
    return box;
  };
  m_bedWidth = side("BedWidth", tr("Bed &width:"));
  m_bedDepth = side("BedDepth", tr("Bed de&pth:"));
  return section;
}

QGroupBox* PlateOptionsDialog::SignSection() {
  auto* section = new QGroupBox(tr("Sign"), this);
  section->setObjectName(QStringLiteral("SignSection"));
  section->setToolTip(tr("For the models \"Sign, ...\": raised capitals above the braille"));
  auto* form = new QFormLayout(section);
  m_printText = new QPlainTextEdit(section);
  m_printText->setObjectName(QStringLiteral("SignPrintText"));
  m_printText->setPlaceholderText(tr("Empty: the text itself, in capitals"));
  // Tab moves on to the next field instead of typing a tab character, which would otherwise hold a
  // keyboard user in this editor.
  m_printText->setTabChangesFocus(true);
  m_printText->setFixedHeight(m_printText->fontMetrics().lineSpacing() * 3 + 12);
  m_printText->setAccessibleName(tr("Print text"));
  m_printText->setAccessibleDescription(
      tr("The raised letters, one line of the sign a line; empty: the text itself"));
  form->addRow(tr("Print te&xt:"), m_printText);
  // Builds a sign field and stores its box and message in the given SignField. These fields are
  // not in m_fields, because their values belong to the sign's options and are judged by
  // CheckSignValues.
  auto millimetres = [&](SignField& field, const char* name, const QString& label, const QString& note) {
    auto* box = new MillimetreBox(section);
    box->setObjectName(QString::fromLatin1(name));
    // Named by its label: the label's buddy is the row the box shares with its note.
    box->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    // Wide on purpose, as in AddField: a height of 500 can be typed, and the verdict is left to
    // CheckSignOptions instead of the box silently limiting it.
    box->setRange(0.0, 1000.0);
    auto* row = new QWidget(section);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(box, 1);
    line->addWidget(MakeNote(note, kNoteColour, row));
    form->addRow(label, row);
    field.Box = box;
    field.Message = MakeNote(QString(), kRefusedColour, section);
    field.Message->setObjectName(box->objectName() + QStringLiteral("Message"));
    field.Message->setWordWrap(true);
    form->addRow(QString(), field.Message);
    // Hidden as a whole row, so that an empty message leaves no gap in the form. ShowMessage
    // brings it back when there is something to say.
    form->setRowVisible(field.Message, false);
  };
  millimetres(m_letterHeight, "LetterHeight", tr("Letter hei&ght:"), tr("ADA: 16 to 51 mm"));
  // Grey and not red, because it carries a warning: the value is unusual but OK stays available.
  m_letterNote = MakeNote(QString(), kNoteColour, section);
  m_letterNote->setObjectName(QStringLiteral("LetterHeightNote"));
  m_letterNote->setWordWrap(true);
  form->addRow(QString(), m_letterNote);
  form->setRowVisible(m_letterNote, false);
  millimetres(m_letterDepth, "LetterDepth", tr("Letter dep&th:"), tr("ADA: 0.8 mm or more"));

  auto* fontRow = new QWidget(section);
  auto* line = new QHBoxLayout(fontRow);
  line->setContentsMargins(0, 0, 0, 0);
  m_font = new QLineEdit(fontRow);
  m_font->setObjectName(QStringLiteral("SignFont"));
  m_font->setPlaceholderText(tr("Liberation Sans (the default)"));
  m_font->setAccessibleName(tr("Font file"));
  auto* browse = new QPushButton(tr("Br&owse…"), fontRow);
  browse->setObjectName(QStringLiteral("SignFontBrowse"));
  browse->setAccessibleName(tr("Choose a font file"));
  connect(browse, &QPushButton::clicked, this, &PlateOptionsDialog::ChooseFontFile);
  line->addWidget(m_font, 1);
  line->addWidget(browse);
  form->addRow(tr("&Font:"), fontRow);
  m_fontMessage = MakeNote(QString(), kRefusedColour, section);
  m_fontMessage->setObjectName(QStringLiteral("SignFontMessage"));
  m_fontMessage->setWordWrap(true);
  form->addRow(QString(), m_fontMessage);
  form->setRowVisible(m_fontMessage, false);

  m_align = new QComboBox(section);
  m_align->setObjectName(QStringLiteral("SignAlign"));
  // As with the dot shapes, the position is what ShowChoices and Choices go by: 0 is left and 1 is
  // centred.
  m_align->addItem(tr("Left"));
  m_align->addItem(tr("Centred"));
  m_align->setAccessibleName(tr("Alignment"));
  form->addRow(tr("&Alignment:"), m_align);
  return section;
}

// Adds the box, an optional note beside it and a hidden message row under it, then records them in
// m_fields. Call it once per PlateField: each call adds an entry, and with two for one field
// Choices would take the value of the later box.
QDoubleSpinBox* PlateOptionsDialog::AddField(QFormLayout* form, PlateField id,
                                             const QString& label, const QString& note,
                                             const QString& zeroText) {
  // The form was created on its group box, so this is the section, and the message label made
  // below gets it as the parent that ShowMessage relies on.
  QWidget* section = form->parentWidget();
  auto* box = new MillimetreBox(section);
  // Named as the settings keep them, but the hole, which was named so first.
  box->setObjectName(id == PlateField::HoleDiameter ? QStringLiteral("Hole")
                                                    : QString::fromLatin1(FieldKey(id)));
  // Needed because a field with a note sits in a wrapper widget: the label's buddy is then the
  // wrapper, and the box would have no name of its own.
  box->setAccessibleName(ShownFieldName(id));
  // Wide enough for every mistake: the plate's checks, not the box, say what is refused.
  box->setRange(0.0, 1000.0);
  // Shown in place of the number while the box is at its minimum, which is 0.
  if (!zeroText.isEmpty()) box->setSpecialValueText(zeroText);
  QWidget* field = box;
  if (!note.isEmpty()) {
    field = new QWidget(section);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box, 1);
    QLabel* shown = MakeNote(note, kNoteColour, field);
    shown->setObjectName(box->objectName() + QStringLiteral("Preset"));
    row->addWidget(shown);
  }
  form->addRow(label, field);
  QLabel* message = MakeNote(QString(), kRefusedColour, section);
  message->setObjectName(box->objectName() + QStringLiteral("Message"));
  message->setWordWrap(true);
  form->addRow(QString(), message);
  form->setRowVisible(message, false);
  m_fields.push_back({id, box, message});
  return box;
}

// Serves both the constructor and ResetToPreset. On a reset the signals are connected, so every
// value that changes runs CheckValues on a mixture of old and new values; the last change is
// judged with the others already in place.
void PlateOptionsDialog::ShowChoices(const PlateChoices& choices) {
  // First, so that the dot shape shown is the one kept, not the one a standing plate suggests.
  m_print->Show(choices.Options, choices.Print);
  for (const Field& field : m_fields) field.Box->setValue(FieldValue(choices.Options, field.Id));
  m_cornerCut->setChecked(choices.Options.CornerCut);
  m_dotShape->setCurrentIndex(choices.Options.Shape == plate::DotShape::Cone ? 1 : 0);
  m_bedWidth->setValue(choices.Bed.Width);
  m_bedDepth->setValue(choices.Bed.Depth);
  m_printText->setPlainText(QString::fromStdString(choices.Sign.PrintText));
  m_letterHeight.Box->setValue(choices.Sign.LetterHeight);
  m_letterDepth.Box->setValue(choices.Sign.LetterDepth);
  m_font->setText(QString::fromStdString(choices.Sign.FontFile));
  m_align->setCurrentIndex(choices.Sign.Alignment == shapes::Align::Center ? 1 : 0);
}

// Reads everything back from the widgets; the dialog keeps no second copy of the choices. A box
// whose text is unfinished still returns a number, so the checks ask hasAcceptableInput() before
// they trust the result.
PlateChoices PlateOptionsDialog::Choices() const {
  PlateChoices choices;
  // The five size fields overwrite this in the loop below; it makes the preset the starting point
  // for the whole size.
  choices.Options.Size = m_preset.Size;
  for (const Field& field : m_fields) FieldValue(choices.Options, field.Id) = field.Box->value();
  choices.Options.CornerCut = m_cornerCut->isChecked();
  choices.Options.Shape = m_dotShape->currentIndex() == 1 ? plate::DotShape::Cone : plate::DotShape::Dome;
  choices.Bed = {m_bedWidth->value(), m_bedDepth->value()};
  choices.Sign.PrintText = m_printText->toPlainText().toStdString();
  choices.Sign.LetterHeight = m_letterHeight.Box->value();
  choices.Sign.LetterDepth = m_letterDepth.Box->value();
  // A field holding only blanks becomes an empty name, which CheckFontFile treats as the default
  // font.
  choices.Sign.FontFile = m_font->text().trimmed().toStdString();
  choices.Sign.Alignment = m_align->currentIndex() == 1 ? shapes::Align::Center : shapes::Align::Left;
  m_print->Apply(choices.Options);
  choices.Print = m_print->Choices();
  return choices;
}

// Starts from freshly made options, which bring the plain plate, puts the preset's size in, and
// carries over the bed, the sign and the printing before everything is shown again.
void PlateOptionsDialog::ResetToPreset() {
  PlateChoices reset;
  reset.Options.Size = m_preset.Size;
  reset.Bed = {m_bedWidth->value(), m_bedDepth->value()};
  const PlateChoices kept = Choices();
  reset.Sign = kept.Sign;
  reset.Print = kept.Print;
  // Applied before the shape is chosen, because the next line reads the orientation from these
  // options: a plate lying flat gets domes, any other orientation gets cones.
  m_print->Apply(reset.Options);
  reset.Options.Shape = reset.Options.Orient == plate::Orientation::Flat ? plate::DotShape::Dome : plate::DotShape::Cone;
  ShowChoices(reset);
}

void PlateOptionsDialog::accept() {
  // The disabled button stops a click, but accept() can also be called directly, so the result of
  // the last check is tested here as well.
  if (!m_acceptable) return;
  QDialog::accept();
}

void PlateOptionsDialog::ShowMessage(const Field& field, const QString& message) {
  ShowMessage(field.Box, field.Message, message);
}

// Expects the English text and translates it here, so callers can pass the wording of an
// exception. The row is visible only while there is text, and an empty message also clears what
// the screen reader was told before.
void PlateOptionsDialog::ShowMessage(QWidget* field, QLabel* label, const QString& english) {
  const QString message = WindowMessage(english);
  label->setText(message);
  // Finds the row through the label's parent, whose layout has to be the form. With another kind
  // of layout the text is still set but no row is switched.
  if (auto* form = qobject_cast<QFormLayout*>(label->parentWidget()->layout())) {
    form->setRowVisible(label, !message.isEmpty());
  }
  // A screen reader hears it with the field.
  field->setAccessibleDescription(message);
}

// First makes sure both boxes hold a readable number, then lets CheckSignOptions judge the sign.
// An exception refuses the values, while a returned warning only fills the grey note. The font is
// judged elsewhere, in CheckFontFile.
bool PlateOptionsDialog::CheckSignValues() {
  m_letterNote->setText(QString());
  bool refused = false;
  for (const SignField& field : {m_letterHeight, m_letterDepth}) {
    const bool typed = field.Box->hasAcceptableInput();
    ShowMessage(field.Box, field.Message, typed ? QString() : tr("Type a number of millimetres."));
    refused = refused || !typed;
  }
  if (!refused) {
    try {
      const std::vector<std::string> warnings = plate::CheckSignOptions(Choices().Sign);
      // Only the first warning is shown, and `refused` stays false, so the dialog can still be
      // accepted.
      if (!warnings.empty()) m_letterNote->setText(WindowMessage(QString::fromStdString(warnings.front()) + QLatin1Char('.')));
    } catch (const std::exception& error) {
      refused = true;
      const QString message = QString::fromStdString(error.what()) + QLatin1Char('.');
      // The check throws one kind of text for both fields, so its opening words decide: one
      // starting with "Letter depth" goes under the depth, anything else under the height. The
      // comparison needs the English text, which is why translation waits until ShowMessage.
      const SignField& about = message.startsWith(QLatin1String("Letter depth")) ? m_letterDepth : m_letterHeight;
      ShowMessage(about.Box, about.Message, message);
    }
  }
  if (auto* form = qobject_cast<QFormLayout*>(m_letterNote->parentWidget()->layout())) {
    form->setRowVisible(m_letterNote, !m_letterNote->text().isEmpty());
  }
  return refused;
}

// Runs when the name is complete, when a file is chosen and once at the start. Any exception from
// opening or checking the font becomes the message under the field.
void PlateOptionsDialog::CheckFontFile() {
  const plate::SignOptions sign = Choices().Sign;
  QString message;
  if (!sign.FontFile.empty()) {
    try {
      const shapes::Font font = plate::OpenSignFont(sign.FontFile);
      plate::SignOptions probe = sign;
      probe.LetterHeight = plate::kMinSignLetterHeight;  // the font's own figures, whatever the height
      plate::CheckSignFont(font, probe, Choices().Options.ChordTolerance);
    } catch (const std::exception& error) {
      message = ErrorMessage(error) + QLatin1Char('.');
    }
  }
  // The verdict is remembered, so that CheckValues can take it into account at every key without
  // opening the file again.
  m_fontRefused = !message.isEmpty();
  ShowMessage(m_font, m_fontMessage, message);
  // The font's verdict reaches the OK button only through CheckValues.
  CheckValues(std::nullopt);
}

void PlateOptionsDialog::ChooseFontFile() {
  const QString chosen = QFileDialog::getOpenFileName(
      this, tr("Choose the letters' font"), m_font->text(),
      tr("Fonts (*.ttf *.otf *.ttc *.TTF *.OTF);;All files (*)"));
  // An empty name means the file dialog was cancelled; the font typed before stays.
  if (chosen.isEmpty()) return;
  m_font->setText(chosen);
  // Called directly because setText() does not emit editingFinished, the signal that starts this
  // check for typed names.
  CheckFontFile();
}

// Sets the messages and the state of OK anew from all the widgets, whichever one changed.
// Unreadable numbers come first, then the plate as a whole, then the sign and the remembered font
// verdict; any one of them is enough to refuse.
void PlateOptionsDialog::CheckValues(std::optional<PlateField> edited) {
  bool refused = false;
  for (const Field& field : m_fields) {
    const bool typed = field.Box->hasAcceptableInput();
    // Also clears the message left by the previous check, so a correction in one field removes a
    // complaint shown under another.
    ShowMessage(field, typed ? QString() : tr("Type a number of millimetres."));
    refused = refused || !typed;
  }
  for (QDoubleSpinBox* side : {m_bedWidth, m_bedDepth}) {
    refused = refused || !side->hasAcceptableInput();
  }
  m_otherMessage->hide();
  // The plate is judged only when every box holds a number, since a box with unfinished text would
  // contribute a value that is not the one on screen. An empty m_check is allowed and skips this
  // step.
  if (!refused && m_check) {
    try {
      m_check(Choices().Options);
    } catch (const std::exception& error) {
      refused = true;
      const QString message = QString::fromStdString(error.what()) + QLatin1Char('.');
      // The raw English text is passed on, because the fields are recognised by their English
      // names. If it names several, the field just edited is preferred.
      const std::optional<PlateField> about = FieldNamedBy(error.what(), edited);
      auto field = std::find_if(m_fields.begin(), m_fields.end(),
                                [&about](const Field& f) { return about && f.Id == *about; });
      if (field != m_fields.end()) {
        ShowMessage(*field, message);
      } else {
        // Reached when the message names no field, so the search above ends without a match. The
        // refusal still has to be visible, since OK is about to be disabled.
        m_otherMessage->setText(message);
        m_otherMessage->show();
      }
    }
  }
  // The sign's letters are judged whatever the plate's values are.
  if (CheckSignValues() || m_fontRefused) refused = true;
  // accept() reads the flag and the user sees the button, so both are set together here.
  m_acceptable = !refused;
  m_ok->setEnabled(m_acceptable);
}

}  // namespace veltrane::ui
