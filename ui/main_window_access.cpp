// SPDX-License-Identifier: GPL-3.0-or-later
// The window without sight: the braille text line, the keyboard shortcuts, the tooltips that show
// them, the accessible names, roles and descriptions of every control, and the Tab order.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>

#include "ui/accessibility.h"
#include "ui/braille_panel.h"
#include "ui/event_dispatch.h"
#include "ui/main_window.h"

#include "sheet/sheet_conversion.h"
#include "ui/model_controls.h"
#include "ui/picture_button.h"
#include "ui/preview_widget.h"
#include "ui/slider_knob.h"
#include "ui/window_texts.h"

namespace veltrane::ui {
namespace {

void Describe(QWidget* widget, const QString& name, const QString& description) {
  widget->setAccessibleName(name);
  widget->setAccessibleDescription(description);
}

}  // namespace

void TForm1::SetUpAccessibility() {
  InstallAccessibleInterfaces();
  SetAccessibleRole(*this, QAccessible::Window);
  SetAccessibleRole(*GLSceneViewer1, QAccessible::Graphic);
  SetAccessibleRole(*Label7, QAccessible::StatusBar);

  // Over the top of the view, hidden until the first Convert, so the window at start is the
  // same as it always was.
  m_braillePanel = new BraillePanel(this);
  m_braillePanel->hide();

  Edit4->setToolTip(tr("The text to convert (Enter converts it)"));
  Shape1->setToolTip(tr("Column length: cells per row, 1 to 20 (arrow keys)"));
  Image10->setToolTip(tr("Convert the text into a Braille plate (Enter)"));
  Image9->setToolTip(tr("Save the plate as a file to print: STL, or 3MF for the solid plate (Ctrl+S)"));
  Image6->setToolTip(tr("Learn how to 3d print this file (F1)"));

  // What the field accepts follows the braille mode.
  auto describeText = [this] {
    Describe(Edit4, tr("Text to be converted"), m_translation->Accepts() + tr(" Enter converts."));
  };
  describeText();
  connect(m_translation.get(), &TranslationControls::ModeChanged, this, describeText);
  Describe(Shape1, tr("Column length"), tr("Cells per row, 1 to 20. Arrow keys change it."));
  Describe(Image10, tr("Convert"), tr("Converts the text into a Braille plate. Shortcut: Enter."));
  Describe(Image9, tr("Save 3D model"),
           tr("Saves the plate as a file to print: STL, or 3MF for the solid plate. Shortcut: Ctrl+S."));
  Describe(Image6, tr("How to 3D print"), tr("Learn how to 3d print this file. Shortcut: F1."));
  Describe(Image1, tr("Exit"), tr("Closes Veltrane."));
  Describe(m_braillePanel->Text(), tr("Braille"),
           tr("The plate's rows in Unicode braille, one row a line, for a braille display or for "
              "copying."));
  m_braillePanel->ReadsAs()->setAccessibleDescription(
      tr("What the rows read as, read back by the braille mode: a check, not a proof."));
  GLSceneViewer1->setAccessibleName(tr("3D view"));
  GLSceneViewer1->setAccessibleDescription(NoPlateDescription());
  Label7->setAccessibleDescription(tr("The outcome of the last action"));
  Shape1->SetValue(m_state.ColLength);

  // The header bar's model choice, and the button to the solid plate's options.
  auto* model = m_modelControls->findChild<QComboBox*>(QStringLiteral("ModelBox"));
  model->setAccessibleDescription(
      tr("Tiles, or the solid plate or a sign in a braille size. Shortcut: Alt+M."));
  model->setToolTip(tr("Tiles, or the solid plate or a sign in a braille size (Alt+M)"));
  PlateOptionsButton->setAccessibleName(tr("Plate options"));
  PlateOptionsButton->setToolTip(tr(
      "The solid plate's dot sizes, margin, base, corners, hole and dot shape, the printer's "
      "bed, and a sign's letters"));
  PlateOptionsButton->setAccessibleDescription(PlateOptionsButton->toolTip());

  // Reading order: the header bar's controls from the left (the braille mode, then the model),
  // the text, the slider to its right, the actions from the left, the braille text and the view
  // under them; the focus starts in the text. The view and the braille mode's controls take the
  // Tab key only, so a click on them keeps the focus where it was.
  model->setFocusPolicy(Qt::StrongFocus);
  PlateOptionsButton->setFocusPolicy(Qt::StrongFocus);
  GLSceneViewer1->setFocusPolicy(Qt::TabFocus);
  SetReadingOrder({m_translation->Selector(), m_translation->KeepWordsWhole(),
                   m_translation->DropUnknown(), m_translation->LabelPerLine(), model, Edit4,
                   Shape1, Image10, Image9, Image6, PlateOptionsButton, Image1,
                   m_braillePanel->Text(), m_braillePanel->ReadsAs(), GLSceneViewer1});

  connect(Edit4, &QLineEdit::returnPressed, this, [this] { Dispatch([this] { Image10Click(); }); });
  auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  connect(save, &QShortcut::activated, this, [this] { Dispatch([this] { Image9Click(); }); });
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] { Dispatch([this] { Image6Click(); }); });
  Shape1->SetValueRequestHandler(
      [this](int colLength) { Dispatch([&] { Shape1ValueRequest(colLength); }); });
}

namespace {

// Whether `text` translates to `row` again: where it does not, the mode's reading back of the
// row is not to be trusted (liblouis reads some tables' cells back wrongly).
bool TranslatesBackTo(const core::Translator& translator, const std::string& text,
                      const std::vector<core::BrailleCell>& row) {
  try {
    std::vector<core::BrailleCell> again;
    for (const core::TranslatedLine& line :
         translator.Translate(text, core::UndefinedCharacters::LeaveOut).Lines) {
      for (const core::TranslatedCell& cell : line) again.push_back(cell.Cell);
    }
    return again == row;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

QString ReadsAsText(const core::Translator* translator, const core::PlacedCells& cells) {
  const core::BasicTranslator basic;
  const core::Translator& mode = translator ? *translator : basic;
  try {
    // Row by row, as a reader reads them: a word divided between rows reads as its two parts.
    QStringList rows;
    bool sure = true;
    for (const auto& row : RowsOfCells(cells)) {
      const std::string text = mode.BackTranslate(row);
      sure = sure && TranslatesBackTo(mode, text, row);
      rows << QString::fromStdString(text);
    }
    const QString reading = rows.join(QStringLiteral(" / "));
    if (sure) return reading;
    return QCoreApplication::translate("veltrane::ui::TForm1",
                                       "%1 (uncertain: translated again, these words do not give "
                                       "the plate's cells)")
        .arg(reading);
  } catch (const std::exception& error) {
    return QCoreApplication::translate("veltrane::ui::TForm1",
                                       "The braille mode cannot read these rows back: %1")
        .arg(QString::fromStdString(error.what()));
  }
}

void TForm1::DescribePlate() {
  if (m_convertFailed) {
    m_braillePanel->ShowNothing(
        m_plateIncomplete
            ? tr("The last Convert stopped on an error: the plate shown is incomplete.")
            : tr("The last Convert stopped on an error: the plate shown is from before it."));
  } else {
    m_braillePanel->ShowRows(BrailleRows(m_state.Cells), m_readsAs);
  }
  m_braillePanel->show();
  m_braillePanel->raise();
  LayOut();
  QString description =
      m_sheet ? SheetStatusText(m_sheet->Labels, m_sheet->Plates, m_sheet->Beds.size()).chopped(1)
              : PlateDescription(m_state.Cells, m_solid ? &m_solid->Mesh : nullptr,
                                 m_signLetters ? &*m_signLetters : nullptr);
  if (m_plateIncomplete) {
    description += tr(", incomplete: its conversion stopped on an error");
  }
  if (m_outOfDate) description += tr(", out of date: press Convert");
  GLSceneViewer1->setAccessibleDescription(description);
}

}  // namespace veltrane::ui
