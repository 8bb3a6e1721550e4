// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "plate/cell_assembly.h"
#include "plate/sign_conversion.h"
#include "plate/sign_options.h"
#include "sheet/sheet_conversion.h"
#include "sheet/sheet_scene.h"
#include "plate/solid_conversion.h"
#include "plate/tiles_conversion.h"
#include "core/braille_text.h"
#include "core/cancellation.h"
#include "core/messages.h"
#include "core/plate_limits.h"
#include "plate/plate_writers.h"
#include "plate/print_jobs.h"
#include "scene/camera.h"
#include "sheet/bed_packing.h"
#include "sheet/label_plates.h"
#include "ui/accessibility.h"
#include "ui/error_texts.h"
#include "ui/event_dispatch.h"
#include "ui/guide_window.h"
#include "ui/modal_dialog.h"
#include "preview/button_face.h"
#include "preview/jpeg_image.h"
#include "ui/model_controls.h"
#include "ui/picture_button.h"
#include "ui/plate_settings.h"
#include "ui/sign_settings.h"
#include "ui/preview_widget.h"
#include "ui/save_dialog.h"
#include "ui/shape_widget.h"
#include "ui/slider_knob.h"
#include "ui/window_texts.h"

namespace veltrane::ui {
namespace {

const QColor kAmber(255, 193, 7);
const QColor kOrange(255, 111, 0);
const QColor kGray(128, 128, 128);
const QColor kWhite(255, 255, 255);

// Where the window goes on the screen, and the size of its frame around the client area.
constexpr QPoint kDesignedPlace(526, 161);
constexpr QSize kDesignedFrameSize(815, 748);
constexpr int kStatusBarHeight = 33;

constexpr char kSettingsOrganisation[] = "Quorvel";
constexpr char kSettingsApplication[] = "Veltrane";
constexpr char kPartsFolderKey[] = "PartsFolder";
constexpr char kHowToPrintKey[] = "HowToPrintAddress";
constexpr char kHowToPrintFile[] = "how_to_print.html";

// The window's texts in its source language; tr() gives them in the user's.
constexpr char kPromptText[] = QT_TRANSLATE_NOOP(
    "veltrane::ui::TForm1",
    "Insert text here and press convert. Why not use it to create a keychain, tag, or even 3D "
    "printable pages?");
constexpr char kSaveDialogTitle[] =
    QT_TRANSLATE_NOOP("veltrane::ui::TForm1", "Save your braille 3d model to Ascii STL file");
constexpr char kSolidSaveDialogTitle[] =
    QT_TRANSLATE_NOOP("veltrane::ui::TForm1", "Save your braille plate, ready to print");
constexpr char kOutOfDateStatus[] = QT_TRANSLATE_NOOP(
    "veltrane::ui::TForm1",
    "The plate shown is out of date: Convert shows the changes, and Save converts first.");

// The most characters the text field keeps: a text of more cannot fit on a plate when each of
// them places a cell. Qt's own limit is one more, so that a cut by Qt is seen as a cut.
constexpr int kTextFieldMaxLength = static_cast<int>(core::kMaxPlateCells);

// The desktop found no program for the How to 3D print address.
// Save after a Convert that stopped on an error: the scene holds only the cells built before it.
class EPlateIncomplete : public std::runtime_error {
 public:
  EPlateIncomplete()
      : std::runtime_error(
            QCoreApplication::translate("veltrane::ui::TForm1",
                                        "The plate is incomplete: its conversion stopped on an "
                                        "error. Convert again before saving")
                .toStdString()) {}
};

class EAddressNotOpened : public std::runtime_error {
 public:
  explicit EAddressNotOpened(const QUrl& address)
      : std::runtime_error(QCoreApplication::translate("veltrane::ui::TForm1",
                                                       "No program could open the page on 3D "
                                                       "printing; open it by hand: \"%1\"")
                               .arg(address.toString())
                               .toStdString()) {}
};

// A HowToPrintAddress that is not an http, https or file address, or no guide to open.
class EAddressRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One label per line with the tiles model, which veltrane-cli --batch does not put on a sheet
// either.
class ESheetOfTiles : public std::runtime_error {
 public:
  ESheetOfTiles()
      : std::runtime_error(QCoreApplication::translate("veltrane::ui::TForm1",
                                                       "One label per line makes a sheet of solid "
                                                       "plates or signs, not of tiles: choose a "
                                                       "Solid or Sign model")
                               .toStdString()) {}
};

std::string RefusedAddressText(const QString& address) {
  return core::PrintableText(QCoreApplication::translate("veltrane::ui::TForm1",
                                                         "The address of the page on 3D "
                                                         "printing, \"%1\", is refused: only "
                                                         "http, https and file addresses are "
                                                         "opened")
                                 .arg(address)
                                 .toStdString());
}

QFont RobotoFont(int pixelSize) {
  QFont font(QStringLiteral("Roboto"));
  font.setStyleHint(QFont::SansSerif);  // the desktop's sans-serif where Roboto is missing
  font.setWeight(QFont::Normal);
  font.setPixelSize(pixelSize);
  return font;
}

QWidget* MakePanel(QWidget* parent, const char* name, const QRect& place, const QColor& colour) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setGeometry(place);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  panel->setPalette(palette);
  return panel;
}

// A label sized to its text, drawn on its parent's background.
QLabel* MakeLabel(QWidget* parent, const char* name, QPoint place, int pixelSize,
                  std::optional<QColor> colour, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(RobotoFont(pixelSize));
  if (colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, *colour);
    label->setPalette(palette);
  }
  label->move(place);
  label->adjustSize();
  return label;
}

// A picture button whose face shows `caption` (the words drawn in the picture) in the window's
// language: translated, the caption is drawn again over the face's own.
PictureButton* MakePictureButton(QWidget* parent, const char* name, QPoint place,
                                 const char* picture, QSize designSize, const char* caption) {
  QImage face = preview::LoadJpeg(QString::fromLatin1(picture));
  const QString shown = QCoreApplication::translate("veltrane::ui::TForm1", caption);
  if (!face.isNull() && shown != QLatin1String(caption)) face = preview::WithButtonCaption(face, shown);
  auto* button = new PictureButton(std::move(face), designSize, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->move(place);
  return button;
}

PictureBox* MakeShadow(QWidget* parent, const char* name, const QRect& place) {
  auto* shadow = new PictureBox(preview::LoadJpeg(QStringLiteral(":/pictures/shadow.jpg")), parent);
  shadow->setObjectName(QString::fromLatin1(name));
  shadow->setGeometry(place);
  shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
  return shadow;
}

std::filesystem::path LocalPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

QString DefaultHowToPrintAddress() {
  for (const auto& folder : plate::ProgramDataFolders()) {
    const QString candidate =
        QFile::decodeName(QByteArray::fromStdString((folder / kHowToPrintFile).string()));
    const QFileInfo info(candidate);
    if (info.isFile()) return QUrl::fromLocalFile(info.absoluteFilePath()).toString();
  }
  return {};
}

bool IsOpenableAddress(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("file")) return !url.path().isEmpty();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    return !url.host().isEmpty();
  }
  return false;
}

TForm1::TForm1(std::optional<plate::PartLibrary> parts, QWidget* parent)
    : TForm1Base(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(core::kApplicationTitle));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kWhite);
  setPalette(palette);

  QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                     QString::fromLatin1(kSettingsApplication));
  if (parts) {
    m_parts = std::move(*parts);
  } else if (const QString folder = settings.value(QLatin1String(kPartsFolderKey)).toString();
             !folder.isEmpty()) {
    m_parts = plate::PartLibrary(LocalPath(folder));
  }
  m_howToPrintAddress = settings.contains(QLatin1String(kHowToPrintKey))
                            ? settings.value(QLatin1String(kHowToPrintKey)).toString()
                            : DefaultHowToPrintAddress();

  // Before any control exists: assistive technology may ask for a control's interface as soon
  // as it is made.
  InstallAccessibleInterfaces();
  BuildControls();
  m_translation = std::make_unique<TranslationControls>(Panel2, Label5);
  SetUpAccessibility();
  ConnectEvents();
  PlaceOnScreen();
  FormCreate();
  RestoreColLength();

  // Typing at start replaces the prompt text.
  Edit4->setFocus(Qt::OtherFocusReason);
  Edit4->selectAll();
}

void TForm1::BuildControls() {
  // In this order: later siblings lie above earlier ones, so the header bar covers the shadow's
  // first row and the knob lies on its track.
  Image7 = MakeShadow(this, "Image7", QRect(0, 40, 800, 8));
  Image8 = MakeShadow(this, "Image8", QRect(0, 664, 800, 8));
  Label1 = MakeLabel(this, "Label1", QPoint(8, 168), 13, kGray,
                     tr("Left click and drag to rotate, mouse wheel to zoom"));

  GLSceneViewer1 = new PreviewWidget(m_scene, this);
  GLSceneViewer1->setObjectName(QStringLiteral("GLSceneViewer1"));
  GLSceneViewer1->setGeometry(0, 184, 800, 480);
  GLSceneViewer1->setFocusPolicy(Qt::NoFocus);

  Panel1 = MakePanel(this, "Panel1", QRect(0, 48, 801, 113), kWhite);
  Label5 = MakeLabel(Panel1, "Label5", QPoint(8, 8), 13, kGray,
                     tr("Text to be converted: Letters (a..z, A..Z), Numbers, Punctuation "
                        "(, . : ; ! ? ') "));
  Image10 = MakePictureButton(Panel1, "Image10", QPoint(8, 72), ":/pictures/convert.jpg",
                              QSize(128, 32), QT_TRANSLATE_NOOP("veltrane::ui::TForm1", "CONVERT"));
  Image9 = MakePictureButton(Panel1, "Image9", QPoint(152, 72), ":/pictures/save.jpg",
                             QSize(160, 32), QT_TRANSLATE_NOOP("veltrane::ui::TForm1", "SAVE 3D MODEL"));
  Label8 = MakeLabel(Panel1, "Label8", QPoint(712, 8), 13, kGray, tr("Col length: %1").arg(10));
  Image1 = MakePictureButton(Panel1, "Image1", QPoint(664, 72), ":/pictures/exit.jpg",
                             QSize(128, 32), QT_TRANSLATE_NOOP("veltrane::ui::TForm1", "EXIT"));
  Image6 = MakePictureButton(Panel1, "Image6", QPoint(328, 72), ":/pictures/print.jpg",
                             QSize(178, 32), QT_TRANSLATE_NOOP("veltrane::ui::TForm1", "HOW TO 3D PRINT"));
  Image6->setToolTip(tr("Learn how to 3d print this file"));
  // In the free room between How to 3D print and Exit.
  PlateOptionsButton = new QPushButton(tr("Plate options\u2026"), Panel1);
  PlateOptionsButton->setObjectName(QStringLiteral("PlateOptionsButton"));
  PlateOptionsButton->setGeometry(522, 72, 126, 32);
  PlateOptionsButton->setFont(RobotoFont(13));
  PlateOptionsButton->setAutoDefault(true);  // Enter presses it, as it does the picture buttons

  Shape2 = new ShapeWidget(ShapeWidget::Kind::Rectangle, kAmber, kAmber, Panel1);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setGeometry(728, 56, 57, 2);
  Shape1 = new SliderKnob(kAmber, Qt::black, 1, 20, Panel1);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(kKnobStartLeft, 49, 15, 15);

  Panel3 = MakePanel(Panel1, "Panel3", QRect(8, 56, 689, 2), kAmber);
  Edit4 = new QLineEdit(tr(kPromptText), Panel1);
  Edit4->setObjectName(QStringLiteral("Edit4"));
  Edit4->setGeometry(8, 32, 697, 23);
  Edit4->setFrame(false);
  Edit4->setFont(RobotoFont(15));
  Edit4->setCursorPosition(0);
  Edit4->setMaxLength(kTextFieldMaxLength + 1);

  Panel2 = MakePanel(this, "Panel2", QRect(0, 0, 800, 41), kAmber);
  Label6 = MakeLabel(Panel2, "Label6", QPoint(8, 8), 16, std::nullopt,
                     tr("Insert text to be converted to Braille"));
  m_modelControls = new ModelControls(Panel2);

  Panel4 = MakePanel(this, "Panel4", QRect(0, kClientHeight - kStatusBarHeight, kClientWidth,
                                           kStatusBarHeight),
                     kOrange);
  Label7 = MakeLabel(Panel4, "Label7", QPoint(8, 8), 15, kWhite, StartedStatus());
  Label7->setTextFormat(Qt::PlainText);  // a file name such as "<b>.stl" is shown as it is

  resize(kClientWidth, kClientHeight);
}

void TForm1::ConnectEvents() {
  connect(Image10, &PictureButton::clicked, this, [this] { Dispatch([this] { Image10Click(); }); });
  connect(Image9, &PictureButton::clicked, this, [this] { Dispatch([this] { Image9Click(); }); });
  connect(Image6, &PictureButton::clicked, this, [this] { Dispatch([this] { Image6Click(); }); });
  connect(Image1, &PictureButton::clicked, this, [this] { Dispatch([this] { Image1Click(); }); });
  // Every control that shapes the plate marks the plate shown out of date; Save converts first.
  connect(Edit4, &QLineEdit::textChanged, this, [this] { MarkOutOfDate(); });
  connect(Edit4, &QLineEdit::textEdited, this, [this] { KeepConvertibleText(); });
  connect(m_modelControls, &ModelControls::Changed, this, [this] { MarkOutOfDate(); });
  connect(PlateOptionsButton, &QPushButton::clicked, this,
          [this] { Dispatch([this] { m_modelControls->EditPlateOptions(PlateRows()); }); });
  connect(m_translation.get(), &TranslationControls::ModeChanged, this, [this] { MarkOutOfDate(); });
  Shape1->SetMouseMoveHandler([this](Qt::MouseButtons buttons, int x, int y) {
    Dispatch([&] { Shape1MouseMove(buttons, x, y); });
  });

  // The wheel works wherever the pointer is over the window: every control hands its wheel
  // events to the window first (see eventFilter).
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  installEventFilter(this);
}

void TForm1::PlaceOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // The designed place where the whole frame fits; otherwise as near to it as the screen allows.
  const QRect available = screen->availableGeometry();
  const int x = std::max(available.left(),
                         std::min(kDesignedPlace.x(),
                                  available.right() + 1 - kDesignedFrameSize.width()));
  const int y = std::max(available.top(),
                         std::min(kDesignedPlace.y(),
                                  available.bottom() + 1 - kDesignedFrameSize.height()));
  move(x, y);
}

void TForm1::FormCreate() {
  m_state = plate::ConversionState{};
  m_prevKnobX = 0;
}

void TForm1::Image10Click() {
  std::string status = Label7->text().toStdString();
  const std::string text = Edit4->text().toStdString();
  // A table is compiled first, off the window's thread; the user may stop waiting for it.
  const std::optional<plate::TextOptions> compiled = m_translation->Options();
  if (!compiled) {
    SetStatus(tr("Convert was cancelled."));
    return;
  }
  const plate::TextOptions& translation = *compiled;
  plate::TextNotes notes;
  // An error before anything was built (a text over the limit, an unknown table) leaves the
  // previous plate whole; one while building leaves a plate without the cells after it.
  const plate::FreeFormList before = m_state.FreeForms;
  try {
    try {
      if (m_translation->OneLabelPerLine()) {
        if (!ConvertToSheet(text, translation, status)) {
          SetStatus(tr("Convert was cancelled."));
          return;
        }
      } else {
        ConvertWith(text, translation, status, notes);
      }
    } catch (const core::ECancelled&) {
      // A build cancelled from its progress dialog: the plate shown stays.
      SetStatus(tr("Convert was cancelled."));
      return;
    } catch (const core::EUndefinedCharacters& error) {
      // Refused before anything was built: the error box says how to go on.
      throw std::runtime_error(core::WithFullStop(ErrorMessage(error).toStdString()) + " " +
                               TranslationControls::DropUnknownHint().toStdString());
    }
  } catch (...) {
    // The braille panel shows nothing stale; the view's description tells of the plate shown.
    m_convertFailed = true;
    if (m_state.FreeForms != before) {
      m_plateIncomplete = true;
      m_plateShown = true;
      m_outOfDate = false;
    }
    // The panel first: the plate is fitted clear of it.
    if (m_plateShown) DescribePlate();
    if (m_state.FreeForms != before) GLSceneViewer1->FitNewPlate();
    throw;
  }
  m_plateIncomplete = false;
  // The braille writers save the rows of the plate shown.
  if (!m_sheet) m_metadata.BrailleRows = core::UnicodeBrailleRows(m_state.Cells);
  m_plateShown = true;
  m_outOfDate = false;
  m_convertFailed = false;
  m_readsAs = ReadsAsText(translation.Translator, m_state.Cells);
  status += m_translation->NotesStatus(notes);
  DescribePlate();
  GLSceneViewer1->FitNewPlate();  // clear of the braille panel, now in place
  SetStatus(WindowStatus(status));
}

void TForm1::ConvertWith(const std::string& text, const plate::TextOptions& translation,
                         std::string& status, plate::TextNotes& notes) {
  // The view is told once, when the plate is complete.
  const scene::SceneUpdateGuard hold(&m_scene.GLScene1);
  if (m_modelControls->Sign()) {
    ConvertToSign(text, translation, status, notes);
  } else if (m_modelControls->Solid()) {
    ConvertToSolid(text, translation, status, notes);
  } else {
    ConvertToTiles(text, translation, status, notes);
  }
}

void TForm1::ConvertToTiles(const std::string& text, const plate::TextOptions& translation,
                            std::string& status, plate::TextNotes& notes) {
  // Built off the window's thread in a scene of its own, then moved into the view's scene at
  // once: the view never draws a plate half built, and a cancelled Convert leaves the plate
  // shown as it was.
  const plate::PlateScene shown = m_scene.Plate(&m_parts);
  scene::TGLScene aside;
  scene::TGLBaseSceneObject target;
  plate::PlateScene building = shown;
  building.Root = &aside.Objects();
  building.Target = &target;
  plate::ConversionState built;
  static_cast<core::LayoutState&>(built) = m_state;
  std::string builtStatus = status;
  std::exception_ptr failure;
  RunInBackground(*this, tr("Converting"), m_workDelays, true, [&](WorkProgress& progress) {
    plate::TextOptions options = translation;
    const core::CancelFlag cancel(&progress.Cancel);
    options.Progress = [&](std::size_t cells, std::size_t total) {
      progress.Total = total;
      progress.Done = cells;
      cancel.Check();  // between cells
    };
    try {
      notes = plate::ConvertText(built, building, text, options, builtStatus);
    } catch (const core::ECancelled&) {
      throw;
    } catch (...) {
      failure = std::current_exception();
    }
  });
  // An error before the first part (a text beyond the limits, a table's error) leaves the plate
  // shown whole; one while building (a part file) leaves the cells built before it.
  if (failure && built.FreeForms.empty()) std::rethrow_exception(failure);
  plate::ClearFreeForms(m_state.FreeForms);
  for (scene::TGLFreeForm* instance : built.FreeForms) shown.Root->AddChild(instance->Detach());
  static_cast<core::LayoutState&>(m_state) = built;
  m_state.Cells = std::move(built.Cells);
  m_state.FreeForms = std::move(built.FreeForms);
  m_sheet.reset();
  m_solid.reset();
  m_signLetters.reset();
  m_metadata = plate::PlateMetadata(text, translation.Translator, nullptr);
  if (failure) std::rethrow_exception(failure);
  if (shown.Target) {
    shown.Target->Position.SetX(target.Position.X());
    shown.Target->Position.SetY(target.Position.Y());
  }
  status = builtStatus;
}

void TForm1::ConvertToSolid(const std::string& text, const plate::TextOptions& translation,
                            std::string& status, plate::TextNotes& notes) {
  const plate::PlateOptions options = m_modelControls->Options();
  const PrintChoices print = m_modelControls->Print();
  m_solid = std::make_shared<const plate::PlateModel>(plate::ConvertTextToSolid(
      m_state, m_scene.Plate(&m_parts), text, OffTheWindowsThread(translation), options, status,
      &notes));
  m_sheet.reset();  // only now: a refused or cancelled plate leaves the sheet shown
  // The colours of the plate now shown (a refused or cancelled one leaves the last ones).
  ShowPartColours(print);
  m_colours = print.Colours();
  m_metadata = plate::PlateMetadata(text, translation.Translator, &options.Size, m_modelControls->Preset().Name);
  m_signLetters.reset();
  AddSolidNotes(options, status);
  if (const rules::Standard* standard = print.Standard()) {
    AddCheck(*standard, rules::MeasurePlate(options, ContractionOf(translation)), status);
  }
}

void TForm1::ConvertToSign(const std::string& text, const plate::TextOptions& translation,
                           std::string& status, plate::TextNotes& notes) {
  const plate::PlateOptions options = m_modelControls->Options();
  const plate::SignOptions letters = m_modelControls->SignOptions();
  const PrintChoices print = m_modelControls->Print();
  // The values first, so that a refused one is named before a missing font is looked for.
  plate::CheckPlateOptions(options);
  plate::CheckSignOptions(letters);
  const shapes::Font font = plate::OpenSignFont(letters.FontFile);
  plate::Sign sign = plate::ConvertTextToSign(m_state, m_scene.Plate(&m_parts), text,
                                              OffTheWindowsThread(translation), options, letters,
                                              font, status, &notes);
  m_sheet.reset();
  ShowPartColours(print);
  const rules::PlateMeasures measures = rules::MeasureSign(sign, options, letters, ContractionOf(translation));
  const std::vector<std::string> warnings = sign.Warnings;
  m_solid = std::make_shared<const plate::PlateModel>(std::move(static_cast<plate::PlateModel&>(sign)));
  m_colours = print.Colours();
  m_metadata = plate::PlateMetadata(text, translation.Translator, &options.Size, m_modelControls->Preset().Name);
  if (!letters.PrintText.empty()) m_metadata.Title = plate::PlateName(letters.PrintText);
  m_signLetters = QString::fromStdString(letters.PrintText.empty() ? text : letters.PrintText).toUpper();
  const QString chosen = SignChoicesText(letters);
  if (!chosen.isEmpty()) status += " " + chosen.toStdString();
  for (const std::string& warning : warnings) status += " " + WarningText(warning);
  AddSolidNotes(options, status);
  if (const rules::Standard* standard = print.Standard()) AddCheck(*standard, measures, status);
}

void TForm1::AddSolidNotes(const plate::PlateOptions& options, std::string& status) const {
  // Nothing of yesterday's key tag comes as a surprise: what goes beyond the preset is said.
  const QString beyond = BeyondPresetText(options, m_modelControls->Preset());
  if (!beyond.isEmpty()) status += " " + beyond.toStdString();
  const QString printing = PrintChoicesText(options);
  if (!printing.isEmpty()) status += " " + printing.toStdString();
  if (m_colours && m_solid->Raised) status += " " + plate::ColoursText(*m_solid, *m_colours, true);
  const scene::MeshBounds bounds = plate::BedBounds(*m_solid);
  const sheet::Footprint size{bounds.Max.x - bounds.Min.x, bounds.Max.y - bounds.Min.y};
  if (!sheet::FitsOnBed(size, m_modelControls->Bed())) {
    status += " " + WarningText(sheet::LargerThanBedText(size, m_modelControls->Bed()));
  }
}

plate::TextOptions TForm1::OffTheWindowsThread(plate::TextOptions options) {
  options.RunBuild = [this](const plate::TextOptions::Build& build) {
    bool cancelled = false;
    RunInBackground(*this, tr("Converting"), m_workDelays, true,
                    [&](WorkProgress& progress) {
                      // The builders look at Cancel between rows and pieces and stop there.
                      build(core::CancelFlag(&progress.Cancel));
                      cancelled = progress.Cancel;
                    });
    // Cancelled as it ended: the plate built is not shown either, the one before stays.
    if (cancelled) throw core::ECancelled();
  };
  return options;
}

void TForm1::AddCheck(const rules::Standard& standard, const rules::PlateMeasures& measures,
                      std::string& status) const {
  // The report's summary and the rules outside, in the window's language.
  status += CheckStatusText(standard, measures, rules::CheckAgainst(standard, measures));
}

void TForm1::ShowPartColours(const PrintChoices& print) {
  auto colour = [](const job::Colour& c) { return scene::ColorFromBytes(c.R, c.G, c.B, 255); };
  m_scene.SetPartColours(colour(print.PlateColour), colour(print.RaisedColour));
}

rules::Contraction TForm1::ContractionOf(const plate::TextOptions& translation) {
  return rules::ContractionOf(translation.Translator ? translation.Translator->Contraction() : "no");
}

bool TForm1::ConvertToSheet(const std::string& text, const plate::TextOptions& translation,
                            std::string& status) {
  const core::BasicTranslator basic;
  sheet::SheetRequest request;
  request.Layout = {translation.Translator ? translation.Translator : &basic, translation.Wrap,
                    m_state.ColLength, translation.Undefined};
  request.Plate = m_modelControls->Options();
  // Sheets of labels lie flat in one colour, without screw holes or magnets.
  const bool printing = plate::BuiltAsRelief(request.Plate);
  request.Plate.Orient = plate::Orientation::Flat;
  request.Plate.Screws.reset();
  request.Plate.Magnets.reset();
  request.Plate.RaisedApart = false;
  request.SizePreset = sheet::PresetOfSize(request.Plate.Size);
  request.Bed = m_modelControls->Bed();
  // As veltrane-cli --batch: a sheet holds solid plates or signs, each sign raising its own line.
  std::optional<shapes::Font> font;
  std::vector<std::string> signWarnings;
  if (m_modelControls->Sign()) {
    plate::SignOptions letters = m_modelControls->SignOptions();
    plate::CheckPlateOptions(request.Plate);
    signWarnings = plate::CheckSignOptions(letters);
    font.emplace(plate::OpenSignFont(letters.FontFile));
    request.Signs = sheet::SheetSigns{std::move(letters), &*font};
  } else if (!m_modelControls->Solid()) {
    throw ESheetOfTiles();
  }
  sheet::SheetResult result;
  bool cancelled = false;
  RunInBackground(*this, tr("Converting the labels"), m_workDelays, true,
                  [&](WorkProgress& progress) {
                    request.Cancel = &progress.Cancel;
                    request.Progress = [&progress](std::size_t built, std::size_t total) {
                      progress.Total = total;
                      progress.Done = built;
                    };
                    try {
                      result = sheet::ConvertTextToSheet(text, request);
                    } catch (const sheet::ECancelled&) {
                      cancelled = true;
                    }
                  });
  if (cancelled) return false;

  const scene::SceneUpdateGuard hold(&m_scene.GLScene1);
  sheet::ShowSheet(m_state, m_scene.Plate(&m_parts), result.Beds, request.Bed);
  // The braille line reads every label's rows in turn.
  m_state.Cells.clear();
  std::int32_t rowBase = 0;
  for (const core::PlacedCells& cells : result.Cells) {
    std::int32_t rows = 0;
    for (core::PlacedCell cell : cells) {
      rows = std::max(rows, cell.Row + 1);
      cell.Row += rowBase;
      m_state.Cells.push_back(cell);
    }
    rowBase += rows;
  }
  m_solid.reset();
  m_signLetters.reset();
  m_sheet = ShownSheet{std::move(result.Beds), std::move(result.Braille), result.Labels.size(),
                       result.Plates};
  m_metadata = {};
  m_metadata.SourceText = result.Labels.empty() ? std::string() : result.Labels.front().Text;
  status = SheetStatusText(m_sheet->Labels, m_sheet->Plates, m_sheet->Beds.size()).toStdString();
  if (printing) {
    status += " " + tr("A sheet's labels lie flat in one colour, without screw holes or magnets.").toStdString();
  }
  if (request.Signs && !m_modelControls->SignOptions().PrintText.empty()) {
    status += " " + tr("Each sign of a sheet raises the text of its own line.").toStdString();
  }
  for (const std::string& warning : signWarnings) status += " " + WarningText(warning);
  return true;
}

void TForm1::Image9Click() { SaveModel(); }

std::int64_t TForm1::PlateRows() const {
  std::int64_t rows = 1;
  if (m_plateShown) {
    for (const core::PlacedCell& cell : m_state.Cells) rows = std::max<std::int64_t>(rows, cell.Row + 1);
  }
  return rows;
}

void TForm1::Image6Click() {
  // A plain path or a bare host name in the setting is taken as the desktop would take it.
  QUrl address = QUrl::fromUserInput(m_howToPrintAddress);
  const bool refused = !IsOpenableAddress(address);
  if (refused) {
    // Another kind of address (javascript:, data:, ...) is never handed to the desktop; the
    // guide that comes with the program is opened in its place, and the user is told why.
    const QString guide = DefaultHowToPrintAddress();
    if (guide.isEmpty()) {
      const std::string missing =
          tr("The guide on 3D printing that comes with the program is missing").toStdString();
      if (m_howToPrintAddress.isEmpty()) throw EAddressRefused(missing);
      throw EAddressRefused(RefusedAddressText(m_howToPrintAddress) + "; " + missing);
    }
    address = QUrl(guide);
  }
  const bool opened = m_urlOpener ? m_urlOpener(address) : QDesktopServices::openUrl(address);
  // Without a browser the guide opens in a window of our own; without the guide, the user still
  // gets the address, to open it by hand.
  if (!opened) ShowGuideHere(address);
  if (refused) {
    throw EAddressRefused(RefusedAddressText(m_howToPrintAddress) +
                          tr("; the guide that comes with the program is opened instead").toStdString());
  }
}

void TForm1::ShowGuideHere(const QUrl& address) {
  QString guide = address.isLocalFile() ? address.toLocalFile() : QString();
  if (guide.isEmpty() || !QFileInfo(guide).isFile()) guide = QUrl(DefaultHowToPrintAddress()).toLocalFile();
  if (guide.isEmpty() || !QFileInfo(guide).isFile()) throw EAddressNotOpened(address);
  if (!m_guideWindow) m_guideWindow = new GuideWindow(this);
  const bool ours = QUrl::fromLocalFile(guide) == address;
  m_guideWindow->ShowGuide(guide, ours ? QString() : address.toString());
}

void TForm1::KeepConvertibleText() {
  QString text = Edit4->text();
  if (text.size() <= kTextFieldMaxLength) return;
  int keep = kTextFieldMaxLength;
  if (text.at(keep - 1).isHighSurrogate()) --keep;  // never half a character
  text.truncate(keep);
  Edit4->setText(text);
  SetStatus(tr("Text cut to its first %1 characters: a plate holds at most %2 cells.")
                .arg(keep)
                .arg(static_cast<qulonglong>(core::kMaxPlateCells)));
}

void TForm1::Image1Click() { CloseProgram(); }

void TForm1::Shape1MouseMove(Qt::MouseButtons buttons, int x, int y) {
  Q_UNUSED(y);
  // In the knob's designed places: a wider window moves the whole slider right.
  std::int64_t left = Shape1->x() - KnobLeft(0);
  if (buttons & Qt::LeftButton) left += static_cast<std::int64_t>(x) - m_prevKnobX;
  left = std::clamp<std::int64_t>(left, kKnobMinLeft, kKnobMaxLeft);
  Shape1->move(KnobLeft(static_cast<int>(left)), Shape1->y());
  m_prevKnobX = x;

  auto colLength = static_cast<std::int32_t>(std::trunc((left - kKnobMinLeft) / 2.0));
  if (colLength == 0) colLength = 1;
  ShowColLength(colLength);
}

void TForm1::Shape1ValueRequest(int colLength) {
  colLength = std::clamp(colLength, 1, 20);
  Shape1->move(KnobLeft(std::min(kKnobMinLeft + 2 * colLength, kKnobMaxLeft)), Shape1->y());
  ShowColLength(colLength);
}

void TForm1::ShowColLength(int colLength) {
  const bool changed = colLength != m_state.ColLength;
  if (changed) KeepColLength(colLength);
  m_state.ColLength = colLength;
  Label8->setText(tr("Col length: %1").arg(colLength));
  Label8->adjustSize();
  Shape1->SetValue(colLength);
  if (changed) MarkOutOfDate();
}

void TForm1::FormMouseWheel(int wheelDelta) {
  m_scene.GLCamera1->ScaleDistanceToTarget(scene::TGLCamera::WheelFactor(wheelDelta));
}

void TForm1::MarkOutOfDate() {
  if (!m_plateShown || m_outOfDate) return;
  m_outOfDate = true;
  DescribePlate();
  SetStatus(tr(kOutOfDateStatus));
}

void TForm1::SaveModel() {
  // The file is always the plate of the controls as they are.
  if (m_outOfDate) Image10Click();
  if (m_plateIncomplete) throw EPlateIncomplete();
  const plate::PlateWriters& writers =
      m_sheet ? plate::SheetWriters() : plate::SaveDialogWritersFor(m_solid != nullptr);
  std::optional<SaveChoice> choice;
  if (!m_saveFileChooser) {
    choice = ChooseSaveFile(writers);
  } else if (const std::optional<QString> fileName = m_saveFileChooser()) {
    choice = SaveChoice{*fileName, &plate::WriterForFileName(writers, LocalPath(*fileName).string())};
  }
  if (!choice) {
    SetStatus(SaveCancelledStatus());
    return;
  }
  if (m_sheet) {
    SetStatus(SaveSheet(choice->FileName, *choice->Writer));
    return;
  }
  // A sign is written as the CLI writes it: one part "Sign", or two with its raised part apart.
  const job::PrintJob job =
      m_signLetters ? plate::ModelJob(*m_solid, m_metadata, "Sign", m_colours, "Raised letters and dots")
      : m_solid     ? plate::ModelJob(*m_solid, m_metadata, "Braille plate", m_colours, "Raised dots")
                    : plate::TilesPlateJob(m_state.FreeForms, m_metadata);
  std::vector<std::string> written;
  RunInBackground(*this, tr("Saving"), m_workDelays, false, [&](WorkProgress&) {
    written = plate::WriteModelFiles(*choice->Writer, LocalPath(choice->FileName).string(), job);
  });
  // The files as the user named them: the second part's beside the one chosen.
  QString saved;
  for (const std::string& file : written) {
    const QString shown = written.size() == 1 ? choice->FileName : QString::fromStdString(file);
    saved += (saved.isEmpty() ? QString() : QStringLiteral(" ")) + SavedStatus(shown);
  }
  if (written.size() > 1) saved += QStringLiteral(" ") + PartFilesNote();
  SetStatus(saved);
}

QString TForm1::SaveSheet(const QString& fileName, const formats::FileWriter& writer) {
  if (!writer.KeepsObjects) {  // braille text: every label in one file
    RunInBackground(*this, tr("Saving"), m_workDelays, false, [&](WorkProgress&) {
      writer.Write(LocalPath(fileName).string(), m_sheet->Braille);
    });
    return SavedStatus(fileName);
  }
  const std::vector<std::string> names =
      sheet::BedFileNames(fileName.toStdString(), m_sheet->Beds.size());
  std::size_t saved = 0;
  RunInBackground(*this, tr("Saving the sheet"), m_workDelays, true,
                  [&](WorkProgress& progress) {
                    progress.Total = names.size();
                    for (; saved < names.size() && !progress.Cancel; ++saved) {
                      writer.Write(LocalPath(QString::fromStdString(names[saved])).string(),
                                   m_sheet->Beds[saved]);
                      progress.Done = saved + 1;
                    }
                  });
  if (saved < names.size()) {
    return tr("Save was cancelled after %1 of %2 beds.").arg(saved).arg(names.size());
  }
  // What an earlier sheet of more beds left beside it is said, never removed.
  const std::vector<std::string> left = sheet::LeftBedFiles(LocalPath(fileName).string(), names.size());
  const QString warning = left.empty() ? QString() : LeftBedFilesWarning(left);
  if (names.size() == 1) return SavedStatus(QString::fromStdString(names.front())) + warning;
  return tr("Sheet saved on %1 beds: %2 to %3.")
             .arg(names.size())
             .arg(QString::fromStdString(names.front()), QString::fromStdString(names.back())) +
         warning;
}

void TForm1::CloseProgram() {
  plate::ClearFreeForms(m_state.FreeForms);
  close();
}

std::optional<SaveChoice> TForm1::ChooseSaveFile(const plate::PlateWriters& writers) {
  // Qt's dialog asks before it replaces an existing file, and it leaves the current folder as
  // it is, so the part files are still found by their bare names after a Save.
  SaveDialog dialog(this, tr(m_solid ? kSolidSaveDialogTitle : kSaveDialogTitle), writers,
                    ProposedFileStem(m_metadata.SourceText));
  if (ExecModal(dialog) != QDialog::Accepted || !dialog.Choice().Writer) return std::nullopt;
  return dialog.Choice();
}

void TForm1::SetStatus(const QString& text) {
  Label7->setText(text);
  PlaceStatusBar();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit4 && event->type() == QEvent::KeyPress) {
    // Shift+Enter starts a new line of the text (a new label when there is one per line).
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() & Qt::ShiftModifier) {
      Edit4->insert(QStringLiteral("\n"));
      return true;
    }
  }
  if (event->type() == QEvent::Wheel) {
    // The first control that sees the event handles it for the whole window and stops it there,
    // so one notch moves the camera once, not once for every parent on the way up.
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int wheelDelta = wheel->angleDelta().y();
    // Over the view the camera moves toward the point under the pointer.
    auto* over = qobject_cast<QWidget*>(watched);
    if (over && (over == GLSceneViewer1 || GLSceneViewer1->isAncestorOf(over))) {
      const QPointF at = GLSceneViewer1->mapFromGlobal(wheel->globalPosition());
      Dispatch([&] {
        GLSceneViewer1->ZoomToward(at, scene::TGLCamera::WheelFactor(wheelDelta));
      });
    } else {
      Dispatch([&] { FormMouseWheel(wheelDelta); });
    }
    wheel->accept();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

}  // namespace veltrane::ui
