// SPDX-License-Identifier: GPL-3.0-or-later
// Form1, the program's one window: the text field, the column-length slider, the four picture
// buttons, the 3D view and the status line, with their handlers.
#pragma once

#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "job/print_job.h"
#include "plate/plate_model.h"
#include "plate/print_jobs.h"
#include "rules/plate_check.h"
#include "plate/conversion_state.h"
#include "plate/part_library.h"
#include "plate/plate_options.h"
#include "plate/plate_writers.h"
#include "sheet/bed_packing.h"
#include "ui/background_work.h"
#include "scene/indexed_mesh.h"
#include "preview/preview_scene.h"
#include "ui/print_settings.h"
#include "ui/save_dialog.h"
#include "ui/translation_controls.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrane::ui {

class BraillePanel;
class GuideWindow;
class PictureBox;
class ModelControls;
class PictureButton;
class PreviewWidget;
class ShapeWidget;
class SliderKnob;

// The window's design: client area, where the slider's knob may go, where it starts.
inline constexpr int kClientWidth = 801;
inline constexpr int kClientHeight = 710;
inline constexpr int kKnobMinLeft = 728;    // the knob at the track's left end: column length 1
inline constexpr int kKnobMaxLeft = 768;    // 40 pixels further: column length 20
inline constexpr int kKnobStartLeft = 748;  // the place that means column length 10

// What the window's controls and its view refer to. As a base listed before QWidget it is made
// before the QWidget part and destroyed after it, that is after every child widget: a control
// or the view never sees these gone.
struct TForm1Model {
  preview::PreviewScene m_scene;
  plate::ConversionState m_state;
  plate::PartLibrary m_parts;
};

// The window's bases in that order. Kept apart from TForm1 because moc takes a class's first
// base for its QObject base.
class TForm1Base : protected TForm1Model, public QWidget {
 protected:
  explicit TForm1Base(QWidget* parent) : QWidget(parent) {}
};

class TForm1 : public TForm1Base {
  Q_OBJECT

 public:
  // Asks for the file to save into: the chosen path, or nothing when the user cancelled.
  using SaveFileChooser = std::function<std::optional<QString>()>;
  // Hands an address to the desktop; returns whether a program took it.
  using UrlOpener = std::function<bool(const QUrl&)>;

  // Builds the window with every control and the 3D scene, then runs FormCreate. The settings
  // (QSettings "Quorvel"/"Veltrane") may name "PartsFolder", the only folder that part files are
  // read from, and "HowToPrintAddress"; `parts` overrides the part folders when given.
  explicit TForm1(std::optional<plate::PartLibrary> parts = std::nullopt,
                  QWidget* parent = nullptr);

  // Handlers. The window's events call them inside Dispatch, which shows any error they raise;
  // every one that reports an outcome writes the status line last.
  void FormCreate();
  void Image10Click();  // Convert
  void Image9Click();   // Save 3D model; converts first when the plate shown is out of date
  void Image6Click();   // How to 3D print; without a browser, the guide in a window of our own
  void Image1Click();   // Exit
  // The pointer moved over the knob (or anywhere while a press on the knob is held); x, y in the
  // knob's own pixels.
  void Shape1MouseMove(Qt::MouseButtons buttons, int x, int y);
  // The knob's keys (or assistive technology) ask for a column length from 1 to 20: the knob
  // moves to the place that means it.
  void Shape1ValueRequest(int colLength);
  // One wheel event anywhere in the window: moves the camera towards or away from its target.
  void FormMouseWheel(int wheelDelta);

  // Save dialog, then the export of the plate into the chosen file, then the status line.
  void SaveModel();
  // Destroys the plate and closes the window.
  void CloseProgram();

  // Replaces the save dialog (tests); an empty function restores the dialog.
  void SetSaveFileChooser(SaveFileChooser chooser) { m_saveFileChooser = std::move(chooser); }
  // When long work (a Convert, a braille table's compile, a Save) shows its progress dialog
  // (tests).
  void SetWorkDelays(WorkDelays delays) {
    m_workDelays = delays;
    m_translation->SetWorkDelays(delays);
  }
  // Replaces QDesktopServices::openUrl (tests); an empty function restores it.
  void SetUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }

  const QString& HowToPrintAddress() const { return m_howToPrintAddress; }
  const plate::ConversionState& State() const { return m_state; }
  preview::PreviewScene& Scene() { return m_scene; }
  int PrevKnobX() const { return m_prevKnobX; }
  // The braille mode on the header bar (selector and word wrap).
  TranslationControls& Translation() { return *m_translation; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void PlaceOnScreen();
  void ConnectEvents();
  // Places the controls for the window's size (main_window_layout.cpp): at the designed size
  // and below it every control stands where it was designed; larger, the header, the main
  // panel and the status bar take the width (the text field grows, the slider and Exit keep to
  // the right edge) and the 3D view takes the width and the height.
  void LayOut();
  // The status bar along the window's bottom edge: one line high, and taller, over the view's
  // bottom, while its text needs more lines at the window's width (at most kStatusMostLines).
  void PlaceStatusBar();
  // The knob's left edge within the main panel for a designed left edge (728 to 768).
  int KnobLeft(int designedLeft) const { return designedLeft + m_growth.width(); }
  // The column length kept from the last run (setting "ColLength"), when it is one of 1 to 20.
  void RestoreColLength();
  void KeepColLength(int colLength);
  void SetStatus(const QString& text);
  // A control that shapes the plate changed after a Convert: the status line and the view's
  // description say that the plate shown is out of date, and the next Save converts first.
  void MarkOutOfDate();
  // The rows of the plate shown (1 before the first Convert): what the plate options are
  // checked against.
  std::int64_t PlateRows() const;
  // The guide at `address` (a local file), else the guide that comes with the program, in the
  // guide window; `address` is named when it is not the guide shown. Without a guide to show,
  // throws the error that names the address.
  void ShowGuideHere(const QUrl& address);
  // After an edit of the text field (typing, a paste, a drop): a text longer than a plate can
  // hold is cut to that many characters and the status line says so.
  void KeepConvertibleText();
  void ShowColLength(int colLength);
  // Keyboard use and assistive technology (main_window_access.cpp): the braille panel,
  // shortcuts, tooltips, accessible names, roles and descriptions, the Tab order.
  void SetUpAccessibility();
  // After a Convert: the braille panel and the 3D view's description show the new plate (the
  // panel nothing, after a Convert that failed).
  void DescribePlate();
  // The Save dialog for the plate's writers: the file and its writer, or none when cancelled.
  std::optional<SaveChoice> ChooseSaveFile(const plate::PlateWriters& writers);
  // The conversion of Image10Click in the chosen model; errors pass out.
  void ConvertWith(const std::string& text, const plate::TextOptions& translation,
                   std::string& status, plate::TextNotes& notes);
  // The tiles plate, built off the window's thread with the progress dialog and Cancel, which
  // stops it between cells and leaves the plate shown as it was.
  void ConvertToTiles(const std::string& text, const plate::TextOptions& translation,
                      std::string& status, plate::TextNotes& notes);
  void ConvertToSolid(const std::string& text, const plate::TextOptions& translation,
                      std::string& status, plate::TextNotes& notes);
  void ConvertToSign(const std::string& text, const plate::TextOptions& translation,
                     std::string& status, plate::TextNotes& notes);
  // What the status line says after a solid plate or a sign: the options beyond the preset and
  // a plate larger than the bed.
  void AddSolidNotes(const plate::PlateOptions& options, std::string& status) const;
  // `options` whose model built whole is built off the window's thread (RunInBackground), with
  // Cancel; a cancelled build throws sheet::ECancelled and changes nothing.
  plate::TextOptions OffTheWindowsThread(plate::TextOptions options);
  // The check of the plate shown against `standard`: its summary and the rules outside.
  void AddCheck(const rules::Standard& standard, const rules::PlateMeasures& measures, std::string& status) const;
  // The preview's plate and raised colours, as the printing section chose them.
  void ShowPartColours(const PrintChoices& print);
  static rules::Contraction ContractionOf(const plate::TextOptions& translation);
  // One label per line: the sheet of every line's solid plate or sign, as the Model says,
  // built off the window's thread; the tiles model is refused. False when the user cancelled
  // it (the plate shown stays as it was).
  bool ConvertToSheet(const std::string& text, const plate::TextOptions& translation,
                      std::string& status);
  // Saves the sheet shown with `writer`: a 3MF file for each bed (sheet::BedFileNames), or its
  // braille in one file; returns the status line.
  QString SaveSheet(const QString& fileName, const formats::FileWriter& writer);

  QString m_howToPrintAddress;
  int m_prevKnobX = 0;  // PrevKnobX
  QSize m_growth{0, 0};  // how much larger than designed the window's controls are laid out
  SaveFileChooser m_saveFileChooser;
  std::unique_ptr<TranslationControls> m_translation;
  UrlOpener m_urlOpener;
  // The solid plate or the sign the view shows and Save writes, with the colours it was made
  // in; empty for the tiles.
  std::shared_ptr<const plate::PlateModel> m_solid;
  std::optional<plate::PlateColours> m_colours;
  // A sign's print lines, as the view's description names them; empty for other models.
  std::optional<QString> m_signLetters;
  // What the file says of the plate shown: its text, braille mode, language and size.
  job::ObjectMetadata m_metadata;
  // The sheet the view shows and Save writes (one label per line), with its counts.
  struct ShownSheet {
    std::vector<job::PrintJob> Beds;
    job::PrintJob Braille;  // each label's rows, for the braille writers
    std::size_t Labels = 0;
    std::size_t Plates = 0;
  };
  std::optional<ShownSheet> m_sheet;
  WorkDelays m_workDelays;
  bool m_plateIncomplete = false;  // the last Convert stopped on an error, its plate half built
  bool m_plateShown = false;       // a Convert has built a plate
  bool m_outOfDate = false;        // a control changed since the last Convert built the plate
  bool m_convertFailed = false;    // the last Convert stopped on an error
  QString m_readsAs;               // what the plate shown reads as

  // Controls, owned by their Qt parents.
  PictureBox* Image7 = nullptr;
  PictureBox* Image8 = nullptr;
  QLabel* Label1 = nullptr;
  PreviewWidget* GLSceneViewer1 = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* Label5 = nullptr;
  PictureButton* Image10 = nullptr;
  PictureButton* Image9 = nullptr;
  QLabel* Label8 = nullptr;
  PictureButton* Image1 = nullptr;
  PictureButton* Image6 = nullptr;
  ShapeWidget* Shape2 = nullptr;
  SliderKnob* Shape1 = nullptr;
  QWidget* Panel3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QWidget* Panel2 = nullptr;
  QLabel* Label6 = nullptr;
  QWidget* Panel4 = nullptr;
  QLabel* Label7 = nullptr;
  BraillePanel* m_braillePanel = nullptr;  // over the top of the view, after the first Convert
  GuideWindow* m_guideWindow = nullptr;    // made when first needed
  QPushButton* PlateOptionsButton = nullptr;  // opens the solid plate's options
  ModelControls* m_modelControls = nullptr;
};

// What the cells read as, read back row by row by `translator` (null: the built-in table), the
// rows parted by " / ", and marked uncertain when the words read do not translate to the same
// cells again; a translator that cannot read them back is said instead.
QString ReadsAsText(const core::Translator* translator, const core::PlacedCells& cells);

// The how-to-print address used when the setting "HowToPrintAddress" is absent: a file URL of
// how_to_print.html in the first program data folder that holds it; empty when none does.
QString DefaultHowToPrintAddress();

// Whether the How to 3D print button may hand `url` to the desktop: http, https and file only.
bool IsOpenableAddress(const QUrl& url);

}  // namespace veltrane::ui
