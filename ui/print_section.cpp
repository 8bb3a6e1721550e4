// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print_section.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "job/colour_names.h"
#include "ui/modal_dialog.h"
#include "ui/window_texts.h"

namespace veltrane::ui {
namespace {

// QColor's three-argument constructor makes an opaque colour, so the fourth component of `c` plays
// no part in the swatch or the dialog.
QColor ToQColor(const job::Colour& c) { return QColor(c.R, c.G, c.B); }

// The casts lose nothing, since QColor gives its components in 0 to 255. The last component is
// fixed at 255, so a chosen colour comes back opaque.
job::Colour FromQColor(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue()), 255};
}

// The order of the setters matters. A spin box rounds its range and value to its decimals, so
// these come first, and it clamps a value to its range, so the range comes before the value.
// Values set later obey the same rules: 6.28 becomes 6.3 here. The box belongs to `parent`.
QDoubleSpinBox* MillimetreBox(QWidget* parent, const char* name, double least, double most, double value) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setDecimals(1);
  box->setSingleStep(0.5);
  box->setRange(least, most);
  box->setValue(value);
  box->setSuffix(QStringLiteral(" mm"));
  return box;
}

// The orientations in the box's order, and the screws after None.
constexpr plate::Orientation kOrientations[] = {plate::Orientation::Flat, plate::Orientation::Upright,
                                                plate::Orientation::Tilted};
// Entry k stands at index k + 1 of the screws box: index 0 is None, 1 is M3, 2 is M4, and 3 is the
// free diameter. Show and Apply both count on this.
const char* const kNamedScrews[] = {"M3", "M4"};

}  // namespace

// Builds the rows first, then connects the signals, sets the default chooser and at last fills in
// the default values through Show. The widgets are children of the section or of a row's
// container, so Qt deletes them with it.
PrintSection::PrintSection(QWidget* parent) : QGroupBox(tr("Printing and mounting"), parent) {
  setObjectName(QStringLiteral("PrintSection"));
  auto* form = new QFormLayout(this);

  m_twoColours = new QCheckBox(tr("&Two colours"), this);
  m_twoColours->setObjectName(QStringLiteral("TwoColours"));
  m_twoColours->setToolTip(tr(
      "The dots and letters as a part of their own in the raised colour: a filament change at the plate's "
      "top when printed flat, a second extruder when standing"));
  m_twoColours->setAccessibleDescription(m_twoColours->toolTip());
  // The two colour buttons have no text or icon until ShowColour gives them both, at the end of
  // the constructor.
  m_plateColourButton = new QPushButton(this);
  m_plateColourButton->setObjectName(QStringLiteral("PlateColour"));
  m_raisedColourButton = new QPushButton(this);
  m_raisedColourButton->setObjectName(QStringLiteral("RaisedColour"));
  auto* colours = new QWidget(this);
  auto* row = new QHBoxLayout(colours);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(m_twoColours);
  row->addWidget(m_plateColourButton);
  row->addWidget(m_raisedColourButton);
  form->addRow(tr("Colours:"), colours);

  m_orientation = new QComboBox(this);
  m_orientation->setObjectName(QStringLiteral("Orientation"));
  // The items must keep the order of kOrientations, since Show and Apply turn an index into an
  // orientation through that table.
  m_orientation->addItem(tr("Flat, dots up"));
  m_orientation->addItem(tr("Upright, on a foot"));
  m_orientation->addItem(tr("Tilted back 75\u00b0, on a foot"));
  m_orientation->setToolTip(tr(
      "Standing plates print their dots best as rounded cones; a foot along the bottom edge keeps them up "
      "without supports"));
  form->addRow(tr("Print &standing:"), m_orientation);

  m_screws = new QComboBox(this);
  m_screws->setObjectName(QStringLiteral("ScrewHoles"));
  m_screws->addItem(tr("None"));
  m_screws->addItem(tr("M3, countersunk"));
  m_screws->addItem(tr("M4, countersunk"));
  // This item's index, 3, is tested by number in Show, Apply and ShowEnabled; an item added before
  // it would shift all three.
  m_screws->addItem(tr("Countersunk, of a diameter"));
  m_screws->setToolTip(tr("Two holes, one at each end of the plate, outside the braille's margin"));
  // Its label names the row it shares with the diameter.
  m_screws->setAccessibleName(tr("Screw holes"));
  m_screwDiameter = MillimetreBox(this, "ScrewDiameter", 1, 10, 3.5);
  m_screwDiameter->setAccessibleName(tr("Screw diameter"));
  auto* screws = new QWidget(this);
  auto* screwRow = new QHBoxLayout(screws);
  screwRow->setContentsMargins(0, 0, 0, 0);
  screwRow->addWidget(m_screws, 1);
  screwRow->addWidget(m_screwDiameter);
  form->addRow(tr("Scre&w holes:"), screws);

  m_magnets = new QCheckBox(tr("Pockets for &magnets"), this);
  m_magnets->setObjectName(QStringLiteral("Magnets"));
  m_magnets->setToolTip(tr(
      "Round pockets in the back, 0.2 mm larger than the magnets, with at least 0.8 mm of plate above them"));
  m_magnetDiameter = MillimetreBox(this, "MagnetDiameter", 1, 50, 6);
  m_magnetDiameter->setAccessibleName(tr("Magnet diameter"));
  m_magnetHeight = MillimetreBox(this, "MagnetHeight", 0.5, 20, 2);
  m_magnetHeight->setAccessibleName(tr("Magnet height"));
  auto* magnets = new QWidget(this);
  auto* magnetRow = new QHBoxLayout(magnets);
  magnetRow->setContentsMargins(0, 0, 0, 0);
  magnetRow->addWidget(m_magnets, 1);
  magnetRow->addWidget(m_magnetDiameter);
  magnetRow->addWidget(m_magnetHeight);
  form->addRow(tr("Magnets:"), magnets);

  m_standard = new QComboBox(this);
  m_standard->setObjectName(QStringLiteral("CheckStandard"));
  // Each item carries the standard's name as its data. Choices returns that data and Show looks it
  // up, so the titles can be worded or translated freely.
  m_standard->addItem(tr("No standard"), QString());
  for (const rules::Standard& standard : rules::Standards()) {
    m_standard->addItem(StandardTitle(standard), QString::fromStdString(standard.Name));
  }
  m_standard->setToolTip(tr("After each Convert the status line says which of its rules the plate meets"));
  form->addRow(tr("Check a&gainst:"), m_standard);

  // Connected only now that the boxes are filled: adding the first item moves the index from -1 to
  // 0, and a slot run at that moment would have ShowEnabled use widgets not yet made.
  for (QComboBox* box : {m_orientation, m_screws, m_standard}) {
    box->setAccessibleDescription(box->toolTip());
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      ShowEnabled();
      emit Changed();
    });
  }
  // Index 0 is Flat, so Upright and Tilted both count as standing. Qt calls slots in the order
  // they were connected, so a listener hears Changed before StandingChanged.
  connect(m_orientation, &QComboBox::currentIndexChanged, this,
          [this](int index) { emit StandingChanged(index > 0); });
  for (QCheckBox* box : {m_twoColours, m_magnets}) {
    connect(box, &QCheckBox::toggled, this, [this] {
      ShowEnabled();
      emit Changed();
    });
  }
  // A size in millimetres does not decide what is enabled, so ShowEnabled is not needed here.
  for (QDoubleSpinBox* box : {m_screwDiameter, m_magnetDiameter, m_magnetHeight}) {
    connect(box, &QDoubleSpinBox::valueChanged, this, [this] { emit Changed(); });
  }
  // The colour field is handed over by reference, and ChooseColour writes the new colour straight
  // into it.
  connect(m_plateColourButton, &QPushButton::clicked, this,
          [this] { ChooseColour(m_plateColourButton, m_plateColour, tr("Plate")); });
  connect(m_raisedColourButton, &QPushButton::clicked, this,
          [this] { ChooseColour(m_raisedColourButton, m_raisedColour, tr("Raised part")); });
  // The default chooser, which SetColourChooser replaces. `title` is the part's name put into the
  // window title, as in "Plate colour". A cancelled dialog gives nothing, and the colour then
  // stays as it was.
  m_chooser = [this](const job::Colour& current, const QString& title) -> std::optional<job::Colour> {
    QColorDialog dialog(ToQColor(current), this);
    dialog.setWindowTitle(tr("%1 colour").arg(title));
    if (ExecModal(dialog) != QDialog::Accepted) return std::nullopt;
    return FromQColor(dialog.selectedColor());
  };
  // Gives the buttons their first swatches and texts and sets which fields are enabled, so the
  // section is complete before a caller shows its own values.
  Show(plate::PlateOptions{}, PrintChoices{});
}

// Setting a widget to a value it does not hold yet runs the connections above, so Changed can be
// emitted several times in here, while some widgets still show their earlier values.
void PrintSection::Show(const plate::PlateOptions& options, const PrintChoices& choices) {
  m_twoColours->setChecked(choices.TwoColours);
  m_plateColour = choices.PlateColour;
  m_raisedColour = choices.RaisedColour;
  ShowColour(m_plateColourButton, m_plateColour, tr("Plate"));
  ShowColour(m_raisedColourButton, m_raisedColour, tr("Raised"));
  for (int k = 0; k < 3; ++k) {
    if (kOrientations[k] == options.Orient) m_orientation->setCurrentIndex(k);
  }
  // A screw is taken to be a free diameter (3) until its name matches a listed one: "M4" matches
  // at k = 1 and gives index 2. For a free diameter the clearance is taken off the bore, as the
  // box shows the screw's size and not the hole's.
  int screw = 0;
  if (options.Screws) {
    screw = 3;
    for (int k = 0; k < 2; ++k) {
      if (options.Screws->Name == kNamedScrews[k]) screw = k + 1;
    }
    if (screw == 3) m_screwDiameter->setValue(options.Screws->Bore - plate::kScrewClearance);
  }
  m_screws->setCurrentIndex(screw);
  m_magnets->setChecked(options.Magnets.has_value());
  // Without magnets the two size boxes keep what they showed, ready for when the pockets are
  // ticked again.
  if (options.Magnets) {
    m_magnetDiameter->setValue(options.Magnets->Diameter);
    m_magnetHeight->setValue(options.Magnets->Height);
  }
  // findData returns -1 for a name not in the box, so an unknown standard falls back to index 0,
  // No standard.
  const int standard = m_standard->findData(QString::fromStdString(choices.CheckStandard));
  m_standard->setCurrentIndex(standard > 0 ? standard : 0);
  // Needed although the slots call it too: a widget set to the value it already holds emits
  // nothing.
  ShowEnabled();
}

void PrintSection::Apply(plate::PlateOptions& options) const {
  options.RaisedApart = m_twoColours->isChecked();
  // A combo box with nothing selected has index -1, which is read as Flat instead of indexing
  // before the table.
  options.Orient = kOrientations[std::max(0, m_orientation->currentIndex())];
  const int screw = m_screws->currentIndex();
  // Cleared first, so that None removes the screws `options` came with. The magnets below are
  // treated the same way.
  options.Screws.reset();
  if (screw == 1 || screw == 2) options.Screws = plate::FindScrewSize(kNamedScrews[screw - 1]);
  // FindScrewSize takes text, so the diameter is passed as "3.5", with a point whatever the
  // locale.
  if (screw == 3) options.Screws = plate::FindScrewSize(QString::number(m_screwDiameter->value()).toStdString());
  options.Magnets.reset();
  if (m_magnets->isChecked()) options.Magnets = plate::MagnetSize{m_magnetDiameter->value(), m_magnetHeight->value()};
}

// The two colours are returned even while Two colours is unticked, so a user's picks are not lost
// by switching it off.
PrintChoices PrintSection::Choices() const {
  PrintChoices choices;
  choices.TwoColours = m_twoColours->isChecked();
  choices.PlateColour = m_plateColour;
  choices.RaisedColour = m_raisedColour;
  choices.CheckStandard = m_standard->currentData().toString().toStdString();
  return choices;
}

// `title` is only for the chooser. The button's own label is picked by comparing the button,
// because the raised part is called "Raised part" in the dialog but "Raised" on the button. When
// nothing is chosen, the field and the button stay unchanged and Changed is not emitted.
void PrintSection::ChooseColour(QPushButton* button, job::Colour& colour, const QString& title) {
  if (!m_chooser) return;
  const std::optional<job::Colour> chosen = m_chooser(colour, title);
  if (!chosen) return;
  colour = *chosen;
  ShowColour(button, colour, button == m_plateColourButton ? tr("Plate") : tr("Raised"));
  emit Changed();
}

void PrintSection::ShowColour(QPushButton* button, const job::Colour& colour, const QString& part) {
  QPixmap swatch(16, 16);
  swatch.fill(ToQColor(colour));
  {
    // The painter lives in its own block so that it has finished with the pixmap before the icon
    // is made from it. With a one-pixel pen drawRect covers one pixel more than the given size, so
    // 15 by 15 frames all 16 by 16 pixels; the frame keeps a white swatch visible.
    QPainter frame(&swatch);
    frame.setPen(Qt::black);
    frame.drawRect(0, 0, 15, 15);
  }
  button->setIcon(QIcon(swatch));
  const QString name = QString::fromStdString(job::ColourName(colour));
  button->setText(tr("%1: %2").arg(part, name));
  button->setAccessibleName(tr("%1 colour").arg(part));
  button->setAccessibleDescription(tr("%1, press to choose another").arg(name));
  button->setToolTip(button->accessibleDescription());
}

// Only the enabled state follows the choices; the values in disabled fields stay.
void PrintSection::ShowEnabled() {
  m_plateColourButton->setEnabled(m_twoColours->isChecked());
  m_raisedColourButton->setEnabled(m_twoColours->isChecked());
  m_screwDiameter->setEnabled(m_screws->currentIndex() == 3);
  m_magnetDiameter->setEnabled(m_magnets->isChecked());
  m_magnetHeight->setEnabled(m_magnets->isChecked());
}

}  // namespace veltrane::ui
