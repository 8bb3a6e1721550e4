// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/control_accessibles.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

#include "ui/braille_panel.h"

namespace veltrane::ui {
namespace {

// The text of the label whose buddy `widget` is, as a name: "&Model:" is "Model".
QString LabelName(const QWidget* widget) {
  // Searches the whole window, so the label may sit in another container than the widget. The
  // first label with this buddy gives the name.
  for (const QLabel* label : widget->window()->findChildren<QLabel*>()) {
    if (label->buddy() != widget) continue;
    QString name = label->text();
    name.remove(QLatin1Char('&'));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    return name.trimmed();
  }
  return {};
}

// Read-only text shared by both interfaces: everything but the text's source, its caret and
// its selection.
class ReadOnlyText : public QAccessibleTextInterface {
 public:
  QString text(int start, int end) const override {
    const QString all = Text();
    // Clamped so that a request past the text gives what there is. Of 10 characters, (8, 50) gives
    // the last 2, (3, -1) the last 7, and an end before the start gives an empty string.
    start = std::clamp(start, 0, static_cast<int>(all.size()));
    end = end < 0 ? static_cast<int>(all.size()) : std::clamp(end, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Text().size()); }
  // Reports the whole text as one run without attributes, so a reader going from run to run is
  // done after one step.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = std::max(offset, characterCount());
    return {};
  }
  void scrollToSubstring(int, int) override {}

 protected:
  // The methods above take their text from here on each call, so they follow a change without any
  // notice.
  virtual QString Text() const = 0;
};

class ChoiceAccessible : public QAccessibleWidget, public ReadOnlyText {
 public:
  explicit ChoiceAccessible(QComboBox* choice) : QAccessibleWidget(choice, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast matters: this class has two bases, and the caller reads the void pointer as a
    // QAccessibleTextInterface, which lies at another address than the QAccessibleWidget part.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        QString name = Choice()->accessibleName();
        if (name.isEmpty()) name = LabelName(Choice());
        // A choice with neither a name of its own nor a label is named by its entry, so that it
        // isn't left nameless.
        return name.isEmpty() ? Choice()->currentText() : name;
      }
      case QAccessible::Value:
        return Choice()->currentText();
      default:
        return QAccessibleWidget::text(t);
    }
  }
  using ReadOnlyText::text;

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Choice()->view()->isVisible();
    // Means that the entry can't be typed over; another one can still be picked from the list.
    s.readOnly = true;
    return s;
  }

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Choice()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Compares the objects behind the interfaces, in step with child(): the list is 0, anything
    // else and null are -1.
    return child && child->object() == Choice()->view() ? 0 : -1;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    // Both actions do the same, opening a closed list and closing an open one; other names are
    // ignored.
    if (action != showMenuAction() && action != pressAction()) return;
    if (Choice()->view()->isVisible()) {
      Choice()->hidePopup();
    } else {
      Choice()->showPopup();
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // No caret and nothing to select: the entry is read whole.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }

 protected:
  QString Text() const override { return Choice()->currentText(); }

 private:
  QComboBox* Choice() const { return static_cast<QComboBox*>(widget()); }
};

// Unlike the choice, this text has a real caret and selection. They are not stored here but read
// from the view's text cursor and written back to it, so mouse, keyboard and assistive technology
// share one state.
class BrailleTextAccessible : public QAccessibleWidget, public ReadOnlyText {
 public:
  explicit BrailleTextAccessible(BrailleTextView* view)
      : QAccessibleWidget(view, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);  // and no editable text
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Text();
    return QAccessibleWidget::text(t);
  }
  using ReadOnlyText::text;

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.multiLine = true;
    s.selectableText = true;
    return s;
  }

  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = View()->textCursor();
    // There is at most one selection, with index 0; for another index, or with nothing selected,
    // both offsets stay 0.
    if (index == 0 && cursor.hasSelection()) {
      *startOffset = cursor.selectionStart();
      *endOffset = cursor.selectionEnd();
    }
  }
  int selectionCount() const override { return View()->textCursor().hasSelection() ? 1 : 0; }
  // The view holds a single selection, so adding one replaces the current one.
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int) override {
    QTextCursor cursor = View()->textCursor();
    cursor.clearSelection();
    // textCursor() returns a copy, so a change reaches the view only through setTextCursor(); this
    // holds for the setters below too.
    View()->setTextCursor(cursor);
  }
  void setSelection(int, int startOffset, int endOffset) override {
    QTextCursor cursor = View()->textCursor();
    // The first position sets the anchor, the second moves only the caret. A start after the end
    // thus selects backwards, and selection() still reports the smaller offset first.
    cursor.setPosition(Bounded(startOffset));
    cursor.setPosition(Bounded(endOffset), QTextCursor::KeepAnchor);
    View()->setTextCursor(cursor);
  }
  int cursorPosition() const override { return View()->textCursor().position(); }
  void setCursorPosition(int position) override {
    QTextCursor cursor = View()->textCursor();
    // Moving without KeepAnchor also drops the selection.
    cursor.setPosition(Bounded(position));
    View()->setTextCursor(cursor);
  }
  QRect characterRect(int offset) const override {
    QTextCursor cursor = View()->textCursor();
    cursor.setPosition(Bounded(offset));
    // This is the thin caret rectangle in viewport coordinates. It is widened to the character's
    // advance, at least 1 pixel because the end of the text has no character, and then moved to
    // screen coordinates.
    QRect rect = View()->cursorRect(cursor);
    const QString character = text(offset, offset + 1);
    rect.setWidth(std::max(1, QFontMetrics(View()->font()).horizontalAdvance(character)));
    return QRect(View()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = View()->viewport()->mapFromGlobal(point);
    // Points outside the visible part give -1; inside it, cursorForPosition() finds a position
    // even where no character is drawn.
    if (!View()->viewport()->rect().contains(local)) return -1;
    return View()->cursorForPosition(local).position();
  }
  void scrollToSubstring(int startIndex, int) override {
    // Scrolls by moving the caret to the start of the range, which drops a selection; the end of
    // the range is not used.
    setCursorPosition(startIndex);
    View()->ensureCursorVisible();
  }

 protected:
  // Rows are joined by one newline each, so offsets in this string equal text cursor positions:
  // after a first row of 5 cells, the second starts at 6.
  QString Text() const override { return View()->toPlainText(); }

 private:
  BrailleTextView* View() const { return static_cast<BrailleTextView*>(widget()); }
  // QTextCursor refuses a position out of range and stays where it was, so offsets are bounded
  // first. The upper bound is the place after the last character.
  int Bounded(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

}  // namespace

QAccessibleInterface* MakeChoiceAccessible(QComboBox* choice) {
  if (choice->isEditable()) return nullptr;
  // Made with new and not kept here, so ownership passes to the caller.
  return new ChoiceAccessible(choice);
}

QAccessibleInterface* MakeBrailleTextAccessible(BrailleTextView* view) {
  return new BrailleTextAccessible(view);
}

}  // namespace veltrane::ui
