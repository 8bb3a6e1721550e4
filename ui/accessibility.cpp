// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "core/braille_text.h"
#include "ui/braille_panel.h"
#include "ui/control_accessibles.h"
#include "ui/picture_button.h"
#include "ui/slider_knob.h"

namespace veltrane::ui {
namespace {

// Presents the program's own widgets and the finished plate to assistive technology through Qt.
// Once installed, Factory chooses an interface by the widget's type, or else by the role that
// SetAccessibleRole leaves in this dynamic property. A reader's request to press a button or move
// the knob is queued to the event loop, not carried out during the call. The plate descriptions
// are separate: they build translated sentences from the cells, mesh and letters passed in.
constexpr char kRoleProperty[] = "veltraneAccessibleRole";

// A widget with a role of its own; a label keeps its text as its name.
class RoleAccessible : public QAccessibleWidget {
 public:
  RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QString text(QAccessible::Text t) const override {
    // A name set on the widget wins. The label's text is read at each request, so it follows later
    // changes.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      if (const auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
    }
    return QAccessibleWidget::text(t);
  }
};

// A picture button: a push button named by its caption, pressed through its press action.
class PictureButtonAccessible : public QAccessibleWidget {
 public:
  explicit PictureButtonAccessible(PictureButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  QStringList actionNames() const override {
    // The press action comes first, ahead of those the base class offers.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& actionName) override {
    if (actionName != pressAction()) {
      QAccessibleWidget::doAction(actionName);
      return;
    }
    // Later, from the event loop: the press may open a modal dialog, and the reader's request
    // must be answered before that.
    QMetaObject::invokeMethod(static_cast<PictureButton*>(widget()), &PictureButton::Press,
                              Qt::QueuedConnection);
  }

  QStringList keyBindingsForAction(const QString& actionName) const override {
    // This reports the keys to the reader and binds nothing, so it has to agree with the keys the
    // button handles.
    if (actionName == pressAction()) return {QStringLiteral("space"), QStringLiteral("Return")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
  }
};

// The slider's knob: a slider whose value is the column length.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit SliderAccessible(SliderKnob* knob) : QAccessibleWidget(knob, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast matters: with two base classes the value interface lies at another address than the
    // object's first base, and a plain `this` turned into void* would be read as the wrong type.
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::number(Knob().Value());
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return Knob().Value(); }
  void setCurrentValue(const QVariant& value) override {
    bool isNumber = false;
    const double wanted = value.toDouble(&isNumber);
    // A value that is not a number is dropped and the knob stays where it is.
    if (!isNumber) return;
    // Clamped while still a double, because converting a number beyond int's range is undefined.
    // With limits 10 and 40, 1e12 becomes 40 and 12.9 becomes 12.
    const int bounded = static_cast<int>(
        std::clamp(wanted, static_cast<double>(Knob().Minimum()),
                   static_cast<double>(Knob().Maximum())));
    // The widget is the context object, so a request still waiting when the knob is destroyed is
    // discarded and the captured pointer is not used.
    QMetaObject::invokeMethod(
        widget(), [knob = &Knob(), bounded] { knob->RequestValue(bounded); },
        Qt::QueuedConnection);
  }
  QVariant maximumValue() const override { return Knob().Maximum(); }
  QVariant minimumValue() const override { return Knob().Minimum(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  // The cast holds because the constructor accepts nothing but a SliderKnob.
  SliderKnob& Knob() const { return *static_cast<SliderKnob*>(widget()); }
};

// The known types are tested before the role property, so a role set on one of them does not
// replace its own interface. Returning null leaves the object to Qt's other factories.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (auto* button = qobject_cast<PictureButton*>(widget)) {
    return new PictureButtonAccessible(button);
  }
  if (auto* knob = dynamic_cast<SliderKnob*>(widget)) return new SliderAccessible(knob);
  if (auto* choice = qobject_cast<QComboBox*>(widget)) return MakeChoiceAccessible(choice);
  if (auto* rows = qobject_cast<BrailleTextView*>(widget)) return MakeBrailleTextAccessible(rows);
  const QVariant role = widget->property(kRoleProperty);
  // A property that was never set gives an invalid QVariant, which keeps "no role given" apart
  // from a role whose number is 0.
  if (role.isValid()) {
    return new RoleAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
  }
  return nullptr;
}

// The context must match the one in the QT_TRANSLATE_NOOP marks below; otherwise the lookup finds
// no translation and the English text is shown.
QString Tr(const char* text) { return QCoreApplication::translate("veltrane::ui::PlateDescription", text); }

// "1 cell", "14 cells": `one` is the text for one, `many` for more (with %1 for the number).
QString Count(qsizetype n, const char* one, const char* many) {
  // Zero takes the plural form: "0 cells".
  return n == 1 ? Tr(one) : Tr(many).arg(n);
}

}  // namespace

void InstallAccessibleInterfaces() {
  static std::once_flag once;
  std::call_once(once, [] { QAccessible::installFactory(&Factory); });
}

void SetAccessibleRole(QWidget& widget, QAccessible::Role role) {
  // Stored before the query below, which may create the interface through Factory and then already
  // finds the role.
  widget.setProperty(kRoleProperty, static_cast<int>(role));
  // With assistive technology on from the start, Qt may have made the widget's interface
  // already (a label's text, for one, is announced as it is set): make it again with the role.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
  // Deleting drops the interface from Qt's cache, so the next query builds a new one. One just
  // created with the right role is left alone.
  if (made && made->role() != role) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

void SetReadingOrder(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    // Links neighbours from first to last: for A, B, C it sets A before B, then B before C. Fewer
    // than two controls change nothing.
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

QString PlateDescription(const core::PlacedCells& cells, const scene::IndexedMesh* solid,
                         const QString* signLetters) {
  // Comes before the mesh is looked at, so an empty plate is described the same with or without a
  // solid.
  if (cells.empty()) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateDescription", "Empty Braille plate: the text gave no cells"));
  }
  const std::vector<std::string> rows = core::UnicodeBrailleRows(cells);
  const QString counts = Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateDescription", "%1 in %2"))
                             .arg(Count(static_cast<qsizetype>(cells.size()),
                                        QT_TRANSLATE_NOOP("veltrane::ui::PlateDescription", "1 cell"),
                                        QT_TRANSLATE_NOOP("veltrane::ui::PlateDescription", "%1 cells")),
                                  Count(static_cast<qsizetype>(rows.size()),
                                        QT_TRANSLATE_NOOP("veltrane::ui::PlateDescription", "1 row"),
                                        QT_TRANSLATE_NOOP("veltrane::ui::PlateDescription", "%1 rows")));
  // Without a mesh there is no size to give, and sign letters, if passed, are left out too.
  if (!solid) return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateDescription", "Braille plate, %1")).arg(counts);
  const scene::MeshBounds box = scene::BoundsOf(*solid);
  // Millimetres to a hundredth, without trailing zeros.
  auto mm = [](float v) { return QString::number(QString::number(v, 'f', 2).toDouble(), 'g', 10); };
  // Each extent is the maximum less the minimum, so the solid's position does not matter. An
  // extent of 12.5 reads "12.5" and one of 80 reads "80".
  const QString size = Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateDescription", "%1 by %2 by %3 mm"))
                           .arg(mm(box.Max.x - box.Min.x), mm(box.Max.y - box.Min.y), mm(box.Max.z - box.Min.z));
  if (signLetters) {
    // Works on a copy, leaving the caller's string as it is. Two lines "EXIT" and "LEFT" become
    // "EXIT / LEFT", which keeps the description on one line.
    QString letters = *signLetters;
    letters.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    // All three values go into one arg call, which fills the places in a single pass. With chained
    // calls, a "%2" within the user's letters would be taken for a place to fill.
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateDescription", "Sign with raised letters \"%1\" over braille, %2, %3"))
        .arg(letters, counts, size);
  }
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateDescription", "Solid Braille plate, %1, %2")).arg(counts, size);
}

QString NoPlateDescription() {
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::PlateDescription", "No Braille plate yet: convert a text"));
}

}  // namespace veltrane::ui
